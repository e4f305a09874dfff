// Tile lists: probing templates, mirrored variants, the base-list surgery, the lists floors draw
// from, and floors planned in sequence with their own stream of draws.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "generation/floor_sequence.h"
#include "generation/tile_openings.h"
#include "generation/tile_sets.h"
#include "platform/core/log.h"
#include "platform/tiled/tmx.h"

namespace spire {
namespace {

using H = levelGeneratorHelper;
using O = openings;

// The probe fixtures are shared by the generation tests: tests/generation/data.
const std::string kFixtures = std::string(SPIRE_TEST_DATA).substr(0, std::string(SPIRE_TEST_DATA).rfind('/')) + "/../data";

H::tile make(int id, O open = O::none) {
  H::tile t;
  t.id = id;
  t.open = open;
  return t;
}
template <class List>
std::vector<int> ids(const List& l) {
  std::vector<int> out;
  for (const H::tile& t : l) out.push_back(t.id);
  return out;
}

TEST(TileSets, ProbesMeasureFixtureTemplates) {
  tileSetFile f;
  std::string error;
  int32_t nextId = 10;
  ASSERT_TRUE(readTileSetFile(kFixtures + "/probes.tmx", false, 8.0f, nextId, f, error)) << error;
  // closed: once (its mirror is the same); template: skipped; open top right: itself and the
  // mirrored variant; blocked right: the blocker before the solid shape keeps it closed.
  ASSERT_EQ(f.templates.size(), 4u);
  const std::vector<std::string> labels{"probes/closed", "probes/open top right",
                                        "probes/open top right (mirrored)", "probes/blocked right"};
  EXPECT_EQ(f.labels, labels);
  const O expected[] = {O::none, O::topright, O::topleft, O::none};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(f.templates[i].open, expected[i]) << f.labels[i] << ": " << H::toString(f.templates[i].open);
    EXPECT_EQ(f.templates[i].id, static_cast<int>(11 + i));
    EXPECT_FALSE(f.templates[i].baseTile);
  }
  EXPECT_FALSE(f.templates[1].flipped);
  EXPECT_TRUE(f.templates[2].flipped);
  EXPECT_EQ(nextId, 14);
}

TEST(TileSets, ShippedTemplatesMatchTheirStatedOpenings) {
  // The tile-set authors note each template's intended openings in a layer property; the probe
  // must agree on every shipped template.
  for (const char* name : {"base", "stone", "garden"}) {
    const std::string path = std::string(SPIRE_ASSET_DIR) + "/tilesets/" + name + ".tmx";
    tiled::LoadResult r = tiled::loadMap(path);
    ASSERT_TRUE(r) << r.error;
    for (const tiled::Layer& layer : r.map->layers) {
      if (layer.name == "template" || !layer.properties.has("openings")) continue;
      EXPECT_EQ(static_cast<int>(measureLayer(*r.map, layer, 8.0f)), layer.properties.getInt("openings"))
          << name << "/" << layer.name;
    }
  }
}

TEST(TileSets, UnreadableFileNamesItself) {
  tileSetFile f;
  std::string error;
  int32_t nextId = 0;
  EXPECT_FALSE(readTileSetFile(kFixtures + "/missing.tmx", true, 8.0f, nextId, f, error));
  EXPECT_NE(error.find("missing.tmx"), std::string::npos) << error;
}

TEST(TileSets, ProbeGeometryForShippedMaps) {
  const tileProbe p = probeGeometry(20, 20, 16, 16, 8.0f);
  EXPECT_FLOAT_EQ(p.tileSize.x, 25.6f);
  EXPECT_FLOAT_EQ(p.tileSize.y, 25.6f);
  // The side probes sit three quarters of the way down; the inset is 16 / 12 = 1 unit.
  EXPECT_FLOAT_EQ(p.offsets[0].x, 19.2f);
  EXPECT_FLOAT_EQ(p.offsets[0].y, -1.0f);
  EXPECT_FLOAT_EQ(p.offsets[1].x, 24.6f);
  EXPECT_FLOAT_EQ(p.offsets[1].y, -19.2f);
  EXPECT_FLOAT_EQ(p.offsets[3].y, -24.6f);
  EXPECT_FLOAT_EQ(p.offsets[4].x, 1.0f);
}

TEST(TileSets, BaseListLosesTheStartTileAndTheEntryTwoAfterIt) {
  tileSetLists lists;
  assembleTileLists(lists, {make(1), make(2), make(3), make(4), make(5)}, {{make(6)}, {make(7)}});
  EXPECT_EQ(ids(lists.allTiles[0]), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(lists.fillerTile.id, 1);
  EXPECT_EQ(lists.startTile.id, 2);
  ASSERT_EQ(lists.allTiles.size(), 3u);
  EXPECT_EQ(lists.mapSetCount(), 2u);

  LogCapture log;
  tileSetLists tiny;
  assembleTileLists(tiny, {make(1)}, {});
  EXPECT_TRUE(log.contains("a filler and a start tile are needed"));
  EXPECT_EQ(ids(tiny.allTiles[0]), (std::vector<int>{1}));
}

TEST(TileSets, FloorListsCycleMapSetsAndGrowByTheBaseList) {
  tileSetLists lists;
  assembleTileLists(lists, {make(1), make(2), make(3), make(4)}, {{make(10)}, {make(20)}});
  // Base list after surgery: [1, 3].
  EXPECT_EQ(ids(lists.floorTileList(0)), (std::vector<int>{10, 1, 3}));
  EXPECT_EQ(ids(lists.floorTileList(1)), (std::vector<int>{20, 1, 3}));
  EXPECT_EQ(ids(lists.floorTileList(2)), (std::vector<int>{10, 1, 3, 1, 3}));

  tileSetLists baseOnly;
  assembleTileLists(baseOnly, {make(1), make(2), make(3), make(4)}, {});
  for (int k = 0; k < 3; ++k) EXPECT_EQ(ids(baseOnly.floorTileList(k)), (std::vector<int>{1, 3}));
}

TEST(TileSets, MirroredVariantOnlyWhenItDiffers) {
  std::vector<H::tile> list;
  int32_t nextId = 0;
  appendTemplate(list, make(0, O::top | O::left | O::right), true, nextId);
  appendTemplate(list, make(0, O::topright | O::bottomright), true, nextId);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[2].open, O::topleft | O::bottomleft);
  EXPECT_TRUE(list[2].flipped && list[2].baseTile);
  EXPECT_EQ(ids(list), (std::vector<int>{1, 2, 3}));
}

// ---------------------------------------------------------------- the openings rule

// Two probes are enough to show the order: colliders are (layer, which probes lie inside).
TEST(OpeningsRule, BlockersOverrideOnlyCollidersAfterThem) {
  struct collider {
    int32_t layer;
    bool inside[6];
  };
  const bool none[6] = {}, rightOnly[6] = {false, true};
  struct Case {
    const char* name;
    std::vector<collider> colliders;
    O expected;
  };
  auto c = [](int32_t layer, const bool (&in)[6]) {
    collider k{layer, {}};
    for (int i = 0; i < 6; ++i) k.inside[i] = in[i];
    return k;
  };
  bool allIn[6];
  for (bool& b : allIn) b = true;
  const O all = O::topright | O::right | O::bottomright | O::bottomleft | O::left | O::topleft;
  const Case cases[] = {
      {"no colliders", {}, O::none},
      {"solid covering everything", {c(0, allIn)}, O::none},
      {"solid covering only right", {c(2, rightOnly)}, all & ~O::right},
      {"blocker before the solid", {c(1, allIn), c(0, none)}, O::none},
      {"blocker after the solid", {c(0, none), c(1, allIn)}, all},
      {"two solids open what either leaves free", {c(3, rightOnly), c(4, allIn)}, all & ~O::right},
      {"layers above 4 and below 0 are not shape", {c(5, none), c(8, none), c(-1, none)}, O::none},
  };
  const Vec2 probes[6] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const O got = measureOpenings(
        k.colliders.size(), [&](size_t i) { return k.colliders[i].layer; },
        [&](size_t i, Vec2 p) { return k.colliders[i].inside[static_cast<int>(p.x)]; }, probes);
    EXPECT_EQ(got, k.expected) << H::toString(got);
  }
}

