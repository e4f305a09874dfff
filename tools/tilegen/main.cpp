// Writes the tower's tile sets: the tileset image (tower.png), its Tiled tileset (tower.tsx) and
// the template maps (base, stone, garden) and the room map. The written files are the assets;
// designers edit them in Tiled, and this tool only gives them a consistent starting point.
//
//   tilegen OUTPUT_DIR
//
// Geometry that the generator's probe points rely on (16-px tiles, 20 x 20 tiles per template,
// 8x map scale, so one world unit is 12.5 px and the inset is 12.5 px): the top and bottom probes
// sit at x = 80 and x = 240 px inside the first and last tile row, the side probes at y = 240 px
// inside the first and last column. Those x and y values fall on tile edges, so every gap is four
// tiles wide, centred on its probe, and every closed wall keeps the two tiles either side solid.

#include "core/game_constants.h"
#include "platform/core/command_line.h"
#include "raster/raster.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Local tile ids in tower.tsx (gid = id + 1 in every map).
enum TileId : int {
  kStone = 0, kBrick = 1, kMoss = 2, kSand = 3,
  kLedge = 4, kPlank = 5,
  kBackStone = 6, kBackBrick = 7, kBackGarden = 8,
  kFiller = 9, kFlipWall = 10, kBlocker = 11,
  kVine = 12, kWindow = 13, kTorch = 14, kMark = 15,
  kTileCount = 16
};
constexpr int kColumns = 8;
constexpr int kTilePx = 16;
constexpr int kFlipWallLayer = spire::gameLayers::kFlipWall;
constexpr int kCell = 20;          // tiles per template side

// Opening bits, in the order the generator measures them.
using spire::openingBits::kBottomLeft, spire::openingBits::kBottomRight, spire::openingBits::kLeft,
    spire::openingBits::kRight, spire::openingBits::kTopLeft, spire::openingBits::kTopRight;
constexpr int mirror(int o) { return spire::openingBits::mirrored(o); }

std::string openingsName(int o) {
  if (o == 0) return "closed";
  static const char* names[] = {"tr", "r", "br", "bl", "l", "tl"};
  std::string s;
  for (int i = 0; i < 6; ++i)
    if (o & (1 << i)) s += (s.empty() ? "" : "+") + std::string(names[i]);
  return s;
}

// ---- the tileset image ----------------------------------------------------------------------

using raster::Rgba8;

Rgba8 shade(Rgba8 c, int d) {
  auto f = [d](uint8_t v) { int x = v + d; return uint8_t(x < 0 ? 0 : x > 255 ? 255 : x); };
  return {f(c.r), f(c.g), f(c.b), c.a};
}

Rgba8 rawPixel(int tile, int x, int y);

// Each zone has its own palette, from the first floor up: warm sandstone over a deep blue-violet
// back wall (the base floors), red brick over dark burgundy (stone), mossy stone over a green
// trellis (garden). Walls are blocks lit from above: a bright top row, a shaded bottom row and
// dark mortar, so every surface reads as masonry rather than a flat fill.
struct Masonry {
  Rgba8 face, lit, shadow, mortar;
};

// Blocks `bw` x `bh` pixels, every other course offset by half a block.
Rgba8 masonry(const Masonry& m, int x, int y, int bw, int bh, int n) {
  const int row = y % bh, col = (x + (y / bh % 2) * (bw / 2)) % bw;
  if (row == bh - 1 || col == bw - 1) return m.mortar;
  if (row == 0) return shade(m.lit, n / 2);
  if (row == bh - 2 || col == bw - 2) return shade(m.shadow, n / 2);
  return shade(m.face, n);
}

constexpr Masonry kSandstone{{176, 138, 92, 255}, {218, 184, 128, 255}, {138, 102, 68, 255}, {84, 58, 44, 255}};
constexpr Masonry kRedBrick{{164, 82, 60, 255}, {204, 116, 82, 255}, {128, 60, 46, 255}, {84, 50, 44, 255}};
constexpr Masonry kMossStone{{118, 126, 112, 255}, {150, 160, 138, 255}, {88, 96, 86, 255}, {52, 62, 54, 255}};
constexpr Masonry kBackViolet{{52, 50, 80, 255}, {62, 60, 92, 255}, {46, 44, 70, 255}, {38, 36, 58, 255}};
constexpr Masonry kBackBurgundy{{78, 44, 48, 255}, {90, 54, 56, 255}, {68, 38, 42, 255}, {52, 30, 36, 255}};
constexpr Masonry kFillerStone{{64, 60, 78, 255}, {90, 86, 104, 255}, {52, 48, 64, 255}, {36, 33, 46, 255}};

