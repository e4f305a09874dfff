// Writes the player's art: player.png (sixteen 32 x 32 frames in a row, in the animator's order)
// and the four one-shot effect images fx_puff, fx_star, fx_ring and fx_spark (16 x 16, white so
// the particle colours tint them). The character is a small hooded climber in a red-orange cloak
// and yellow scarf, so it stands out against the grey, brown and green tiles; shapes are shaded
// from the top left and get a dark outline so the figure reads at phone size.
//
//   playergen OUTPUT_DIR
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

const Tones kCloak{{104, 124, 184, 255}, {66, 82, 146, 255}, {40, 48, 98, 255}};
const Tones kHood{{250, 150, 96, 255}, {226, 96, 62, 255}, {160, 54, 48, 255}};
const Tones kSkin{{255, 228, 196, 255}, {246, 200, 160, 255}, {214, 154, 120, 255}};
const Tones kScarf{{255, 232, 120, 255}, {242, 198, 70, 255}, {196, 140, 40, 255}};
const Tones kBoot{{140, 96, 70, 255}, {104, 68, 50, 255}, {70, 44, 36, 255}};
const Tones kGlow{{255, 250, 200, 255}, {255, 222, 110, 255}, {240, 170, 60, 255}};
const Rgba8 kOutline{30, 20, 36, 255};
const Rgba8 kEye{30, 20, 36, 255};
const Rgba8 kShine{255, 255, 255, 255};

// ---- the character, facing right; feet end on row 25 (the collider's bottom) ----------------

struct Pose {
  float bodyY = 0;         // vertical shift of head and body (bob, squash)
  float headX = 0;         // lean
  float squash = 1;        // body height factor (crouch)
  float legBack = 0, legFront = 0;  // horizontal foot offsets
  float scarfLift = 0;     // scarf tail raised by motion
  int eyes = 0;            // 0 open, 1 closed lines, 2 determined (narrow), 3 looking back
  float liftBack = 0, liftFront = 0;  // a foot raised off the ground
};

void boots(Canvas& c, float backX, float frontX, float y, float liftBack = 0, float liftFront = 0) {
  c.box(11 + backX, y - liftBack, 15 + backX, y + 3 - liftBack, 1.2f, kBoot);
  c.box(17 + frontX, y - liftFront, 21 + frontX, y + 3 - liftFront, 1.2f, kBoot);
}

void face(Canvas& c, float hx, float hy, int eyes) {
  c.ellipse(hx + 2.2f, hy + 1.0f, 4.0f, 3.5f, kSkin);
  if (eyes == 0) {
    for (int dy = 0; dy < 2; ++dy) {
      c.set(int(hx + 1), int(hy + 0 + dy), kEye);
      c.set(int(hx + 4), int(hy + 0 + dy), kEye);
    }
    c.set(int(hx + 1), int(hy), kShine);
    c.set(int(hx + 4), int(hy), kShine);
  } else if (eyes == 1) {
    c.set(int(hx), int(hy + 1), kEye); c.set(int(hx + 1), int(hy + 1), kEye);
    c.set(int(hx + 3), int(hy + 1), kEye); c.set(int(hx + 4), int(hy + 1), kEye);
  } else if (eyes == 2) {
    c.set(int(hx + 1), int(hy + 1), kEye); c.set(int(hx + 2), int(hy), kEye);
    c.set(int(hx + 4), int(hy + 1), kEye); c.set(int(hx + 3), int(hy), kEye);
  } else {
    for (int dy = 0; dy < 2; ++dy) {
      c.set(int(hx), int(hy + dy), kEye);
      c.set(int(hx + 3), int(hy + dy), kEye);
    }
  }
}

void figure(Canvas& c, const Pose& p) {
  float by = p.bodyY;
  // Scarf tail streaming behind.
  float l = p.scarfLift;
  // The scarf's tail hangs back and down in a curve; motion lifts its end.
  c.polygon({{12, 15.5f + by}, {8, 16.5f + by - l * 0.5f}, {5, 18.5f + by - l}, {3.5f, 21.5f + by - l},
             {5.5f, 21 + by - l}, {7.5f, 19 + by - l * 0.5f}, {12, 18.5f + by}}, kScarf);
  boots(c, p.legBack, p.legFront, 22, p.liftBack, p.liftFront);
  float top = 15 + by + (1 - p.squash) * 6;
  c.box(10.5f + p.headX * 0.4f, top, 21.5f + p.headX * 0.4f, 23.5f, 3, kCloak);
  c.box(10 + p.headX * 0.5f, top, 22 + p.headX * 0.5f, top + 2.5f, 1.2f, kScarf);
  float hx = 16 + p.headX, hy = 10.5f + by + (1 - p.squash) * 6;
  c.ellipse(hx, hy, 6.5f, 6, kHood);
  c.polygon({{hx - 5, hy - 3}, {hx - 9, hy - 6}, {hx - 6, hy + 1}}, kHood);  // hood tip
  face(c, hx + 0.5f, hy, p.eyes);
}

