// spire-tower: plans tower floors from the shipped tile sets the way a tower level does and
// prints them, as text or JSON, optionally drawing them to a PNG; it ends by checking that the
// tower climbs, along the joins its tiles make, from the start cell to the top of the last floor.
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "generation/floor_sequence.h"
#include "generation/floor_settings_json.h"
#include "generation/tile_sets.h"
#include "platform/core/command_line.h"
#include "platform/core/log.h"
#include "platform/tiled/tmx.h"
#include "scenes/tower_levels.h"

using namespace spire;
using H = levelGeneratorHelper;

namespace {

// Upper limit on the picture's height in pixels. drawPng() turns it into a number of whole floors.
constexpr int kMaxPngHeight = 16384;

// Filled in by the parser that commandLine() builds, which is handed these fields themselves, so
// the object has to stay in place until parsing is done. An empty string means the option was not
// given.
struct Options {
  int seed = 1;
  int floors = 1;
  std::string tileset;
  bool json = false;
  std::string png;
  std::string assets = SPIRE_ASSET_DIR;
  std::string settings;  // a JSON file of one floor's amounts and rates
  std::string scene;     // a level whose own floors are planned
};

// Returns null when no level has that scene name. loadSets() and main() rely on this to fall back
// to their defaults when --scene is not used.
const spire::towerLevel* levelNamed(const std::string& s) {
  for (const spire::towerLevel& l : spire::towerLevels())
    if (l.scene == s) return &l;
  return nullptr;
}

// Check for --scene: no value means the name is accepted, and a string describes what was
// expected. The check itself follows towerLevels(), but the names in the text are written by hand
// and have to be kept in step with that list.
std::optional<std::string> knownScene(const std::string& s) {
  if (levelNamed(s)) return std::nullopt;
  return std::string("a tower level: tower0, tower1 or tower2");
}

// Tile-set names become file names: letters, digits, '-' and '_' only.
std::optional<std::string> plainName(const std::string& s) {
  // The name is pasted into a path under the tilesets folder, so dots and slashes are refused, as
  // are an empty name and one longer than 64 characters. The cast matters because isalnum is
  // undefined for negative char values.
  bool ok = !s.empty() && s.size() <= 64;
  for (char c : s) ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_');
  if (ok) return std::nullopt;
  return std::string("a plain name such as stone");
}

// Ties each option to its field in o. The lower bound of 1 on --floors matters later: drawPng()
// reads the first floor without checking that there is one.
CommandLine commandLine(Options& o) {
  CommandLine c("spire-tower", "Plans tower floors from the shipped tile sets and checks that they can be climbed.");
  c.integer("--seed", o.seed, "seed of the shared generator (default 1)")
      .integer("--floors", o.floors, "floors to plan (default 1)", 1, 1000)
      .text("--tileset", o.tileset, "NAME", "use only this map tile set (default: every shipped map set in turn)",
            plainName)
      .flag("--json", o.json, "print the floors as JSON instead of text")
      .text("--png", o.png, "PATH", "draw the floors with the tile graphics (the first floors that fit in 16384 pixels)")
      .text("--assets", o.assets, "DIR", "asset folder (default: the source tree's assets)")
      .text("--settings", o.settings, "FILE",
            "plan every floor with these amounts and rates (a JSON object keyed by the field names)")
      .text("--scene", o.scene, "NAME", "plan the floors of this level, taking turns as it does", knownScene);
  return c;
}

std::string jsonText(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\', out += c;
    else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else out += c;
  }
  return out + "\"";
}

// Where a placed tile came from, looked up by its tile id. The set index points into
// Loaded::paths, and into the maps that drawPng() loads from those paths in the same order.
struct Template {
  std::string label;
  int set = -1;    // index into the loaded maps
  int layer = -1;  // layer in that map
  bool flipped = false;
};