// The back wall a decoration or ledge of a zone stands on, for its see-through pixels.
int backdropOf(int tile) {
  switch (tile) {
    case kTorch: return kBackStone;
    case kWindow: return kBackBrick;
    case kVine: case kPlank: return kBackGarden;
    default: return -1;
  }
}

// Templates are single layers, so ledges and decorations carry their own backdrop instead of
// showing through to nothing (nothing is the sky behind the tower).
Rgba8 pixel(int tile, int x, int y) {
  Rgba8 c = rawPixel(tile, x, y);
  if (c.a != 0 || tile == kMark) return c;
  if (int back = backdropOf(tile); back >= 0) {
    // A plank casts its shadow on the trellis below it.
    Rgba8 b = rawPixel(back, x, y);
    return tile == kPlank && y >= 8 && y < 10 ? shade(b, -14) : b;
  }
  // Ledges serve two zones: under the lip their shadow fades out toward either back wall. A blocker
  // keeps a closed side looking open: a dark alcove, darkest at its back.
  int n = int(raster::mix32(uint32_t(y * 16 + x)) % 9) - 4;
  if (tile == kLedge) {
    const int k = y - 8;  // 0 under the lip .. 7
    return shade({uint8_t(22 + 3 * k), uint8_t(20 + 3 * k), uint8_t(34 + 4 * k), 255}, n / 2);
  }
  if (tile == kBlocker) return shade({30, 28, 44, 255}, n / 2 - (x > 3 && x < 12 ? 6 : 0));
  return shade({46, 46, 60, 255}, n);
}

Rgba8 rawPixel(int tile, int x, int y) {
  int n = int(raster::mix32(uint32_t(tile * 977 + y * 16 + x)) % 17) - 8;  // grain
  switch (tile) {
    case kStone: return masonry(kSandstone, x, y, 16, 8, n);  // large sandstone blocks
    case kBrick: return masonry(kRedBrick, x, y, 8, 4, n);
    case kMoss: {
      Rgba8 c = masonry(kMossStone, x, y, 16, 8, n);
      // Moss gathers on the top of each block and creeps down its face.
      bool moss = y % 8 != 7 && raster::mix32(uint32_t(x * 31 + y * 7)) % 7 < 1 + 3 * (y % 8 < 2);
      return moss ? shade({70, 132, 60, 255}, n) : c;
    }
    case kSand: return (y % 5 == 4) ? Rgba8{170, 140, 90, 255} : shade({210, 180, 120, 255}, n);
    case kLedge:  // a lit stone lip over a shaded face; the lower half is left to the backdrop
      if (y >= 8) return {0, 0, 0, 0};
      if (y == 0) return shade({232, 220, 196, 255}, n / 4);
      if (y == 1) return shade({196, 184, 162, 255}, n / 3);
      if (y == 7) return {40, 36, 44, 255};
      if (y == 6) return shade({78, 72, 74, 255}, n / 2);
      return (x % 8 == 7 && y > 1) ? Rgba8{84, 78, 80, 255} : shade({132, 124, 116, 255}, n);
    case kPlank:
      if (y >= 8) return (y < 12 && (x == 2 || x == 13)) ? Rgba8{90, 60, 30, 255} : Rgba8{0, 0, 0, 0};
      if (y == 0) return shade({214, 168, 104, 255}, n / 3);
      if (y == 7) return {70, 44, 24, 255};
      return (x % 8 == 7) ? Rgba8{90, 60, 30, 255} : shade({156, 110, 58, 255}, n);
    case kBackStone: return masonry(kBackViolet, x, y, 8, 8, n / 2);
    case kBackBrick: return masonry(kBackBurgundy, x, y, 8, 4, n / 2);
    case kBackGarden: {  // a dark trellis with leaves in its corners
      const bool slat = (x + y) % 8 == 0 || (x - y + 16) % 8 == 0;
      const bool leaf = !slat && raster::mix32(uint32_t(x * 13 + y * 29)) % 11 == 0;
      return slat ? shade({52, 88, 66, 255}, n / 2) : leaf ? shade({58, 104, 62, 255}, n / 2) : shade({32, 58, 48, 255}, n / 2);
    }
    case kFiller: return masonry(kFillerStone, x, y, 16, 8, n);  // the tower's solid masonry
    case kFlipWall: {  // diagonal stripes mark a wall the player can flip through
      bool stripe = ((x + y) / 3) % 2 == 0;
      return stripe ? shade({200, 170, 60, 255}, n) : shade({120, 100, 40, 255}, n);
    }
    case kBlocker: return {0, 0, 0, 0};  // collides; drawn as its backdrop, an alcove
    case kVine: {
      int cx = 8 + int(3 * ((y / 4) % 2 ? 1 : -1));
      bool leaf = std::abs(x - cx) <= 1 || (std::abs(x - cx) <= 3 && y % 4 == 0);
      return leaf ? shade({60, 150, 60, 255}, n) : Rgba8{0, 0, 0, 0};
    }
    case kWindow: {
      bool frame = x == 3 || x == 12 || y == 2 || y == 14 || x == 7 || x == 8;
      bool glass = x > 3 && x < 12 && y > 2 && y < 14;
      // Night glass with a glint in each pane's top corner.
      bool glint = glass && (y == 3 || y == 4) && (x == 4 || x == 9) ;
      return frame ? Rgba8{60, 50, 40, 255} : glint ? Rgba8{200, 224, 250, 255} : glass ? shade({70, 110, 170, 255}, n) : Rgba8{0, 0, 0, 0};
    }
    case kTorch: {
      if (x >= 7 && x <= 8 && y >= 8 && y <= 14) return {100, 70, 40, 255};
      int dx = x - 8, dy = y - 5;
      if (dx * dx + dy * dy <= 2) return {255, 240, 170, 255};  // the hot core
      return dx * dx + dy * dy <= 9 ? Rgba8{255, uint8_t(170 + n * 4), 40, 255} : Rgba8{0, 0, 0, 0};
    }
    // The editor's gap marker (never loaded): a magenta hatch that cannot be mistaken for art.
    case kMark: return (x == 0 || y == 0 || x == 15 || y == 15 || (x + y) % 6 == 0) ? Rgba8{255, 0, 255, 200} : Rgba8{0, 0, 0, 0};
  }
  return {0, 0, 0, 0};
}

