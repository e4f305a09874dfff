// The shipped tile sets as map files: they load, their rooms fit the tile grid, and Tiled's own
// renderer opens them. Their openings are the generator's concern (tests/generation/tile_sets).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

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
  // Named by process so that test runs of several checkouts on one machine do not share it.
  fs::path out = fs::temp_directory_path() / ("spire-tilesets-render-" + std::to_string(::getpid()) + ".png");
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