// Everything read from disk, filled by loadSets(). The planner works from the lists and rooms; the
// remaining fields serve printing and drawing.
struct Loaded {
  tileSetLists lists;
  std::vector<H::room> rooms;
  int cellMapWidth = 0, cellMapHeight = 0;  // map tiles per cell
  // Floor k is labelled with entry k modulo the size: with stone and garden, floor 3 is labelled
  // garden.
  std::vector<std::string> setNames;   // the map tile sets, in floor order
  std::vector<std::string> paths;      // every map read, for drawing
  std::map<int32_t, Template> templates;
};

bool loadSets(const Options& o, Loaded& out, std::string& error) {
  // Three sources in rising priority: the built-in pair, the level's own sets, and then a set
  // named with --tileset, which replaces either.
  std::vector<std::string> mapSets = {"stone", "garden"};
  // A level plans from its own map tile sets, as it streams them.
  if (const spire::towerLevel* l = levelNamed(o.scene)) mapSets = l->mapTileSets;
  if (!o.tileset.empty()) mapSets = {o.tileset};
  // One counter is passed to every read, so ids carry on from file to file. The templates map is
  // keyed by id alone and would mix up tiles of different sets if ids repeated.
  int32_t nextId = 0;
  // Reads one tile set, records where each of its templates came from, and hands the templates
  // over. The move comes last because the loop before it still reads their ids.
  auto read = [&](const std::string& name, bool isBase, std::vector<H::tile>& into) {
    tileSetFile f;
    const std::string path = o.assets + "/tilesets/" + name + ".tmx";
    if (!readTileSetFile(path, isBase, 8.0f, nextId, f, error)) return false;
    out.cellMapWidth = f.width;
    out.cellMapHeight = f.height;
    // Taken before the path is added, so it is the index that path is about to get.
    const int set = static_cast<int>(out.paths.size());
    out.paths.push_back(path);
    for (size_t i = 0; i < f.templates.size(); ++i)
      out.templates[f.templates[i].id] = {f.labels[i], set, f.layerIndex[i], f.templates[i].flipped};
    into = std::move(f.templates);
    return true;
  };
  // Base is read first and so becomes paths[0]. drawPng() depends on that place for its cell size
  // and its colours.
  std::vector<H::tile> base;
  if (!read("base", true, base)) return false;
  std::vector<std::vector<H::tile>> maps;
  for (const std::string& name : mapSets) {
    maps.emplace_back();
    if (!read(name, false, maps.back())) return false;
  }
  out.setNames = mapSets;
  assembleTileLists(out.lists, std::move(base), std::move(maps));
  // The room set, as the level loads it: one room per layer, sized in cells of the tile sets.
  tileSetFile rooms;
  // Rooms are left out of paths and templates. That is why label() describes them by size and
  // drawPng() fills them with a flat colour.
  if (!readTileSetFile(o.assets + "/tilesets/rooms.tmx", false, 8.0f, nextId, rooms, error)) return false;
  const tileSetFile& any = rooms;
  const int tw = out.cellMapWidth, th = out.cellMapHeight;
  for (size_t i = 0; i < rooms.roomNames.size(); ++i) {
    H::room r;
    // Converts map tiles to whole cells, rounding down: a room map 40 tiles wide over cells of 20
    // is 2 cells wide. A cell size of zero gives 0 instead of a division by zero.
    r.size = {tw > 0 ? any.width / tw : 0, th > 0 ? any.height / th : 0};
    out.rooms.push_back(r);
  }
  return true;
}

// Reads the --settings file: small, and every key known.
bool readSettingsFile(const std::string& path, H::floorSettings& f, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  // The comma sets the message first and then returns false. The same form is used for the
  // failures below and in drawPng().
  if (!in) return error = path + ": cannot be read", false;
  std::ostringstream text;
  text << in.rdbuf();
  // Exactly 65536 bytes still passes; one more is refused before parsing.
  if (text.str().size() > 65536) return error = path + ": larger than 64 KiB", false;
  if (auto err = readFloorSettings(text.str(), f)) return error = path + ": " + *err, false;
  return true;
}