bool writeImage(const std::string& path) {
  int w = kColumns * kTilePx, h = (kTileCount / kColumns) * kTilePx;
  std::vector<uint8_t> px(size_t(w) * h * 4);
  for (int t = 0; t < kTileCount; ++t)
    for (int y = 0; y < kTilePx; ++y)
      for (int x = 0; x < kTilePx; ++x) {
        Rgba8 c = pixel(t, x, y);
        size_t i = (size_t((t / kColumns) * kTilePx + y) * w + size_t((t % kColumns) * kTilePx + x)) * 4;
        px[i] = c.r; px[i + 1] = c.g; px[i + 2] = c.b; px[i + 3] = c.a;
      }
  return raster::writePng(path, w, h, 4, px.data());
}

// ---- the tileset ----------------------------------------------------------------------------

std::string tilesetXml() {
  struct Info { int id; const char* type; int collide; int layer; };  // collide: 0 none, 1 full, 2 top half
  const Info infos[] = {
      {kStone, "wall", 1, -1}, {kBrick, "wall", 1, -1}, {kMoss, "wall", 1, -1}, {kSand, "wall", 1, -1},
      {kLedge, "ledge", 2, -1}, {kPlank, "platform", 2, -1},
      {kBackStone, "background", 0, -1}, {kBackBrick, "background", 0, -1}, {kBackGarden, "background", 0, -1},
      {kFiller, "filler", 1, -1}, {kFlipWall, "flipWall", 1, kFlipWallLayer}, {kBlocker, "blocker", 1, 1},
      {kVine, "decoration", 0, -1}, {kWindow, "decoration", 0, -1}, {kTorch, "decoration", 0, -1},
      {kMark, "editor", 0, -1},
  };
  std::ostringstream s;
  s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    << "<tileset version=\"1.8\" tiledversion=\"1.8.2\" name=\"tower\" tilewidth=\"16\" tileheight=\"16\" tilecount=\""
    << kTileCount << "\" columns=\"" << kColumns << "\">\n"
    << " <image source=\"tower.png\" width=\"" << kColumns * kTilePx << "\" height=\"" << (kTileCount / kColumns) * kTilePx
    << "\"/>\n";
  for (const auto& t : infos) {
    s << " <tile id=\"" << t.id << "\" type=\"" << t.type << "\"";
    if (!t.collide && t.layer < 0) { s << "/>\n"; continue; }
    s << ">\n";
    if (t.layer >= 0)
      s << "  <properties>\n   <property name=\"physicsLayer\" type=\"int\" value=\"" << t.layer << "\"/>\n  </properties>\n";
    if (t.collide)
      s << "  <objectgroup draworder=\"index\" id=\"2\">\n   <object id=\"1\" x=\"0\" y=\"0\" width=\"16\" height=\""
        << (t.collide == 2 ? 8 : 16) << "\"/>\n  </objectgroup>\n";
    s << " </tile>\n";
  }
  s << "</tileset>\n";
  return s.str();
}