tiled::Map load(const std::string& name) {
  tiled::LoadResult r = tiled::loadMap(std::string(SPIRE_ASSET_DIR) + "/tilesets/" + name);
  EXPECT_TRUE(r) << r.error;
  return r ? *r.map : tiled::Map{};
}
int opensOf(const tiled::Map& m, const tiled::Layer& l) { return static_cast<int>(measureLayer(m, l, 8.0f)); }
int mirrorOf(int o) { return static_cast<int>(H::mirror(static_cast<O>(o))); }

// Every value reachable from a set: each template as measured and its mirror.
std::set<int> offered(const tiled::Map& m) {
  std::set<int> out;
  for (const tiled::Layer& l : m.layers) {
    if (l.type != tiled::LayerType::Tile || l.name == "template") continue;
    out.insert(opensOf(m, l));
    out.insert(mirrorOf(opensOf(m, l)));
  }
  return out;
}

TEST(TileSets, BaseSetStartsWithTheClosedFillerAndTheStartTile) {
  tiled::Map m = load("base.tmx");
  std::vector<const tiled::Layer*> templates;
  for (const tiled::Layer& l : m.layers)
    if (l.name != "template") templates.push_back(&l);
  ASSERT_GE(templates.size(), 4u);
  EXPECT_EQ(opensOf(m, *templates[0]), 0) << "the filler is closed and so mirror-symmetric";
  int start = opensOf(m, *templates[1]);
  // The first corridor leaves the bottom-left cell to the right, so the start tile must open
  // right (and up); it opens left too so that it stays mirror-symmetric.
  EXPECT_EQ(start, 51) << "the start tile opens left, right and upward";
  EXPECT_EQ(mirrorOf(start), start);
  // Loading drops the start tile and the entry after the first closed template; both are
  // symmetric, so the dropped entry is "closed spare", a duplicate.
  EXPECT_EQ(opensOf(m, *templates[2]), opensOf(m, *templates[3]));
  EXPECT_EQ(mirrorOf(opensOf(m, *templates[2])), opensOf(m, *templates[2]));
}

