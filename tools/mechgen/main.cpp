// Writes the mechanisms' art into a folder: the sprite sheet mechanisms.png (128 x 64: crusher,
// bell cannon, bumper, key door, powered door, crumbling brick, the cannon's two aiming arrows,
// torch stand, checkpoint flag, switch lamp off and on, lever, torch glow, rubble, belt roller),
// the belt tread belt.png (16 x 16, repeating) and the torch flame flame.png (16 x 32). Pixel art
// drawn from simple shapes in the item sheet's palette, each piece outlined dark so it reads
// against the stone. Deterministic.
//
//   mechgen OUTPUT_DIR        (the game's files live in assets/images)
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/command_line.h"

namespace {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};
constexpr Rgba8 rgb(int r, int g, int b) { return {uint8_t(r), uint8_t(g), uint8_t(b), 255}; }

// The items' palette, with a few stone and wood tones.
const Rgba8 kOutline = rgb(46, 40, 56), kSteel = rgb(214, 220, 232), kSteelShade = rgb(128, 134, 150),
            kIron = rgb(92, 96, 112), kGold = rgb(255, 214, 74), kGoldShade = rgb(214, 150, 40),
            kShine = rgb(255, 248, 214), kRed = rgb(236, 64, 82), kRedShade = rgb(168, 26, 52),
            kWhite = rgb(240, 246, 255), kBlue = rgb(70, 120, 220), kBlueLight = rgb(150, 200, 255),
            kWood = rgb(150, 96, 58), kWoodShade = rgb(104, 64, 40), kSand = rgb(222, 190, 140),
            kSandShade = rgb(176, 140, 96), kRubber = rgb(60, 58, 70), kRubberLight = rgb(98, 96, 112),
            kOrange = rgb(255, 150, 60), kYellow = rgb(255, 226, 120), kGreen = rgb(90, 220, 120);

struct Image {
  int w, h;
  std::vector<Rgba8> px;
  Image(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * h_) {}
  void set(int x, int y, Rgba8 c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y) * w + x] = c;
  }
  Rgba8 get(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h ? px[size_t(y) * w + x] : Rgba8{}; }
  // Fills the pixels of a cell (ox, oy, cw, ch) where inside(x, y) holds, with colour(x, y).
  void shape(int ox, int oy, int cw, int ch, const std::function<bool(int, int)>& inside,
             const std::function<Rgba8(int, int)>& colour) {
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x)
        if (inside(x, y)) set(ox + x, oy + y, colour(x, y));
  }
  // A one-pixel dark outline round everything drawn inside the cell.
  void outline(int ox, int oy, int cw, int ch) {
    std::vector<std::pair<int, int>> edge;
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x) {
        if (get(ox + x, oy + y).a) continue;
        bool near = false;
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < cw && ny < ch && get(ox + nx, oy + ny).a == 255) near = true;
        }
        if (near) edge.push_back({x, y});
      }
    for (auto [x, y] : edge) set(ox + x, oy + y, kOutline);
  }
  bool write(const std::string& path) const {
    return stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4) != 0;
  }
};

float dist(float x, float y, float cx, float cy) { return std::hypot(x - cx, y - cy); }

void crusher(Image& im, int ox, int oy) {
  // A riveted iron block with a row of teeth along its bottom.
  im.shape(ox, oy, 32, 32, [](int x, int y) { return x >= 1 && x <= 30 && y >= 1 && y <= 25; },
           [](int x, int y) {
             if (y == 2 || x == 2) return kSteel;
             if (y == 24 || x == 29) return kSteelShade;
             if ((y == 8 || y == 18) && x > 2 && x < 29) return kIron;
             if ((x == 5 || x == 26) && (y == 5 || y == 13 || y == 21)) return kShine;
             return kSteelShade.r > 0 && (x + y) % 7 == 0 ? kIron : rgb(150, 156, 172);
           });
  im.shape(ox, oy, 32, 32, [](int x, int y) {
    if (y < 26 || y > 30 || x < 1 || x > 30) return false;
    int k = (x - 1) % 6;  // five teeth
    int half = 3 - (y - 26) * 3 / 5;
    return std::abs(k - 2.5f) <= half;
  }, [](int x, int) { return (x - 1) % 6 < 3 ? kSteel : kSteelShade; });
  im.outline(ox, oy, 32, 32);
}

void cannon(Image& im, int ox, int oy) {
  // A brass bell on its side, mouth to the right (the barrel's direction).
  auto inside = [](int x, int y) {
    float fx = x + 0.5f, fy = y + 0.5f;
    if (dist(fx, fy, 11, 16) <= 9) return true;
    if (fx >= 11 && fx <= 28) {
      float half = 6 + (fx - 11) * (fx - 11) / 40.0f;  // flares toward the mouth
      return std::fabs(fy - 16) <= std::min(half, 13.0f);
    }
    return false;
  };
  im.shape(ox, oy, 32, 32, inside, [](int x, int y) {
    if (x >= 26) return kOutline.r ? (x == 26 ? kGoldShade : rgb(60, 44, 30)) : kGold;  // the dark mouth
    if (y < 12) return kShine.r && y < 10 ? kShine : kGold;
    if (y > 21) return kGoldShade;
    return (x % 9 == 4) ? kGoldShade : kGold;
  });
  im.shape(ox, oy, 32, 32, [](int x, int y) { return dist(x + 0.5f, y + 0.5f, 8, 16) <= 2.5f; },
           [](int, int) { return kRedShade; });  // the hub it turns on
  im.outline(ox, oy, 32, 32);
}