// ---- templates ------------------------------------------------------------------------------

struct Grid {
  int w, h;
  std::vector<int> t;  // local id, -1 empty
  Grid(int w_, int h_, int fill) : w(w_), h(h_), t(size_t(w_) * h_, fill) {}
  int& at(int x, int y) { return t[size_t(y) * w + x]; }
  void rect(int x0, int y0, int x1, int y1, int id) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (x >= 0 && y >= 0 && x < w && y < h) at(x, y) = id;
  }
};

struct Style {
  const char* name;
  int wall, back, ledge, decoration;
  int pillar;  // tile of the central pillar, -1 none
};

struct Feature { int x0, y0, x1, y1; int kind; };  // kind: 0 ledge, 1 wall, 2 pillar, 3 decoration

// Interior features stay out of the passages next to each gap so that every opening stays usable:
// the two rows inside a top or bottom gap, and the side passages (rows 12-16, four columns in).
bool reserved(int x, int y) {
  bool gapColumn = (x >= 3 && x <= 6) || (x >= 13 && x <= 16);
  if (gapColumn && (y <= 2 || y >= 17)) return true;
  bool sidePassage = (x <= 4 || x >= 15) && y >= 12 && y <= 16;
  return sidePassage;
}

std::vector<Feature> featuresFor(const Style& st, int variant) {
  std::string n = st.name;
  if (n == "stone") {  // two wall-jump shafts either side of a pillar
    std::vector<Feature> f = {{8, 5, 11, 12, 2}, {7, 16, 12, 16, 0}, {1, 9, 2, 9, 0}, {17, 9, 18, 9, 0},
                              {5, 11, 7, 11, 0}, {12, 11, 14, 11, 0}, {1, 5, 2, 5, 0}, {17, 5, 18, 5, 0},
                              {8, 2, 11, 2, 0}, {9, 13, 10, 13, 3}};
    if (variant % 2) f.push_back({3, 7, 5, 7, 0});
    else f.push_back({14, 7, 16, 7, 0});
    return f;
  }
  if (n == "garden") {  // floating planks in a zigzag
    std::vector<Feature> f = {{6, 15, 9, 15, 0}, {11, 12, 14, 12, 0}, {4, 9, 7, 9, 0}, {12, 6, 15, 6, 0},
                              {7, 3, 10, 3, 0}, {15, 10, 17, 10, 0}, {1, 7, 2, 7, 0}, {2, 4, 2, 11, 3},
                              {17, 2, 17, 8, 3}};
    if (variant % 3 == 0) f.push_back({9, 8, 10, 8, 0});
    return f;
  }
  // base: ledges on the walls and in the middle
  std::vector<Feature> f = {{7, 16, 12, 16, 0}, {7, 13, 12, 13, 0}, {1, 10, 4, 10, 0}, {15, 10, 18, 10, 0},
                            {7, 6, 12, 6, 0},   {8, 3, 11, 3, 0},   {1, 5, 2, 5, 0},   {17, 5, 18, 5, 0},
                            {9, 9, 10, 9, 3}};
  if (variant % 2) f.push_back({4, 8, 5, 8, 0});
  return f;
}


void carveGaps(Grid& g, int ox, int oy, int open, int back) {
  // ox, oy: the template cell's top-left tile inside g (rooms hold several cells).
  if (open & kTopLeft) g.rect(ox + 3, oy, ox + 6, oy, back);
  if (open & kTopRight) g.rect(ox + 13, oy, ox + 16, oy, back);
  if (open & kBottomLeft) g.rect(ox + 3, oy + kCell - 1, ox + 6, oy + kCell - 1, back);
  if (open & kBottomRight) g.rect(ox + 13, oy + kCell - 1, ox + 16, oy + kCell - 1, back);
  if (open & kLeft) g.rect(ox, oy + 13, ox, oy + 16, back);
  if (open & kRight) g.rect(ox + kCell - 1, oy + 13, ox + kCell - 1, oy + 16, back);
}

