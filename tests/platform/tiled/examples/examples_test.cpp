// Tiled's own orthogonal example maps (Debian's tiled package) read as Tiled reads them: the
// reader's JSON is compared with what `tiled --export-map json` writes for the same file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/tiled/map_json.h"
#include "platform/tiled/tmx.h"

using namespace spire::tiled;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kExamples = "/usr/share/doc/tiled/examples";

// Walks the exported layer tree depth first and appends a group before its own children. The test
// pairs the result by index with the "layers" array from mapToJson, so both lists must be flat and
// in this order.
void flattenTiled(const json& layers, std::vector<json>& out) {
  for (const json& l : layers) {
    out.push_back(l);
    if (l.value("type", "") == "group") flattenTiled(l["layers"], out);
  }
}

// Returns a layer's cells as raw 32-bit values, flip bits included, from either form the export
// can hold: an array of numbers, or a base64 string that may also be compressed.
std::vector<uint32_t> tiledCells(const json& layer) {
  std::vector<uint32_t> cells;
  const json& data = layer["data"];
  if (data.is_array()) {
    for (const json& v : data) cells.push_back(v.get<uint32_t>());
    return cells;
  }
  std::string raw, bytes, err;
  EXPECT_TRUE(decodeBase64(data.get<std::string>(), raw));
  std::string comp = layer.value("compression", "");
  // Each cell takes four bytes, so a 10 by 10 layer has to unpack to 400 bytes. The cast to size_t
  // comes before the multiplication, so the product is not computed in int.
  size_t n = size_t(layer["width"].get<int>()) * layer["height"].get<int>();
  if (comp.empty()) bytes = raw;
  else EXPECT_TRUE(decompress(comp, raw, n * 4, bytes, err)) << err;
  // Cells are stored low byte first: 01 00 00 80 becomes 0x80000001. The casts to uint8_t keep
  // bytes above 0x7F from being sign-extended into the higher bits.
  for (size_t i = 0; i + 3 < bytes.size(); i += 4)
    cells.push_back(uint32_t(uint8_t(bytes[i])) | uint32_t(uint8_t(bytes[i + 1])) << 8 |
                    uint32_t(uint8_t(bytes[i + 2])) << 16 | uint32_t(uint8_t(bytes[i + 3])) << 24);
  return cells;
}

}  // namespace

TEST(TiledExamples, OrthogonalExamplesReadAsTiledReadsThem) {
  if (!fs::exists(kExamples)) GTEST_SKIP() << "Debian's tiled examples are not installed";
  if (std::system("command -v tiled >/dev/null 2>&1") != 0) GTEST_SKIP() << "tiled is not installed";
  // The process id keeps parallel runs out of each other's folder. The maps are copied because the
  // steps below unpack archives and write files beside them.
  fs::path dir = fs::temp_directory_path() / ("spire-tiled-examples-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(kExamples, dir, fs::copy_options::recursive);
  // Unpacking turns a ".tmx.gz" file, whose extension is ".gz", into a ".tmx" file that the filter
  // in the loop accepts.
  ASSERT_EQ(std::system(("find '" + dir.string() + "' -name '*.gz' -exec gunzip -f {} +").c_str()), 0);
  int compared = 0;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.path().extension() != ".tmx" || e.path().string().find("sewer_automap") != std::string::npos) continue;
    LoadResult r = loadMap(e.path().string());
    SCOPED_TRACE(e.path().string());
    ASSERT_TRUE(r) << r.error;
    // The check above has already required this map to load; only the comparison with Tiled's
    // export is limited to orthogonal maps.
    if (r.map->orientation != "orthogonal") continue;
    // Each map overwrites the same export file. It lies inside the folder being walked, but its
    // extension keeps it from being taken for a map.
    fs::path exported = dir / "export.json";
    // The offscreen platform plugin lets Tiled, a Qt program, run where there is no display.
    std::string cmd = "QT_QPA_PLATFORM=offscreen tiled --export-map json '" + e.path().string() + "' '" +
                      exported.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(exported);
    json theirs = json::parse(in);
    json ours = json::parse(mapToJson(*r.map));
    for (const char* k : {"width", "height", "tilewidth", "tileheight"}) EXPECT_EQ(ours[k], theirs[k]) << k;
    std::vector<json> theirLayers;
    flattenTiled(theirs["layers"], theirLayers);
    ASSERT_EQ(ours["layers"].size(), theirLayers.size());
    for (size_t i = 0; i < theirLayers.size(); ++i) {
      const json& a = ours["layers"][i];
      const json& b = theirLayers[i];
      SCOPED_TRACE(b.value("name", ""));
      EXPECT_EQ(a["name"], b["name"]);
      EXPECT_EQ(a["type"], b["type"]);
      if (b["type"] == "tilelayer") {
        EXPECT_EQ(a["width"], b["width"]);
        EXPECT_EQ(a["height"], b["height"]);
        EXPECT_EQ(a["gids"].get<std::vector<uint32_t>>(), tiledCells(b));
      }
      if (b["type"] == "objectgroup") {
        ASSERT_EQ(a["objects"].size(), b["objects"].size());
        for (size_t k = 0; k < b["objects"].size(); ++k) {
          const json& oa = a["objects"][k];
          const json& ob = b["objects"][k];
          EXPECT_EQ(oa["id"], ob["id"]);
          EXPECT_NEAR(oa["x"].get<double>(), ob["x"].get<double>(), 1e-3);
          EXPECT_NEAR(oa["y"].get<double>(), ob["y"].get<double>(), 1e-3);
          // The JSON object is const, and reading a missing key from it with [] is not allowed, so
          // the optional keys are tested first.
          if (ob.contains("gid")) {
            EXPECT_EQ(oa["gid"], ob["gid"]);
          }
          if (ob.contains("width")) {
            EXPECT_NEAR(oa["width"].get<double>(), ob["width"].get<double>(), 1e-3);
          }
        }
      }
    }
    ++compared;
  }
  fs::remove_all(dir);
  // Guards against a run that passes because the filters left nothing to compare.
  EXPECT_GE(compared, 5);
}
