// Writes the item sprite sheet (assets/images/items.png): five 16 x 16 pixel-art pieces in a row,
// key, air-jump feather, heart, speed boot and the spikes that hurt, drawn from the character maps below, each with a
// one-pixel dark outline added so it reads against the stone. Deterministic.
//
//   itemgen OUTPUT.png

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/core/command_line.h"
#include "raster/raster.h"

namespace {

struct Rgb {
  uint8_t r, g, b;
};

// '.' is empty; every other character is a colour of the palette.
const std::map<char, Rgb> kPalette = {
    {'Y', {255, 214, 74}},  {'y', {214, 150, 40}},  {'w', {255, 248, 214}},  // gold, shade, shine
    {'W', {240, 246, 255}}, {'b', {150, 200, 255}}, {'B', {70, 120, 220}},  // feather whites, blues
    {'R', {236, 64, 82}},   {'r', {168, 26, 52}},   {'p', {255, 170, 180}},  // heart reds, shine
    {'G', {90, 220, 120}},  {'g', {40, 150, 80}},   {'o', {255, 150, 60}},   // boot greens, flame
    {'S', {214, 220, 232}}, {'s', {128, 134, 150}}, {'k', {70, 64, 80}},     // steel, shade, base
};

const char* kItems[5][16] = {
    {// key
     "................", "....YYYY........", "...YwwwYY.......", "..YYy..yYY......", "..YY....YY......",
     "..YY....YY......", "..YYy..yYY......", "...YYYYYYYYYYYY.", "....YYYYyyyyyYY.", "..........Yy.yY.",
     "..........Yy.yY.", "..........yy..y.", "................", "................", "................",
     "................"},
    {// air-jump feather
     "..........WW....", ".........WWbW...", "........WWbbW...", ".......WWbbBW...", "......WWbbBBW...",
     ".....WWbbBBW....", "....WWbbBBWW....", "....WbbBBWW.....", "...WWbBBWW......", "...WbBBWW.......",
     "..WWBBWW........", "..WBBWW.........", "..BWW...........", ".BB.............", ".B..............",
     "................"},
    {// heart
     "................", "................", "..rRRr...rRRr...", ".rRpRRr.rRRRRr..", ".RRppRRrRRRRRR..",
     ".RRpRRRRRRRRRR..", ".RRRRRRRRRRRRR..", ".rRRRRRRRRRRRr..", "..rRRRRRRRRRr...", "...rRRRRRRRr....",
     "....rRRRRRr.....", ".....rRRRr......", "......rRr.......", ".......r........", "................",
     "................"},
    {// speed boot with a flame
     "................", ".....GGGGG......", ".....GgggG......", ".....GgggG......", ".....GgggG......",
     ".....GgggG......", "oo...GgggG......", ".ooo.GgggGG.....", "oo...GgggggGG...", ".ooo.GgggggggG..",
     "oo...GGGGGGGGGG.", ".....gggggggggg.", "................", "................", "................",
     "................"},
    {// spikes, standing on the bottom edge
     "................", "................", "................", "................", "................",
     "................", "..S...S...S...S.", "..S...S...S...S.", ".SSs.SSs.SSs.SSs", ".SSs.SSs.SSs.SSs",
     "SSSsSSSsSSSsSSSs", "SSSsSSSsSSSsSSSs", "kkkkkkkkkkkkkkkk", "kkkkkkkkkkkkkkkk", "................",
     "................"},
};

}  // namespace

int main(int argc, char** argv) {
  std::string outPath;
  spire::CommandLine cli("itemgen", "Writes the item sprite sheet.");
  cli.positional("OUTPUT.png", outPath, "the image to write");
  if (auto rc = cli.parseMain(argc, argv)) return *rc;
  const int n = 5, s = 16;
  std::vector<uint8_t> px(size_t(n * s) * s * 4, 0);
  auto at = [&](int x, int y) { return &px[(size_t(y) * n * s + x) * 4]; };
  for (int i = 0; i < n; ++i)
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x) {
        char c = kItems[i][y][x];
        if (c == '.') continue;
        auto it = kPalette.find(c);
        if (it == kPalette.end()) {
          std::fprintf(stderr, "itemgen: unknown colour '%c'\n", c);
          return 1;
        }
        uint8_t* p = at(i * s + x, y);
        p[0] = it->second.r, p[1] = it->second.g, p[2] = it->second.b, p[3] = 255;
      }
  // Outline: empty pixels next to a filled one of the same item become dark.
  std::vector<uint8_t> out = px;
  for (int i = 0; i < n; ++i)
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x) {
        if (at(i * s + x, y)[3]) continue;
        bool edge = false;
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < s && ny < s && at(i * s + nx, ny)[3]) edge = true;
        }
        if (!edge) continue;
        uint8_t* o = &out[(size_t(y) * n * s + i * s + x) * 4];
        o[0] = 34, o[1] = 24, o[2] = 38, o[3] = 255;
      }
  if (!raster::writePng(outPath, n * s, s, 4, out.data())) return 1;
  return 0;
}
