#include "generation/tile_list.h"

#include <algorithm>

#include "platform/core/log.h"

namespace spire {

namespace {

// Every field alike, so that reading an entry back gives exactly the template that was listed.
bool sameTile(const levelGeneratorHelper::tile& a, const levelGeneratorHelper::tile& b) {
  return a == b && a.path == b.path && a.room == b.room && a.roomOrigin == b.roomOrigin && a.marks == b.marks;
}

}  // namespace

tileList::id tileList::intern(const tile& t) {
  for (size_t i = 0; i < table_.size(); ++i)
    if (sameTile(table_[i], t)) return static_cast<id>(i);
  if (table_.size() >= kMaxIds) {
    debugLog::error("A tile list holds " + std::to_string(kMaxIds) + " different templates; a further one is left out");
    return kMaxIds;
  }
  table_.push_back(t);
  const uint32_t key = searchKey(t);
  keys_.push_back(static_cast<uint8_t>(key));
  present_[key] = true;
  return static_cast<id>(table_.size() - 1);
}

void tileList::push_back(const tile& t) {
  const id i = intern(t);
  if (i != kMaxIds) ids_.push_back(i);
}

void tileList::append(const tileList& other) {
  const std::vector<tile>& from = other.table_;
  if (appendMap_.size() < from.size()) appendMap_.resize(from.size(), kMaxIds);
  for (size_t i = 0; i < from.size(); ++i) {
    const id cached = appendMap_[i];
    if (cached < table_.size() && sameTile(table_[cached], from[i])) continue;
    appendMap_[i] = intern(from[i]);
  }
  // Reserved first, so that appending a list to itself reads entries that stay put.
  ids_.reserve(ids_.size() + other.size());
  const std::span<const id> src = other.ids();
  for (id i : src)
    if (const id mapped = appendMap_[i]; mapped != kMaxIds) ids_.push_back(mapped);
}

void tileList::assign(const std::vector<tile>& tiles) {
  clear();
  ids_.reserve(tiles.size());
  for (const tile& t : tiles) push_back(t);
}

void tileList::clear() {
  table_.clear();
  keys_.clear();
  present_.fill(false);
  ids_.clear();
  start_ = 0;
  appendMap_.clear();
}

std::vector<tileList::tile> tileList::tiles() const {
  std::vector<tile> out;
  out.reserve(size());
  for (id i : ids()) out.push_back(table_[i]);
  return out;
}

bool tileList::operator==(const tileList& o) const {
  if (size() != o.size()) return false;
  const std::span<const id> a = ids(), b = o.ids();
  for (size_t i = 0; i < a.size(); ++i)
    if (!(table_[a[i]] == o.table_[b[i]])) return false;
  return true;
}

void tileList::regroup(std::span<const size_t> gone, std::span<const id> tail) {
  size_t g = gone.size();
  // The last place is dropped from the end; the other gaps are closed by the entries before
  // them moving up.
  if (g > 0 && gone[g - 1] == size() - 1) {
    ids_.pop_back();
    --g;
  }
  // From the highest gap down, each run of entries between two gaps moves up by the gaps
  // above it, as one block copy: a pick from deep in a high floor's list leaves a gap tens of
  // thousands of entries in.
  size_t shift = 0;
  for (size_t j = g; j-- > 0;) {
    const size_t gap = start_ + gone[j];
    const size_t from = j > 0 ? start_ + gone[j - 1] + 1 : start_;
    ++shift;
    std::copy_backward(ids_.begin() + static_cast<std::ptrdiff_t>(from), ids_.begin() + static_cast<std::ptrdiff_t>(gap),
                       ids_.begin() + static_cast<std::ptrdiff_t>(gap + shift));
  }
  start_ += g;
  ids_.insert(ids_.end(), tail.begin(), tail.end());
  compact();
}

void tileList::compact() {
  // Freed front places are given back once they outnumber the entries: each entry then moves
  // at most once for every entry that was freed, so regrouping stays linear in the picks.
  if (start_ == 0 || start_ < size()) return;
  ids_.erase(ids_.begin(), ids_.begin() + static_cast<std::ptrdiff_t>(start_));
  start_ = 0;
}

}  // namespace spire