std::vector<raster::SpriteDraw> frames() {
  return {
      // 0 standing, walking frame 1
      [](Canvas& c) { figure(c, {}); },
      // 1 walking frame 2: a step and a bob
      [](Canvas& c) { figure(c, {-1, 0.5f, 1, -2, 2, 1.5f, 0}); },
      // 2 perched on a wall (the wall is in front): pressed to it, a hand up, looking back
      [](Canvas& c) {
        c.line(22, 14, 26, 8, 2.6f, kCloak);
        c.ellipse(26.5f, 7.5f, 1.8f, 1.8f, kSkin);
        Pose p{0, 2.5f, 1, 1, 3, 3, 3};
        figure(c, p);
      },
      // 3 crouching
      [](Canvas& c) { figure(c, {0, 0.5f, 0.55f, -1.5f, 1.5f, 0.5f, 0}); },
      // 4 ball drop: curled up, speed lines above
      [](Canvas& c) {
        for (float x : {10.0f, 16.0f, 22.0f}) c.line(x, 2, x, 7, 1.4f, kGlow);
        c.ellipse(16, 17, 8, 8, kCloak);
        c.polygon({{10, 12}, {22, 12}, {23, 15}, {9, 15}}, kScarf);
        c.ellipse(18, 19, 4, 3.5f, kHood);
        face(c, 17.5f, 19, 2);
      },
      // 5 gliding: the cloak spread out like wings, scarf streaming up
      [](Canvas& c) {
        c.polygon({{16, 14}, {2, 12}, {4, 19}, {8, 17}, {11, 21}, {16, 19}}, kCloak);
        c.polygon({{16, 14}, {30, 12}, {28, 19}, {24, 17}, {21, 21}, {16, 19}}, kCloak);
        c.polygon({{13, 14}, {9, 4}, {12, 4}, {15, 13}}, kScarf);
        boots(c, 0.5f, -0.5f, 21);
        c.box(12, 14, 20, 22, 3, kCloak);
        c.ellipse(16, 10, 6.5f, 6, kHood);
        face(c, 16.5f, 10, 0);
      },
      // 6 super jump charging: low crouch inside a glowing ring
      [](Canvas& c) {
        for (int i = 0; i < 12; ++i) {
          float a = float(i) * 3.14159265f / 6;
          c.ellipse(16 + 12.5f * std::cos(a), 16 + 9.5f * std::sin(a), 1.2f, 1.2f, kGlow);
        }
        figure(c, {0, 0, 0.5f, -2.5f, 2.5f, 3, 2});
      },
      // 7 in front of a flip wall: a palm on the wall and a curved arrow over the head
      [](Canvas& c) {
        c.line(8, 4, 16, 2, 1.6f, kGlow);
        c.line(16, 2, 24, 4, 1.6f, kGlow);
        c.polygon({{22, 1.5f}, {27, 5}, {21.5f, 6.5f}}, kGlow);
        c.line(20, 17, 26, 16, 2.6f, kCloak);
        c.ellipse(26.5f, 16, 1.8f, 1.8f, kSkin);
        figure(c, {0, 1.5f, 1, -1, 1, 1, 2});
      },
      // 8 jump cancelled: slumped, eyes shut, a sweat drop
      [](Canvas& c) {
        figure(c, {1.5f, -0.5f, 0.85f, 0, 0, -1.5f, 1});
        c.ellipse(24, 7, 1.3f, 1.8f, {{220, 240, 255, 255}, {160, 200, 240, 255}, {110, 150, 210, 255}});
      },
      // 9 kick: leaning back, a boot thrust forward
      [](Canvas& c) {
        c.line(17, 21, 25, 20, 3, kCloak);
        c.box(24, 18.5f, 29, 22, 1.2f, kBoot);
        c.polygon({{12, 15.5f}, {8, 15}, {4, 13}, {3, 15.5f}, {7, 17.5f}, {12, 18}}, kScarf);
        c.box(11, 22, 15, 25, 1.2f, kBoot);
        c.box(9.5f, 15, 20.5f, 23.5f, 3, kCloak);
        c.box(9, 15, 21, 17.5f, 1.2f, kScarf);
        c.ellipse(14.5f, 10.5f, 6.5f, 6, kHood);
        face(c, 15, 10.5f, 2);
      },
      // 10 ball: curled up tight; it spins as a whole while bouncing
      [](Canvas& c) {
        c.ellipse(16, 17, 8, 8, kCloak);
        c.line(9.5f, 14, 22.5f, 20, 3, kScarf);
        c.ellipse(18.5f, 15, 3.5f, 3, kHood);
        face(c, 18, 15, 1);
      },
      // 11-13 the rest of the run: after frame 1's stride (front foot out) the back foot passes
      // raised, the feet change over, and the front foot passes raised, the body riding highest
      // on the passing frames.
      [](Canvas& c) { figure(c, {-1.5f, 0.5f, 1, 0, 0, 1.5f, 0, 2, 0}); },
      [](Canvas& c) { figure(c, {-1, 0.5f, 1, 2, -2, 1.5f, 0}); },
      [](Canvas& c) { figure(c, {-1.5f, 0.5f, 1, 0, 0, 1.5f, 0, 0, 2}); },
      // 14 jump: rising, stretched up, an arm reaching, the front knee tucked, the scarf trailing
      [](Canvas& c) {
        c.line(19, 16, 24, 9, 2.4f, kCloak);
        c.ellipse(24.5f, 8.5f, 1.7f, 1.7f, kSkin);
        figure(c, {-1.5f, 1, 1, -1, 1.5f, 0, 2, 0, 2.5f});
      },
      // 15 fall: both arms up, legs apart below, the scarf blown up behind
      [](Canvas& c) {
        c.line(12, 16, 8, 10, 2.4f, kCloak);
        c.ellipse(7.5f, 9.5f, 1.7f, 1.7f, kSkin);
        c.line(20, 16, 24, 10, 2.4f, kCloak);
        c.ellipse(24.5f, 9.5f, 1.7f, 1.7f, kSkin);
        figure(c, {0.5f, -0.5f, 1, -2, 2, 5, 0, 0, 1});
      },
  };
}

