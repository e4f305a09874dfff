// spire-map FILE [--json]: reads (and, where the engine has physics, imports) a Tiled map and
// prints what a level designer wants to check: layers, sizes, tilesets, objects, collision per
// physics layer, and for a tile set each template's measured openings and the 64-value coverage.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_constants.h"
#include "generation/tile_openings.h"
#include "generation/tile_sets.h"
#include "platform/core/command_line.h"
#include "platform/core/log.h"
#include "platform/core/quote.h"
#include "platform/tiled/collision.h"
#include "platform/tiled/map_json.h"
#include "platform/tiled/tmx.h"
#ifdef SPIRE_MAP_IMPORT
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/composite_collider2d.h"
#include "platform/tiled/importer.h"
#endif

using namespace spire::tiled;

namespace {

// Turns an openings value into words. Bit i of the value stands for names[i], so the order of the
// table has to match the order of the bits: 5 has bits 0 and 2 set and gives
// "topright+bottomright".
std::string openingsText(int o) {
  static const char* names[spire::openingBits::kCount] = {"topright", "right", "bottomright", "bottomleft", "left", "topleft"};
  if (o == 0) return "none";
  std::string s;
  for (int i = 0; i < spire::openingBits::kCount; ++i)
    if (o & (1 << i)) s += (s.empty() ? "" : "+") + std::string(names[i]);
  return s;
}

// Prints one line per layer in map order and calls itself for groups. depth only sets the indent:
// the empty string is padded to depth * 2 + 2 spaces, so top-level layers start two columns in and
// each nesting level adds two more.
void printLayers(const Map& map, const std::vector<Layer>& layers, int depth) {
  for (const Layer& l : layers) {
    std::printf("%*s%-12s %-24s", depth * 2 + 2, "", layerTypeName(l.type), ("'" + spire::escape(l.name, 200) + "'").c_str());
    if (l.type == LayerType::Tile) {
      size_t used = 0;
      // An empty cell has tile number 0, so adding the comparison counts the cells that hold a
      // tile.
      for (uint32_t g : l.gids) used += gidTile(g) != 0;
      std::printf(" %dx%d, %zu cells used", l.width, l.height, used);
      auto groups = collisionGroups(map, l);
      for (const auto& g : groups) std::printf(", physics layer %d: %zu shapes", g.physicsLayer, g.polygons.size());
    } else if (l.type == LayerType::Object) {
      std::printf(" %zu objects", l.objects.objects.size());
    }
    if (!l.visible) std::printf(" (hidden)");
    std::printf("\n");
    // Objects come after the line break above, so the layer's own line, with its count and hidden
    // mark, is complete before they are listed.
    if (l.type == LayerType::Object)
      for (const MapObject& o : l.objects.objects)
        std::printf("%*s- %d '%s' class '%s' %s at (%g, %g) size %g x %g\n", depth * 2 + 6, "", o.id, spire::escape(o.name, 200).c_str(),
                    spire::escape(o.type, 200).c_str(), objectShapeName(o.shape), o.x, o.y, o.width, o.height);
    if (l.type == LayerType::Group) printLayers(map, l.layers, depth + 1);
  }
}

// A tile set: every top-level layer is a tile layer (templates), with the map's size.
bool looksLikeTileSet(const Map& map) {
  // Counts the layers that are real templates. A layer named "template" is passed over here and
  // again in report(), so a map holding nothing else is not treated as a tile set. A group or
  // object layer at the top level rules the map out at once.
  int templates = 0;
  for (const Layer& l : map.layers) {
    if (l.type != LayerType::Tile) return false;
    if (l.name != "template") ++templates;
  }
  return templates > 0 && map.properties.has("fillerTile");
}

// Declared early because main() calls it. The definition stands in the second unnamed namespace
// below, which is the same namespace within one source file.
int report(const Map& map, const char* file, bool json, const std::vector<std::string>& warnings);

}  // namespace

