#pragma once
// The Tiled map model and its reader. loadMap reads a .tmx file (and the .tsx tilesets and .tx
// object templates it names) into plain data; nothing here touches scene objects. Every failure
// comes back as a message that names the file and what is wrong; the reader never throws and
// never reads past its input.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace spire::tiled {

// Flag bits stored in the top of a global tile id.
constexpr uint32_t kFlipH = 0x80000000u;
constexpr uint32_t kFlipV = 0x40000000u;
constexpr uint32_t kFlipD = 0x20000000u;
constexpr uint32_t kRotateHex = 0x10000000u;  // hexagonal 120-degree rotation; orthogonal maps ignore it
constexpr uint32_t kFlipFlags = kFlipH | kFlipV | kFlipD;
constexpr uint32_t kGidMask = 0x0FFFFFFFu;

constexpr uint32_t gidTile(uint32_t gid) { return gid & kGidMask; }
// The gid as the renderers want it: tile id plus the three flip flags, hexagonal bit cleared.
constexpr uint32_t gidOrthogonal(uint32_t gid) { return gid & (kGidMask | kFlipFlags); }

// Limits against absurd input: far beyond any real map, small enough that a hostile file cannot
// make us allocate gigabytes.
constexpr int64_t kMaxLayerCells = 1 << 24;
constexpr int kMaxDimension = 1 << 16;
constexpr int kMaxNesting = 64;
// Budgets of one map, its tilesets and templates included; beyond them the map is refused.
constexpr int64_t kMaxMapCells = 1 << 24;         // cells over all layers and chunks
constexpr int64_t kMaxMapTiles = 1 << 20;         // tiles over all tilesets (the sprite table)
constexpr int64_t kMaxCollisionShapes = 1 << 16;  // collision objects placed by the tile layers
constexpr int64_t kMaxMapPoints = 1 << 20;        // polygon and polyline points
// Every position, size, offset and point, and the pixel extent of every layer, stays within
// +-2^24 pixels: floats still hold whole pixels there and polygon work is far from its limits.
constexpr double kMaxCoordinate = 16777216.0;
// A map, tileset or template file, and a gzip file once inflated.
constexpr uintmax_t kMaxFileBytes = uintmax_t(32) << 20;

struct Color {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Color&) const = default;
};
// "#RRGGBB" or "#AARRGGBB" (the '#' optional). Empty on anything else.
std::optional<Color> parseColor(std::string_view text);

enum class PropertyType { String, Int, Float, Bool, Color, File, Object, Class };
const char* propertyTypeName(PropertyType t);

struct Property {
  std::string name;
  PropertyType type = PropertyType::String;
  std::string value;                 // as written in the file (colours "#AARRGGBB")
  std::string propertyType;          // class properties: the custom type's name
  std::vector<Property> members;     // class properties: the member values set in the file

  int64_t asInt() const;
  double asFloat() const;
  bool asBool() const;
  Color asColor() const;
};

struct Properties {
  std::vector<Property> items;
  const Property* find(std::string_view name) const;
  bool has(std::string_view name) const { return find(name) != nullptr; }
  std::string getString(std::string_view name, std::string fallback = {}) const;
  int64_t getInt(std::string_view name, int64_t fallback = 0) const;
  double getFloat(std::string_view name, double fallback = 0) const;
  bool getBool(std::string_view name, bool fallback = false) const;
  bool empty() const { return items.empty(); }
  size_t size() const { return items.size(); }
};

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

enum class ObjectShape { Rectangle, Ellipse, Point, Polygon, Polyline, Text };
const char* objectShapeName(ObjectShape s);

struct MapObject {
  int id = 0;
  std::string name;
  std::string type;  // the object's class ("type" before Tiled 1.9)
  double x = 0, y = 0, width = 0, height = 0, rotation = 0;
  bool visible = true;
  uint32_t gid = 0;  // non-zero for tile objects, flip flags included
  ObjectShape shape = ObjectShape::Rectangle;
  std::vector<Point> points;  // polygon and polyline, relative to (x, y)
  std::string text;           // text objects
  std::string templatePath;   // the .tx file it was made from, as written
  Properties properties;
};

