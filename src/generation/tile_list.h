#pragma once
// A floor's tile list, held as small ids. The floor lists grow by the base list every floor and
// are shuffled whole before each floor is picked (32,629 entries at floor 1,000), so an entry is
// a 4-byte index into the list's own table of distinct templates, and each template's search key
// (its openings and base flag) is kept beside the table: the shuffle swaps ids, the searches read
// keys, and no template is copied while a floor is planned. Reading an entry gives its template,
// so tools and tests read the list as a list of tiles.
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <span>
#include <vector>

#include "generation/level_generator_helper.h"

namespace spire {

class tileList {
 public:
  using tile = levelGeneratorHelper::tile;
  using id = uint32_t;  // as Random::shuffle takes them
  // Ids stay below this; the planner marks entries in the top bit while it picks.
  static constexpr id kMaxIds = 0x80000000u;
  // What a search matches on: the six opening bits, and bit 6 for a base template.
  static constexpr uint32_t kBaseKey = 64;
  static uint32_t searchKey(const tile& t) {
    return (static_cast<uint32_t>(t.open) & 63) | (t.baseTile ? kBaseKey : 0);
  }

  tileList() = default;
  tileList(std::initializer_list<tile> tiles) {
    for (const tile& t : tiles) push_back(t);
  }
  explicit tileList(const std::vector<tile>& tiles) { assign(tiles); }

  size_t size() const { return ids_.size() - start_; }
  bool empty() const { return size() == 0; }
  const tile& operator[](size_t i) const { return table_[ids_[start_ + i]]; }
  const tile& front() const { return (*this)[0]; }
  const tile& back() const { return (*this)[size() - 1]; }

  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = tile;
    using difference_type = std::ptrdiff_t;
    using pointer = const tile*;
    using reference = const tile&;
    const_iterator() = default;
    const_iterator(const tileList* l, size_t i) : list_(l), i_(i) {}
    reference operator*() const { return (*list_)[i_]; }
    pointer operator->() const { return &(*list_)[i_]; }
    reference operator[](difference_type d) const { return (*list_)[i_ + d]; }
    const_iterator& operator++() { ++i_; return *this; }
    const_iterator operator++(int) { const_iterator c = *this; ++i_; return c; }
    const_iterator& operator--() { --i_; return *this; }
    const_iterator operator--(int) { const_iterator c = *this; --i_; return c; }
    const_iterator& operator+=(difference_type d) { i_ += d; return *this; }
    const_iterator& operator-=(difference_type d) { i_ -= d; return *this; }
    friend const_iterator operator+(const_iterator a, difference_type d) { return a += d; }
    friend const_iterator operator+(difference_type d, const_iterator a) { return a += d; }
    friend const_iterator operator-(const_iterator a, difference_type d) { return a -= d; }
    friend difference_type operator-(const_iterator a, const_iterator b) {
      return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
    }
    friend bool operator==(const_iterator a, const_iterator b) { return a.i_ == b.i_; }
    friend auto operator<=>(const_iterator a, const_iterator b) { return a.i_ <=> b.i_; }

   private:
    const tileList* list_ = nullptr;
    size_t i_ = 0;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  void push_back(const tile& t);
  // Appends every entry of other, in its order.
  void append(const tileList& other);
  void assign(const std::vector<tile>& tiles);
  void clear();
  // The entries as templates, in order.
  std::vector<tile> tiles() const;
  // Entry by entry, compared as templates.
  bool operator==(const tileList& o) const;

  // ---- the ids, for the planner
  std::span<id> ids() { return {ids_.data() + start_, size()}; }
  std::span<const id> ids() const { return {ids_.data() + start_, size()}; }
  const tile& byId(id i) const { return table_[i]; }
  uint32_t keyOf(id i) const { return keys_[i]; }
  // Whether any entry has this search key.
  bool hasKey(uint32_t key) const { return present_[key & 127]; }
  // The distinct templates, by id.
  const std::vector<tile>& table() const { return table_; }

  // The picking's rearrangement in one pass: the entries at the places `gone` (ascending, each
  // below size()) leave, the others close up in their order, and `tail` follows them. Picks
  // leave from near the front and from the last place, so the entries before the last gone
  // place but one move up (toward the end) instead of the long rest of the list moving down.
  void regroup(std::span<const size_t> gone, std::span<const id> tail);

 private:
  std::vector<tile> table_;
  std::vector<uint8_t> keys_;
  std::array<bool, 128> present_{};
  // Entries live in ids_[start_ ..]; regroup frees places at the front instead of moving the
  // whole list, and the front is given back once it outgrows the entries.
  std::vector<id> ids_;
  size_t start_ = 0;
  // Where each of the last appended list's templates sits in table_ (one check per template
  // instead of a search: the floor lists append the same base list every floor).
  std::vector<id> appendMap_;

  // The id of t, added to the table when new; kMaxIds when the table is full.
  id intern(const tile& t);
  void compact();
};

}  // namespace spire
