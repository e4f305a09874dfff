#include "generation/floor_planner.h"

#include <algorithm>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace spire {

using O = openings;
using H = levelGeneratorHelper;

namespace {

// Odd rows sit half a cell right: their last cell's upper-right neighbour is outside the tower.
bool outsideUpRight(int32_t x, int32_t y, int32_t W) { return y % 2 != 0 && x >= W - 1; }

std::string cellText(Vec2i p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

}  // namespace

floorPlanner::floorPlanner() { H::setAllDirection(); }

floorPlanner::floorPlanner(const floorPlanner& o)
    : tileCount(o.tileCount),
      maxHorizontal(o.maxHorizontal),
      currentFloor(o.currentFloor),
      pathEntrance(o.pathEntrance),
      mapOffset(o.mapOffset),
      currentMap(o.currentMap),
      roomBag(o.roomBag),
      random_(o.random_),
      lastSidePathDug_(o.lastSidePathDug_),
      floorState_(o.floorState_),
      hasFloorState_(o.hasFloorState_) {}

floorPlanner& floorPlanner::operator=(const floorPlanner& o) {
  if (this != &o) {
    floorSettings* keep = floorInUse;
    tileCount = o.tileCount;
    maxHorizontal = o.maxHorizontal;
    currentFloor = o.currentFloor;
    pathEntrance = o.pathEntrance;
    mapOffset = o.mapOffset;
    currentMap = o.currentMap;
    roomBag = o.roomBag;
    random_ = o.random_;
    lastSidePathDug_ = o.lastSidePathDug_;
    floorState_ = o.floorState_;
    hasFloorState_ = o.hasFloorState_;
    floorInUse = keep;
  }
  return *this;
}

Random& floorPlanner::rng() {
  if (random_) return *random_;
  return fallback_;  // only reached when a planner is used before it is given a generator
}

// ---------------------------------------------------------------- floors with their own draws

floorPlanner::tileGrid floorPlanner::planFirstFloor(tileList& tiles) {
  tileGrid g = generateMap(tileCount, tiles);
  floorState_ = rng().state();
  hasFloorState_ = true;
  return g;
}

floorPlanner::tileGrid floorPlanner::planNextFloor(tileList& tiles) {
  Random& r = rng();
  if (!hasFloorState_) {
    floorState_ = r.state();
    hasFloorState_ = true;
  }
  const Random::State live = r.state();
  r.setState(floorState_);
  tileGrid g = generateMap(tileCount, tiles);
  floorState_ = r.state();
  r.setState(live);
  return g;
}

// ---------------------------------------------------------------- openings helpers

Vec2i floorPlanner::moveCursor(Vec2i pos, openings direction) {
  const int32_t p = pos.x + (pos.y % 2 != 0 ? 1 : 0);
  switch (direction) {
    case O::topright: return {p, pos.y + 1};
    case O::right: return {pos.x + 1, pos.y};
    case O::bottomright: return {p, pos.y - 1};
    case O::bottomleft: return {p - 1, pos.y - 1};
    case O::left: return {pos.x - 1, pos.y};
    case O::topleft: return {p - 1, pos.y + 1};
    default: return pos;
  }
}

openings floorPlanner::flipOpenings(openings check, openings a, openings b) {
  O r = O::none;
  if (hasFlag(check, a)) r |= b;
  if (hasFlag(check, b)) r |= a;
  return r;
}

// ---------------------------------------------------------------- planning

floorPlanner::tileGrid floorPlanner::generateMap(Vec2i size, tileList& tiles) {
  // shuffler::shuffle's draws and swaps, over the ids.
  const std::span<tileList::id> ids = tiles.ids();
  rng().shuffle(ids.data(), ids.size());

  const int32_t W = size.x, Hh = size.y;
  if (W < 1 || Hh < 1) {
    debugLog::error("Cannot plan a floor of " + std::to_string(W) + " x " + std::to_string(Hh) + " cells");
    return {};
  }
  planGrid plannedMap(W, Hh);
  floorSettings& floor = activeFloor();

  for (int32_t i = 0; i < floor.mainPathAmount; ++i) generateRoute(plannedMap, i == 0);
  if (floor.mainPathAmount < 1) {
    // Every later step starts from a path cell; without one they would search for ever.
    debugLog::error("Cannot route a floor without a main path (mainPathAmount " +
                    std::to_string(floor.mainPathAmount) + ")");
  } else {
    for (int32_t i = 0; i < floor.horizontalBranchAmount; ++i) routeHorizontalBranch(plannedMap, maxHorizontal);
    for (int32_t i = 0; i < floor.roomAmount; ++i) routeRoom(plannedMap, 2);
    routeSidePaths(plannedMap);
  }
  return pickTiles(plannedMap, tiles);
}

void floorPlanner::routeSidePaths(planGrid& plannedMap) {
  Random& r = rng();
  const int32_t amount = activeFloor().sidePathAmount;
  int32_t total = 0, idle = 0, calls = 0;
  while (total < amount) {
    const int32_t minLength = r.rangeInt(1, 7);
    // The return value also counts the corridor back to the main path, which a call adds even
    // when it dug nothing; what tells a stuck plan is the number of cells dug.
    const int32_t added = routeSidePath(plannedMap, minLength);
    ++calls;
    total += added;
    if (lastSidePathDug_ > 0) idle = 0;
    else if (++idle >= kSidePathIdleLimit) {
      debugLog::warning("Side paths stopped after " + std::to_string(kSidePathIdleLimit) +
                        " calls in a row dug nothing (" + std::to_string(total) + " of " +
                        std::to_string(amount) + " after " + std::to_string(calls) + " calls)");
      break;
    }
  }
}

std::vector<int32_t> floorPlanner::shuffledStack(int32_t size, int32_t min, int32_t max) {
  Random& r = rng();
  const int32_t start = r.rangeInt(min, max - 1);
  const int32_t span = max - min;
  std::vector<int32_t> out(static_cast<size_t>(size > 0 ? size : 0));
  for (int32_t i = 0; i < size; ++i) out[static_cast<size_t>(i)] = span > 0 ? ((start + i) % span) + min : min;
  shuffler::shuffle(out, r);
  return out;
}

void floorPlanner::generateRoute(planGrid& plannedMap, bool isPath) {
  Random& r = rng();
  const int32_t W = plannedMap.width, Hh = plannedMap.height;
  const std::vector<int32_t> stack = shuffledStack(Hh, 0, maxHorizontal);
  for (int32_t y = 0; y < Hh; ++y) {
    const int32_t step = stack[static_cast<size_t>(y)];
    const float u = r.value();
    const int32_t s = u < 0.5f ? step : -step;
    const int32_t e = pathEntrance;
    int32_t a = (e + s >= 0 && e + s <= W - 1) ? e + s : e - s;
    if (mapOffset + y == 0) a = r.rangeInt(1, W / 2 - 1);
    // An entrance just outside the tower (above an exit in the last column of an odd row that
    // also opened to the upper right) with no sideways step leaves both candidates outside;
    // keep the exit in the tower so the row still carries the main path.
    a = std::clamp(a, 0, W - 1);

    const int32_t lo = std::min(e, a), hi = std::max(e, a);
    int32_t dl = lo;
    if (drawH()) dl = std::max(0, lo - 1);
    int32_t dr = hi;
    // Widening stops at the last column: a right opening there would lead out of the tower.
    if (drawH()) dr = std::min(W - 1, hi + 1);

    for (int32_t x = W - 1; x >= 0; --x) {
      tile& cell = plannedMap.at(x, y);
      O b = O::none;
      if (dl < x && x <= dr) b |= O::left;
      if (dl <= x && x < dr) b |= O::right;
      if (lo <= x && x <= hi) {
        if (x >= 1 && drawV()) b |= O::topleft;
        // The last cell of an odd row has no upper-right neighbour; the draw still counts.
        if (drawV() && !outsideUpRight(x, y, W)) b |= O::topright;
      }
      if (x == a) {
        if (a == 0) {
          b |= O::topright;
        } else {
          const float u2 = r.value();
          if (a < W - 1 && u2 < 0.5f) b |= O::topright;
          else b |= O::topleft;
        }
      }
      cell.open |= b;
      if (isPath && lo <= x && x <= hi) cell.path = true;
      if (x == e) cell.marks |= tile::kEntrance;
      if (x == a) cell.marks |= tile::kExit;
    }
    // The exit's upper neighbour: upper-right when the exit opens that way, else upper-left.
    const bool upRight = hasFlag(plannedMap.at(std::clamp(a, 0, W - 1), y).open, O::topright) &&
                         !outsideUpRight(std::clamp(a, 0, W - 1), y, W);
    pathEntrance = a + (y % 2) - (upRight ? 0 : 1);
  }
}

void floorPlanner::connectRateHorizontal(planGrid& plannedMap, int32_t y, int32_t x1, int32_t x2) {
  const int32_t lo = std::min(x1, x2), hi = std::max(x1, x2);
  for (int32_t x = lo; x < hi; ++x) {
    tile& cell = plannedMap.at(x, y);
    if (x > lo) cell.open |= O::left;
    cell.open |= O::right;
  }
}

void floorPlanner::routeHorizontalBranch(planGrid& plannedMap, int32_t maxLength) {
  Random& r = rng();
  const Vec2i p = randomPathTile(plannedMap);
  int32_t x;
  for (;;) {
    x = r.rangeInt(0, plannedMap.width - 1);
    if (std::abs(x - p.x) <= maxLength) break;
    if (plannedMap.at(x, p.y).path) break;
  }
  connectRateHorizontal(plannedMap, p.y, p.x, x);
}

void floorPlanner::routeRoom(planGrid& plannedMap, int32_t size) {
  const int32_t W = plannedMap.width, Hh = plannedMap.height;
  int32_t tries = 0, count = 0, dir = 1;
  Vec2i p;
  auto footprintX = [&](Vec2i origin, int32_t r, int32_t i) {
    const int32_t q = dir == 1 ? 1 : 0;
    if (r >= 1 && (q + origin.y + r) % 2 != 0) return origin.x + (i + 1) * dir;
    return origin.x + i * dir;
  };
  while (count != 1) {
    if (tries++ >= 30) break;
    p = randomPathTile(plannedMap);
    const tile& cell = plannedMap.at(p);
    if (H::hasEitherFlag(cell.open, O::topleft, O::topright)) {
      count = 0;
      continue;
    }
    dir = hasFlag(cell.open, O::right) ? -1 : 1;
    if (p.x + dir * size < 0 || p.x + dir * size >= W || p.y + size > Hh || size < 1) {
      count = 0;
      continue;
    }
    count = 0;
    for (int32_t r = 0; r < size; ++r)
      for (int32_t i = 0; i < size; ++i) {
        const tile& c = plannedMap.at(footprintX(p, r, i), p.y + r);
        count += (c.path ? 1 : 0) + (c.room ? 1 : 0);
      }
  }
  if (tries >= 30) return;
  for (int32_t r = 0; r < size; ++r)
    for (int32_t i = 0; i < size; ++i) plannedMap.at(footprintX(p, r, i), p.y + r).room = true;
  tile& origin = plannedMap.at(p);
  origin.roomOrigin = true;
  origin.flipped = dir == -1;
  debugLog::info("Dug room at " + cellText(p) + " after " + std::to_string(tries) + " tries.");
}

int32_t floorPlanner::routeSidePath(planGrid& plannedMap, int32_t minLength) {
  Random& r = rng();
  const int32_t W = plannedMap.width, Hh = plannedMap.height;
  O dir = H::randomOpening(r);
  Vec2i p = randomPathTile(plannedMap);
  int32_t n = 0, ran = 0;
  lastSidePathDug_ = 0;
  for (int32_t it = 0; it < 50; ++it) {
    ++ran;
    dir = H::randomOpeningInDirection(dir, r);  // may settle on none: digs nothing, still a step
    if (plannedMap.at(p).open == H::invertOpening(dir)) continue;
    const Vec2i q = moveCursor(p, dir);
    if (q.x < 0 || q.x >= W || q.y < 1 || q.y >= Hh) continue;
    if (n < minLength && plannedMap.at(q).path) continue;
    digRoute(plannedMap, p, dir);
    randomConnect(plannedMap, p);
    ++n;
    if (n >= minLength) break;
  }
  lastSidePathDug_ = n;
  if (ran >= 46 || n >= 4) return n + routeToMainPath(plannedMap, p);
  return n;
}

bool floorPlanner::digRoute(planGrid& plannedMap, Vec2i& pos, openings direction) {
  const Vec2i q = moveCursor(pos, direction);
  if (!plannedMap.contains(q.x, q.y)) return false;
  plannedMap.at(pos).open |= direction;
  pos = q;
  plannedMap.at(pos).open |= H::invertOpening(direction);
  return true;
}

void floorPlanner::randomConnect(planGrid& plannedMap, Vec2i pos) {
  // Every draw is made; an opening that would lead out of the tower's columns is not added.
  const int32_t W = plannedMap.width;
  tile& cell = plannedMap.at(pos);
  if (drawH() && pos.x > 0) cell.open |= O::left;
  if (drawH() && pos.x < W - 1) cell.open |= O::right;
  if (pos.x > 0 && drawV()) cell.open |= O::topleft;
  if (drawV() && !outsideUpRight(pos.x, pos.y, W)) cell.open |= O::topright;
}

int32_t floorPlanner::routeToMainPath(planGrid& plannedMap, Vec2i pos) {
  int32_t s = plannedMap.width;
  for (int32_t x = 0; x < plannedMap.width; ++x)
    if (plannedMap.at(x, pos.y).path) {
      s = x;
      break;
    }
  const int32_t lo = std::min(s, pos.x), hi = std::max(s, pos.x);
  connectRateHorizontal(plannedMap, pos.y, lo, hi);
  return hi - lo;
}

Vec2i floorPlanner::randomPathTile(planGrid& plannedMap) {
  Random& r = rng();
  for (;;) {
    const int32_t x = r.rangeInt(0, plannedMap.width - 1);
    const int32_t y = r.rangeInt(0, plannedMap.height - 1);
    if (plannedMap.at(x, y).path) return {x, y};
  }
}

// ---------------------------------------------------------------- picking

namespace {

// The floor list while a floor is picked. Every pick moves one entry to the next-to-last
// place; the moves are kept aside instead of shifting the list 128 times a floor: the order is
// the entries never moved (in order, the last entry excepted), then the moved ones in the order
// they moved, then the last entry. A moved entry is marked in its id's top bit. Searches walk the
// order from the front and nearly always stop within a few dozen entries, since the base list
// repeats through it; apply() regroups the list once, when the floor is done.
class pickOrder {
 public:
  using tile = levelGeneratorHelper::tile;
  using id = tileList::id;
  struct found {
    size_t slot = 0;        // index in the order as it was
    int32_t position = -1;  // place in the current order; -1: none
    explicit operator bool() const { return position >= 0; }
  };