// Rooms are named by size in cells, such as "room 2x1", or just "room" when no room data is
// attached. A tile id that was never loaded shows as "?".
std::string label(const Loaded& l, const H::tileInstance& c) {
  if (c.room) return c.roomData ? "room " + std::to_string(c.roomData->size.x) + "x" + std::to_string(c.roomData->size.y) : "room";
  auto it = l.templates.find(c.tileId);
  return it == l.templates.end() ? "?" : it->second.label;
}

// The mark is searched for as text inside the cell's debug name, leading space included, so the
// count and both outputs depend on that exact wording.
bool suboptimal(const H::tileInstance& c) { return c.debugName.find(" SUBOPTIMAL") != std::string::npos; }

// Prints each floor twice, as a picture and then as a list of cells, both from the top row down
// because row numbers grow upward.
void printText(const Loaded& l, const std::vector<floorPlanner::tileGrid>& floors) {
  for (size_t k = 0; k < floors.size(); ++k) {
    const floorPlanner::tileGrid& g = floors[k];
    // Rows are numbered through the whole tower: with floors 8 rows high, floor 2 starts at row
    // 16. This counts on all floors having the same height.
    const int base = static_cast<int>(k) * g.height;
    std::printf("floor %zu: rows %d-%d, map tiles %s\n", k, base, base + g.height - 1,
                l.setNames.empty() ? "none" : l.setNames[k % l.setNames.size()].c_str());
    // A picture first: two hex digits of openings per cell, '*' on the main path, odd rows
    // shifted half a cell as they are drawn.
    for (int y = g.height - 1; y >= 0; --y) {
      // A cell is four characters wide in either form below, so the two extra spaces shift an odd
      // row by half a cell.
      std::printf("  %4d %s", base + y, (y % 2) ? "  " : "");
      for (int x = 0; x < g.width; ++x) {
        const H::tileInstance& c = g.at(x, y);
        // A room cell hides its openings and its path mark here; the list below gives both. A path
        // cell with openings value 5 prints as " 05*".
        if (c.room) std::printf(" RR ");
        else std::printf(" %02x%c", static_cast<int>(c.open), c.path ? '*' : ' ');
      }
      std::printf("\n");
    }
    for (int y = g.height - 1; y >= 0; --y)
      for (int x = 0; x < g.width; ++x) {
        const H::tileInstance& c = g.at(x, y);
        std::printf("  (%d, %d) %-45s %-4s %-4s %s%s\n", x, base + y, H::toString(c.open).c_str(),
                    c.path ? "path" : "-", c.room ? "room" : "-", label(l, c).c_str(),
                    suboptimal(c) ? " SUBOPTIMAL" : "");
      }
  }
}

// Writes the whole result as one JSON object on a single line. Unlike the text form, cells run
// from the bottom row up. The count and the path check come from main(), so both output forms
// report the same figures.
void printJson(const Options& o, const Loaded& l, const std::vector<floorPlanner::tileGrid>& floors,
               const mainPathCheck& check, int subopt) {
  std::printf("{\"seed\":%d,\"floors\":[", o.seed);
  for (size_t k = 0; k < floors.size(); ++k) {
    const floorPlanner::tileGrid& g = floors[k];
    std::printf("%s{\"index\":%zu,\"width\":%d,\"height\":%d,\"mapTiles\":%s,\"cells\":[", k ? "," : "", k, g.width,
                g.height, l.setNames.empty() ? "null" : jsonText(l.setNames[k % l.setNames.size()]).c_str());
    // Starts again for each floor, so a comma goes between cells but not before the first one.
    bool first = true;
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) {
        const H::tileInstance& c = g.at(x, y);
        std::printf("%s{\"x\":%d,\"row\":%d,\"open\":%d,\"openings\":%s,\"path\":%s,\"room\":%s,\"template\":%s,"
                    "\"flipped\":%s,\"name\":%s,\"suboptimal\":%s}",
                    first ? "" : ",", x, static_cast<int>(k) * g.height + y, static_cast<int>(c.open),
                    jsonText(H::toString(c.open)).c_str(), c.path ? "true" : "false", c.room ? "true" : "false",
                    jsonText(label(l, c)).c_str(), c.flipped ? "true" : "false", jsonText(c.debugName).c_str(),
                    suboptimal(c) ? "true" : "false");
        first = false;
      }
    std::printf("]}");
  }
  std::printf("],\"suboptimal\":%d,\"pathCheck\":{\"ok\":%s,\"highestRow\":%d,\"message\":%s}}\n", subopt,
              check.ok ? "true" : "false", check.highestRow, jsonText(check.message).c_str());
}

