// Writes the level-select map's art into assets/images/map: the tower marker each level stands
// as, the padlock over a locked one, and the bright test tile the tile-map debug utility paints
// with. Pixel art from character grids; deterministic, so the PNGs can be rewritten exactly.
//
//   mapart OUTPUT_DIR

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/command_line.h"
#include "raster/raster.h"

namespace {

using raster::Rgba8;

// One character a pixel, rows top first; '.' is clear.
bool writeGrid(const std::filesystem::path& path, const std::vector<std::string>& rows,
               const std::map<char, Rgba8>& palette) {
  const int h = int(rows.size()), w = int(rows.front().size());
  std::vector<uint8_t> px(size_t(w) * h * 4, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w && x < int(rows[size_t(y)].size()); ++x) {
      auto it = palette.find(rows[size_t(y)][size_t(x)]);
      if (it == palette.end()) continue;
      uint8_t* p = &px[(size_t(y) * w + x) * 4];
      p[0] = it->second.r, p[1] = it->second.g, p[2] = it->second.b, p[3] = it->second.a;
    }
  return raster::writePng(path.string(), w, h, 4, px.data());
}

// A round tower of 24 x 32: roof, battlements, a window, stones that vary by a hash.
std::vector<std::string> towerRows() {
  std::vector<std::string> r = {
      "...........oo...........", "..........o**o..........", ".........o*rrro.........", "........o*rrrrro........",
      ".......o*rrrrrrRo.......", "......o*rrrrrrrRRo......", ".....oooooooooooooo.....", "....o##o##o##o##o#o.....",
      "....o##o##o##o##o#o.....", "....o#############+o.....", ".....o###########+o......", ".....o###########+o......",
      ".....o####www####+o......", ".....o####wWw####+o......", ".....o####wWw####+o......", ".....o###########+o......",
      ".....o###########+o......", ".....o###########+o......", ".....o###########+o......", ".....o###########+o......",
      ".....o#####ddd###+o......", ".....o####ddddd##+o......", ".....o####ddddd##+o......", "....o#############+o.....",
      "....o#############+o.....", "...oooooooooooooooooo....", "........................", "........................",
      "........................", "........................", "........................", "........................"};
  // Mortar lines every fourth row of the shaft, staggered.
  for (int y = 9; y < 25; ++y)
    for (int x = 0; x < 24; ++x)
      if (r[size_t(y)][size_t(x)] == '#') {
        const bool joint = (y % 4 == 0) || ((x + (y / 4) * 2) % 6 == 0 && raster::hash2(x, y, 34) % 3 == 0);
        if (joint) r[size_t(y)][size_t(x)] = '-';
      }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  spire::CommandLine cli("mapart", "Writes the level-select map's images into a folder.");
  cli.positional("OUTPUT_DIR", out, "folder to write into");
  if (auto rc = cli.parseMain(argc, argv)) return *rc;
  std::filesystem::path dir = out;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  bool ok = true;
  const Rgba8 ink{36, 26, 40, 255};
  ok &= writeGrid(dir / "marker.png", towerRows(),
                  {{'o', ink}, {'#', {214, 192, 160, 255}}, {'-', {172, 148, 120, 255}}, {'+', {140, 116, 96, 255}},
                   {'r', {196, 72, 60, 255}}, {'R', {140, 44, 44, 255}}, {'*', {240, 150, 120, 255}},
                   {'w', {60, 50, 70, 255}}, {'W', {255, 214, 110, 255}}, {'d', {70, 52, 50, 255}}});
  // A padlock of 16 x 16: the shackle, the body, the keyhole.
  ok &= writeGrid(dir / "lock.png",
                  {"....oooooo......", "...o******o.....", "..o**oooo**o....", "..o*o....o*o....", "..o*o....o*o....",
                   ".oooooooooooo...", ".o##########o...", ".o####kk####o...", ".o###kkkk###o...", ".o####kk####o...",
                   ".o####kk####o...", ".o+#########o...", ".o++++++++++o...", ".oooooooooooo...", "................",
                   "................"},
                  {{'o', ink}, {'*', {190, 196, 210, 255}}, {'#', {236, 190, 70, 255}}, {'+', {186, 136, 40, 255}},
                   {'k', {50, 36, 30, 255}}});
  // The debug tile: an unmistakable magenta and white check of 8 x 8, one tile of a 16 x 16 set.
  std::vector<std::string> check;
  for (int y = 0; y < 16; ++y) {
    std::string row;
    for (int x = 0; x < 16; ++x) row += ((x / 4 + y / 4) % 2) ? 'm' : 'w';
    check.push_back(row);
  }
  ok &= writeGrid(dir / "test_tile.png", check, {{'m', {230, 40, 200, 255}}, {'w', {250, 250, 250, 255}}});
  return ok ? 0 : 1;
}
