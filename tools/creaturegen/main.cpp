// Writes the creatures' art into a folder, one sheet per kind, frames in a row, each facing
// right with its feet on the frame's bottom row:
//   walker.png   4 x 24x24  a spiky cave mite: walk, walk, turn (looking back), hit (mouth open)
//   roller.png   4 x 24x24  a curled-up armadillo: two rolling frames, turn, hit
//   human.png    4 x 24x32  a builder in a hard hat: walk, walk, hop, kicked (flailing)
//   spawner.png  3 x 32x32  a stone nest with a crystal: glowing dim, bright, cracked and dark
//   sandbird.png 1 x 40x24  the sand bird's body; sandbird_wing.png 1 x 24x16, a separate wing
// The harmful kinds are plum and red with pale spikes, so they read as "don't touch" against the
// grey, brown and green tiles; the human wears the player's warm yellow. Shapes are shaded from
// the top left and outlined dark, as the player's art is, at the tiles' 12.5 pixels per unit.
//
//   creaturegen OUTPUT_DIR
//
// Everything is drawn from fixed shapes: running it again gives the same files.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/command_line.h"
#include "raster/raster.h"
#include "raster/sprite.h"

namespace {

using raster::Rgba8;
using raster::Tones;
using Canvas = raster::SpriteCanvas;
using Draw = raster::SpriteDraw;

const Tones kPlum{{176, 86, 150, 255}, {128, 52, 112, 255}, {80, 30, 76, 255}};
const Tones kSpike{{250, 236, 214, 255}, {224, 204, 178, 255}, {170, 146, 128, 255}};
const Tones kRed{{236, 96, 84, 255}, {196, 58, 58, 255}, {130, 34, 44, 255}};
const Tones kShell{{150, 170, 110, 255}, {104, 126, 76, 255}, {66, 82, 52, 255}};
const Tones kSkin{{255, 228, 196, 255}, {246, 200, 160, 255}, {214, 154, 120, 255}};
const Tones kHat{{255, 232, 120, 255}, {242, 198, 70, 255}, {196, 140, 40, 255}};
const Tones kOveralls{{110, 150, 210, 255}, {70, 110, 176, 255}, {44, 70, 124, 255}};
const Tones kBoot{{140, 96, 70, 255}, {104, 68, 50, 255}, {70, 44, 36, 255}};
const Tones kStone{{170, 164, 156, 255}, {128, 122, 116, 255}, {86, 80, 78, 255}};
const Tones kCrystalDim{{214, 140, 220, 255}, {164, 92, 184, 255}, {110, 60, 130, 255}};
const Tones kCrystalBright{{255, 214, 250, 255}, {240, 150, 236, 255}, {190, 96, 200, 255}};
const Tones kCrystalDead{{120, 110, 124, 255}, {90, 82, 96, 255}, {60, 54, 66, 255}};
const Tones kSand{{246, 222, 160, 255}, {222, 184, 118, 255}, {170, 130, 80, 255}};
const Tones kBeak{{255, 190, 100, 255}, {236, 140, 60, 255}, {180, 92, 40, 255}};
const Tones kWhite{{255, 255, 255, 255}, {240, 240, 240, 255}, {210, 210, 220, 255}};
const Rgba8 kOutline{30, 20, 36, 255};
const Rgba8 kEye{30, 20, 36, 255};
const Rgba8 kShine{255, 255, 255, 255};

// An eye of two pixels with a shine, or a closed or wincing line.
void eye(Canvas& c, int x, int y, int kind) {
  if (kind == 0) {
    c.set(x, y, kShine); c.set(x + 1, y, kEye); c.set(x, y + 1, kEye); c.set(x + 1, y + 1, kEye);
  } else if (kind == 1) {
    c.set(x, y + 1, kEye); c.set(x + 1, y, kEye); c.set(x + 2, y + 1, kEye);  // ^ squint
  } else {
    c.set(x, y, kEye); c.set(x + 1, y + 1, kEye); c.set(x + 1, y, kEye); c.set(x, y + 1, kEye);
    c.set(x + 2, y - 1, kShine);
  }
}

// ---- walker: frame 0/1 walk (legs apart, together), 2 turn (looks back), 3 hit (bites)
void mite(Canvas& c, int f) {
  const float bob = f == 1 ? 1 : 0;
  const float legA = f == 1 ? 1.5f : -1.5f;
  c.line(8 + legA, 17, 7 + legA, 22, 2, kPlum);
  c.line(15 - legA, 17, 16 - legA, 22, 2, kPlum);
  for (int i = 0; i < 4; ++i) {
    const float x = 6 + i * 3.5f;
    c.polygon({{x, 10 + bob}, {x + 1.5f, 3.5f + bob + (i % 2)}, {x + 3, 10 + bob}}, kSpike);
  }
  c.ellipse(12, 14 + bob, 8.5f, 6.5f, kPlum);
  const int ex = f == 2 ? 8 : 15;
  c.ellipse(ex + 1.0f, 12.5f + bob, 2.6f, 2.6f, kWhite);
  eye(c, ex + (f == 2 ? 0 : 1), int(12 + bob), f == 3 ? 1 : 0);
  if (f == 3) c.polygon({{17, 16 + bob}, {21, 15 + bob}, {19, 19 + bob}}, kRed);
  else c.line(16, 17 + bob, 19, 16.5f + bob, 1, kRed);
}

// ---- roller: 0/1 rolling (stripes turned), 2 turn, 3 hit
void roller(Canvas& c, int f) {
  const float cx0 = 12, cy0 = 12.5f, r = 8;
  c.ellipse(cx0, cy0, r, r, kShell);
  const float a0 = f == 1 ? 0.4f : 0;
  const Tones band{kShell.dark, kShell.dark, kShell.dark};
  for (int i = 0; i < 6; ++i) {
    const float a = a0 + i * 1.047f;
    c.line(cx0 + std::cos(a) * 3, cy0 + std::sin(a) * 3, cx0 + std::cos(a) * 7.5f, cy0 + std::sin(a) * 7.5f, 1, band);
  }
  for (int i = 0; i < 8; ++i) {
    const float a = a0 + i * 0.785f;
    const float sx = cx0 + std::cos(a) * r, sy = cy0 + std::sin(a) * r;
    c.polygon({{sx - std::sin(a) * 1.5f, sy + std::cos(a) * 1.5f}, {cx0 + std::cos(a) * 11, cy0 + std::sin(a) * 11},
               {sx + std::sin(a) * 1.5f, sy - std::cos(a) * 1.5f}},
              kSpike);
  }
  c.ellipse(cx0, cy0, 3.8f, 3.8f, kRed);
  eye(c, f == 2 ? 9 : 12, 11, f == 3 ? 1 : 0);
}

// ---- human: 0/1 walk, 2 hop (arms up), 3 kicked (spread out, dizzy)
void builder(Canvas& c, int f) {
  const float step = f == 1 ? 1.5f : -1.5f;
  if (f == 3) {
    c.line(8, 22, 3, 28, 2.5f, kOveralls);
    c.line(15, 22, 21, 28, 2.5f, kOveralls);
    c.line(8, 16, 2, 12, 2, kSkin);
    c.line(16, 16, 22, 11, 2, kSkin);
  } else {
    const float lift = f == 2 ? 2 : 0;
    c.box(8 + step, 26 - lift, 11.5f + step, 31 - lift, 1, kBoot);
    c.box(12.5f - step, 26 - lift, 16 - step, 31 - lift, 1, kBoot);
    if (f == 2) {
      c.line(8, 16, 5, 10, 2, kSkin);
      c.line(16, 16, 19, 10, 2, kSkin);
    } else {
      c.line(8, 16, 7 - step, 22, 2, kSkin);
      c.line(16, 16, 17 + step, 22, 2, kSkin);
    }
  }
  c.box(7.5f, 15, 16.5f, 27, 2.5f, kOveralls);
  c.box(9.5f, 17, 14.5f, 21, 1, kHat);  // the bib's pocket, in the hat's yellow
  c.ellipse(12, 10, 5, 4.8f, kSkin);
  c.polygon({{6, 8}, {7.5f, 3.5f}, {12, 2.5f}, {16.5f, 3.5f}, {18, 8}}, kHat);
  c.box(5, 7, 19.5f, 9, 0.8f, kHat);  // brim
  if (f == 3) {
    eye(c, 11, 10, 1);
    eye(c, 14, 10, 1);
  } else {
    eye(c, 13, 10, 0);
    eye(c, 15, 10, 0);
    c.set(13, 13, kEye); c.set(14, 13, kEye);
  }
}

// ---- spawner: 0 dim, 1 bright, 2 cracked and dark
void nest(Canvas& c, int f) {
  const Tones& crystal = f == 0 ? kCrystalDim : f == 1 ? kCrystalBright : kCrystalDead;
  c.polygon({{11, 16}, {13, 5}, {16, 1.5f}, {19, 5}, {21, 16}}, crystal);
  c.polygon({{6, 18}, {26, 18}, {28, 24}, {24, 31}, {8, 31}, {4, 24}}, kStone);
  for (int i = 0; i < 4; ++i) c.box(6.5f + i * 5, 19, 9.5f + i * 5, 22, 0.8f, Tones{kStone.light, kStone.light, kStone.base});
  if (f == 2) {
    c.line(14, 6, 17, 11, 1, Tones{kOutline, kOutline, kOutline});
    c.line(17, 11, 15, 15, 1, Tones{kOutline, kOutline, kOutline});
  } else {
    c.set(14, 7, kShine);
    c.set(14, 8, kShine);
  }
  if (f == 1)  // sparkles around the lit crystal
    for (auto [x, y] : {std::pair{8, 6}, std::pair{24, 4}, std::pair{25, 12}, std::pair{7, 13}}) {
      c.set(x, y, kShine);
      c.set(x - 1, y, kCrystalBright.base); c.set(x + 1, y, kCrystalBright.base);
      c.set(x, y - 1, kCrystalBright.base); c.set(x, y + 1, kCrystalBright.base);
    }
}

void bird(Canvas& c) {
  c.polygon({{2, 9}, {9, 7}, {9, 13}}, kSand);        // tail
  c.ellipse(19, 12, 11, 6.5f, kSand);                   // body
  c.ellipse(31, 8.5f, 5, 4.5f, kSand);                  // head
  c.polygon({{35, 7.5f}, {40, 9.5f}, {35, 11}}, kBeak);
  eye(c, 31, 7, 0);
  c.line(17, 18, 13, 21, 1.5f, kBeak);  // legs tucked back in flight
  c.line(21, 18, 17, 21.5f, 1.5f, kBeak);
}

void wing(Canvas& c) {
  // The shoulder is at the bottom left (the sprite's pivot), the tip up and back.
  c.polygon({{3, 15}, {1, 8}, {6, 2}, {14, 0.5f}, {23, 1.5f}, {17, 6}, {12, 12}, {8, 15.5f}}, kSand);
  for (int i = 0; i < 3; ++i) c.line(6 + i * 4.5f, 12 - i * 2.5f, 10 + i * 5, 3 - i * 0.5f, 1, Tones{kSand.dark, kSand.dark, kSand.dark});
}

template <class F>
std::vector<Draw> framesOf(F draw, int n) {
  std::vector<Draw> out;
  for (int i = 0; i < n; ++i) out.push_back([draw, i](Canvas& c) { draw(c, i); });
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  spire::CommandLine cli("creaturegen", "Writes the creatures' sprite sheets into a folder.");
  cli.positional("OUTPUT_DIR", out, "folder to write into");
  if (auto rc = cli.parseMain(argc, argv)) return *rc;
  std::filesystem::path dir(out);
  std::filesystem::create_directories(dir);
  bool ok = raster::writeSpriteSheet(dir / "walker.png", 24, 24, framesOf(mite, 4), kOutline);
  ok = ok && raster::writeSpriteSheet(dir / "roller.png", 24, 24, framesOf(roller, 4), kOutline);
  ok = ok && raster::writeSpriteSheet(dir / "human.png", 24, 32, framesOf(builder, 4), kOutline);
  ok = ok && raster::writeSpriteSheet(dir / "spawner.png", 32, 32, framesOf(nest, 3), kOutline);
  ok = ok && raster::writeSpriteSheet(dir / "sandbird.png", 40, 24, {bird}, kOutline);
  ok = ok && raster::writeSpriteSheet(dir / "sandbird_wing.png", 24, 16, {wing}, kOutline);
  if (!ok) {
    std::fprintf(stderr, "creaturegen: could not write into %s\n", dir.string().c_str());
    return 1;
  }
  std::printf("creaturegen: wrote six sheets to %s\n", dir.string().c_str());
  return 0;
}