// Each map tile is drawn as a 2 x 2 block of its average colour: a cell is 40 pixels across.
bool drawPng(const Options& o, const Loaded& l, const std::vector<floorPlanner::tileGrid>& floors, std::string& error) {
  constexpr int kPx = 2;
  // Loaded in the order of paths, because Template::set is used as an index into this list.
  std::vector<tiled::Map> maps;
  for (const std::string& p : l.paths) {
    tiled::LoadResult r = tiled::loadMap(p);
    if (!r) return error = r.error, false;
    maps.push_back(std::move(*r.map));
  }
  // The base map sets the scale and the colours for the whole picture. Tile ids from the other
  // maps look up the same colour table, so the sets need to share this map's first tileset.
  const tiled::Map& m0 = maps[0];
  if (m0.tilesets.empty()) return error = m0.path + ": no tileset", false;
  const tiled::Tileset& ts = m0.tilesets[0];
  int iw = 0, ih = 0, ch = 0;
  // Asking for 4 channels gives four bytes per pixel whatever the file holds, which the indexing
  // below counts on.
  unsigned char* img = stbi_load(ts.image.c_str(), &iw, &ih, &ch, 4);
  if (!img) return error = ts.image + ": cannot decode the tileset image", false;
  // Entries start out fully transparent and stay so for a tile that lies outside the image.
  std::vector<std::array<unsigned char, 4>> avg(static_cast<size_t>(ts.idLimit() + 1), {0, 0, 0, 0});
  for (int id = 0; id < ts.idLimit(); ++id) {
    const tiled::Tileset::Rect r = ts.tileRect(id);
    // n counts only pixels inside the image, since both loops stop at its edge. It can therefore
    // be zero, which the test before the division handles. Four pixels with red 0, 0, 255 and 255
    // average to 510 / 4 = 127.
    long sum[4] = {0, 0, 0, 0}, n = 0;
    for (int y = r.y; y < r.y + r.h && y < ih; ++y)
      for (int x = r.x; x < r.x + r.w && x < iw; ++x, ++n)
        for (int c = 0; c < 4; ++c) sum[c] += img[(y * iw + x) * 4 + c];
    if (n)
      for (int c = 0; c < 4; ++c) avg[static_cast<size_t>(id)][static_cast<size_t>(c)] = static_cast<unsigned char>(sum[c] / n);
  }
  stbi_image_free(img);

  const int W = floors[0].width, Hf = floors[0].height;
  const int cellW = m0.width * kPx, cellH = m0.height * kPx;
  // The picture holds as many whole floors as fit in kMaxPngHeight pixels (a thousand floors
  // would be 640,000 pixels tall, 1.7 GB to draw); the rest are left out, and that is said.
  const int fit = std::max(1, kMaxPngHeight / std::max(1, Hf * cellH));
  // With floors 640 pixels tall, 16384 / 640 allows 25 of them, so a run of 30 draws floors 0 to
  // 24. A single floor taller than the limit is still drawn, because fit is at least 1.
  const int drawn = std::min(static_cast<int>(floors.size()), fit);
  if (drawn < static_cast<int>(floors.size()))
    std::fprintf(stderr, "spire-tower: the picture shows floors 0-%d of %zu (at most %d pixels tall)\n", drawn - 1,
                 floors.size(), kMaxPngHeight);
  // The extra half cell of width makes room for the shifted odd rows. Five cells of 40 pixels need
  // 5 * 40 + 20 = 220.
  const int outW = W * cellW + cellW / 2, rows = Hf * drawn, outH = rows * cellH;
  std::vector<unsigned char> out(static_cast<size_t>(outW) * outH * 4, 0);
  // Writes one pixel and drops anything outside the picture. It replaces the old value, alpha
  // included, and does not blend.
  auto plot = [&](int px, int py, std::array<unsigned char, 4> c) {
    if (px < 0 || py < 0 || px >= outW || py >= outH) return;
    unsigned char* d = &out[(static_cast<size_t>(py) * outW + px) * 4];
    for (int i = 0; i < 4; ++i) d[i] = c[static_cast<size_t>(i)];
  };
  // r counts rows from the bottom of the tower. With 8 rows to a floor, row 19 is floor 19 / 8 =
  // 2, row 19 % 8 = 3.
  for (int r = 0; r < rows; ++r)
    for (int x = 0; x < W; ++x) {
      const H::tileInstance& c = floors[static_cast<size_t>(r / Hf)].at(x, r % Hf);
      // Image rows run downward while tower rows climb, so row 0 lands at the bottom of the
      // picture.
      const int ox = x * cellW + ((r % 2) ? cellW / 2 : 0), oy = (rows - 1 - r) * cellH;
      auto it = l.templates.find(c.tileId);
      // Rooms and tiles without a known template have no layer to draw from, so their cell is
      // filled with one colour.
      if (c.room || it == l.templates.end()) {
        for (int y = 0; y < cellH; ++y)
          for (int xx = 0; xx < cellW; ++xx) plot(ox + xx, oy + y, {90, 90, 110, 255});
      } else {
        const tiled::Map& m = maps[static_cast<size_t>(it->second.set)];
        const tiled::Layer& layer = m.layers[static_cast<size_t>(it->second.layer)];
        // Bounded by the base map's size as well as the layer's, so a larger layer cannot spill
        // into neighbouring cells.
        for (int ty = 0; ty < layer.height && ty < m0.height; ++ty)
          for (int tx = 0; tx < layer.width && tx < m0.width; ++tx) {
            // A flipped tile reads its columns from the right: in a layer 20 wide, column 0 takes
            // column 19. The flip comes from the placed cell, not from the template record.
            const int sx = c.flipped ? layer.width - 1 - tx : tx;
            const uint32_t gid = tiled::gidTile(layer.gid(sx, ty));
            if (gid == 0) continue;
            const tiled::Tileset* set = m.tilesetFor(gid);
            if (!set) continue;
            // Turns the map-wide number into an index within its tileset: 37 in a set that starts
            // at 1 is tile 36. Numbers beyond the colour table are skipped on the next line.
            const int id = static_cast<int>(gid) - set->firstGid;
            if (id < 0 || id >= static_cast<int>(avg.size())) continue;
            for (int py = 0; py < kPx; ++py)
              for (int px = 0; px < kPx; ++px) plot(ox + tx * kPx + px, oy + ty * kPx + py, avg[static_cast<size_t>(id)]);
          }
      }
      // Drawn after the cell's tiles so that it stays on top of them.
      if (c.path)  // a dot marks the main path
        for (int y = -2; y <= 2; ++y)
          for (int xx = -2; xx <= 2; ++xx) plot(ox + cellW / 2 + xx, oy + cellH / 2 + y, {230, 40, 40, 255});
    }
  // The image is encoded in memory first, so the output file is not opened, and an older one not
  // emptied, unless encoding succeeds.
  std::vector<unsigned char> png;
  auto append = [](void* into, void* data, int size) {
    auto* v = static_cast<std::vector<unsigned char>*>(into);
    v->insert(v->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
  };
  if (!stbi_write_png_to_func(append, &png, outW, outH, 4, out.data(), outW * 4))
    return error = "cannot encode the image", false;
  // Every step checked: a full disk (or /dev/full) fails the run instead of leaving a cut file.
  std::FILE* f = std::fopen(o.png.c_str(), "wb");
  bool ok = f && std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // ok stands last in this condition and the next, so the flush and the close still run after a
  // failed write and an opened file is closed either way.
  ok = f && std::fflush(f) == 0 && ok;
  ok = (f ? std::fclose(f) == 0 : false) && ok;
  if (!ok) return error = o.png + ": cannot write the image (" + std::strerror(errno) + ")", false;
  return true;
}

}  // namespace

