// The shipped tile sets: they load, each template measures the openings it was drawn for, and
// the base set together with each map set offers all 64 openings values.
#include <gtest/gtest.h>

#include <bitset>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/tiled/collision.h"
#include "platform/tiled/tmx.h"

using namespace spire::tiled;
namespace fs = std::filesystem;

namespace {

const fs::path kTilesets = fs::path(SPIRE_ASSET_DIR) / "tilesets";

Map load(const std::string& name) {
  LoadResult r = loadMap((kTilesets / name).string());
  EXPECT_TRUE(r) << r.error;
  return r ? *r.map : Map{};
}

// Every value reachable from a set: each template as measured and its mirror.
std::set<int> offered(const Map& m) {
  std::set<int> out;
  for (const Layer& l : m.layers) {
    if (l.type != LayerType::Tile || l.name == "template") continue;
    int o = measureOpenings(m, l);
    out.insert(o);
    out.insert(mirrorOpenings(o));
  }
  return out;
}

}  // namespace

TEST(TiledTilesets, EveryShippedMapLoads) {
  int maps = 0;
  for (const auto& e : fs::directory_iterator(kTilesets)) {
    if (e.path().extension() != ".tmx") continue;
    SCOPED_TRACE(e.path().string());
    LoadResult r = loadMap(e.path().string());
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.map->orientation, "orthogonal");
    EXPECT_EQ(r.map->tileWidth, 16);
    EXPECT_TRUE(r.map->properties.has("fillerTile"));
    ++maps;
  }
  EXPECT_GE(maps, 4);
}

TEST(TiledTilesets, TemplatesMeasureTheOpeningsTheyWereDrawnFor) {
  for (const char* name : {"base.tmx", "stone.tmx", "garden.tmx"}) {
    SCOPED_TRACE(name);
    Map m = load(name);
    ASSERT_EQ(m.width, 20);
    ASSERT_EQ(m.height, 20);
    for (const Layer& l : m.layers) {
      if (l.name == "template") continue;
      ASSERT_TRUE(l.properties.has("openings")) << l.name;
      EXPECT_EQ(measureOpenings(m, l), l.properties.getInt("openings")) << l.name;
    }
  }
}

TEST(TiledTilesets, BaseSetStartsWithTheClosedFillerAndTheStartTile) {
  Map m = load("base.tmx");
  std::vector<const Layer*> templates;
  for (const Layer& l : m.layers)
    if (l.name != "template") templates.push_back(&l);
  ASSERT_GE(templates.size(), 4u);
  EXPECT_EQ(measureOpenings(m, *templates[0]), 0) << "the filler is closed and so mirror-symmetric";
  int start = measureOpenings(m, *templates[1]);
  // The first corridor leaves the bottom-left cell to the right, so the start tile must open
  // right (and up); it opens left too so that it stays mirror-symmetric.
  EXPECT_EQ(start, 51) << "the start tile opens left, right and upward";
  EXPECT_EQ(mirrorOpenings(start), start);
  // Loading drops the start tile and the entry after the first closed template; both are
  // symmetric, so the dropped entry is "closed spare", a duplicate.
  EXPECT_EQ(measureOpenings(m, *templates[2]), measureOpenings(m, *templates[3]));
  EXPECT_EQ(mirrorOpenings(measureOpenings(m, *templates[2])), measureOpenings(m, *templates[2]));
}

TEST(TiledTilesets, BaseAndEachMapSetCoverAllSixtyFourOpenings) {
  Map base = load("base.tmx");
  // The base list as the generator keeps it: without the start tile and the spare.
  Map kept = base;
  int index = 0;
  std::erase_if(kept.layers, [&](const Layer& l) {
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

TEST(TiledTilesets, RoomsSpanTwoByTwoCells) {
  Map rooms = load("rooms.tmx");
  Map base = load("base.tmx");
  EXPECT_EQ(rooms.width / base.width, 2);
  EXPECT_EQ(rooms.height / base.height, 2);
  int count = 0;
  for (const Layer& l : rooms.layers) count += l.name != "template";
  EXPECT_GE(count, 3);
}

TEST(TiledTilesets, TiledsOwnRendererOpensEveryShippedMap) {
  if (std::system("command -v tmxrasterizer >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmxrasterizer not installed";
  fs::path out = fs::temp_directory_path() / "spire-tilesets-render.png";
  for (const auto& e : fs::directory_iterator(kTilesets)) {
    if (e.path().extension() != ".tmx") continue;
    SCOPED_TRACE(e.path().string());
    std::string cmd = "QT_QPA_PLATFORM=offscreen tmxrasterizer --size 64 '" + e.path().string() + "' '" +
                      out.string() + "' 2>&1 | grep -v XDG_RUNTIME_DIR | grep . >/dev/null";
    // grep succeeds only if the renderer printed something besides the Qt notice.
    EXPECT_NE(std::system(cmd.c_str()), 0) << "tmxrasterizer reported a problem";
    EXPECT_TRUE(fs::exists(out));
    fs::remove(out);
  }
}