void bumper(Image& im, int ox, int oy) {
  im.shape(ox, oy, 32, 32, [](int x, int y) { return dist(x + 0.5f, y + 0.5f, 16, 16) <= 14; },
           [](int x, int y) {
             float d = dist(x + 0.5f, y + 0.5f, 16, 16);
             if (d > 11) return (x + y) < 28 ? kRed : kRedShade;
             if (d > 7) return y < 14 ? kShine : kWhite;
             if (d > 3.5f) return kRed;
             return kYellow;
           });
  im.outline(ox, oy, 32, 32);
}

void keyDoor(Image& im, int ox, int oy) {
  im.shape(ox, oy, 16, 32, [](int x, int y) { return x >= 1 && x <= 14 && y >= 1; }, [](int x, int y) {
    if (x == 5 || x == 10) return kWoodShade;
    if ((y == 6 || y == 25) && x > 1 && x < 14) return kIron;
    if (x >= 6 && x <= 9 && y >= 13 && y <= 19) {  // the lock plate with its keyhole
      if ((x == 7 || x == 8) && (y == 15 || y == 16)) return kOutline;
      if ((x == 7 || x == 8) && y == 17) return kOutline;
      return kGold;
    }
    return kWood;
  });
  im.outline(ox, oy, 16, 32);
}

void poweredDoor(Image& im, int ox, int oy) {
  im.shape(ox, oy, 16, 32, [](int x, int) { return x >= 1 && x <= 14; }, [](int x, int y) {
    if (y % 16 < 3) return ((x + y) / 2) % 2 ? kYellow : kOutline;  // hazard stripes
    if (x == 2) return kSteel;
    if (x == 13) return kIron;
    return (y % 16 == 9 && x > 3 && x < 12) ? kIron : kSteelShade;
  });
  for (int y = 0; y < 32; ++y) {
    im.set(ox, oy + y, kOutline);
    im.set(ox + 15, oy + y, kOutline);
  }
}

void crumble(Image& im, int ox, int oy) {
  im.shape(ox, oy, 16, 16, [](int, int) { return true; }, [](int x, int y) {
    if (y == 0 || y == 8) return kSandShade;
    if ((y < 8 && x == 7) || (y > 8 && (x == 3 || x == 11))) return kSandShade;
    // Cracks.
    if ((x == y / 2 + 2 && y > 1 && y < 7) || (x == 13 - (y - 9) / 2 && y > 9 && y < 15)) return kOutline;
    return (x * 7 + y * 3) % 11 == 0 ? kSandShade : kSand;
  });
}

// A quarter-circle arrow, turning clockwise (cw) or counter-clockwise.
void arrow(Image& im, int ox, int oy, bool cw) {
  im.shape(ox, oy, 16, 16, [cw](int x, int y) {
    float fx = x + 0.5f, fy = y + 0.5f;
    float d = dist(fx, fy, 8, 14);
    if (fy > 12) return false;
    bool ring = d >= 6 && d <= 8.5f && (cw ? fx < 13 : fx > 3);
    // The head at the end the arrow turns toward.
    float hx = cw ? 14 : 2;
    bool head = std::fabs(fx - hx) + std::fabs(fy - 10) * 0.8f <= 3.2f && fy > 6;
    return ring || head;
  }, [](int, int y) { return y < 6 ? kWhite : kBlueLight; });
  im.outline(ox, oy, 16, 16);
}

void torchStand(Image& im, int ox, int oy) {
  im.shape(ox, oy, 16, 16, [](int x, int y) {
    if (y >= 1 && y <= 4 && x >= 4 && x <= 11) return y > 1 || (x > 4 && x < 11);  // the bowl
    return x >= 7 && x <= 8 && y > 4;                                              // the post
  }, [](int x, int y) { return y <= 4 ? (x < 8 ? kIron : rgb(70, 72, 86)) : (x == 7 ? kWood : kWoodShade); });
  im.outline(ox, oy, 16, 16);
}

void checkpoint(Image& im, int ox, int oy) {
  im.shape(ox, oy, 16, 16, [](int x, int y) {
    if (x == 3 && y >= 1) return true;                          // the pole
    return x >= 4 && x <= 12 && y >= 1 && y <= 7 && x - 4 <= 8 - std::abs(y - 4) * 2;  // the pennant
  }, [](int x, int y) { return x == 3 ? kSteelShade : (y < 4 ? kBlueLight : kBlue); });
  im.outline(ox, oy, 16, 16);
}