  explicit pickOrder(tileList& list) : list_(list), ids_(list.ids()), last_(ids_.size() - 1) {}

  id idAt(size_t slot) const { return ids_[slot] & ~kMoved; }
  const tile& entry(size_t slot) const { return list_.byId(idAt(slot)); }
  uint32_t key(size_t slot) const { return list_.keyOf(idAt(slot)); }

  // The ids a search accepts, when there are at most four of them (a search for openings only a
  // few templates have, which high up the tower may walk tens of thousands of entries).
  struct idSet {
    uint32_t count = 0;
    id v[4] = {};
  };

  // The first entry at or after place `from` that `match` accepts. `resume` remembers where the
  // same search last stopped: entries never move into the untouched front, so every front entry
  // before that point was already turned down (or is still the one at place 0). With `few`, the
  // ids `match` accepts, the front is searched for those ids directly.
  template <class Match>
  found find(int32_t from, Match match, size_t& resume, const idSet* few = nullptr) const {
    size_t i = resume;
    int32_t pos;
    if (few) {
      for (;; ++i) {
        i = scan(*few, i);
        if (i >= ids_.size()) break;
        if (i == last_) continue;
        if ((pos = frontPlace(i)) >= from) {
          resume = i;
          return {i, pos};
        }
      }
      pos = static_cast<int32_t>(ids_.size() - movedOrder_.size() - 1);
    } else {
      pos = frontPlace(i);
      for (; i < ids_.size(); ++i) {
        if (moved(i) || i == last_) continue;
        if (pos >= from && match(key(i))) {
          resume = i;
          return {i, pos};
        }
        ++pos;
      }
    }
    resume = ids_.size();
    for (size_t i : movedOrder_) {
      if (pos >= from && match(key(i))) return {i, pos};
      ++pos;
    }
    if (pos >= from && match(key(last_))) return {last_, pos};
    return {};
  }

