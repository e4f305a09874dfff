#pragma once
// The generator's tile lists: the base list (every base tile set) and one list per map tile set,
// the filler and start tiles taken from the base list, and the list a floor draws from. The
// lists are filled from imported maps by the level generator, or straight from the map files by
// readTileSetFile (tools and benchmarks, no scene needed); both measure templates the same way.
#include <cstdint>
#include <string>
#include <vector>

#include "generation/level_generator_helper.h"
#include "generation/tile_list.h"

namespace spire {

namespace tiled {
struct Map;
struct Layer;
}  // namespace tiled

struct tileSetLists {
  using tile = levelGeneratorHelper::tile;
  // [0]: the base list; [i >= 1]: the templates of map tile set i - 1.
  std::vector<tileList> allTiles;
  tile fillerTile;
  tile startTile;

  size_t mapSetCount() const { return allTiles.empty() ? 0 : allTiles.size() - 1; }
  // Floor k draws from map set k mod M with the whole base list appended to it in place, so base
  // templates grow more frequent floor by floor. Without map sets the base list itself is used
  // as it stands: appending it to itself would double it every floor.
  tileList& floorTileList(int32_t k);
};

// The list floor k draws from, as tileSetLists::floorTileList.
tileList& floorTileList(std::vector<tileList>& allTiles, int32_t k);

// The mirrored variant of a measured template.
levelGeneratorHelper::tile checkFlipTile(const levelGeneratorHelper::tile& t);

// Appends t and, when its mirror differs, the mirrored variant; numbers both and marks them base
// or not. nextId counts across every list of one loading.
void appendTemplate(std::vector<levelGeneratorHelper::tile>& list, levelGeneratorHelper::tile t,
                    bool isBase, int32_t& nextId);

// Fills allTiles, takes the filler (base entry 0) and start tile (entry 1), and removes the start
// tile and the entry two places after it from the base list. Logs an error when the base list is
// too short to hold a filler and a start tile.
void assembleTileLists(tileSetLists& out, std::vector<levelGeneratorHelper::tile> baseList,
                       std::vector<std::vector<levelGeneratorHelper::tile>> mapLists);

// The world size of one cell and the six probe points (relative to a template's top-left corner,
// y up, in the order of allDirections without none) for a map's size and tile size.
struct tileProbe {
  Vec3 tileSize;
  Vec2 offsets[6];
};
tileProbe probeGeometry(int32_t width, int32_t height, int32_t tilewidth, int32_t tileheight,
                        float mapScale);

// A tile set read from its map file: one measured template per layer (except "template"), with
// the layer's name for tools. obj stays empty.
struct tileSetFile {
  std::string path;
  int32_t width = 0, height = 0, tilewidth = 0, tileheight = 0;
  std::vector<levelGeneratorHelper::tile> templates;  // with mirrored variants, numbered
  std::vector<std::string> labels;                    // per template: "set/layer", " (mirrored)"
  std::vector<int32_t> layerIndex;                    // per template: its layer in the map
  std::vector<std::string> roomNames;                 // room maps: the room layers
};
// Reads and measures; on failure returns false with error naming the file.
bool readTileSetFile(const std::string& path, bool isBase, float mapScale, int32_t& nextId,
                     tileSetFile& out, std::string& error);
// The openings of one layer of a map, probed as the generator probes an imported template.
openings measureLayer(const tiled::Map& map, const tiled::Layer& layer, float mapScale);

}  // namespace spire
