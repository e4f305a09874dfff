/*
 * Exercises the map reader from raw bytes to the finished Map, on success and on failure. Small
 * maps are assembled as strings and given to parseMap together with a path, which supplies the
 * folder for relative references and the name used in errors; richer cases are loaded from fixture
 * files with loadMap. Compressed payloads are made with zlib and zstd themselves, so the reader's
 * decoding is checked against independent encoders. Failure cases look for a fragment of the
 * message, so rewording an error in the reader can break them. Tests that need special files on
 * disk build them in a temporary folder named after the process id.
 */
#include <gtest/gtest.h>
#include <zlib.h>
#include <zstd.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/tiled/base64.h"
#include "platform/tiled/map_json.h"
#include "platform/tiled/tmx.h"

using namespace spire::tiled;
namespace fs = std::filesystem;

namespace {

const std::string kData = SPIRE_TEST_DATA;
// Maps built in memory pretend to live in this folder, so that "../tilesets/walls.tsx" inside them
// leads to the real fixture.
const std::string kMapsDir = kData + "/maps/";

// The cells every encoding below must reproduce: plain ids, all three flip flags, the hexagonal
// bit and an empty cell.
const std::vector<uint32_t> kCells = {1, 2, 0, 8 | kFlipH, 3 | kFlipV | kFlipD, 4 | kRotateHex};

// Writes each cell as four bytes, lowest first, whatever the byte order of the host: 0x80000008
// becomes 08 00 00 80.
std::string littleEndian(const std::vector<uint32_t>& cells) {
  std::string s;
  for (uint32_t g : cells)
    for (int b = 0; b < 4; ++b) s.push_back(char((g >> (8 * b)) & 0xFF));
  return s;
}

// The windowBits argument selects the wrapper as well as the window: 15 writes a zlib stream, and
// adding 16 writes a gzip stream.
std::string deflateWith(const std::string& in, int windowBits) {
  z_stream zs{};
  deflateInit2(&zs, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  // The buffer is sized for the worst case so that a single call with Z_FINISH completes the
  // stream; it is cut to the real length afterwards.
  std::string out(deflateBound(&zs, uLong(in.size())) + 32, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = uInt(in.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = uInt(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

std::string zstdOf(const std::string& in) {
  std::string out(ZSTD_compressBound(in.size()), '\0');
  // The compression runs before the resize that uses its result, so it still sees the full
  // worst-case buffer.
  out.resize(ZSTD_compress(out.data(), out.size(), in.data(), in.size(), 3));
  return out;
}

// A 3 x 2 map on the shared walls tileset (8 tiles) plus a 4-tile tileset at 9, with one tile
// layer whose <data> element is given.
std::string mapWithData(const std::string& dataElement, int w = 3, int h = 2) {
  return R"(<?xml version="1.0"?>
<map version="1.8" orientation="orthogonal" width=")" + std::to_string(w) + R"(" height=")" +
         std::to_string(h) + R"(" tilewidth="16" tileheight="16">
 <tileset firstgid="1" source="../tilesets/walls.tsx"/>
 <tileset firstgid="9" name="props" tilewidth="8" tileheight="8" tilecount="4" columns="2">
  <image source="props.png" width="16" height="16"/>
 </tileset>
 <layer id="1" name="main" width=")" +
         std::to_string(w) + R"(" height=")" + std::to_string(h) + R"(">
  )" + dataElement + R"(
 </layer>
</map>)";
}

// An empty compression name leaves the attribute out altogether, which means plain base64. The
// line breaks and indentation around the payload make the decoder skip whitespace.
std::string base64Data(const std::string& compression, const std::string& payload) {
  std::string attr = compression.empty() ? "" : " compression=\"" + compression + "\"";
  return "<data encoding=\"base64\"" + attr + ">\n   " + spire::tiled::encodeBase64(payload) + "\n  </data>";
}

// The named file need not exist. Its path only gives the reader a folder to resolve references
// from and a name to put in messages.
LoadResult parseFixture(const std::string& xml, const std::string& name = "fixture.tmx") {
  return parseMap(xml, kMapsDir + name);
}

}  // namespace

TEST(TiledReader, EveryEncodingYieldsTheSameCells) {
  std::string raw = littleEndian(kCells);
  std::string csv;
  // Breaks the line after every third number, since the map is three cells wide. The comma stays
  // before the line break, so the reader has to accept whitespace between entries.
  for (size_t i = 0; i < kCells.size(); ++i) csv += (i ? (i % 3 ? "," : ",\n") : "") + std::to_string(kCells[i]);
  std::string xmlTiles;
  for (uint32_t g : kCells) xmlTiles += "<tile gid=\"" + std::to_string(g) + "\"/>";
  const std::pair<const char*, std::string> cases[] = {
      {"csv", "<data encoding=\"csv\">\n" + csv + "\n</data>"},
      {"xml", "<data>" + xmlTiles + "</data>"},
      {"base64", base64Data("", raw)},
      {"zlib", base64Data("zlib", deflateWith(raw, 15))},
      {"gzip", base64Data("gzip", deflateWith(raw, 15 + 16))},
      {"zstd", base64Data("zstd", zstdOf(raw))},
  };
  for (const auto& [name, data] : cases) {
    SCOPED_TRACE(name);
    LoadResult r = parseFixture(mapWithData(data));
    ASSERT_TRUE(r) << r.error;
    ASSERT_EQ(r.map->layers.size(), 1u);
    // Compares the raw values, so an encoding that dropped a flag bit or the empty cell would fail
    // even if the tile ids were right.
    EXPECT_EQ(r.map->layers[0].gids, kCells);
  }
}

TEST(TiledReader, FlipFlagsAndTilesetLookup) {
  // The large numbers are tile ids with flags: 2147483656 is 0x80000008, tile 8 flipped
  // horizontally; 1610612739 is 0x60000003, tile 3 with the vertical and diagonal flags; 268435460
  // is 0x10000004, tile 4 with the hexagonal bit.
  LoadResult r = parseFixture(mapWithData("<data encoding=\"csv\">1,2,0,2147483656,1610612739,268435460</data>"));
  ASSERT_TRUE(r) << r.error;
  const Map& m = *r.map;
  const Layer& l = m.layers[0];
  // The arguments are column and row, so (2, 1) in a layer three cells wide is entry 1 * 3 + 2 =
  // 5, the last one.
  EXPECT_EQ(l.gid(2, 1), 4 | kRotateHex);
  EXPECT_EQ(gidOrthogonal(l.gid(2, 1)), 4u) << "the hexagonal bit is cleared for orthogonal use";
  EXPECT_EQ(gidOrthogonal(l.gid(1, 1)), 3 | kFlipV | kFlipD);
  EXPECT_EQ(gidTile(l.gid(0, 1)), 8u);
  // gid 8 is the last tile of walls (firstgid 1, 8 tiles); 9 starts props.
  ASSERT_NE(m.tilesetFor(l.gid(0, 1)), nullptr);
  // The lookup is given the cell with its flip flag still set, so it has to ignore the flag bits
  // itself.
  EXPECT_EQ(m.tilesetFor(l.gid(0, 1))->name, "walls");
  EXPECT_EQ(m.tilesetFor(9)->name, "props");
  // The second tileset has four tiles from 9 on, so 12 is its last id and 13 belongs to nothing.
  // Id 0 means an empty cell and has no tileset either.
  EXPECT_EQ(m.tilesetFor(13), nullptr);
  EXPECT_EQ(m.tilesetFor(0), nullptr);
}

TEST(TiledReader, ExternalTilesetPathsAndTileData) {
  LoadResult r = loadMap(kMapsDir + "features.tmx");
  ASSERT_TRUE(r) << r.error;
  const Map& m = *r.map;
  ASSERT_EQ(m.tilesets.size(), 2u);
  const Tileset& walls = m.tilesets[0];
  EXPECT_EQ(walls.source, "../tilesets/walls.tsx");
  EXPECT_EQ(fs::path(walls.resolvedPath), fs::path(kData + "/tilesets/walls.tsx").lexically_normal());
  // The image is relative to the tileset file, the embedded one to the map.
  EXPECT_EQ(fs::path(walls.image), fs::path(kData + "/images/walls.png").lexically_normal());
  EXPECT_EQ(fs::path(m.tilesets[1].image), fs::path(kData + "/maps/props.png").lexically_normal());
  EXPECT_EQ(walls.properties.getString("theme"), "stone");
  Tileset::Rect rc = walls.tileRect(5);  // second row, second column; margin 2, spacing 1
  // Tile 5 in rows of four is column 1, row 1. Each step is the tile size plus the spacing, 16 +
  // 1, counted from the margin of 2, which gives 19.
  EXPECT_EQ(rc.x, 2 + 17);
  EXPECT_EQ(rc.y, 2 + 17);
  // Tiles are looked up by their id within the tileset, counted from 0, and not by the map-wide
  // gid.
  const TileData* solid = walls.tile(1);
  ASSERT_NE(solid, nullptr);
  EXPECT_EQ(solid->type, "solid");
  EXPECT_EQ(solid->properties.getInt("physicsLayer"), 2);
  ASSERT_TRUE(solid->collision.has_value());
  ASSERT_EQ(solid->collision->objects.size(), 1u);
  // The box starts 8 pixels down and is 8 high, so only the lower half of the 16-pixel tile is
  // solid.
  EXPECT_EQ(solid->collision->objects[0].y, 8);
  EXPECT_EQ(solid->collision->objects[0].height, 8);
  ASSERT_NE(walls.tile(3), nullptr);
  ASSERT_EQ(walls.tile(3)->animation.size(), 2u);
  EXPECT_EQ(walls.tile(3)->animation[1].duration, 150);
  // Tile 2 is within the tileset but has no data of its own, so a null result means nothing was
  // recorded for it, not that the id is invalid.
  EXPECT_EQ(walls.tile(2), nullptr);
}

TEST(TiledReader, PropertiesOfEveryKind) {
  LoadResult r = loadMap(kMapsDir + "features.tmx");
  ASSERT_TRUE(r) << r.error;
  const Properties& p = r.map->properties;
  struct Case { const char* name; PropertyType type; const char* value; };
  const Case cases[] = {
      {"filler", PropertyType::Int, "5"},        {"title", PropertyType::String, "Two\nlines"},
      {"speed", PropertyType::Float, "1.5"},     {"open", PropertyType::Bool, "true"},
      {"tint", PropertyType::Color, "#ff336699"}, {"music", PropertyType::File, "../sounds/tune.ogg"},
      {"target", PropertyType::Object, "4"},     {"note", PropertyType::String, "first line\nsecond line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Property* q = p.find(c.name);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->type, c.type);
    // The value is kept as text for each of these types; the typed getters checked below convert
    // it on request.
    EXPECT_EQ(q->value, c.value);
  }
  EXPECT_EQ(p.getInt("filler"), 5);
  EXPECT_DOUBLE_EQ(p.getFloat("speed"), 1.5);
  EXPECT_TRUE(p.getBool("open"));
  // Colour text puts alpha first: "#ff336699" is alpha ff, red 33, green 66 and blue 99, while the
  // Color initialiser lists alpha last.
  EXPECT_EQ(p.find("tint")->asColor(), (Color{0x33, 0x66, 0x99, 0xff}));
  const Property* spawn = p.find("spawn");
  ASSERT_NE(spawn, nullptr);
  EXPECT_EQ(spawn->type, PropertyType::Class);
  EXPECT_EQ(spawn->propertyType, "spawnInfo");
  // A class property carries its values as nested members rather than as text.
  ASSERT_EQ(spawn->members.size(), 1u);
  EXPECT_EQ(spawn->members[0].asInt(), 3);
  // The second argument is what comes back when no property has that name.
  EXPECT_EQ(p.getInt("missing", -1), -1);
  EXPECT_EQ(r.map->layers[0].properties.getInt("physicsLayer"), 3);
  EXPECT_EQ(r.map->backgroundColor, (Color{0x10, 0x20, 0x30, 0x80}));
}

TEST(TiledReader, LayersGroupsAndObjects) {
  LoadResult r = loadMap(kMapsDir + "features.tmx");
  ASSERT_TRUE(r) << r.error;
  const Map& m = *r.map;
  ASSERT_EQ(m.layers.size(), 3u);
  const Layer& back = m.layers[0];
  EXPECT_FALSE(back.visible);
  EXPECT_DOUBLE_EQ(back.opacity, 0.5);
  EXPECT_DOUBLE_EQ(back.offsetX, 4);
  EXPECT_DOUBLE_EQ(back.offsetY, -8);
  // The last cell is tile 2 with the horizontal flip bit, which the layer stores unmasked.
  EXPECT_EQ(back.gids, (std::vector<uint32_t>{1, 2, 9, 0, 12, 0x80000002u}));
  const Layer& group = m.layers[1];
  EXPECT_EQ(group.type, LayerType::Group);
  ASSERT_EQ(group.layers.size(), 2u);
  EXPECT_EQ(group.layers[0].gid(2, 1), 1u);
  EXPECT_EQ(m.layers[2].type, LayerType::Image);

  std::vector<std::string> order;
  // The flattened list keeps the group itself and puts it before its children: "outer" comes ahead
  // of "inner" and "things".
  for (const Layer* l : m.flattenedLayers()) order.push_back(l->name);
  EXPECT_EQ(order, (std::vector<std::string>{"back", "outer", "inner", "things", "sky"}));

  const auto& objs = group.layers[1].objects.objects;
  ASSERT_EQ(objs.size(), 8u);
  EXPECT_EQ(objs[0].name, "box");
  EXPECT_EQ(objs[0].type, "crate");
  EXPECT_DOUBLE_EQ(objs[0].rotation, 45);
  EXPECT_DOUBLE_EQ(objs[0].height, 40);
  EXPECT_DOUBLE_EQ(objs[0].properties.getFloat("weight"), 7);
  EXPECT_EQ(objs[1].shape, ObjectShape::Ellipse);
  EXPECT_EQ(objs[2].shape, ObjectShape::Point);
  EXPECT_EQ(objs[2].type, "marker") << "the 1.9 class attribute reads as the type";
  EXPECT_EQ(objs[3].shape, ObjectShape::Polygon);
  EXPECT_EQ(objs[3].points, (std::vector<Point>{{0, 0}, {16, 0}, {8, -12.5}}));
  EXPECT_EQ(objs[4].shape, ObjectShape::Polyline);
  EXPECT_FALSE(objs[4].visible);
  // Tile objects keep their flip flags in the gid, just as layer cells do.
  EXPECT_EQ(objs[5].gid, 2 | kFlipV);
  EXPECT_EQ(objs[7].shape, ObjectShape::Text);
  EXPECT_EQ(objs[7].text, "Hello");

  // A template instance: the template's values under the instance's own.
  const MapObject& crate = objs[6];
  EXPECT_EQ(crate.templatePath, "../templates/crate.tx");
  EXPECT_EQ(crate.id, 7);
  EXPECT_EQ(crate.name, "crate");
  EXPECT_DOUBLE_EQ(crate.x, 48);
  EXPECT_DOUBLE_EQ(crate.width, 16);
  EXPECT_EQ(crate.gid, 3u);
  EXPECT_DOUBLE_EQ(crate.properties.getFloat("weight"), 2.5);
  EXPECT_EQ(crate.properties.getString("label"), "mine");
}

TEST(TiledReader, MalformedInputGivesAnErrorNamingTheFileAndTheFault) {
  std::string raw = littleEndian(kCells);
  std::string zl = deflateWith(raw, 15);
  std::string zs = zstdOf(raw);
  // The layer holds six cells, or 24 bytes. Seven cells make 28 bytes, a single cell too many, so
  // the "oversized" cases test the exact limit; the first truncated case stops at 20 bytes, one
  // cell short.
  std::string bigRaw = littleEndian(std::vector<uint32_t>(7, 1));
  // Each row names the fault, the map text and the part of the message that identifies it. The
  // short zlib case is a complete stream that unpacks to only two cells, so it has to be caught by
  // its length and not by a decoder error. The 60000 by 60000 case asks for 3.6 billion cells,
  // more than a signed 32-bit count can hold, so the area cannot be checked with plain int
  // arithmetic.
  struct Case { const char* name; std::string xml; const char* expect; };
  const Case cases[] = {
      {"truncated base64", mapWithData(base64Data("", raw.substr(0, 20))), "truncated"},
      {"oversized base64", mapWithData(base64Data("", bigRaw)), "larger than the layer"},
      {"truncated zlib", mapWithData(base64Data("zlib", zl.substr(0, zl.size() - 6))), "truncated"},
      {"oversized zlib", mapWithData(base64Data("zlib", deflateWith(bigRaw, 15))), "larger than the layer"},
      {"short zlib", mapWithData(base64Data("zlib", deflateWith(raw.substr(0, 8), 15))), "truncated"},
      {"corrupt gzip", mapWithData(base64Data("gzip", "not gzip at all, really")), "corrupt"},
      {"truncated zstd", mapWithData(base64Data("zstd", zs.substr(0, zs.size() - 3))), "truncated"},
      {"oversized zstd", mapWithData(base64Data("zstd", zstdOf(bigRaw))), "larger than the layer"},
      {"bad base64", mapWithData("<data encoding=\"base64\">AAA*AAAA</data>"), "invalid base64"},
      {"unknown compression", mapWithData(base64Data("lz4", raw)), "unknown compression"},
      {"tile beyond tilesets", mapWithData("<data encoding=\"csv\">1,2,3,4,5,13</data>"), "tile id 13 at (2, 1) is beyond every tileset"},
      {"non-numeric csv", mapWithData("<data encoding=\"csv\">1,2,x3,4,5,6</data>"), "CSV entry 2 'x3' is not a tile id"},
      {"negative csv", mapWithData("<data encoding=\"csv\">1,2,-3,4,5,6</data>"), "is not a tile id"},
      {"short csv", mapWithData("<data encoding=\"csv\">1,2,3</data>"), "truncated"},
      {"long csv", mapWithData("<data encoding=\"csv\">1,2,3,4,5,6,7</data>"), "more CSV entries"},
      {"too many xml tiles", mapWithData("<data><tile/><tile/><tile/><tile/><tile/><tile/><tile/></data>"), "more tiles"},
      {"absurd size", mapWithData("<data encoding=\"csv\">1</data>", 100000, 100000), "out of range"},
      {"absurd area", mapWithData("<data encoding=\"csv\">1</data>", 60000, 60000), "out of range"},
      {"negative size", mapWithData("<data encoding=\"csv\">1</data>", -3, 2), "out of range"},
      {"non-numeric width", R"(<map width="ten" height="2" tilewidth="16" tileheight="16"/>)", "width 'ten' is not a number"},
      {"missing tile size", R"(<map width="1" height="1" tilewidth="16"/>)", "has no tileheight"},
      {"missing tileset", R"(<map width="1" height="1" tilewidth="16" tileheight="16"><tileset firstgid="1" source="nope.tsx"/></map>)", "tileset 'nope.tsx' not found"},
      {"missing template", R"(<map width="1" height="1" tilewidth="16" tileheight="16"><objectgroup><object template="gone.tx"/></objectgroup></map>)", "object template 'gone.tx' not found"},
      {"bad int property", R"(<map width="1" height="1" tilewidth="16" tileheight="16"><properties><property name="n" type="int" value="many"/></properties></map>)", "property 'n' value 'many' is not an integer"},
      {"unknown property type", R"(<map width="1" height="1" tilewidth="16" tileheight="16"><properties><property name="n" type="vector" value="1"/></properties></map>)", "unknown type 'vector'"},
      {"bad polygon", R"(<map width="1" height="1" tilewidth="16" tileheight="16"><objectgroup><object><polygon points="0,0 1;1"/></object></objectgroup></map>)", "bad point"},
      {"object tile beyond tilesets", R"(<map width="1" height="1" tilewidth="16" tileheight="16"><objectgroup><object id="3" gid="5"/></objectgroup></map>)", "object 3"},
      {"not xml", "<map width=\"1\"", "XML error"},
      {"not a map", "<tileset/>", "not a Tiled map"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadResult r = parseFixture(c.xml, "broken.tmx");
    // Stops this test if the map was accepted, since there would then be no message to examine.
    ASSERT_FALSE(r);
    EXPECT_NE(r.error.find("broken.tmx"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
  }
  // A missing map file is reported through the same result type instead of an exception.
  LoadResult missing = loadMap(kMapsDir + "no-such-map.tmx");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error.find("no-such-map.tmx: file not found"), std::string::npos) << missing.error;
}

TEST(TiledReader, BrokenTilesetIsNamedInTheError) {
  fs::path dir = fs::temp_directory_path() / ("spire-tiled-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before parseMap opens it.
  std::ofstream(dir / "bad.tsx") << R"(<tileset name="bad" tilewidth="0" tileheight="16"/>)";
  LoadResult r = parseMap(R"(<map width="1" height="1" tilewidth="16" tileheight="16"><tileset firstgid="1" source="bad.tsx"/></map>)",
                          (dir / "m.tmx").string());
  ASSERT_FALSE(r);
  // The message has to name the tileset file that holds the bad value, not the map that refers to
  // it.
  EXPECT_NE(r.error.find("bad.tsx: <tileset> tilewidth 0 is out of range"), std::string::npos) << r.error;
  fs::remove_all(dir);
}

TEST(TiledReader, WholeFileGzipAndInfiniteChunks) {
  std::string xml = R"(<map width="4" height="4" tilewidth="16" tileheight="16" infinite="1">
 <tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="4" columns="2"><image source="t.png" width="32" height="32"/></tileset>
 <layer id="1" name="l" width="4" height="4"><data encoding="csv">
  <chunk x="-2" y="0" width="2" height="1">1,2</chunk>
  <chunk x="0" y="1" width="2" height="1">3,4</chunk>
 </data></layer></map>)";
  // The entire map text is compressed here, not just its cell data, so the reader has to unpack it
  // before any XML can be parsed.
  LoadResult r = parseMap(deflateWith(xml, 15 + 16), kMapsDir + "chunks.tmx.gz");
  ASSERT_TRUE(r) << r.error;
  const Layer& l = r.map->layers[0];
  // The layer takes its area from its chunks and not from its width and height attributes. The
  // chunks span columns -2 to 1 and rows 0 to 1, giving a start of (-2, 0) and a size of 4 by 2
  // instead of the declared 4 by 4.
  EXPECT_EQ(l.startX, -2);
  EXPECT_EQ(l.startY, 0);
  ASSERT_EQ(l.width, 4);
  ASSERT_EQ(l.height, 2);
  // Cells that no chunk covers are filled with 0. The first row is 1, 2, 0, 0 and the second is 0,
  // 0, 3, 4.
  EXPECT_EQ(l.gids, (std::vector<uint32_t>{1, 2, 0, 0, 0, 0, 3, 4}));
}

namespace {

// Leaves the map element open, so the caller has to append the contents and the closing tag.
std::string mapHead(int w = 1, int h = 1) {
  return "<map width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" tilewidth=\"16\" tileheight=\"16\">";
}

std::string repeated(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A 256 x 256 layer whose every cell is a tile with `shapes` collision boxes.
std::string collisionMap(int shapes) {
  // One entry for each of the 65536 cells. The comma after the last one is removed because it
  // would leave an extra, empty entry behind it.
  std::string csv = repeated("1,", 256 * 256);
  csv.pop_back();
  return mapHead(256, 256) + R"(<tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="1" columns="1">)" +
         R"(<image source="t.png" width="16" height="16"/><tile id="0"><objectgroup>)" +
         repeated(R"(<object x="0" y="0" width="16" height="16"/>)", shapes) +
         R"(</objectgroup></tile></tileset><layer name="c" width="256" height="256"><data encoding="csv">)" + csv +
         "</data></layer></map>";
}

}  // namespace

// Each of these once crashed, hung, overflowed or asked for gigabytes; now each is a plain error.
TEST(TiledReader, HostileMapsAreRefusedWithinBudgets) {
  // These maps are short to write but claim huge sizes or counts, so each must be refused from its
  // numbers before memory is set aside for it. The expected text also shows which limit stopped
  // the map, so a case cannot pass by failing for some other reason.
  struct Case { const char* name; std::string xml; const char* expect; };
  // Some totals behind the rows: the "dust" image would hold 2^40 one-pixel tiles; four tiles from
  // 268435455 on would need ids above the 28 bits left by the flags; the two "big" tilesets add up
  // to 1,200,000 tiles; twenty empty 4096 by 4096 layers claim about 335 million cells without any
  // data. The three overlapping chunks cover the same 8,388,608 cells but are charged for each
  // time, about 25 million in all. Two shapes on each of 65536 cells make 131072 collision shapes.
  const Case cases[] = {
      {"huge float integer", R"(<map width="1e300" height="1" tilewidth="16" tileheight="16"/>)", "is not a number"},
      {"nan integer", R"(<map width="nan" height="1" tilewidth="16" tileheight="16"/>)", "is not a number"},
      {"2^64 integer", R"(<map width="18446744073709551616" height="1" tilewidth="16" tileheight="16"/>)", "is not a number"},
      {"huge coordinate", mapHead() + R"(<objectgroup><object x="1e30" y="0"/></objectgroup></map>)", "out of range"},
      {"huge point", mapHead() + R"(<objectgroup><object><polygon points="0,0 9.2e18,0 0,5"/></object></objectgroup></map>)",
       "out of range"},
      {"far chunk of big tiles",
       R"(<map width="1" height="1" tilewidth="65536" tileheight="16" infinite="1"><layer name="far" width="1" height="1"><data><chunk x="1000000" y="0" width="1" height="1"/></data></layer></map>)",
       "reaches beyond"},
      {"tile count overflowing int",
       mapHead() + R"(<tileset firstgid="1" name="dust" tilewidth="1" tileheight="1"><image source="d.png" width="1048576" height="1048576"/></tileset></map>)",
       "more than"},
      {"tileset past the last gid",
       mapHead() + R"(<tileset firstgid="268435455" name="top" tilewidth="16" tileheight="16" tilecount="4" columns="2"><image source="t.png" width="32" height="32"/></tileset></map>)",
       "runs past the highest tile id"},
      {"too many tiles in all",
       mapHead() + repeated(R"(<tileset firstgid="1" name="big" tilewidth="16" tileheight="16" tilecount="600000" columns="1000"/>)", 2) + "</map>",
       "tiles; a map may use"},
      {"empty layers past the cell budget", mapHead(4096, 4096) + repeated(R"(<layer name="e" width="4096" height="4096"/>)", 20) + "</map>",
       "cells in all"},
      {"overlapping chunks past the cell budget",
       R"(<map width="1" height="1" tilewidth="16" tileheight="16" infinite="1"><layer name="o" width="1" height="1"><data>)" +
           repeated(R"(<chunk x="0" y="0" width="4096" height="2048"/>)", 3) + "</data></layer></map>",
       "cells in all"},
      {"too many collision shapes", collisionMap(2), "collision shapes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadResult r = parseFixture(c.xml, "hostile.tmx");
    ASSERT_FALSE(r);
    EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
  }
  // One shape per cell of the same layer is within the budget.
  EXPECT_TRUE(parseFixture(collisionMap(1)));
}

TEST(TiledReader, ErrorsQuoteFileContentEscapedAndCut) {
  const std::string longName(900000, 'n');
  // The character references put a carriage return, a line feed and an escape byte into the parsed
  // name. Printed raw, they would break a log line, and ESC [2J would clear a terminal.
  LoadResult r = parseFixture(mapHead() + "<properties><property name=\"a&#13;&#10;b&#27;[2J" + longName +
                              "\" type=\"int\" value=\"x\"/></properties></map>");
  ASSERT_FALSE(r);
  // Matches only the start of the quoted name, because the rest of its 900000 characters has to be
  // cut; the size check below confirms that.
  EXPECT_NE(r.error.find("'a\\r\\nb\\x1b[2Jnnn"), std::string::npos) << r.error;
  EXPECT_EQ(r.error.find('\n'), std::string::npos);
  EXPECT_EQ(r.error.find('\x1b'), std::string::npos);
  EXPECT_LT(r.error.size(), 400u);
}

// Bytes that are no UTF-8 (a Latin-1 name, a cut sequence) are echoed as \\xNN in messages and as
// U+FFFD in JSON, so a terminal, a log and a JSON reader all get valid text.
TEST(TiledReader, InvalidUtf8FromTheFileIsNeverEchoedRaw) {
  // Mixes three kinds of invalid bytes with one valid character: e9 is a Latin-1 letter, c3 before
  // a space is a two-byte sequence cut short, and ed a0 80 encodes a surrogate, which UTF-8
  // forbids. The final c3 a9 is a proper two-byte letter and must come through unchanged.
  const std::string bad = "caf\xe9 \xc3 \xed\xa0\x80 ok\xc3\xa9";
  LoadResult e = parseFixture(mapHead() + "<properties><property name=\"" + bad + "\" type=\"int\" value=\"x\"/></properties></map>");
  ASSERT_FALSE(e);
  EXPECT_NE(e.error.find("'caf\\xe9 \\xc3 \\xed\\xa0\\x80 ok\xc3\xa9'"), std::string::npos) << e.error;

  // In a tileset name and image path the same bytes are no error: the map loads and gives one
  // warning, which must escape them as the error message does.
  LoadResult w = parseFixture(mapHead() + "<tileset firstgid=\"1\" name=\"" + bad + "\" tilewidth=\"16\" tileheight=\"16\" "
                              "tilecount=\"1\" columns=\"1\"><image source=\"" + bad + ".png\" width=\"16\" height=\"16\"/>"
                              "</tileset></map>");
  ASSERT_TRUE(w) << w.error;
  ASSERT_EQ(w.warnings.size(), 1u);
  EXPECT_NE(w.warnings[0].find("caf\\xe9"), std::string::npos) << w.warnings[0];
  // The valid letter is stored as c3 a9, so any e9 byte found here could only be an unescaped one
  // from the file.
  EXPECT_EQ(w.warnings[0].find('\xe9'), std::string::npos);
  const std::string json = mapToJson(*w.map, w.warnings);
  EXPECT_EQ(json.find('\xe9'), std::string::npos);
  EXPECT_NE(json.find("\"name\":\"caf\\ufffd \\ufffd \\ufffd\\ufffd\\ufffd ok\xc3\xa9\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"warnings\":[\""), std::string::npos);
}

TEST(TiledReader, ExternalFilesMustBeSmallRegularFiles) {
  fs::path dir = fs::temp_directory_path() / ("spire-tiled-ext-" + std::to_string(::getpid()));
  // Creates the temporary folder and, inside it, a folder whose name ends like a tileset file.
  fs::create_directories(dir / "folder.tsx");
  ASSERT_EQ(::mkfifo((dir / "pipe.tsx").c_str(), 0600), 0);
  {
    // The enclosing block closes the stream, so the file has its full length on disk before the
    // reader looks at it.
    std::ofstream big(dir / "big.tsx");
    big << "<tileset name=\"b\" tilewidth=\"16\" tileheight=\"16\">";
    // The padding alone is as long as the limit, so the tags push the file just past it. The XML
    // stays well formed, which leaves size as the only ground for refusal.
    big << std::string(kMaxFileBytes, ' ') << "</tileset>";
  }
  struct Case { const char* source; const char* expect; };
  const Case cases[] = {
      {"/dev/zero", "is not a regular file"},
      {"pipe.tsx", "is not a regular file"},  // a FIFO with no writer: must not block
      {"folder.tsx", "is a folder"},
      {"big.tsx", "is larger than 32 MB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    // The map path places relative sources in the temporary folder, while the absolute /dev/zero
    // is used as given. That device never reaches an end, so reading until end of file would not
    // finish.
    LoadResult r = parseMap(mapHead() + "<tileset firstgid=\"1\" source=\"" + c.source + "\"/></map>", (dir / "m.tmx").string());
    ASSERT_FALSE(r);
    EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
  }
  // Object templates are opened by their own route from the map, so the same rule is checked for
  // them as well.
  LoadResult t = parseMap(mapHead() + "<objectgroup><object template=\"/dev/zero\"/></objectgroup></map>", (dir / "m.tmx").string());
  ASSERT_FALSE(t);
  EXPECT_NE(t.error.find("is not a regular file"), std::string::npos) << t.error;
  fs::remove_all(dir);
}

namespace {

TEST(TiledBase64, RoundTripsEveryPaddingLengthAndRejectsJunk) {
  // Lengths 0 to 4 cover every case of padding: one byte needs two '=' signs, two bytes need one
  // and three need none. The last string is given an explicit length because its leading zero byte
  // would otherwise end it at once.
  for (std::string bytes : {std::string(), std::string("a"), std::string("ab"), std::string("abc"),
                            std::string("\0\xff\x80\x01", 4)}) {
    std::string back;
    ASSERT_TRUE(spire::tiled::decodeBase64(spire::tiled::encodeBase64(bytes), back));
    EXPECT_EQ(back, bytes);
  }
  // A known pair pins down the alphabet; a round trip alone would also pass if encoder and decoder
  // shared the same wrong table.
  EXPECT_EQ(spire::tiled::encodeBase64("Man"), "TWFu");
  std::string out;
  // Whitespace is skipped wherever it occurs, even within a group of four, but padding followed by
  // more data and characters outside the alphabet are rejected.
  EXPECT_TRUE(spire::tiled::decodeBase64(" TW\nFu ", out));
  EXPECT_FALSE(spire::tiled::decodeBase64("TW=Fu", out));
  EXPECT_FALSE(spire::tiled::decodeBase64("TW*u", out));
}

}  // namespace