  // The ids a search with `match` accepts, or null when there are more than four.
  template <class Match>
  const idSet* fewIds(Match match, idSet& out) const {
    out.count = 0;
    const std::vector<tile>& table = list_.table();
    for (size_t t = 0; t < table.size(); ++t) {
      if (!match(list_.keyOf(static_cast<id>(t)))) continue;
      if (out.count == 4) return nullptr;
      out.v[out.count++] = static_cast<id>(t);
    }
    return &out;
  }

  found at(int32_t place) const {
    size_t start = 0;
    return find(place, [](uint32_t) { return true; }, start);
  }

  void moveToNextToLast(found f) {
    const int32_t c = static_cast<int32_t>(ids_.size());
    if (c < 2 || f.position == c - 2) return;
    if (f.position == c - 1) {
      // The last two swap: the next-to-last entry becomes the last.
      const found before = at(c - 2);
      if (!movedOrder_.empty() && movedOrder_.back() == before.slot) movedOrder_.pop_back();
      else mark(before.slot, true);
      mark(last_, true);
      movedOrder_.push_back(last_);
      last_ = before.slot;
      mark(last_, false);
      return;
    }
    if (moved(f.slot)) movedOrder_.erase(std::find(movedOrder_.begin(), movedOrder_.end(), f.slot));
    mark(f.slot, true);
    movedOrder_.push_back(f.slot);
  }