int main(int argc, char** argv) {
  std::string fileArg;
  bool json = false;
  spire::CommandLine cli("spire-map", "Reads a Tiled map and prints its layers, tilesets, objects and collision.");
  bool strict = false;
  cli.positional("FILE", fileArg, "the .tmx map to read")
      .flag("--json", json, "print the map as JSON")
      .flag("--strict", strict, "treat warnings (a missing tileset image...) as errors");
  // A value here means the run ends during parsing, and it becomes the exit code.
  if (auto rc = cli.parseMain(argc, argv)) return *rc;
  // Only printed text uses the escaped name; the map is opened by the name as given. The string
  // has to outlive the file pointer taken from it.
  const std::string shownFile = spire::escape(fileArg, 256);
  const char* file = shownFile.c_str();
  LoadResult r = loadMap(fileArg);
  if (!r) {
    std::fprintf(stderr, "spire-map: %s\n", r.error.c_str());
    return 1;
  }
  // Every warning goes to standard error whatever the output mode, the reader's and the
  // importer's alike; --strict turns them into a failed run.
  std::vector<std::string> warnings = r.warnings;
  // Catches what is logged while the report runs. Info lines go straight to standard error, and
  // other levels join the reader's warnings. The sink holds a reference to the local list, and
  // report() gets that same list, so it can grow while report() is working.
  const int sink = spire::debugLog::pushSink([&warnings](spire::LogLevel level, std::string_view text) {
    if (level == spire::LogLevel::Info) std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
    else warnings.emplace_back(text);
  });
  const int rc = report(*r.map, file, json, warnings);
  // Removed before the list is printed, so nothing adds to it during the loop, and before the list
  // itself goes out of scope.
  spire::debugLog::popSink(sink);
  for (const std::string& w : warnings) std::fprintf(stderr, "spire-map: warning: %s\n", w.c_str());
  // Checked last, so the full report and the warnings are out before the run fails. This replaces
  // whatever report() returned.
  if (strict && !warnings.empty()) {
    std::fprintf(stderr, "spire-map: %zu warning%s, and --strict makes them errors\n", warnings.size(),
                 warnings.size() == 1 ? "" : "s");
    return 1;
  }
  return rc;
}

namespace {

int report(const Map& map, const char* file, bool json, const std::vector<std::string>& warnings) {
  // JSON output stops here: the trial import and the coverage table belong to the text report
  // alone.
  if (json) {
    std::fputs(mapToJson(map, warnings).c_str(), stdout);
    return 0;
  }
  std::printf("%s: %s map %d x %d tiles of %d x %d px\n", file, map.orientation.c_str(), map.width, map.height,
              map.tileWidth, map.tileHeight);
  for (const Property& p : map.properties.items)
    std::printf("  property %s (%s) = %s\n", spire::escape(p.name, 200).c_str(), propertyTypeName(p.type),
                spire::escape(p.value, 200).c_str());
  std::printf("tilesets:\n");
  for (const Tileset& t : map.tilesets)
    std::printf("  %-16s firstgid %d, %d tiles of %d x %d%s%s\n", spire::escape(t.name, 200).c_str(), t.firstGid, t.tileCount, t.tileWidth,
                t.tileHeight, t.source.empty() ? "" : ", from ", spire::escape(t.source, 200).c_str());
  std::printf("layers:\n");
  printLayers(map, map.layers, 0);

#ifdef SPIRE_MAP_IMPORT
  {
    // The world lives only inside this block, and root refers to an object within it. Anything the
    // import logs reaches the sink set up in main().
    spire::World world;
    world.createScene("spire-map");
    spire::SceneObject& root = importMap(world, map, nullptr, spire::tileSetImportOptions());
    auto composites = root.getComponentsInChildren<spire::CompositeCollider2D>(true);
    std::printf("imported: %zu layer objects, %zu composite colliders\n", root.childCount(), composites.size());
    for (auto* c : composites) {
      // Geometry is rebuilt before shapeCount() is read on the next line, so the count describes
      // the imported shapes.
      c->regenerateGeometry();
      std::printf("  %s/%s: physics layer %d, %d solid shapes\n", c->object().parent()->name().c_str(),
                  c->object().name().c_str(), c->object().layer(), c->shapeCount());
    }
  }
#endif

  if (looksLikeTileSet(map)) {
    std::printf("templates (openings measured at the probe points):\n");
    std::set<int> covered;
    for (const Layer& l : map.layers) {
      if (l.name == "template") continue;
      const spire::openings measured = spire::measureLayer(map, l, 8);
      // A template counts for two values, its own and its mirror image's. When both are equal it
      // adds one entry to the set and is marked symmetric.
      const int o = int(measured), m = int(spire::levelGeneratorHelper::mirror(measured));
      covered.insert(o);
      covered.insert(m);
      std::printf("  %-24s %2d %-44s mirror %2d%s\n", ("'" + spire::escape(l.name, 200) + "'").c_str(), o, openingsText(o).c_str(), m,
                  m == o ? " (symmetric)" : "");
    }
    // Six openings give 2^6 = 64 values, 0 to 63. If only 5 and 40 were uncovered, the line would
    // read "62 of 64 openings values; missing: 5 40".
    std::printf("coverage: %zu of 64 openings values", covered.size());
    std::string missing;
    for (int v = 0; v < 64; ++v)
      if (!covered.count(v)) missing += " " + std::to_string(v);
    // With nothing missing, the format is a bare line break and printf ignores the extra argument.
    std::printf(missing.empty() ? "\n" : "; missing:%s\n", missing.c_str());
  }
  return 0;
}

}  // namespace
