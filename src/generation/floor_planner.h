#pragma once
// Planning of one tower floor: a route plan (main path, branches, rooms, side paths) dug into a
// grid of plan cells, then a template picked for every cell. Plain data in and out, a Random and
// the log; no scene is needed, so tools and tests run it directly. The level generator component
// derives from this and adds the tile sets, set-up and streaming around it.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "generation/level_generator_helper.h"
#include "generation/random_bags.h"
#include "generation/tile_list.h"
#include "platform/core/random.h"
#include "platform/math/vec.h"

namespace spire {

// A W x H grid indexed [x, y], x the column from the left, y the row from the bottom.
template <class T>
struct cellGrid {
  int32_t width = 0, height = 0;
  std::vector<T> cells;

  cellGrid() = default;
  cellGrid(int32_t w, int32_t h, const T& fill = T())
      : width(w), height(h), cells(static_cast<size_t>(w > 0 && h > 0 ? w * h : 0), fill) {}
  bool empty() const { return cells.empty(); }
  bool contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  T& at(int32_t x, int32_t y) { return cells[static_cast<size_t>(y * width + x)]; }
  const T& at(int32_t x, int32_t y) const { return cells[static_cast<size_t>(y * width + x)]; }
  T& at(Vec2i p) { return at(p.x, p.y); }
  const T& at(Vec2i p) const { return at(p.x, p.y); }
};

class floorPlanner {
 public:
  using tile = levelGeneratorHelper::tile;
  using tileInstance = levelGeneratorHelper::tileInstance;
  using room = levelGeneratorHelper::room;
  using floorSettings = levelGeneratorHelper::floorSettings;
  using planGrid = cellGrid<tile>;
  using tileGrid = cellGrid<tileInstance>;

  // Consecutive side-path calls that dig no cell before the side-path loop gives up. An ordinary
  // plan almost never has even a few such calls in a row; a plan where nothing can be dug has
  // nothing but, and would otherwise spin for ever.
  static constexpr int32_t kSidePathIdleLimit = 1000;

  floorPlanner();
  virtual ~floorPlanner() = default;
  // A copy plans on its own: it does not keep pointing at the original's floor settings.
  floorPlanner(const floorPlanner& o);
  floorPlanner& operator=(const floorPlanner& o);

  // ---- settings
  Vec2i tileCount{8, 16};
  int32_t maxHorizontal = 4;
  floorSettings currentFloor;
  // When set, the floor in force lives elsewhere (a list of floors whose bags must persist).
  floorSettings* floorInUse = nullptr;
  floorSettings& activeFloor() { return floorInUse ? *floorInUse : currentFloor; }

  // ---- state
  int32_t pathEntrance = -1;  // column where the main path enters the next planned row
  int32_t mapOffset = 0;      // rows the generated window has moved up
  tileGrid currentMap;        // the window; its top row lies directly below the next floor
  shuffleBag<room> roomBag;

  // The generator the draws come from (the shared one during play).
  void setRandom(Random& r) { random_ = &r; }
  Random& rng();

  // ---- floors with their own stream of draws
  // Plans the first floor on the generator as it stands, then keeps a copy of the generator's
  // state. Later floors are planned with that copy swapped in, so what else draws from the
  // shared generator during play (treasure, sound, streaming) never changes an upper floor.
  tileGrid planFirstFloor(tileList& tiles);
  tileGrid planNextFloor(tileList& tiles);
  bool hasFloorState() const { return hasFloorState_; }
  // Forgets the planning stream: the next first floor starts it again from the shared generator.
  void resetFloorState() { hasFloorState_ = false; }

  // ---- planning
  virtual tileGrid generateMap(Vec2i size, tileList& tiles);
  void generateRoute(planGrid& plannedMap, bool isPath);
  std::vector<int32_t> shuffledStack(int32_t size, int32_t min, int32_t max);
  void routeHorizontalBranch(planGrid& plannedMap, int32_t maxLength);
  void connectRateHorizontal(planGrid& plannedMap, int32_t y, int32_t x1, int32_t x2);
  void routeRoom(planGrid& plannedMap, int32_t size);
  int32_t routeSidePath(planGrid& plannedMap, int32_t minLength);
  // Digs side paths until their lengths reach the floor's sidePathAmount.
  virtual void routeSidePaths(planGrid& plannedMap);
  bool digRoute(planGrid& plannedMap, Vec2i& pos, openings direction);
  void randomConnect(planGrid& plannedMap, Vec2i pos);
  int32_t routeToMainPath(planGrid& plannedMap, Vec2i pos);
  Vec2i randomPathTile(planGrid& plannedMap);

  // ---- picking
  tileGrid pickTiles(planGrid& plannedMap, tileList& tiles);

  // ---- openings helpers that belong to the generator
  static Vec2i moveCursor(Vec2i pos, openings direction);
  static openings flipOpenings(openings check, openings a, openings b);
  // Moves the first occurrence of t to the next-to-last place, so the next search meets it
  // last but one.
  template <class T>
  static void MoveToEnd(std::vector<T>& list, const T& t) {
    auto it = std::find(list.begin(), list.end(), t);
    if (it == list.end()) {  // not listed: it joins the list, still next to last
      T copy = t;
      list.insert(list.empty() ? list.end() : list.end() - 1, std::move(copy));
      return;
    }
    moveToNextToLast(list, static_cast<size_t>(it - list.begin()));
  }
  // Removing entry i and inserting it before the last entry, as one pass of moves.
  template <class T>
  static void moveToNextToLast(std::vector<T>& list, size_t i) {
    const size_t c = list.size();
    if (c < 2 || i == c - 2) return;
    if (i == c - 1) {
      std::swap(list[c - 2], list[c - 1]);
      return;
    }
    T moved = std::move(list[i]);
    for (size_t j = i; j + 2 < c; ++j) list[j] = std::move(list[j + 1]);
    list[c - 2] = std::move(moved);
  }

 protected:
  int32_t lastSidePathDug() const { return lastSidePathDug_; }
  bool drawH() { return activeFloor().probability.Next("connectRateHorizontal", rng()); }
  bool drawV() { return activeFloor().probability.Next("connectRateVertical", rng()); }

 private:
  Random* random_ = nullptr;
  Random fallback_;  // the planner's own, so one without a generator shares no sequence
  int32_t lastSidePathDug_ = 0;  // cells the last routeSidePath call dug
  Random::State floorState_{};
  bool hasFloorState_ = false;
};

}  // namespace spire