  // The place of the first untouched front entry at or after slot i.
  int32_t frontPlace(size_t i) const {
    size_t before = i;
    for (size_t m : movedOrder_) before -= m < i ? 1 : 0;
    if (last_ < i) --before;
    return static_cast<int32_t>(before);
  }

  void apply() {
    if (movedOrder_.empty() && last_ == ids_.size() - 1) return;
    std::vector<id> tail;
    tail.reserve(movedOrder_.size() + 1);
    for (size_t i : movedOrder_) tail.push_back(idAt(i));
    tail.push_back(idAt(last_));
    std::vector<size_t> gone(movedOrder_);
    gone.push_back(last_);
    std::sort(gone.begin(), gone.end());
    // The marked entries are exactly the gone ones, so no mark outlives the floor.
    list_.regroup(gone, tail);
  }

 private:
  static constexpr id kMoved = tileList::kMaxIds;
  bool moved(size_t i) const { return (ids_[i] & kMoved) != 0; }
  // The first slot at or after i holding one of the ids (moved entries carry their mark, so
  // they never match), four slots at a time where the machine compares four at once.
  size_t scan(const idSet& few, size_t i) const {
    const id* a = ids_.data();
    const size_t n = ids_.size();
    if (few.count == 0) return n;
    const id v0 = few.v[0], v1 = few.count > 1 ? few.v[1] : v0, v2 = few.count > 2 ? few.v[2] : v0,
             v3 = few.count > 3 ? few.v[3] : v0;
#if defined(__SSE2__)
    const __m128i m0 = _mm_set1_epi32(static_cast<int>(v0)), m1 = _mm_set1_epi32(static_cast<int>(v1)),
                  m2 = _mm_set1_epi32(static_cast<int>(v2)), m3 = _mm_set1_epi32(static_cast<int>(v3));
    for (; i + 4 <= n; i += 4) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
      const __m128i eq = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(x, m0), _mm_cmpeq_epi32(x, m1)),
                                      _mm_or_si128(_mm_cmpeq_epi32(x, m2), _mm_cmpeq_epi32(x, m3)));
      if (const int hits = _mm_movemask_ps(_mm_castsi128_ps(eq))) return i + static_cast<size_t>(__builtin_ctz(hits));
    }
#endif
    for (; i < n; ++i)
      if (a[i] == v0 || a[i] == v1 || a[i] == v2 || a[i] == v3) return i;
    return n;
  }
  void mark(size_t i, bool on) { ids_[i] = on ? (ids_[i] | kMoved) : (ids_[i] & ~kMoved); }

  tileList& list_;
  std::span<id> ids_;
  std::vector<size_t> movedOrder_;
  size_t last_;
};

}  // namespace

