#pragma once
// The shared random generator. Algorithm: xoshiro128** (Blackman and Vigna) over four 32-bit
// words, seeded by running splitmix32 over the seed. Every build produces the same sequence for
// a seed, which is what lets a seed reproduce a tower. Never use <random> distributions for game
// draws: their output differs between standard libraries.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/math/vec.h"

namespace spire {

class Random {
 public:
  using State = std::array<uint32_t, 4>;

  explicit Random(int32_t seed = 0) { reseed(seed); }
  void reseed(int32_t seed);
  State state() const { return s_; }
  void setState(const State& s) { s_ = s; }

  // The draws are defined here so that callers making many of them (shuffles, planning) keep
  // the state in registers instead of calling out for every draw.
  uint32_t nextU32() {
    const uint32_t result = rotl(s_[1] * 5u, 7) * 9u;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
  }
  // Uniform in [0, 1], both ends possible (24-bit resolution).
  float value() {
    // 24 bits give exactly representable floats k / (2^24 - 1), 0 and 1 included.
    return static_cast<float>(nextU32() >> 8) / 16777215.0f;
  }
  // Uniform integer a <= k <= b, both ends included. With b < a the ends are swapped.
  int32_t rangeInt(int32_t a, int32_t b) {
    if (b < a) {
      const int32_t t = a;
      a = b;
      b = t;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
    // Multiply-shift maps 32 random bits onto [0, span) without a division.
    const uint64_t k = (static_cast<uint64_t>(nextU32()) * span) >> 32;
    return static_cast<int32_t>(a + static_cast<int64_t>(k));
  }
  // Fisher-Yates from the end over n values: for top = n - 1 down to 1, a[top] trades places
  // with a[rangeInt(0, top)]; the same draws and swaps as making them call by call, with the
  // state kept in registers (a high floor's tile list takes 32,628 draws).
  void shuffle(uint32_t* a, size_t n);
  // Uniform float in [a, b].
  float rangeFloat(float a, float b);
  // Uniform in the unit disc / ball.
  Vec2 insideUnitCircle();
  Vec3 insideUnitSphere();

 private:
  static uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
  State s_{};
};

}  // namespace spire