// Loads, plans, checks, prints, then draws. Exit code 0 means the tower can be climbed, 1 means
// that check or some reading or writing failed, and 2 means that the settings file was refused or
// clashes with --scene.
int main(int argc, char** argv) {
  Options o;
  std::string error;
  CommandLine cli = commandLine(o);
  if (auto rc = cli.parseMain(argc, argv)) return *rc;
  // Planning logs (rooms, missing tiles) go to standard error so --json output stays clean.
  const int sink = debugLog::pushSink([](LogLevel, std::string_view text) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  });

  Loaded loaded;
  if (!loadSets(o, loaded, error)) {
    std::fprintf(stderr, "spire-tower: %s\n", error.c_str());
    return 1;
  }
  if (!o.settings.empty() && !o.scene.empty()) {
    std::fprintf(stderr, "spire-tower: --settings and --scene each choose the floors; give one of them\n");
    return 2;
  }
  floorPlanner planner;
  std::vector<H::floorSettings> levelFloors;
  if (!o.settings.empty() && !readSettingsFile(o.settings, planner.currentFloor, error)) {
    std::fprintf(stderr, "spire-tower: %s\n", error.c_str());
    return 2;
  }
  // A copy of the level's floors, so preparing the rates below leaves the level table as it was.
  if (const spire::towerLevel* l = levelNamed(o.scene)) levelFloors = l->floors;
  for (const H::room& r : loaded.rooms) planner.roomBag.Add(r);

  // Seeded once for the run, not once per floor.
  Random random(o.seed);  // the tower reseeds the shared generator with its seed at set-up
  planner.setRandom(random);
  // Has to follow readSettingsFile(), so that it works from the rates in the file. The loop after
  // it does the same for a level's floors.
  planner.currentFloor.probability.init();
  for (H::floorSettings& f : levelFloors) f.probability.init();
  floorSequence sequence(planner, loaded.lists);
  // The sequence gets a pointer, so levelFloors must stay alive and unchanged in size while floors
  // are planned. Without a level, the planner's current floor settings stay in use.
  if (!levelFloors.empty()) sequence.setFloors(&levelFloors);
  for (int k = 0; k < o.floors; ++k) sequence.next();

  const auto& floors = sequence.floors();
  int subopt = 0;
  for (const auto& g : floors)
    for (const auto& c : g.cells) subopt += suboptimal(c) ? 1 : 0;
  // Worked out once, for the printed result and for the exit code.
  const mainPathCheck check = checkMainPath(floors);

  if (o.json) printJson(o, loaded, floors, check, subopt);
  else {
    printText(loaded, floors);
    std::printf("SUBOPTIMAL cells: %d\n", subopt);
    std::printf("path check: %s (%s)\n", check.ok ? "passed" : "FAILED", check.message.c_str());
  }
  // Comes after the printing, so the floors are still reported when the picture cannot be made.
  if (!o.png.empty() && !drawPng(o, loaded, floors, error)) {
    std::fprintf(stderr, "spire-tower: %s\n", error.c_str());
    return 1;
  }
  debugLog::popSink(sink);
  // Output is buffered, so a full disk may only show up at this flush. ferror also catches a write
  // that failed earlier. Without the test, cut-off output could still end with exit code 0.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "spire-tower: cannot write the output (%s)\n", std::strerror(errno));
    return 1;
  }
  // A tower that cannot be climbed fails the run even though everything was printed, so a script
  // can use the exit code as its test.
  return check.ok ? 0 : 1;
}
