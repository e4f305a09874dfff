#pragma once
// Bags hand out a fixed multiset of values in random order, each value once per cycle, so a rate
// gives exact counts over a cycle and long runs of one outcome stay bounded. Every draw comes from
// the Random passed in (the shared generator during play), in a fixed order, so a seed replays.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/random.h"

namespace spire {

template <class T>
class shuffleBag {
 public:
  std::vector<T> data;
  // Last slot of the part of `data` not yet drawn in this cycle.
  int32_t cursor = -1;

  shuffleBag() = default;
  explicit shuffleBag(std::span<const T> initial) {
    for (const T& v : initial) Add(v);
  }
  shuffleBag(std::initializer_list<T> initial) {
    for (const T& v : initial) Add(v);
  }

  // A cycle is count - 1 draws over the shrinking front of the list, then data[0] without a draw.
  T Next(Random& rng) {
    // After Clear the cursor may still point past the end; never read outside the list.
    if (cursor > count() - 1) cursor = count() - 1;
    if (cursor < 1) {
      cursor = count() - 1;
      if (data.empty()) return T{};
      return data[0];
    }
    float u = rng.value();
    int32_t k = static_cast<int32_t>(std::floor(u * static_cast<float>(cursor + 1)));
    k = std::clamp(k, 0, cursor);
    T out = data[k];  // (vector<bool> hands out proxies, so no std::swap)
    data[k] = data[cursor];
    data[cursor] = out;
    --cursor;
    return out;
  }

  int32_t count() const { return static_cast<int32_t>(data.size()); }
  size_t size() const { return data.size(); }
  bool empty() const { return data.empty(); }
  // Writing in place leaves the cursor alone.
  typename std::vector<T>::reference operator[](size_t i) { return data[i]; }
  typename std::vector<T>::const_reference operator[](size_t i) const { return data[i]; }

  void Add(const T& x) {
    data.push_back(x);
    cursor = count() - 1;
  }
  void Insert(int32_t index, const T& x) {
    if (index < 0 || index > count()) return;
    cursor = count();
    data.insert(data.begin() + index, x);
  }
  void RemoveAt(int32_t index) {
    if (index < 0 || index >= count()) return;
    cursor = count() - 2;
    data.erase(data.begin() + index);
  }
  // The cursor moves back even when x is absent.
  bool Remove(const T& x) {
    cursor = count() - 2;
    auto it = std::find(data.begin(), data.end(), x);
    if (it == data.end()) return false;
    data.erase(it);
    return true;
  }
  void Clear() { data.clear(); }
  bool Contains(const T& x) const { return std::find(data.begin(), data.end(), x) != data.end(); }
  int32_t IndexOf(const T& x) const {
    auto it = std::find(data.begin(), data.end(), x);
    return it == data.end() ? -1 : static_cast<int32_t>(it - data.begin());
  }
  void CopyTo(std::span<T> out, size_t start) const {
    for (size_t i = 0; i < data.size() && start + i < out.size(); ++i) out[start + i] = data[i];
  }
  auto begin() { return data.begin(); }
  auto end() { return data.end(); }
  auto begin() const { return data.begin(); }
  auto end() const { return data.end(); }
};

// A bag of booleans for a rate: (chance x samples) true entries first, the rest false.
class boolBag : public shuffleBag<bool> {
 public:
  boolBag() = default;
  boolBag(float chance, int32_t samples);
};

// Fisher-Yates from the end: exactly n - 1 draws for n elements.
struct shuffler {
  template <class T>
  static std::span<T> shuffle(std::span<T> a, Random& rng) {
    size_t n = a.size();
    while (n > 1) {
      size_t k = static_cast<size_t>(rng.rangeInt(0, static_cast<int32_t>(n) - 1));
      --n;
      std::swap(a[n], a[k]);
    }
    return a;
  }
  template <class T>
  static std::vector<T>& shuffle(std::vector<T>& v, Random& rng) {
    shuffle(std::span<T>(v), rng);
    return v;
  }
};

}  // namespace spire