Grid makeTemplate(const Style& st, int open, int variant, bool secretBlocker) {
  Grid g(kCell, kCell, st.back);
  g.rect(0, 0, kCell - 1, 0, st.wall);
  g.rect(0, kCell - 1, kCell - 1, kCell - 1, st.wall);
  g.rect(0, 0, 0, kCell - 1, st.wall);
  g.rect(kCell - 1, 0, kCell - 1, kCell - 1, st.wall);
  carveGaps(g, 0, 0, open, st.back);
  // A step under each side gap so the passage meets the neighbour's floor level.
  if (open & kLeft) g.rect(1, 17, 3, 17, st.ledge);
  if (open & kRight) g.rect(16, 17, 18, 17, st.ledge);
  // A ledge under each top gap, four tiles below the ceiling: a held jump from it rises into the
  // gap and, with a wall jump off the gap's side when needed, onto the floor of the cell above
  // (tests/player/gap_climb_test.cpp). The wall ledges and middle ledges lead up to it.
  if (open & kTopLeft) g.rect(3, 4, 6, 4, st.ledge);
  if (open & kTopRight) g.rect(13, 4, 16, 4, st.ledge);
  for (const Feature& f : featuresFor(st, variant))
    for (int y = f.y0; y <= f.y1; ++y)
      for (int x = f.x0; x <= f.x1; ++x) {
        if (reserved(x, y)) continue;
        // A pillar made of flip wall keeps only its middle two columns: the player's flip finds
        // the far side of a wall up to about three tiles thick, and the full four would have none.
        bool flipPillar = f.kind == 2 && st.pillar >= 0 && variant % 2;
        if (flipPillar && f.x1 - f.x0 >= 3 && (x == f.x0 || x == f.x1)) continue;
        int id = f.kind == 0 ? st.ledge : f.kind == 1 ? st.wall : f.kind == 2 ? (st.pillar >= 0 && variant % 2 ? st.pillar : st.wall)
                                                                              : st.decoration;
        g.at(x, y) = id;
      }
  if (secretBlocker) {
    // A closed side looks open but an invisible blocker keeps it closed for the generator: a
    // hidden alcove for designers to put treasure behind.
    if (!(open & kLeft)) { g.rect(0, 13, 0, 16, kBlocker); }
    else if (!(open & kRight)) { g.rect(kCell - 1, 13, kCell - 1, 16, kBlocker); }
  }
  return g;
}

Grid makeFiller() { return Grid(kCell, kCell, kFiller); }

Grid makeFrame(const Style& st) {  // the designers' starting point, skipped on load
  Grid g(kCell, kCell, -1);
  g.rect(0, 0, kCell - 1, 0, st.wall);
  g.rect(0, kCell - 1, kCell - 1, kCell - 1, st.wall);
  g.rect(0, 0, 0, kCell - 1, st.wall);
  g.rect(kCell - 1, 0, kCell - 1, kCell - 1, st.wall);
  for (int d : {kTopLeft, kTopRight, kBottomLeft, kBottomRight, kLeft, kRight}) carveGaps(g, 0, 0, d, kMark);
  return g;
}

// ---- map files ------------------------------------------------------------------------------

struct NamedLayer {
  std::string name;
  Grid grid;
  bool visible = true;
  std::string note;
  // Where the layer's big treasure stands, in pixels from its top-left corner; -1: none.
  int treasureX = -1, treasureY = -1;
  // Creatures placed in the template: Tiled point objects of a creature class, written in an
  // object layer named "<layer name> objects" after it; the tower moves them into the template.
  struct Creature {
    std::string kind;
    int x = 0, y = 0;  // the creature's middle, in pixels from the layer's top-left corner
    std::string line;  // a speech bubble's text
  };
  std::vector<Creature> creatures;
};

// A creature on a floor or ledge at least three tiles wide with two tiles of head room, near the
// middle and low in the cell; the point is `lift` pixels above the floor (the creature's middle).
// A spawner hangs three tiles up, a sand bird flies across the middle of the cell.
bool creatureSpot(NamedLayer& l, int back, const std::string& kind) {
  if (kind == "sandBird") {
    l.creatures.push_back({kind, kCell * kTilePx / 2, kCell * kTilePx / 2});
    return true;
  }
  // Mechanisms stand on their base (a torch) or hang over the floor with room to fall (a crusher,
  // its middle four tiles up, with six tiles of air above the floor).
  const bool crusher = kind == "crusher";
  const int lift = kind == "human"          ? 16
                   : kind == "spawner"      ? 3 * kTilePx
                   : kind == "speechBubble" ? 24
                   : kind == "torch"        ? 0
                   : crusher                ? 4 * kTilePx
                                            : 12;
  Grid& g = l.grid;
  for (int y = kCell - 2; y >= 4; --y)
    for (int x : {10, 9, 11, 8, 12, 7, 13, 6}) {
      bool ok = true;
      for (int dx = -1; dx <= 1 && ok; ++dx) {
        const int below = g.at(x + dx, y + 1);
        ok = below != back && below >= 0 && g.at(x + dx, y) == back && g.at(x + dx, y - 1) == back &&
             (kind != "spawner" || (g.at(x + dx, y - 2) == back && g.at(x + dx, y - 3) == back));
        for (int up = 2; crusher && ok && up <= 5; ++up) ok = g.at(x + dx, y - up) == back;
      }
      if (ok) {
        l.creatures.push_back({kind, x * kTilePx + kTilePx / 2, (y + 1) * kTilePx - lift});
        return true;
      }
    }
  return false;
}