struct ObjectGroup {
  std::string drawOrder = "topdown";
  std::vector<MapObject> objects;
};

struct Frame {
  int tileId = 0;
  int duration = 0;  // ms
};

struct TileData {
  int id = 0;
  std::string type;
  double probability = 1;
  Properties properties;
  std::string image;  // collection tilesets: resolved path
  int imageWidth = 0, imageHeight = 0;
  std::optional<ObjectGroup> collision;  // per-tile collision shapes, in tile pixels
  std::vector<Frame> animation;
};

struct Tileset {
  int firstGid = 1;
  std::string source;        // the .tsx path as written in the map; empty when embedded
  std::string resolvedPath;  // the .tsx path the reader opened
  std::string name;
  std::string className;
  int tileWidth = 0, tileHeight = 0;
  int spacing = 0, margin = 0;
  int tileCount = 0, columns = 0;
  int offsetX = 0, offsetY = 0;
  std::string imageSource;  // as written
  std::string image;        // resolved against the tileset file's folder
  int imageWidth = 0, imageHeight = 0;
  std::optional<Color> transparentColor;
  Properties properties;
  std::vector<TileData> tiles;  // only tiles that carry data, sorted by id

  const TileData* tile(int localId) const;
  // One past the highest local id a gid may name (tile count, or the highest collection id + 1).
  int idLimit() const;
  // Pixel rectangle of a local id in the image (top-left origin), for image tilesets.
  struct Rect { int x = 0, y = 0, w = 0, h = 0; };
  Rect tileRect(int localId) const;
};

enum class LayerType { Tile, Object, Image, Group };
const char* layerTypeName(LayerType t);

struct Layer {
  LayerType type = LayerType::Tile;
  int id = 0;
  std::string name;
  std::string className;
  bool visible = true;
  double opacity = 1;
  double offsetX = 0, offsetY = 0;
  std::optional<Color> tint;
  Properties properties;
  // Tile layers: width x height raw gids, row by row from the top, flip flags included.
  int width = 0, height = 0;
  int startX = 0, startY = 0;  // infinite maps: the cell of gids[0]
  std::vector<uint32_t> gids;
  std::string encoding;     // "csv", "base64" or "" (XML tile elements)
  std::string compression;  // "", "zlib", "gzip" or "zstd"
  uint32_t gid(int x, int y) const { return gids[size_t(y) * size_t(width) + size_t(x)]; }
  // Object layers.
  ObjectGroup objects;
  std::optional<Color> color;
  // Image layers.
  std::string image;
  // Group layers.
  std::vector<Layer> layers;
};

struct Map {
  std::string path;
  std::string version, tiledVersion;
  std::string orientation = "orthogonal";
  std::string renderOrder = "right-down";
  std::string className;
  int width = 0, height = 0;
  int tileWidth = 0, tileHeight = 0;
  bool infinite = false;
  std::optional<Color> backgroundColor;
  Properties properties;
  std::vector<Tileset> tilesets;  // ascending firstGid
  std::vector<Layer> layers;

  // The tileset a gid belongs to (flags ignored), or null for 0 and unknown ids.
  const Tileset* tilesetFor(uint32_t gid) const;
  // Every layer in document order, groups before their children.
  std::vector<const Layer*> flattenedLayers() const;
};

struct LoadResult {
  std::optional<Map> map;
  std::string error;  // names the file and what is wrong
  std::vector<std::string> warnings;  // what the map can do without (a missing image), one a line
  explicit operator bool() const { return map.has_value(); }
};

// Reads a map from disk. .tmx files may be gzip-compressed as a whole (as .tmx.gz).
LoadResult loadMap(const std::string& path);
// Reads a map from memory; path names it in errors and anchors relative tileset paths.
LoadResult parseMap(std::string_view text, const std::string& path);

// Decoders shared with tools and tests.
bool decodeBase64(std::string_view text, std::string& out);
// Inflates zlib ("zlib"), gzip ("gzip") or zstd ("zstd") data into exactly expectedSize bytes;
// fails on anything shorter, longer or corrupt. error says which.
bool decompress(std::string_view method, std::string_view in, size_t expectedSize, std::string& out,
                std::string& error);

}  // namespace spire::tiled