TEST(TileSets, BaseAndEachMapSetCoverAllSixtyFourOpenings) {
  tiled::Map base = load("base.tmx");
  // The base list as the generator keeps it: without the start tile and the spare.
  tiled::Map kept = base;
  int index = 0;
  std::erase_if(kept.layers, [&](const tiled::Layer& l) {
    if (l.name == "template") return false;
    int i = index++;
    return i == 1 || i == 3;
  });
  std::set<int> baseValues = offered(kept);
  std::printf("openings coverage (base set after loading: %zu of 64)\n", baseValues.size());
  for (const char* name : {"stone.tmx", "garden.tmx"}) {
    SCOPED_TRACE(name);
    std::set<int> own = offered(load(name));
    std::set<int> all = baseValues;
    all.insert(own.begin(), own.end());
    std::printf("  %-10s own %2zu of 64, with base %2zu of 64\n", name, own.size(), all.size());
    for (int v = 0; v < 64; ++v) EXPECT_TRUE(all.count(v)) << "openings " << v << " have no template";
  }
}

// ---------------------------------------------------------------- floors in sequence

// Every combination of openings, so no cell is ever short of a tile.
tileSetLists fullLists() {
  std::vector<H::tile> base{make(1), make(2, O::top)};
  std::vector<H::tile> map;
  base.push_back(make(3));
  base.push_back(make(4));
  for (int o = 0; o < 64; ++o) map.push_back(make(100 + o, static_cast<O>(o)));
  tileSetLists lists;
  assembleTileLists(lists, base, {map});
  return lists;
}

std::vector<floorPlanner::tileGrid> planTower(int seed, int floors, int drawsBetween) {
  tileSetLists lists = fullLists();
  Random shared(seed);
  floorPlanner planner;
  planner.setRandom(shared);
  planner.currentFloor.probability.init();
  planner.currentFloor.probability.connectRateVertical = 0.2f;
  floorSequence seq(planner, lists);
  for (int k = 0; k < floors; ++k) {
    seq.next();
    // Treasure, sound and streaming draw from the shared generator between floors.
    for (int i = 0; i < drawsBetween; ++i) shared.value();
  }
  return seq.floors();
}

bool sameFloors(const std::vector<floorPlanner::tileGrid>& a, const std::vector<floorPlanner::tileGrid>& b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k)
    for (size_t i = 0; i < a[k].cells.size(); ++i)
      if (a[k].cells[i].tileId != b[k].cells[i].tileId || a[k].cells[i].open != b[k].cells[i].open ||
          a[k].cells[i].path != b[k].cells[i].path)
        return false;
  return true;
}