// A spot for big treasure: standing on a ledge or floor near the middle, with head room.
bool treasureSpot(NamedLayer& l, int back) {
  Grid& g = l.grid;
  for (int y = kCell - 2; y >= 3; --y)
    for (int x : {9, 10, 8, 11, 7, 12}) {
      const int below = g.at(x, y + 1);
      const bool floor = below != back && below >= 0;
      if (floor && g.at(x, y) == back && g.at(x, y - 1) == back && g.at(x, y - 2) == back) {
        l.treasureX = x * kTilePx + kTilePx / 2;
        l.treasureY = (y + 1) * kTilePx;
        return true;
      }
    }
  return false;
}

std::string mapXml(int w, int h, const std::vector<NamedLayer>& layers, const std::string& title) {
  std::ostringstream s;
  size_t groups = 0, objects = 0;
  for (const auto& l : layers) {
    groups += l.creatures.empty() ? 0 : 1;
    objects += l.creatures.size();
  }
  s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    << "<map version=\"1.8\" tiledversion=\"1.8.2\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" << w
    << "\" height=\"" << h << "\" tilewidth=\"16\" tileheight=\"16\" infinite=\"0\" nextlayerid=\"" << layers.size() + groups + 1
    << "\" nextobjectid=\"" << objects + 1 << "\">\n"
    << " <properties>\n"
    << "  <property name=\"fillerTile\" type=\"int\" value=\"" << kFiller + 1 << "\"/>\n"
    << "  <property name=\"title\" value=\"" << title << "\"/>\n"
    << " </properties>\n"
    << " <tileset firstgid=\"1\" source=\"tower.tsx\"/>\n";
  int id = 1;
  // Object layers take the ids after the tile layers', so adding one renumbers nothing.
  int groupId = int(layers.size()) + 1, objectId = 1;
  for (const auto& l : layers) {
    s << " <layer id=\"" << id++ << "\" name=\"" << l.name << "\" width=\"" << w << "\" height=\"" << h << "\"";
    if (!l.visible) s << " visible=\"0\"";
    s << ">\n";
    if (!l.note.empty() || l.treasureX >= 0) {
      s << "  <properties>\n";
      if (l.treasureX >= 0)
        s << "   <property name=\"bigTreasureX\" type=\"int\" value=\"" << l.treasureX << "\"/>\n"
          << "   <property name=\"bigTreasureY\" type=\"int\" value=\"" << l.treasureY << "\"/>\n";
      if (!l.note.empty()) s << "   <property name=\"openings\" type=\"int\" value=\"" << l.note << "\"/>\n";
      s << "  </properties>\n";
    }
    s << "  <data encoding=\"csv\">\n";
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        s << (l.grid.t[size_t(y) * w + x] + 1);
        if (x + 1 < w || y + 1 < h) s << ",";
      }
      s << "\n";
    }
    s << "</data>\n </layer>\n";
    if (l.creatures.empty()) continue;
    s << " <objectgroup id=\"" << groupId++ << "\" name=\"" << l.name << " objects\">\n";
    for (const auto& c : l.creatures) {
      s << "  <object id=\"" << objectId++ << "\" name=\"" << c.kind << "\" type=\"" << c.kind << "\" x=\"" << c.x
        << "\" y=\"" << c.y << "\">\n";
      if (!c.line.empty())
        s << "   <properties>\n    <property name=\"line\" value=\"" << c.line << "\"/>\n   </properties>\n";
      s << "   <point/>\n  </object>\n";
    }
    s << " </objectgroup>\n";
  }
  s << "</map>\n";
  return s.str();
}

// One representative of each mirror pair of openings values: 36 values whose variants give all 64.
std::vector<int> orbitRepresentatives() {
  std::vector<int> out;
  for (int v = 0; v < 64; ++v)
    if (v <= mirror(v)) out.push_back(v);
  return out;
}

NamedLayer templateLayer(const Style& st, int open, int variant, bool secretBlocker = false) {
  return {openingsName(open), makeTemplate(st, open, variant, secretBlocker), true, std::to_string(open)};
}

