// levelGenerator at run time: set-up, the floor window, and streaming tile copies around the
// camera one physics step at a time.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "core/game_manager.h"
#include "generation/facade_decoration_generator.h"
#include "generation/level_generator.h"
#include "generation/streaming_focus.h"
#include "generation/surrounding_walls.h"
#include "generation/treasure_generator.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/composite_collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/tilemap_renderer.h"
#include "platform/tiled/importer.h"

namespace spire {

using H = levelGeneratorHelper;

namespace {

// Nearest integer, a half going to the even neighbour.
int32_t nearestEven(float v) { return static_cast<int32_t>(std::nearbyint(v)); }

double secondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

void levelGenerator::start() { setUp(); }

void levelGenerator::scaleCopy(SceneObject& copy) const {
  // Imported maps measure 100 pixels to the unit; the tower's cells are mapScale times larger.
  const Vec3 s = copy.transform().localScale();
  copy.transform().setLocalScale({s.x * mapScale, s.y * mapScale, s.z});
}

void levelGenerator::fixedUpdate(float) { streamStep(); }

// Floors repeat once the list runs out: with three entries, k = 4 selects floors[1]. When
// differentFloors is off or the list is empty, floorInUse stays as it was, which after setUp means
// null.
void levelGenerator::useFloor(int32_t k) {
  if (!differentFloors || floors.empty()) return;
  // The floor in force is the entry itself, so its rate bags carry on from its last use.
  floorInUse = &floors[static_cast<size_t>(k % static_cast<int32_t>(floors.size()))];
}

// Also the way to regenerate, through nextSeed, so it resets all the state a previous run left.
// Reseeding comes first because everything after it may draw from the shared generator; with a
// seed of 0 or less that generator simply carries on from where it is. Floor 0 has to be selected
// before activeFloor() is asked for its bags.
void levelGenerator::setUp() {
  if (seed > 0) world().random().reseed(seed);
  H::setAllDirection();
  culling = true;  // the game is running whenever a component is started
  if (auto* t = treasure.get()) t->setUp();
  if (auto* f = facade.get()) f->init();
  mapOffset = 0;
  currentFloorIndex = 0;
  floorInUse = nullptr;
  useFloor(0);
  activeFloor().probability.init();
  // Every floor starts its bags afresh, so a regenerated level replays its upper floors too.
  if (differentFloors)
    for (floorSettings& f : floors)
      if (&f != &activeFloor()) f.probability.init();
  loadTileSets();
  onStart();
  generate();
}

void levelGenerator::nextSeed() {
  if (seed > 0) ++seed;
  setUp();
}

void levelGenerator::clearLevel() {
  H::destroyChildren(object());
  if (SceneObject* old = mapParent.get()) world().destroyImmediate(*old);
  mapParent.reset();
  currentMap = tileGrid(tileCount.x, tileCount.y);
  fillerTiles = tileGrid(tileCount.x, tileCount.y);
  for (tileInstance& t : currentMap.cells) t.room = false;
  for (tileInstance& t : fillerTiles.cells) t.room = false;
  currentFloorCache = {};
  pathEntrance = -1;
  mapOffset = 0;
  currentlyVisible.clear();
  // These copies were children of the map root destroyed above, so dropping the references is
  // enough.
  leavingCopies_.clear();
  renderedHeight = 0;
  // A fresh planning stream: the first floor reads the shared generator as set-up left it.
  resetFloorState();
}

void levelGenerator::generate() {
  const auto t0 = std::chrono::steady_clock::now();
  timeSinceStart = static_cast<float>(world().time().realtimeSinceStartup);
  clearLevel();
  SceneObject* base = baseTiles.empty() ? nullptr : baseTiles[0].get();
  if (!base) {
    debugLog::error("The generator has no base tile set to build its map root from");
    return;
  }
  // The root is a copy of the first base tile set with its children removed, which keeps
  // components such as the Grid.
  SceneObject& root = world().instantiate(*base, &object());
  root.setActive(true);
  H::destroyChildren(root);
  root.setName("map");
  root.transform().setLocalPosition({0, 0, 0});
  if (auto* grid = root.getComponent<tiled::Grid>()) grid->cellSize = {grid->cellSize.x, grid->cellSize.y, 0};
  mapParent = Ref<SceneObject>(root);

  // World height of the window's top edge. expandMap raises it with each move, and expandToTop
  // measures the missing rows from it.
  currentHeight = tileSize.y * static_cast<float>(tileCount.y) + root.transform().position().y;
  currentMap = planFloor(0);
  if (currentMap.empty()) return;
  // Each step handles one row of an eight-row band, so six steps fill most of the surroundings at
  // once and later physics steps bring in the rest.
  if (culling)
    for (int i = 0; i < 6; ++i) streamStep();
  else
    SpawnAll();

  if (auto* s = surrounding.get()) {
    s->levelGenerator = Ref<spire::levelGenerator>(this);
    s->spawnMovingWalls();
    s->setMaxHeight(currentHeight);
  }
  debugLog::info("Generation Time: " + std::to_string(secondsSince(t0)));
}

void levelGenerator::streamStep() {
  ++frame;
  if (culling && !currentMap.empty()) {
    if (auto focus = streamingFocus(world(), playerLead)) viewCenter = *focus;
    const float w = tileSize.x, h = tileSize.y;
    if (w > 0 && h > 0) {
      // The column is absolute, but the row has mapOffset taken off, so it counts from the bottom
      // of the current window as currentMap does.
      const Vec2i cell{nearestEven(viewCenter.x / w - drawOffset.x),
                       nearestEven(viewCenter.y / h - drawOffset.y) - mapOffset};
      // One row per step, cycling from three below the focus to four above it. With cell.y = 10,
      // frame 16 visits row 7 and frame 23 visits row 14, so a given row comes round again every
      // eight steps.
      const int32_t dy = cell.y + (frame % 8) - 3;
      const Vec3 origin = transform().position();
      for (int32_t dx = cell.x - 2; dx <= cell.x + 2; ++dx) {
        const Vec2 p{origin.x + w * (static_cast<float>(dx) + drawOffset.x),
                     origin.y + h * (static_cast<float>(mapOffset + dy) + drawOffset.y)};
        if (Vec2::distance(p, viewCenter) <= viewRadius) spawnTile(dx, dy, dx, dy);
      }
      // An absolute row, raised even when no tile in it was near enough to spawn; onUpdate
      // compares it with the top of the window.
      renderedHeight = std::max(renderedHeight, mapOffset + dy);
      cullTiles();
      destroyLeavingCopies(kLeavingCopiesPerStep);
    }
  }
  onUpdate();
}

// x and y choose the cell to read, dx and dy where it is shown; both rows count from the bottom of
// the window. Columns -1 and tileCount.x are filler beside the map. The first visit creates the
// copy, while later visits only show or move it. Returns false when the position lies outside the
// grid or there is no map root.
bool levelGenerator::spawnTile(int32_t x, int32_t y, int32_t dx, int32_t dy) {
  const int32_t W = tileCount.x, Hh = tileCount.y;
  if (x < -1 || x > W) return false;
  const Vec2i pos{dx, mapOffset + dy};
  Vec3 point{tileSize.x * static_cast<float>(pos.x), tileSize.y * static_cast<float>(pos.y), 0};
  // Odd rows sit half a tile to the right, like bricks. The test uses the window row, so a tile
  // keeps its shift only while the window moves by an even number of rows.
  if (dy % 2 > 0) point.x += tileSize.x / 2;
  if (y < 0 || y >= Hh) return false;

  const bool filler = x == -1 || x == W;
  // Gives each side its own filler slot: with tileCount.x = 10, column -1 takes slot 8 and column
  // 10 takes slot 0.
  const int32_t slot = filler ? std::max(0, (std::abs(x + W) % W) - 1) : x;
  tileInstance fresh;
  tileInstance* t;
  if (filler) {
    t = &fillerTiles.at(slot, y);
    if (!t->spawned) {
      // Built on the stack, and stored in fillerTiles only once the copy has been made.
      fresh = tileInstance(fillerTile, false);
      fresh.extruded = world().random().value() < 0.15f;
      t = &fresh;
    }
  } else {
    t = &currentMap.at(x, y);
  }
  // Map cells are listed by absolute row, because their index changes when the window moves.
  // Filler cells keep their window row, because expandMap does not shift fillerTiles.
  const visibleTile where{Ref<SceneObject>(), filler ? slot : x, filler ? y : pos.y, filler};

  if (t->spawned) {
    // A filler cell keeps its window row while mapOffset grows, so its position differs after a
    // window move and the same copy is carried up to the new height.
    if (!t->active || t->position != pos) {
      t->position = pos;
      moveTile(*t, point, where);
    }
    return true;
  }

  SceneObject* parent = mapParent.get();
  if (!parent) return false;
  SceneObject* obj = nullptr;
  if (t->room) {
    if (!t->roomData) return true;  // only a room's origin cell shows anything
    obj = spawnRoom(*t);
    if (obj) obj->setName("[ROOM] (" + std::to_string(t->roomData->size.x) + ", " + std::to_string(t->roomData->size.y) + ")");
  } else if (SceneObject* tmpl = t->obj.get()) {
    obj = &world().instantiate(*tmpl, parent);
    obj->setActive(true);
    scaleCopy(*obj);
  }
  if (!obj) {
    debugLog::error("A cell's template is gone; the cell stays empty");
    t->spawned = true;  // and is not tried again every visit
    if (filler) fillerTiles.at(slot, y) = *t;
    return true;
  }
  // From here on the cell refers to its own copy instead of the template. moveTile needs this to
  // find the object, and cullTiles to match a list entry to its cell.
  t->obj = Ref<SceneObject>(*obj);
  t->position = pos;
  moveTile(*t, point, where);

  CompositeCollider2D* col = obj->getComponentInChildren<CompositeCollider2D>();
  // Drawn before the collider is checked, so a tile without one still uses up an entry of the bag
  // and the later draws of a seed do not depend on it. The facade draw below works the same way,
  // but happens only when a facade generator is set.
  const bool builder = activeFloor().probability.Next("spawnBuilder", world().random());
  if (builder && col)
    if (auto* tg = treasure.get()) tg->placeTreasureOnGrid(*col, 0.1f);
  if (auto* f = facade.get())
    if (activeFloor().probability.Next("facadeDecoration", world().random()) && col) f->placeDecorations(*col, t->flipped);

  if (auto* layer = obj->getComponentInChildren<TilemapRenderer>()) layer->sortingOrder = 10;
  t->spawned = true;
  if (filler) {
    // t points at the local instance until now; it must point into the grid before listeners
    // receive it.
    fillerTiles.at(slot, y) = *t;
    t = &fillerTiles.at(slot, y);
    obj->setName(obj->name() + "filler[" + std::to_string(slot) + "," + std::to_string(y) + "]");
  }
  tileSpawned.invoke(*t, *obj);
  onSpawnTile(*t, filler ? slot : x, mapOffset + y);
  return true;
}

SceneObject* levelGenerator::spawnRoom(const tileInstance& t) {
  SceneObject* parent = mapParent.get();
  SceneObject* tmpl = t.roomData ? t.roomData->obj.get() : nullptr;
  if (!parent || !tmpl) return nullptr;
  // The holder is what moveTile positions and mirrors, so the room inside can keep its own offset
  // from the cell.
  SceneObject& holder = world().createObject("room", parent);
  SceneObject& copy = world().instantiate(*tmpl, &holder);
  copy.setActive(true);
  scaleCopy(copy);
  // Rooms hang from their top-left corner like tiles, but their origin cell is the bottom one.
  Vec3 lp = copy.transform().localPosition() * mapScale;
  lp.y += tileSize.y;
  copy.transform().setLocalPosition(lp);
  return &holder;
}

// Shows a copy at a cell and adds it to currentlyVisible. Each call adds an entry, so a copy moved
// while still showing is listed more than once until cullTiles removes the entries.
void levelGenerator::moveTile(tileInstance& t, Vec3 pos, visibleTile where) {
  SceneObject* obj = t.obj.get();
  if (!obj) return;
  obj->setActive(true);
  t.active = true;
  for (CompositeCollider2D* c : obj->getComponentsInChildren<CompositeCollider2D>()) {
    c->setSharedMaterial(wallPhysicsMaterial);
    c->generationType = CompositeCollider2D::GenerationType::Synchronous;
    c->regenerateGeometry();
  }
  // A negative x scale mirrors the tile about its left edge, so it is moved one tile right to
  // cover the same cell. The sign test stops a second move from mirroring it back.
  if (t.flipped) {
    pos.x += tileSize.x;
    Vec3 s = obj->transform().localScale();
    if (s.x > 0) obj->transform().setLocalScale({-s.x, s.y, s.z});
  }
  const Vec3 rootPos = mapParent ? mapParent->transform().position() : Vec3{};
  const Vec3 placed = pos + rootPos;
  // An extruded tile draws a new depth from the shared generator every time it is moved or shown
  // again.
  const float z = t.extruded ? world().random().rangeFloat(zOffset.x, zOffset.y) : placed.z;
  obj->transform().setPosition({placed.x, placed.y, z});
  where.obj = t.obj;
  currentlyVisible.push_back(where);
}

void levelGenerator::cullTiles() {
  if (currentlyVisible.empty()) return;
  const std::vector<visibleTile> snapshot = currentlyVisible;
  const int32_t n = static_cast<int32_t>(snapshot.size());
  // Checks one slice of the list per step, working from the end. With 10 entries and cullSections
  // = 4, s is 2 and the steps cover 9 to 6, 7 to 4, 5 to 2 and 3 to 0. The overlap takes in the
  // remainder, and a list shorter than cullSections is checked whole each time.
  const int32_t s = n / cullSections, k = frame % cullSections;
  std::vector<char> removed(static_cast<size_t>(n), 0);
  bool any = false;
  for (int32_t i = n - 1 - s * k; i >= s * (cullSections - 1 - k); --i) {
    const visibleTile& v = snapshot[static_cast<size_t>(i)];
    SceneObject* obj = v.obj.get();
    if (!obj) continue;
    const Vec3 p = obj->transform().position();
    if (insideRange({p.x, p.y}, viewRadius)) continue;
    // Find the cell again; a map cell below the window has left it and goes for good.
    tileInstance* cell = nullptr;
    if (v.filler) {
      if (fillerTiles.contains(v.x, v.row)) cell = &fillerTiles.at(v.x, v.row);
    } else if (currentMap.contains(v.x, v.row - mapOffset)) {
      cell = &currentMap.at(v.x, v.row - mapOffset);
    }
    // A cell that now holds a different object does not own this copy, which is then treated as
    // having no cell.
    if (cell && !(cell->obj == v.obj)) cell = nullptr;
    if (!cell || cell->culled) {
      world().destroyImmediate(*obj);
      ++destroyedCopies;
    } else {
      // Only hidden: the cell keeps its copy, and spawnTile shows it again when the view returns.
      obj->setActive(false);
      cell->active = false;
    }
    removed[static_cast<size_t>(i)] = 1;
    any = true;
  }
  if (!any) return;
  // Each entry leaves the list once, the first occurrence of it (as a list Remove would).
  std::vector<visibleTile> kept;
  kept.reserve(currentlyVisible.size());
  std::vector<visibleTile> gone;
  for (int32_t i = 0; i < n; ++i)
    if (removed[static_cast<size_t>(i)]) gone.push_back(snapshot[static_cast<size_t>(i)]);
  for (const visibleTile& v : currentlyVisible) {
    auto it = std::find_if(gone.begin(), gone.end(), [&](const visibleTile& g) {
      return g.obj == v.obj && g.x == v.x && g.row == v.row && g.filler == v.filler;
    });
    if (it != gone.end()) {
      gone.erase(it);
      continue;
    }
    kept.push_back(v);
  }
  currentlyVisible = std::move(kept);
}

void levelGenerator::destroyLeavingCopies(size_t most) {
  size_t done = 0;
  while (!leavingCopies_.empty() && done < most) {
    // References whose object is already gone are dropped without counting towards the limit.
    if (SceneObject* o = leavingCopies_.back().get()) {
      world().destroyImmediate(*o);
      ++destroyedCopies;
      ++done;
    }
    leavingCopies_.pop_back();
  }
}

bool levelGenerator::insideRange(Vec2 pos, float range) const {
  // Tiles hang from their top-left corner, so half a tile right and down gives the centre.
  return Vec2::distance(viewCenter, pos + Vec2{tileSize.x / 2, -tileSize.y / 2}) < range;
}

// Used when culling is off. It covers the map columns only, so no filler is made, and cells
// already in place are left alone.
void levelGenerator::SpawnAll() {
  for (int32_t y = 0; y < tileCount.y; ++y)
    for (int32_t x = 0; x < tileCount.x; ++x) spawnTile(x, y, x, y);
}

void levelGenerator::onUpdate() {
  // Asks for more rows when streaming comes within two rows of the window's top: with 20 rows and
  // mapOffset 0, from row 18.
  if (renderedHeight >= tileCount.y + mapOffset - 2) expandToTop();
}

float levelGenerator::topHeight() const { return gameManager::getTopHeight(); }

void levelGenerator::expandToTop() {
  if (tileSize.y <= 0) return;
  const float rows = std::floor((topHeight() - currentHeight) / tileSize.y);
  // Written as a negation so that a NaN is turned away too. The cap below is compared as a float,
  // before the cast, so a huge distance cannot overflow the integer.
  if (!(rows > 0)) return;
  const int32_t amount = rows > static_cast<float>(tileCount.y) ? tileCount.y : static_cast<int32_t>(rows);
  expandMap(amount);
}

void levelGenerator::expand() { expandMap(world().random().rangeInt(1, tileCount.y - 1)); }

// Moves the window up by at most about half its height, dropping rows at the bottom and filling
// the top from currentFloorCache. The cache holds one floor, so a move that would cross into the
// next is split. With 20 rows, mapOffset 16, floor index 1 and amount 6, the window first moves 4
// rows to 20, then the next floor is loaded and the remaining 2 rows follow by recursion.
void levelGenerator::expandMap(int32_t amount) {
  const int32_t W = tileCount.x, Hh = tileCount.y;
  int32_t a = std::min(amount, Hh / 2);
  // Rounded up to even so that, with an even tileCount.y, tiles keep the half-tile shift spawnTile
  // gives to odd rows.
  if (a % 2 != 0) a += 1;
  int32_t rest = 0;
  if ((mapOffset + a) / Hh >= currentFloorIndex) {
    rest = (mapOffset + a) % Hh;
    a -= rest;
  }
  currentHeight += static_cast<float>(a) * tileSize.y;
  if (auto* s = surrounding.get()) s->setMaxHeight(currentHeight);

  if (a > 0) {
    tileGrid g(W, Hh);
    for (int32_t i = 0; i < Hh; ++i)
      for (int32_t j = 0; j < W; ++j) {
        if (i < Hh - a) g.at(j, i) = std::move(currentMap.at(j, i + a));
        else if (!currentFloorCache.empty()) g.at(j, i) = currentFloorCache.at(j, (i + a + mapOffset) % Hh);
        else g.at(j, i).room = false;
      }
    for (int32_t i = 0; i < a; ++i)
      for (int32_t j = 0; j < W; ++j) {
        // Only rows from a upwards were moved into the new grid, so these are still intact. Their
        // showing copies stay in currentlyVisible, and cullTiles destroys them once they are out
        // of range.
        tileInstance& leaving = currentMap.at(j, i);
        if (!culling) continue;
        leaving.culled = true;
        // A hidden copy is in no visible list any more; nothing else would ever remove it. It
        // goes a few per step: a window move can leave dozens, at about 50 us each.
        if (leaving.spawned && !leaving.active && leaving.obj) leavingCopies_.push_back(leaving.obj);
      }
    currentMap = std::move(g);
    // Raised only after the copy, since the cache row above is worked out from the old offset.
    mapOffset += a;
  }

  if (rest <= 0) {
    debugLog::info("expanded");
    if (!culling) SpawnAll();
  } else {
    loadNextFloor();
    expandMap(rest);
  }
}

// The index and floor settings change before planning, so the new floor is planned with its own
// entry in force.
void levelGenerator::loadNextFloor() {
  ++currentFloorIndex;
  useFloor(currentFloorIndex);
  currentFloorCache = planFloor(currentFloorIndex);
  debugLog::info("loaded next floor");
}

void levelGenerator::onSpawnTile(tileInstance& t, int32_t x, int32_t y) {
  // y is the absolute row, so only the tower's very first row is left out, not the bottom row of
  // each floor.
  if (y <= 0) return;
  if (SceneObject* o = t.obj.get())
    if (auto* tg = treasure.get()) tg->placeBigTreasure(o->transform(), y);
}

}  // namespace spire