void lamp(Image& im, int ox, int oy, bool on) {
  im.shape(ox, oy, 16, 16, [](int, int) { return true; }, [on](int x, int y) {
    if (x == 0 || y == 0 || x == 15 || y == 15) return kIron;
    float d = dist(x + 0.5f, y + 0.5f, 8, 8);
    if (d < 5) return on ? (d < 2.5f ? kShine : kYellow) : rgb(70, 72, 86);
    return on ? kGoldShade : kSteelShade;
  });
}

void lever(Image& im, int ox, int oy) {
  im.shape(ox, oy, 16, 16, [](int x, int y) {
    if (y >= 12 && x >= 3 && x <= 12) return true;               // the base
    int along = 11 - y;                                          // a handle leaning right
    return y >= 2 && y < 12 && std::abs(x - (7 + along / 2)) <= 0;
  }, [](int, int y) { return y >= 12 ? kIron : kSteel; });
  im.shape(ox, oy, 16, 16, [](int x, int y) { return dist(x + 0.5f, y + 0.5f, 12, 3) <= 2; },
           [](int, int) { return kRed; });
  im.outline(ox, oy, 16, 16);
}

void aura(Image& im, int ox, int oy) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      float d = dist(x + 0.5f, y + 0.5f, 8, 8) / 8;
      float a = std::clamp(1 - d, 0.0f, 1.0f);
      a = a * a;
      im.set(ox + x, oy + y, {255, 196, 120, uint8_t(a * 200)});
    }
}

void rubble(Image& im, int ox, int oy) {
  im.shape(ox, oy, 16, 16, [](int x, int y) {
    return (y >= 12 && x >= 2 && x <= 13) || dist(x + 0.5f, y + 0.5f, 6, 12) < 2.5f ||
           dist(x + 0.5f, y + 0.5f, 11, 12.5f) < 2;
  }, [](int x, int y) { return (x + y) % 3 ? kSand : kSandShade; });
  im.outline(ox, oy, 16, 16);
}

void roller(Image& im, int ox, int oy) {
  im.shape(ox, oy, 16, 16, [](int x, int y) { return dist(x + 0.5f, y + 0.5f, 8, 8) <= 5; }, [](int x, int y) {
    float d = dist(x + 0.5f, y + 0.5f, 8, 8);
    return d < 1.5f ? kOutline : (y < 7 ? kSteel : kSteelShade);
  });
  im.outline(ox, oy, 16, 16);
}

Image tread() {
  Image im(16, 16);
  // v (rows) runs along the belt: a cleat every eight rows.
  im.shape(0, 0, 16, 16, [](int, int) { return true; }, [](int x, int y) {
    if (y % 8 < 2) return x == 0 || x == 15 ? kRubber : kRubberLight;
    return x % 5 == 2 && y % 8 == 5 ? kRubberLight : kRubber;
  });
  return im;
}

Image flame() {
  Image im(16, 32);
  // A teardrop from a round base (bottom rows) to a point at the top; white-hot at its core.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 16; ++x) {
      float up = 1 - (y + 0.5f) / 32;  // 0 at the bottom row of the image, 1 at the top
      float halfWidth = up < 0.25f ? 6.5f * std::sqrt(up / 0.25f) : 6.5f * std::pow((1 - up) / 0.75f, 1.3f);
      float dx = std::fabs(x + 0.5f - 8);
      if (dx > halfWidth) continue;
      float inner = halfWidth > 0 ? dx / halfWidth : 1;
      Rgba8 c = inner < 0.35f && up < 0.55f ? kShine : inner < 0.7f && up < 0.8f ? kYellow : kOrange;
      im.set(x, 31 - (31 - y), c);
    }
  return im;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  spire::CommandLine cli("mechgen", "Writes the mechanisms' sprite sheet, belt tread and torch flame.");
  cli.positional("OUTPUT_DIR", out, "folder to write into");
  if (auto rc = cli.parseMain(argc, argv)) return *rc;
  Image sheet(128, 64);
  crusher(sheet, 0, 0);
  cannon(sheet, 32, 0);
  bumper(sheet, 64, 0);
  keyDoor(sheet, 96, 0);
  poweredDoor(sheet, 112, 0);
  crumble(sheet, 0, 32);
  arrow(sheet, 16, 32, true);
  arrow(sheet, 32, 32, false);
  torchStand(sheet, 48, 32);
  checkpoint(sheet, 64, 32);
  lamp(sheet, 80, 32, false);
  lamp(sheet, 96, 32, true);
  lever(sheet, 112, 32);
  aura(sheet, 0, 48);
  rubble(sheet, 16, 48);
  roller(sheet, 32, 48);
  bool ok = sheet.write(out + "/mechanisms.png") && tread().write(out + "/belt.png") && flame().write(out + "/flame.png");
  if (!ok) {
    std::fprintf(stderr, "mechgen: cannot write into %s\n", out.c_str());
    return 1;
  }
  return 0;
}