// ---- effects (white: the particle colours tint them) ----------------------------------------

std::vector<uint8_t> effect(int kind) {
  const int n = 16;
  std::vector<uint8_t> px(size_t(n) * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = (x + 0.5f - 8) / 8, dy = (y + 0.5f - 8) / 8;
      float r = std::sqrt(dx * dx + dy * dy);
      float a = 0;
      if (kind == 0) {  // puff: a lumpy soft cloud, brighter toward the top
        float lump = 0.12f * std::cos(5 * std::atan2(dy, dx));
        a = std::clamp((0.9f + lump - r) * 3.0f, 0.0f, 1.0f);
        float shade = std::clamp(0.85f - dy * 0.25f, 0.6f, 1.0f);
        a *= shade;
      } else if (kind == 1) {  // star: four points and a bright core
        float arms = std::min(std::fabs(dx), std::fabs(dy));
        float star = std::clamp(1 - (arms * 5 + r * 0.8f), 0.0f, 1.0f);
        a = std::max(star, std::clamp(1 - r * 3.2f, 0.0f, 1.0f));
      } else if (kind == 2) {  // ring
        a = std::clamp(1 - std::fabs(r - 0.7f) * 7, 0.0f, 1.0f);
      } else {  // spark: a thin diamond along x with a hot centre
        float d = std::fabs(dx) * 0.9f + std::fabs(dy) * 3.2f;
        a = std::clamp((1 - d) * 2.2f, 0.0f, 1.0f);
      }
      size_t i = (size_t(y) * n + x) * 4;
      px[i] = px[i + 1] = px[i + 2] = 255;
      px[i + 3] = uint8_t(std::lround(a * 255));
    }
  return px;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  spire::CommandLine cli("playergen", "Writes the player's sprite sheet and effect images into a folder.");
  cli.positional("OUTPUT_DIR", out, "folder to write into");
  if (auto rc = cli.parseMain(argc, argv)) return *rc;
  std::filesystem::path dir(out);
  std::filesystem::create_directories(dir);
  bool ok = raster::writeSpriteSheet(dir / "player.png", 32, 32, frames(), kOutline);
  const char* names[] = {"fx_puff.png", "fx_star.png", "fx_ring.png", "fx_spark.png"};
  for (int k = 0; k < 4; ++k) {
    auto px = effect(k);
    ok = ok && raster::writePng((dir / names[k]).string(), 16, 16, 4, px.data());
  }
  if (!ok) {
    std::fprintf(stderr, "playergen: could not write into %s\n", dir.string().c_str());
    return 1;
  }
  std::printf("playergen: wrote player.png and four effects to %s\n", dir.string().c_str());
  return 0;
}