std::vector<NamedLayer> templateSet(const Style& st) {
  std::vector<NamedLayer> layers;
  layers.push_back({"template", makeFrame(st), false, ""});
  int variant = 0;
  for (int v : orbitRepresentatives()) {
    bool blocker = std::string(st.name) == "garden" && variant % 4 == 1;
    layers.push_back(templateLayer(st, v, variant, blocker));
    // Every third template of a map set holds a big treasure's place.
    if (variant % 3 == 2) treasureSpot(layers.back(), st.back);
    // Every fourth a creature, the kinds taking turns.
    static const char* kinds[] = {"walker", "human", "roller", "sandBird", "spawner"};
    if (variant % 4 == 1) creatureSpot(layers.back(), st.back, kinds[(variant / 4) % 5]);
    // Mechanisms that never close a way: a torch in every fifth, a crusher in every seventh.
    if (variant % 5 == 0) creatureSpot(layers.back(), st.back, "torch");
    if (variant % 7 == 4) creatureSpot(layers.back(), st.back, "crusher");
    // Every sixth a speaker, whose line the bubble shows in the tower's glyphs.
    static const char* lines[] = {"The comet fell on the very top.", "Up is the only way out.",
                                  "Mind the water once you are high.", "Some walls let you flip through.",
                                  "Hold both sides to jump higher.", "Can you hear the stones hum?"};
    if (variant % 6 == 3 && creatureSpot(layers.back(), st.back, "speechBubble"))
      layers.back().creatures.back().line = lines[(variant / 6 + (std::string(st.name) == "garden" ? 3 : 0)) % 6];
    ++variant;
  }
  return layers;
}

// A ledge four rows under each top gap of a room, as in the single templates, where nothing of the
// room's own stands there already (a ledge right under it would leave no head room).
void addGapLedges(Grid& g, int ledge, int back) {
  for (int c : {3, 13, 23, 33}) {
    bool clear = true;
    for (int y = 4; y <= 6; ++y)
      for (int x = c; x <= c + 3; ++x) clear = clear && g.at(x, y) == back;
    if (clear) g.rect(c, 4, c + 3, 4, ledge);
  }
}

Grid leanRight(const Grid& g, int wall, int back, int ledge);

// Rooms span 2 x 2 cells: drawn as a 40 x 40 hall with gaps where each of its cells meets the outside.
Grid makeRoom(const Style& st, int kind) {
  int n = 2 * kCell;
  Grid g(n, n, st.back);
  g.rect(0, 0, n - 1, 0, st.wall);
  g.rect(0, n - 1, n - 1, n - 1, st.wall);
  g.rect(0, 0, 0, n - 1, st.wall);
  g.rect(n - 1, 0, n - 1, n - 1, st.wall);
  carveGaps(g, 0, 0, kTopLeft | kTopRight | kLeft, st.back);
  carveGaps(g, kCell, 0, kTopLeft | kTopRight | kRight, st.back);
  carveGaps(g, 0, kCell, kBottomLeft | kBottomRight | kLeft, st.back);
  carveGaps(g, kCell, kCell, kBottomLeft | kBottomRight | kRight, st.back);
  for (int c : {0, 1})
    for (int r : {0, 1}) {
      g.rect(c * kCell + 1, r * kCell + 17, c * kCell + 3, r * kCell + 17, st.ledge);
      g.rect(c * kCell + 16, r * kCell + 17, c * kCell + 18, r * kCell + 17, st.ledge);
    }
  if (kind == 0) {  // hall: tiers of ledges
    for (int y = 33; y >= 5; y -= 4) {
      int x = (y / 4) % 2 ? 8 : 22;
      g.rect(x, y, x + 9, y, st.ledge);
    }
    g.rect(18, 20, 21, 22, st.decoration);
  } else if (kind == 1) {  // cistern: a central column with footholds
    g.rect(18, 6, 21, 33, st.wall);
    // Four rows apart on each side (a held jump rises five), the top ones leading onto the column.
    for (int y = 32; y >= 8; y -= 4) {
      g.rect(13, y, 17, y, st.ledge);
      if (y - 2 >= 10) g.rect(22, y - 2, 26, y - 2, st.ledge);
    }
    g.rect(3, 8, 5, 8, st.ledge);
    g.rect(34, 8, 36, 8, st.ledge);
  } else {  // gallery: two floors with a flip wall between the halves
    g.rect(1, 20, 14, 20, st.wall);
    g.rect(25, 20, 38, 20, st.wall);
    g.rect(19, 6, 20, 33, kFlipWall);
    for (int y = 30; y >= 6; y -= 5) {
      g.rect(8, y, 12, y, st.ledge);
      g.rect(27, y - 2, 31, y - 2, st.ledge);
    }
    g.rect(9, 24, 9, 26, kWindow);
    g.rect(30, 24, 30, 26, kWindow);
  }
  addGapLedges(g, st.ledge, st.back);
  return leanRight(g, st.wall, st.back, st.ledge);
}