floorPlanner::tileGrid floorPlanner::pickTiles(planGrid& plannedMap, tileList& tiles) {
  Random& r = rng();
  const int32_t W = plannedMap.width, Hh = plannedMap.height;
  tileGrid result(W, Hh);
  if (tiles.empty()) {
    debugLog::error("Cannot pick tiles for a floor: the tile list is empty");
    for (auto& c : result.cells) c.room = false;
    return result;
  }

  // Join the bottom row to the chosen tiles of the row below (the previous floor's top row).
  std::vector<O> below(static_cast<size_t>(W), O::none);
  if (!currentMap.empty()) {
    const int32_t top = currentMap.height - 1;
    for (int32_t x = 0; x < W && x < currentMap.width; ++x) below[static_cast<size_t>(x)] = currentMap.at(x, top).open;
  }
  int32_t first = 0, last = 0;
  for (int32_t x = 0; x < W; ++x) {
    tile& cell = plannedMap.at(x, 0);
    if (x > 0 && hasFlag(below[static_cast<size_t>(x - 1)], O::topright)) cell.open |= O::bottomleft;
    if (hasFlag(below[static_cast<size_t>(x)], O::topleft)) cell.open |= O::bottomright;
    if (cell.open != O::none) {
      if (first == 0) first = x;
      last = x;
    }
  }
  if (first != last) connectRateHorizontal(plannedMap, 0, first, last);

  const int32_t n = static_cast<int32_t>(tiles.size());
  pickOrder order(tiles);
  // Where each search last stopped: by wanted openings, and for the exact search by base only.
  size_t exactFrom[64][2] = {}, fitsFrom[64] = {};
  // Which ids each search accepts, worked out when the search is first made on this floor.
  pickOrder::idSet exactIds[64][2], fitsIds[64];
  const pickOrder::idSet* exactFew[64][2] = {};
  const pickOrder::idSet* fitsFew[64] = {};
  bool exactKnown[64][2] = {}, fitsKnown[64] = {};
  // Looked up once: the bags stay put while a floor is picked.
  boolBag* useMapTiles = activeFloor().probability.bag("useMapTiles");
  boolBag* extrudeTiles = activeFloor().probability.bag("extrudeTiles");
  for (int32_t y = 0; y < Hh; ++y) {
    for (int32_t x = W - 1; x >= 0; --x) {
      const tile& plan = plannedMap.at(x, y);
      tileInstance& out = result.at(x, y);
      if (plan.room) {
        out = tileInstance();
        out.flipped = plan.flipped;
        if (plan.roomOrigin) {
          // An empty bag hands out nothing: the origin then has no room to show.
          const bool anyRoom = !roomBag.empty();
          room drawn = roomBag.Next(r);
          if (anyRoom) out.roomData = drawn;
        }
        continue;
      }
      O needed = plan.open;
      if (y > 0) {
        const int32_t bl = x + (y % 2) - 1;
        if (bl >= 0 && hasFlag(plannedMap.at(bl, y - 1).open, O::topright)) needed |= O::bottomleft;
        if (bl + 1 < W && hasFlag(plannedMap.at(bl + 1, y - 1).open, O::topleft)) needed |= O::bottomright;
      }
      if (x > 0 && hasFlag(plannedMap.at(x - 1, y).open, O::right)) needed |= O::left;
      if (x + 1 < W && hasFlag(plannedMap.at(x + 1, y).open, O::left)) needed |= O::right;

      bool baseOnly = false;
      if (needed != O::none) baseOnly = !(useMapTiles && useMapTiles->Next(r));

      // Entries 1 .. n-1 must match exactly (entry 0 is never tried exactly), then entries
      // 0 .. n-1, 0, 1 may match with extra openings: 2n + 1 candidates, k counting them. The
      // second pass meets the same tiles again, so its last two candidates never fit either.
      const int32_t want = static_cast<int32_t>(needed) & 63;
      // A key absent from the whole list is not searched for: such a search would walk all of it.
      const bool anyExact = tiles.hasKey(static_cast<uint32_t>(want) | tileList::kBaseKey) ||
                            (!baseOnly && tiles.hasKey(static_cast<uint32_t>(want)));
      const int b = baseOnly ? 1 : 0;
      const auto exactMatch = [&](uint32_t key) {
        return static_cast<int32_t>(key & 63) == want && (!baseOnly || (key & tileList::kBaseKey));
      };
      const auto fitsMatch = [&](uint32_t key) { return (static_cast<int32_t>(key & 63) & want) == want; };
      if (anyExact && !exactKnown[want][b]) {
        exactFew[want][b] = order.fewIds(exactMatch, exactIds[want][b]);
        exactKnown[want][b] = true;
      }
      const pickOrder::found exact =
          anyExact ? order.find(1, exactMatch, exactFrom[want][b], exactFew[want][b]) : pickOrder::found{};
      pickOrder::found hit = exact;
      int32_t k = exact.position;
      if (!exact) {
        bool anyFits = false;
        for (int32_t key = 0; key < 128 && !anyFits; ++key)
          anyFits = tiles.hasKey(static_cast<uint32_t>(key)) && (key & want) == want;
        if (anyFits) {
          if (!fitsKnown[want]) {
            fitsFew[want] = order.fewIds(fitsMatch, fitsIds[want]);
            fitsKnown[want] = true;
          }
          hit = order.find(0, fitsMatch, fitsFrom[want], fitsFew[want]);
        }
        k = n + hit.position;
      }
      if (!hit) {
        debugLog::info("COULD NOT FIND TILE: " + H::toString(needed));
        k = 2 * n + 1;
        hit = order.at(1 % n);
      }
      const tile candidate = order.entry(hit.slot);
      out = tileInstance(candidate, plan.path);
      out.extruded = extrudeTiles && extrudeTiles->Next(r);

      std::string name = std::to_string(k) + " " + (candidate.flipped ? "[FLIPPED]" : "") +
                         H::toString(candidate.open);
      if (k > n) name += " SUBOPTIMAL";
      name += " " + plan.info();
      if (SceneObject* o = candidate.obj.get()) o->setName(name);
      out.debugName = std::move(name);
      // MoveToEnd: the first occurrence of the pick goes next to last. Searches from the front
      // meet their match first, except the exact one, which starts past entry 0.
      const pickOrder::found head = order.at(0);
      const bool headIsPick = order.idAt(head.slot) == order.idAt(hit.slot) || order.entry(head.slot) == candidate;
      order.moveToNextToLast(headIsPick ? head : hit);
    }
  }
  order.apply();
  return result;
}

}  // namespace spire