TEST(FloorSequence, EachFloorDependsOnTheSeedAlone) {
  LogCapture quiet;
  const auto plain = planTower(42, 4, 0);
  EXPECT_TRUE(sameFloors(plain, planTower(42, 4, 0)));
  EXPECT_TRUE(sameFloors(plain, planTower(42, 4, 37)));
  EXPECT_FALSE(sameFloors(plain, planTower(43, 4, 0)));
}

TEST(FloorSequence, FloorsJoinAndTheMainPathClimbs) {
  LogCapture quiet;
  for (int seed = 1; seed <= 40; ++seed) {
    const auto floors = planTower(seed, 3, 5);
    ASSERT_EQ(floors.size(), 3u);
    EXPECT_EQ(floors[0].at(0, 0).tileId, 2) << "the start tile";
    // Every upward opening of a floor's top row into the tower is answered in the next floor.
    for (size_t k = 0; k + 1 < floors.size(); ++k)
      for (int x = 0; x < 8; ++x) {
        const O up = floors[k].at(x, 15).open;
        if (hasFlag(up, O::topright) && x + 1 < 8) {
          EXPECT_TRUE(hasFlag(floors[k + 1].at(x + 1, 0).open, O::bottomleft)) << seed << " " << x;
        }
        if (hasFlag(up, O::topleft)) {
          EXPECT_TRUE(hasFlag(floors[k + 1].at(x, 0).open, O::bottomright)) << seed << " " << x;
        }
      }
  }
}

TEST(MainPathCheck, NeedsMatchingOpeningsOnBothSides) {
  // Two floors of 2 x 2: (0, 0) -> (1, 0) -> up to (1, 1) -> up into the second floor.
  auto cell = [](O open, bool path) {
    H::tileInstance c(make(1, open), path);
    return c;
  };
  std::vector<floorPlanner::tileGrid> floors(2, floorPlanner::tileGrid(2, 2, cell(O::none, false)));
  floors[0].at(0, 0) = cell(O::right, true);
  floors[0].at(1, 0) = cell(O::left | O::topleft, true);
  floors[0].at(0, 1) = cell(O::bottomright | O::topright, true);  // odd row: (0, 1) sits over (1, 0)
  floors[1].at(1, 0) = cell(O::bottomleft | O::topleft, true);
  floors[1].at(0, 1) = cell(O::bottomright, true);
  EXPECT_TRUE(checkMainPath(floors).ok) << checkMainPath(floors).message;

  auto broken = floors;
  broken[1].at(1, 0).open = O::topleft;  // the lower cell opens up, this one does not open down
  const mainPathCheck c = checkMainPath(broken);
  EXPECT_FALSE(c.ok);
  EXPECT_EQ(c.highestRow, 1);

  auto stuck = floors;
  stuck[0].at(0, 0).open = O::top;
  EXPECT_NE(checkMainPath(stuck).message.find("cannot leave the start cell"), std::string::npos);
}

// A second main-path pass marks no cells, and a floor's bottom row is joined into a corridor of
// unmarked cells: the climb goes on through them wherever the openings match.
TEST(MainPathCheck, FollowsJoinsThroughCellsOffThePath) {
  auto cell = [](O open, bool path) { return H::tileInstance(make(1, open), path); };
  std::vector<floorPlanner::tileGrid> floors(2, floorPlanner::tileGrid(3, 2, cell(O::none, false)));
  floors[0].at(0, 0) = cell(O::topright, true);
  floors[0].at(0, 1) = cell(O::bottomleft | O::topright, true);  // odd row: (0, 1) sits over (0, 0)..(1, 0)
  // The path left through (0, 1)'s top right into (1, 0) of the next floor; that floor's own path
  // starts in column 2, reached along the joined bottom row.
  floors[1].at(1, 0) = cell(O::bottomleft | O::right, false);
  floors[1].at(2, 0) = cell(O::left | O::topleft, true);
  floors[1].at(1, 1) = cell(O::bottomright, true);
  EXPECT_TRUE(checkMainPath(floors).ok) << checkMainPath(floors).message;

  auto cut = floors;
  cut[1].at(2, 0).open = O::topleft;  // the corridor ends short of the path
  const mainPathCheck c = checkMainPath(cut);
  EXPECT_FALSE(c.ok);
  EXPECT_EQ(c.highestRow, 2);
  EXPECT_NE(c.message.find("stops at row 2"), std::string::npos) << c.message;
}

}  // namespace
}  // namespace spire