// The route planner digs a room as a parallelogram of cells: the upper row's two cells sit half a
// cell right of the lower row's (offset rows), so the room's upper half is drawn 10 tiles right
// of its lower half. Drawn as a rectangle, it covered half of an ordinary neighbour beside the
// upper row and left half a cell empty at the other end. The mirrored copy leans left, as a room
// grown to the left does. Where a half now meets the outside, a wall closes it, with a gap
// where that cell meets its neighbour (the lower left cell's top left, the upper right cell's
// bottom right).
Grid leanRight(const Grid& g, int wall, int back, int ledge) {
  const int half = kCell, shift = kCell / 2;
  Grid out(g.w + shift, g.h, -1);
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x) out.at(x + (y < half ? shift : 0), y) = g.t[size_t(y) * g.w + x];
  // The lower half's top left, under the neighbour beside the upper row: a ceiling, the left
  // wall's corner included.
  out.rect(0, half, shift, half, wall);
  out.rect(3, half, 6, half, back);
  // The upper half's bottom right, over the neighbour beside the lower row: a floor.
  out.rect(g.w - 1, half - 1, g.w - 1 + shift, half - 1, wall);
  out.rect(g.w + shift - kCell + 13, half - 1, g.w + shift - kCell + 16, half - 1, back);
  // A ledge four rows under the new top gap, as under every top gap.
  bool clear = true;
  for (int y = half + 4; y <= half + 6; ++y)
    for (int x = 3; x <= 6; ++x) clear = clear && out.at(x, y) == back;
  if (clear) out.rect(3, half + 4, 6, half + 4, ledge);
  return out;
}

bool writeText(const std::filesystem::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  spire::CommandLine cli("tilegen", "Writes the tower tile sets and their image into a folder.");
  cli.positional("OUTPUT_DIR", out, "folder to write into");
  if (auto rc = cli.parseMain(argc, argv)) return *rc;
  std::filesystem::path dir(out);
  std::filesystem::create_directories(dir);
  const Style base{"base", kStone, kBackStone, kLedge, kTorch, -1};
  const Style stone{"stone", kBrick, kBackBrick, kLedge, kWindow, kFlipWall};
  const Style garden{"garden", kMoss, kBackGarden, kPlank, kVine, -1};

  bool ok = writeImage((dir / "tower.png").string()) && writeText(dir / "tower.tsx", tilesetXml());

  // The base set: the closed filler first, the start tile second; loading drops the start tile
  // and the entry after the closed template, so "closed" is listed twice.
  std::vector<NamedLayer> baseLayers;
  baseLayers.push_back({"template", makeFrame(base), false, ""});
  baseLayers.push_back({"filler", makeFiller(), true, "0"});
  // The start tile sits in the tower's bottom-left cell, where the first corridor runs right; it
  // opens left and right as well as up so that it stays mirror-symmetric (listed once).
  constexpr int kStartOpenings = kLeft | kRight | kTopLeft | kTopRight;
  baseLayers.push_back({"start", makeTemplate(base, kStartOpenings, 0, false), true, std::to_string(kStartOpenings)});
  baseLayers.push_back(templateLayer(base, 0, 1));
  baseLayers.back().name = "closed";
  baseLayers.push_back(templateLayer(base, 0, 2));
  baseLayers.back().name = "closed spare";
  int variant = 3;
  for (int v : orbitRepresentatives())
    if (v != 0) baseLayers.push_back(templateLayer(base, v, variant++));
  ok = ok && writeText(dir / "base.tmx", mapXml(kCell, kCell, baseLayers, "base"));
  ok = ok && writeText(dir / "stone.tmx", mapXml(kCell, kCell, templateSet(stone), "stone"));
  ok = ok && writeText(dir / "garden.tmx", mapXml(kCell, kCell, templateSet(garden), "garden"));

  std::vector<NamedLayer> rooms;
  Grid frame(2 * kCell + kCell / 2, 2 * kCell, -1);
  rooms.push_back({"template", frame, false, ""});
  rooms.push_back({"hall", makeRoom(base, 0), true, ""});
  rooms.push_back({"cistern", makeRoom(stone, 1), true, ""});
  rooms.push_back({"gallery", makeRoom(garden, 2), true, ""});
  ok = ok && writeText(dir / "rooms.tmx", mapXml(2 * kCell + kCell / 2, 2 * kCell, rooms, "rooms"));
  if (!ok) {
    std::fprintf(stderr, "tilegen: could not write into %s\n", dir.string().c_str());
    return 1;
  }
  std::printf("tilegen: wrote tower.png, tower.tsx, base.tmx, stone.tmx, garden.tmx, rooms.tmx to %s\n",
              dir.string().c_str());
  return 0;
}
