/*
 * Reads Tiled's XML maps, with the tilesets and object templates they name, into a Map, or gives
 * back a single error text. loadMap reads the file, parseMap unpacks gzip, and a Reader made for
 * that one map walks the XML: map attributes, then tilesets, then layers, whose tile ids are
 * checked against the tilesets. Reader methods return false once a message is recorded, and that
 * ends the whole read. Budgets for cells, points and collision shapes run across the map. Lookups
 * such as tilesetFor and tile depend on sort orders the reader sets up.
 */
#include "platform/tiled/tmx.h"

#include "platform/tiled/base64.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/quote.h"

#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <bit>
#include <array>
#include <cmath>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <sstream>

namespace spire::tiled {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------
// Small value helpers

std::optional<Color> parseColor(std::string_view t) {
  // Eight digits are read as alpha, red, green, blue: "#80ff0000" gives alpha 0x80 and red 0xff.
  // With six digits alpha keeps the default of Color.
  if (!t.empty() && t[0] == '#') t.remove_prefix(1);
  if (t.size() != 6 && t.size() != 8) return std::nullopt;
  uint32_t v = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v, 16);
  // from_chars stops quietly at the first character that is not a hex digit, so the end pointer
  // has to be compared as well; otherwise "12345g" would pass as a colour.
  if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
  Color c;
  if (t.size() == 8) c.a = uint8_t(v >> 24);
  c.r = uint8_t(v >> 16);
  c.g = uint8_t(v >> 8);
  c.b = uint8_t(v);
  return c;
}

const char* propertyTypeName(PropertyType t) {
  switch (t) {
    case PropertyType::String: return "string";
    case PropertyType::Int: return "int";
    case PropertyType::Float: return "float";
    case PropertyType::Bool: return "bool";
    case PropertyType::Color: return "color";
    case PropertyType::File: return "file";
    case PropertyType::Object: return "object";
    case PropertyType::Class: return "class";
  }
  return "string";
}

const char* objectShapeName(ObjectShape s) {
  switch (s) {
    case ObjectShape::Rectangle: return "rectangle";
    case ObjectShape::Ellipse: return "ellipse";
    case ObjectShape::Point: return "point";
    case ObjectShape::Polygon: return "polygon";
    case ObjectShape::Polyline: return "polyline";
    case ObjectShape::Text: return "text";
  }
  return "rectangle";
}

const char* layerTypeName(LayerType t) {
  switch (t) {
    case LayerType::Tile: return "tilelayer";
    case LayerType::Object: return "objectgroup";
    case LayerType::Image: return "imagelayer";
    case LayerType::Group: return "group";
  }
  return "tilelayer";
}

static std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// A double that names a whole int64 exactly; NaN, infinities and 1e300 do not (converting them
// would be undefined).
static bool wholeNumber(double d, int64_t& out) {
  // The bounds lie a little inside the int64 limit of about 9.22e18, so the cast cannot overflow.
  // 16.0 passes as 16, while 16.5 fails the trunc test.
  if (!std::isfinite(d) || d < -9.2e18 || d > 9.2e18 || d != std::trunc(d)) return false;
  out = int64_t(d);
  return true;
}

// The number must fill the whole text once blanks are trimmed: " 12 " gives 12, while "12px" and
// empty text fail. On failure out may already hold the leading part, so callers must not use it.
// For floating types from_chars also reads "inf" and "nan", which is why doubleAttr and points
// test the result with isfinite.
template <class T>
static bool parseNumber(std::string_view s, T& out) {
  s = trim(s);
  if (s.empty()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars takes no leading plus. Integers don't get this step, so "+5" fails as an integer,
    // and callers that try again as a double get 5.
    if (s.front() == '+') s.remove_prefix(1);
  }
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// The integer parse comes first because a double cannot hold every 64-bit value. Text that fails
// it is read as a double, clamped and cut toward zero: "16.0" gives 16, "-2.7" gives -2 and "1e30"
// gives 9200000000000000000. Text that is no number gives 0.
int64_t Property::asInt() const {
  int64_t v = 0;
  if (parseNumber(value, v)) return v;
  double d = 0;
  if (!parseNumber(value, d) || !std::isfinite(d)) return 0;
  return wholeNumber(std::trunc(std::clamp(d, -9.2e18, 9.2e18)), v) ? v : 0;
}
double Property::asFloat() const {
  double d = 0;
  return parseNumber(value, d) ? d : 0;
}
bool Property::asBool() const { return value == "true" || value == "1"; }
// Text that is no colour, empty text included, gives transparent black.
Color Property::asColor() const { return parseColor(value).value_or(Color{0, 0, 0, 0}); }

// Names may repeat, and then the first one wins. The pointer refers into items, so adding to the
// list can leave it dangling.
const Property* Properties::find(std::string_view name) const {
  for (const auto& p : items)
    if (p.name == name) return &p;
  return nullptr;
}
// The fallback stands in for a missing name only. A property that is present but empty returns its
// empty text, and the typed getters below likewise convert whatever text is there.
std::string Properties::getString(std::string_view name, std::string fallback) const {
  const Property* p = find(name);
  return p ? p->value : fallback;
}
int64_t Properties::getInt(std::string_view name, int64_t fallback) const {
  const Property* p = find(name);
  return p ? p->asInt() : fallback;
}
double Properties::getFloat(std::string_view name, double fallback) const {
  const Property* p = find(name);
  return p ? p->asFloat() : fallback;
}
bool Properties::getBool(std::string_view name, bool fallback) const {
  const Property* p = find(name);
  return p ? p->asBool() : fallback;
}

// The binary search needs tiles in ascending id order, which tilesetBody sets up; among equal ids
// it finds the first. A null result means that no tile data was written for the id, not that the
// tileset lacks the tile.
const TileData* Tileset::tile(int localId) const {
  auto it = std::lower_bound(tiles.begin(), tiles.end(), localId,
                             [](const TileData& t, int id) { return t.id < id; });
  return it != tiles.end() && it->id == localId ? &*it : nullptr;
}

// One past the highest local id. A collection with tiles 0, 5 and 9 gives 10 even when its count
// says 3. An image tileset returns its count as it stands, and 0 there means the count is not
// known.
int Tileset::idLimit() const {
  if (imageSource.empty()) {  // a collection of images: ids may be sparse
    int top = 0;
    for (const auto& t : tiles) top = std::max(top, t.id + 1);
    return std::max(top, tileCount);
  }
  return tileCount;
}

Tileset::Rect Tileset::tileRect(int localId) const {
  // Without columns there is no grid to step through, so the rectangle is one tile at the origin
  // for every id.
  if (columns <= 0) return {0, 0, tileWidth, tileHeight};
  if (localId < 0) return {0, 0, 0, 0};
  // In 64 bits: a large id in a one-column set of big tiles passes the int range.
  const int64_t cx = localId % columns, cy = localId / columns;
  // With 16-pixel tiles, margin 1, spacing 2 and 8 columns, tile 10 is in column 2 of row 1, so x
  // is 1 + 2 * 18 = 37 and y is 1 + 18 = 19.
  const int64_t x = margin + cx * (int64_t(tileWidth) + spacing), y = margin + cy * (int64_t(tileHeight) + spacing);
  if (x > INT32_MAX || y > INT32_MAX) return {0, 0, 0, 0};
  return {int(x), int(y), tileWidth, tileHeight};
}

// Takes the last tileset that starts at or below the id, so tilesets must be in ascending firstGid
// order. With first ids 1 and 101, id 105 belongs to the second as local tile 4. Flag bits are
// masked off first, and id 0 is the empty cell.
const Tileset* Map::tilesetFor(uint32_t gid) const {
  uint32_t id = gidTile(gid);
  if (id == 0) return nullptr;
  const Tileset* best = nullptr;
  for (const auto& ts : tilesets)
    if (uint32_t(ts.firstGid) <= id) best = &ts;
  if (!best) return nullptr;
  int limit = best->idLimit();
  // A limit of 0 means an unknown count, so no upper end is applied. Otherwise an id past the end
  // has no tileset: 10 tiles starting at 1 cover ids 1 to 10, and 11 gives null.
  if (limit > 0 && id - uint32_t(best->firstGid) >= uint32_t(limit)) return nullptr;
  return best;
}

static void flatten(const std::vector<Layer>& layers, std::vector<const Layer*>& out) {
  for (const auto& l : layers) {
    out.push_back(&l);
    if (l.type == LayerType::Group) flatten(l.layers, out);
  }
}
// Lists each group right before its children, depth first. The pointers refer into the map's own
// layer vectors, so the list must not be used once those vectors change or the map is gone.
std::vector<const Layer*> Map::flattenedLayers() const {
  std::vector<const Layer*> out;
  flatten(layers, out);
  return out;
}

// ---------------------------------------------------------------------------------------------
// Decoding

static bool inflateBounded(std::string_view in, int windowBits, size_t limit, std::string& out,
                           std::string& error, bool exact) {
  z_stream zs{};
  if (inflateInit2(&zs, windowBits) != Z_OK) { error = "cannot start zlib"; return false; }
  // A caller that knows the size gets the whole buffer at once. Otherwise the first guess is four
  // times the input but at least 4096 bytes, so 10000 bytes of input start with 40000; the loop
  // doubles it as needed, and limit caps every size.
  out.assign(exact ? limit : std::min<size_t>(limit, std::max<size_t>(in.size() * 4, 4096)), '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = uInt(in.size());
  size_t produced = 0;
  int rc = Z_OK;
  while (true) {
    if (produced == out.size()) {
      if (out.size() >= limit) {
        // Room is full: any further output means the block is too big.
        char probe;
        // Output that exactly fills the buffer may still have its end marker or checksum unread.
        // This call lets zlib finish them and report Z_STREAM_END without writing the extra byte.
        zs.next_out = reinterpret_cast<Bytef*>(&probe);
        zs.avail_out = 1;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (zs.avail_out == 0) { inflateEnd(&zs); error = "data block is larger than the layer"; return false; }
        break;
      }
      out.resize(std::min(limit, out.size() * 2));
    }
    zs.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
    zs.avail_out = uInt(out.size() - produced);
    rc = inflate(&zs, Z_NO_FLUSH);
    produced = out.size() - zs.avail_out;
    if (rc == Z_STREAM_END) break;
    // Leaving the loop here lets the test after it report truncated data; the next check would
    // call it corrupt.
    if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;  // input ended early
    if (rc != Z_OK) {
      inflateEnd(&zs);
      error = std::string("corrupt compressed data (") + (zs.msg ? zs.msg : "zlib error") + ")";
      return false;
    }
  }
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) { error = "compressed data is truncated"; return false; }
  // Cuts off the zero-filled part of the buffer that the data did not reach.
  out.resize(produced);
  return true;
}

// Exactly `size` bytes into dst (a layer's cells): no buffer of its own, no copy afterwards.
static bool inflateExact(std::string_view in, int windowBits, char* dst, size_t size, std::string& error) {
  z_stream zs{};
  if (inflateInit2(&zs, windowBits) != Z_OK) { error = "cannot start zlib"; return false; }
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = uInt(in.size());
  zs.next_out = reinterpret_cast<Bytef*>(dst);
  zs.avail_out = uInt(size);
  // Z_FINISH suits a target that has room for the whole result: zlib can decode it in one call,
  // with no loop and no growing buffer.
  int rc = inflate(&zs, Z_FINISH);
  if (rc != Z_STREAM_END && zs.avail_out == 0) {
    // Room is full: any further output means the block is too big.
    char probe;
    zs.next_out = reinterpret_cast<Bytef*>(&probe);
    zs.avail_out = 1;
    rc = inflate(&zs, Z_FINISH);
    if (zs.avail_out == 0) { inflateEnd(&zs); error = "data block is larger than the layer"; return false; }
  }
  // With Z_FINISH, zlib answers Z_BUF_ERROR when it cannot reach the end of the stream, so that
  // code is left for the truncation message below and is not counted as corruption.
  const bool corrupt = rc != Z_STREAM_END && rc != Z_BUF_ERROR;
  if (corrupt) error = std::string("corrupt compressed data (") + (zs.msg ? zs.msg : "zlib error") + ")";
  const size_t produced = size - zs.avail_out;
  inflateEnd(&zs);
  if (corrupt) return false;
  if (rc != Z_STREAM_END) { error = "compressed data is truncated"; return false; }
  // A stream can be complete and still too short for the layer: 100 cells need 400 bytes, so a
  // valid stream of 396 bytes is refused here.
  if (produced != size) {
    error = "data block is truncated (" + std::to_string(produced) + " of " + std::to_string(size) + " bytes)";
    return false;
  }
  return true;
}

// On success out holds exactly expectedSize bytes; more output, less output, damaged data or an
// unknown method each return false with their own message.
bool decompress(std::string_view method, std::string_view in, size_t expectedSize, std::string& out,
                std::string& error) {
  if (method == "zlib" || method == "gzip") {
    // A window size of 15 makes zlib expect its own header, and adding 16 makes it expect a gzip
    // header, so the same routine serves both.
    if (!inflateBounded(in, method == "zlib" ? 15 : 15 + 16, expectedSize, out, error, true)) return false;
  } else if (method == "zstd") {
    ZSTD_DStream* ds = ZSTD_createDStream();
    ZSTD_initDStream(ds);
    out.assign(expectedSize, '\0');
    ZSTD_inBuffer ib{in.data(), in.size(), 0};
    ZSTD_outBuffer ob{out.data(), out.size(), 0};
    size_t rc = 1;
    // zstd returns 0 once a frame is decoded and fully written out, which ends the loop. Starting
    // rc at 1 makes empty input count as truncated when nothing gets decoded.
    while (ib.pos < ib.size || ob.pos < ob.size) {
      size_t before = ob.pos + ib.pos;
      rc = ZSTD_decompressStream(ds, &ob, &ib);
      if (ZSTD_isError(rc)) {
        error = std::string("corrupt compressed data (") + ZSTD_getErrorName(rc) + ")";
        ZSTD_freeDStream(ds);
        return false;
      }
      // If neither position moved, the input ended in the middle of a frame. The break avoids an
      // endless loop and leaves rc non-zero, which is reported as truncated.
      if (rc == 0 || ob.pos + ib.pos == before) break;
      if (ob.pos == ob.size) {
        // Full: one more byte of output would mean the block is too big.
        char probe;
        ZSTD_outBuffer pb{&probe, 1, 0};
        size_t r2 = ZSTD_decompressStream(ds, &pb, &ib);
        ZSTD_freeDStream(ds);
        if (!ZSTD_isError(r2) && pb.pos > 0) { error = "data block is larger than the layer"; return false; }
        if (ZSTD_isError(r2)) { error = "corrupt compressed data"; return false; }
        rc = r2;
        if (rc != 0) { error = "compressed data is truncated"; return false; }
        // The size check at the end can be skipped, since ob was already filled to expectedSize.
        return true;
      }
    }
    ZSTD_freeDStream(ds);
    if (rc != 0) { error = "compressed data is truncated"; return false; }
    out.resize(ob.pos);
  } else {
    error = "unknown compression " + quote(method);
    return false;
  }
  if (out.size() != expectedSize) {
    error = "data block is truncated (" + std::to_string(out.size()) + " of " +
            std::to_string(expectedSize) + " bytes)";
    return false;
  }
  return true;
}

// PNG width and height from the header, so tilesets without a written image size still know
// their tile count.
static bool pngSize(const std::string& path, int& w, int& h) {
  // A PNG starts with 8 signature bytes, then the first chunk's length and, at byte 12, its type
  // IHDR. Width is at byte 16 and height at byte 20, high byte first, so 00 00 01 00 is 256. On
  // failure w and h stay as they were.
  std::ifstream in(path, std::ios::binary);
  unsigned char b[24];
  if (!in.read(reinterpret_cast<char*>(b), 24)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(b, sig, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
  uint32_t ww = (uint32_t(b[16]) << 24) | (uint32_t(b[17]) << 16) | (uint32_t(b[18]) << 8) | b[19];
  uint32_t hh = (uint32_t(b[20]) << 24) | (uint32_t(b[21]) << 16) | (uint32_t(b[22]) << 8) | b[23];
  // The same upper bound that tilesetBody sets for written image sizes, so a size from the header
  // cannot get past it.
  if (ww == 0 || hh == 0 || ww > uint32_t(kMaxDimension) * 16 || hh > uint32_t(kMaxDimension) * 16) return false;
  w = int(ww);
  h = int(hh);
  return true;
}

// Reads a regular file of at most kMaxFileBytes. A name from a map can point anywhere: at
// /dev/zero (endless), a FIFO (blocks forever) or a folder; error says which it was.
static bool readFile(const std::string& path, std::string& out, std::string& error) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused right after.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno == ENOENT ? "not found" : std::string("cannot be opened (") + std::strerror(errno) + ")";
    return false;
  }
  struct stat st {};
  // Asks about the open descriptor and not the path, so the file that is checked is the one that
  // is read even if the name is replaced in between. If fstat fails, the zeroed st leads to the
  // second message.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
    return false;
  }
  // Tested before the buffer is allocated, because the file's size decides how much memory is
  // taken.
  if (uintmax_t(st.st_size) > kMaxFileBytes) {
    ::close(fd);
    error = "is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
    return false;
  }
  out.assign(size_t(st.st_size), '\0');
  size_t done = 0;
  while (done < out.size()) {
    ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    // A signal can interrupt a read before any bytes arrive; that is no error, so the read is
    // tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      error = std::string("cannot be read (") + std::strerror(errno) + ")";
      return false;
    }
    if (n == 0) break;  // shrank while we read
    done += size_t(n);
  }
  // A file that shrank would otherwise end in zero bytes. One that grew is read up to the size
  // seen at the start.
  out.resize(done);
  ::close(fd);
  return true;
}

static bool gunzipIfNeeded(std::string& text, std::string& error) {
  // 0x1f 0x8b opens every gzip stream. Anything else is left as it is and counts as success, so
  // callers can pass plain XML through here too.
  if (text.size() < 2 || uint8_t(text[0]) != 0x1f || uint8_t(text[1]) != 0x8b) return true;
  std::string out;
  // The unpacked size isn't known in advance, so the buffer grows, up to the same limit as a file
  // read from disk.
  if (!inflateBounded(text, 15 + 16, size_t(kMaxFileBytes), out, error, false)) return false;
  text = std::move(out);
  return true;
}

// ---------------------------------------------------------------------------------------------
// The reader

namespace {

// Holds the state of one load: the first error, the files already read and the budgets spent.
// Nothing is reset after a parse, so each map needs a Reader of its own.
struct Reader {
  std::string error;
  std::map<std::string, std::shared_ptr<Tileset>> tsxCache;  // by resolved path
  struct TemplateEntry {
    bool ok = false;
    MapObject object;
    std::optional<Tileset> tileset;  // the template's tileset, for remapping its gid
    int firstGid = 0;
  };
  std::map<std::string, TemplateEntry> templates;
  // Shared by property lists and group layers, so properties of a deeply nested group start from
  // that group's depth. A failure leaves it raised, which does no harm because a failure ends the
  // load.
  int depth = 0;

  // Chunks and the layer they are pasted into both count as cells. Points in tilesets and
  // templates count once per file read, not once per use, because the results are cached.
  int64_t cells = 0, points_ = 0;  // spent of the map's budgets
  std::vector<std::string> warnings;

  // A missing image is no reason to refuse the map (its tiles draw blank), but it is said.
  void checkImage(const std::string& file, const std::string& what, const std::string& image) {
    if (image.empty()) return;
    struct stat st {};
    if (::stat(image.c_str(), &st) != 0)
      warnings.push_back(escape(file, 256) + ": " + what + ": image " + escape(image, 256) + " not found");
    else if (!S_ISREG(st.st_mode) || ::access(image.c_str(), R_OK) != 0)
      warnings.push_back(escape(file, 256) + ": " + what + ": image " + escape(image, 256) + " cannot be read");
  }

  // The first message is the one nearest the cause, so it is kept and later calls cannot replace
  // it. It returns false so that callers can record the error and leave in one statement.
  bool fail(const std::string& file, const std::string& what) {
    if (error.empty()) error = escape(file, 256) + ": " + what;
    return false;
  }

  // Every layer and chunk cell of the map counts, so twenty huge empty layers are refused as
  // surely as one.
  bool spendCells(const std::string& file, const std::string& what, int w, int h) {
    cells += int64_t(w) * int64_t(h);
    if (cells > kMaxMapCells)
      return fail(file, what + ": the map holds more than " + std::to_string(kMaxMapCells) + " cells in all");
    return true;
  }

  // Names are relative to the file that holds them: "../tiles/ground.tsx" in "maps/a/level.tmx"
  // gives "maps/tiles/ground.tsx". The path is tidied as text without asking the disk, so
  // different spellings of one relative path share a cache key.
  static std::string resolve(const std::string& baseFile, const std::string& rel) {
    fs::path p(rel);
    if (p.is_absolute()) return p.lexically_normal().string();
    return (fs::path(baseFile).parent_path() / p).lexically_normal().string();
  }

  // A missing optional attribute leaves out untouched. Fields rely on that to keep their initial
  // value, or the value a template gave them.
  bool intAttr(const std::string& file, pugi::xml_node n, const char* name, int& out, bool required,
               int lo, int hi) {
    pugi::xml_attribute a = n.attribute(name);
    if (!a) {
      if (required) return fail(file, "<" + escape(n.name()) + "> has no " + name);
      return true;
    }
    int64_t v = 0;
    if (!parseNumber(std::string_view(a.value()), v)) {
      double d = 0;  // Tiled sometimes writes whole numbers as "16.0"
      if (!parseNumber(std::string_view(a.value()), d) || !wholeNumber(d, v))
        return fail(file, "<" + escape(n.name()) + "> " + name + " " + quote(a.value()) + " is not a number");
    }
    // Compared in 64 bits before narrowing, so a value too large for int is reported and not
    // wrapped.
    if (v < lo || v > hi)
      return fail(file, "<" + escape(n.name()) + "> " + name + " " + std::to_string(v) + " is out of range");
    out = int(v);
    return true;
  }

  bool doubleAttr(const std::string& file, pugi::xml_node n, const char* name, double& out) {
    pugi::xml_attribute a = n.attribute(name);
    if (!a) return true;
    double v = 0;
    if (!parseNumber(std::string_view(a.value()), v) || !std::isfinite(v))
      return fail(file, "<" + escape(n.name()) + "> " + name + " " + quote(a.value()) + " is not a number");
    if (std::abs(v) > kMaxCoordinate)
      return fail(file, "<" + escape(n.name()) + "> " + name + " " + quote(a.value()) + " is out of range");
    // Written only after both checks, so a refused value never reaches the field.
    out = v;
    return true;
  }

  bool colorAttr(const std::string& file, pugi::xml_node n, const char* name, std::optional<Color>& out) {
    pugi::xml_attribute a = n.attribute(name);
    // An absent or empty colour is not an error and leaves out as it was.
    if (!a || !*a.value()) return true;
    out = parseColor(a.value());
    if (!out) return fail(file, "<" + escape(n.name()) + "> " + name + " " + quote(a.value()) + " is not a colour");
    return true;
  }

  // Appends to out in document order and keeps repeated names. Values are checked here but stored
  // as text; the getters of Property convert them later, so a number that got this far is known to
  // parse.
  bool properties(const std::string& file, pugi::xml_node parent, Properties& out) {
    pugi::xml_node props = parent.child("properties");
    if (!props) return true;
    // Class properties recurse through here, so without the limit a deeply nested file could
    // exhaust the stack.
    if (++depth > kMaxNesting) return fail(file, "properties nested too deeply");
    for (pugi::xml_node p : props.children("property")) {
      Property prop;
      prop.name = p.attribute("name").value();
      std::string type = p.attribute("type").value();
      if (type.empty() || type == "string") prop.type = PropertyType::String;
      else if (type == "int") prop.type = PropertyType::Int;
      else if (type == "float") prop.type = PropertyType::Float;
      else if (type == "bool") prop.type = PropertyType::Bool;
      else if (type == "color") prop.type = PropertyType::Color;
      else if (type == "file") prop.type = PropertyType::File;
      else if (type == "object") prop.type = PropertyType::Object;
      else if (type == "class") prop.type = PropertyType::Class;
      else return fail(file, "property " + quote(prop.name) + " has unknown type " + quote(type));
      if (pugi::xml_attribute v = p.attribute("value")) prop.value = v.value();
      else if (prop.type != PropertyType::Class) prop.value = p.text().get();  // multi-line strings
      prop.propertyType = p.attribute("propertytype").value();
      auto bad = [&](const char* what) {
        return fail(file, "property " + quote(prop.name) + " value " + quote(prop.value) + " is not " + what);
      };
      switch (prop.type) {
        case PropertyType::Int:
        case PropertyType::Object: {
          int64_t v;
          // An object reference may be empty, meaning that it points at nothing, but an int must
          // have a value.
          if (!prop.value.empty() || prop.type == PropertyType::Int)
            if (!parseNumber(std::string_view(prop.value), v)) return bad("an integer");
          break;
        }
        case PropertyType::Float: {
          double v;
          if (!parseNumber(std::string_view(prop.value), v)) return bad("a number");
          break;
        }
        case PropertyType::Bool:
          if (prop.value != "true" && prop.value != "false" && prop.value != "1" && prop.value != "0")
            return bad("true or false");
          break;
        case PropertyType::Color:
          if (!prop.value.empty() && !parseColor(prop.value)) return bad("a colour");
          break;
        case PropertyType::Class: {
          Properties members;
          // The members sit in a properties element inside the property itself, so p takes the
          // parent's place. Without that element the member list stays empty.
          if (!properties(file, p, members)) return false;
          prop.members = std::move(members.items);
          break;
        }
        default: break;
      }
      out.items.push_back(std::move(prop));
    }
    --depth;
    return true;
  }

  // Reads pairs separated by spaces, so "0,0 16,0 16,8" appends three points; extra spaces are
  // skipped, and empty text gives none. It never clears out, which is left to the caller.
  bool points(const std::string& file, std::string_view text, std::vector<Point>& out) {
    size_t i = 0;
    while (i < text.size()) {
      while (i < text.size() && text[i] == ' ') ++i;
      if (i >= text.size()) break;
      size_t end = text.find(' ', i);
      if (end == std::string_view::npos) end = text.size();
      std::string_view pair = text.substr(i, end - i);
      size_t comma = pair.find(',');
      Point pt;
      if (comma == std::string_view::npos || !parseNumber(pair.substr(0, comma), pt.x) ||
          !parseNumber(pair.substr(comma + 1), pt.y) || !std::isfinite(pt.x) || !std::isfinite(pt.y))
        return fail(file, "bad point " + quote(pair));
      if (std::abs(pt.x) > kMaxCoordinate || std::abs(pt.y) > kMaxCoordinate)
        return fail(file, "point " + quote(pair) + " is out of range");
      if (++points_ > kMaxMapPoints) return fail(file, "too many points (the map may hold " + std::to_string(kMaxMapPoints) + ")");
      out.push_back(pt);
      i = end;
    }
    return true;
  }

  // Reads attributes and shape elements of one <object> over whatever it already holds (template
  // values), so instance values override them.
  bool objectBody(const std::string& file, pugi::xml_node n, MapObject& o) {
    if (!intAttr(file, n, "id", o.id, false, 0, INT32_MAX)) return false;
    if (auto a = n.attribute("name")) o.name = a.value();
    if (auto a = n.attribute("class")) o.type = a.value();
    else if (auto a = n.attribute("type")) o.type = a.value();
    if (!doubleAttr(file, n, "x", o.x) || !doubleAttr(file, n, "y", o.y) ||
        !doubleAttr(file, n, "width", o.width) || !doubleAttr(file, n, "height", o.height) ||
        !doubleAttr(file, n, "rotation", o.rotation))
      return false;
    if (auto a = n.attribute("visible")) o.visible = a.as_int(1) != 0;
    // Read as unsigned 32 bits because Tiled keeps flip flags in the top bits: 2147483653, which
    // is tile 5 with the highest bit set, doesn't fit an int.
    if (auto a = n.attribute("gid")) {
      uint32_t g = 0;
      if (!parseNumber(std::string_view(a.value()), g)) return fail(file, "object gid " + quote(a.value()) + " is not a number");
      o.gid = g;
    }
    // With none of these children the object keeps the shape it came with, which for a template
    // instance is the template's.
    if (n.child("ellipse")) o.shape = ObjectShape::Ellipse;
    else if (n.child("point")) o.shape = ObjectShape::Point;
    else if (auto pg = n.child("polygon")) {
      o.shape = ObjectShape::Polygon;
      // Instance points replace the template's; without this they would be added to them.
      o.points.clear();
      if (!points(file, pg.attribute("points").value(), o.points)) return false;
    } else if (auto pl = n.child("polyline")) {
      o.shape = ObjectShape::Polyline;
      o.points.clear();
      if (!points(file, pl.attribute("points").value(), o.points)) return false;
    } else if (auto tx = n.child("text")) {
      o.shape = ObjectShape::Text;
      o.text = tx.text().get();
    }
    // Read apart and then merged by name: a template with speed 3 and hp 5 and an instance with hp
    // 9 give speed 3 and hp 9. Replaced properties keep their place and new ones go to the end.
    Properties own;
    if (!properties(file, n, own)) return false;
    for (auto& p : own.items) {
      auto it = std::find_if(o.properties.items.begin(), o.properties.items.end(),
                             [&](const Property& q) { return q.name == p.name; });
      if (it != o.properties.items.end()) *it = std::move(p);
      else o.properties.items.push_back(std::move(p));
    }
    return true;
  }

  // map is null for the collision shapes of a tile. A template attribute is ignored there, since
  // applying one may have to add a tileset to a map.
  bool objectGroup(const std::string& file, pugi::xml_node n, ObjectGroup& g, Map* map) {
    if (auto a = n.attribute("draworder")) g.drawOrder = a.value();
    for (pugi::xml_node on : n.children("object")) {
      MapObject o;
      if (auto t = on.attribute("template"); t && map) {
        // The template must be applied before objectBody runs, since that writes the instance's
        // values over it. A gid on the instance is already an id of this map and replaces the
        // remapped one.
        if (!applyTemplate(file, t.value(), o, *map)) return false;
        o.templatePath = t.value();
      }
      if (!objectBody(file, on, o)) return false;
      g.objects.push_back(std::move(o));
    }
    return true;
  }

  bool applyTemplate(const std::string& file, const std::string& rel, MapObject& o, Map& map) {
    std::string path = resolve(file, rel);
    auto it = templates.find(path);
    // Each template file is read once per map, and the entry is stored only after everything in it
    // was read.
    if (it == templates.end()) {
      TemplateEntry e;
      std::string text;
      std::string why;
      if (!readFile(path, text, why)) return fail(file, "object template " + quote(rel) + " " + why + " (" + escape(path, 256) + ")");
      std::string gzErr;
      if (!gunzipIfNeeded(text, gzErr)) return fail(path, gzErr);
      pugi::xml_document doc;
      auto res = doc.load_buffer(text.data(), text.size());
      if (!res) return fail(path, std::string("XML error: ") + res.description());
      pugi::xml_node root = doc.child("template");
      pugi::xml_node on = root.child("object");
      if (!root || !on) return fail(path, "not an object template");
      if (pugi::xml_node tn = root.child("tileset")) {
        Tileset ts;
        if (!tilesetRef(path, tn, ts)) return false;
        e.firstGid = ts.firstGid;
        e.tileset = std::move(ts);
      }
      if (!objectBody(path, on, e.object)) return false;
      e.ok = true;
      it = templates.emplace(path, std::move(e)).first;
    }
    const TemplateEntry& e = it->second;
    // Works on a copy, so the remapping below does not alter the cached template. The id is
    // cleared because it belongs to the instance, whose own attributes are read next.
    o = e.object;
    o.id = 0;
    if (o.gid && e.tileset) {
      // The template names its tile through its own tileset; find that tileset in the map.
      uint32_t flags = o.gid & ~kGidMask;
      // The template counts from its own first id: with first id 1, gid 5 is local tile 4. If the
      // map holds the same tileset from 101, the result is 105 with the flag bits put back.
      uint32_t local = gidTile(o.gid) - uint32_t(e.firstGid);
      const Tileset* target = nullptr;
      for (const auto& ts : map.tilesets)
        if (!ts.resolvedPath.empty() && ts.resolvedPath == e.tileset->resolvedPath) target = &ts;
      if (!target) {
        Tileset copy = *e.tileset;
        int next = 1;
        // The copy goes behind all ids in use: with 100 tiles from 1 and 20 tiles from 101, it
        // starts at 121. Being the highest first id, it can go at the end without upsetting the
        // ascending order that tilesetFor needs.
        for (const auto& ts : map.tilesets) next = std::max(next, ts.firstGid + std::max(ts.idLimit(), 1));
        copy.firstGid = next;
        map.tilesets.push_back(std::move(copy));
        // Taken after push_back, which may move the vector's elements and leave earlier pointers
        // into it dangling.
        target = &map.tilesets.back();
      }
      o.gid = (uint32_t(target->firstGid) + local) | flags;
    }
    return true;
  }

  // The body of a <tileset>, embedded or from a .tsx file; file is the file that holds it.
  bool tilesetBody(const std::string& file, pugi::xml_node n, Tileset& ts) {
    ts.name = n.attribute("name").value();
    ts.className = n.attribute("class").value();
    if (!intAttr(file, n, "tilewidth", ts.tileWidth, true, 1, kMaxDimension) ||
        !intAttr(file, n, "tileheight", ts.tileHeight, true, 1, kMaxDimension) ||
        !intAttr(file, n, "spacing", ts.spacing, false, 0, kMaxDimension) ||
        !intAttr(file, n, "margin", ts.margin, false, 0, kMaxDimension) ||
        !intAttr(file, n, "tilecount", ts.tileCount, false, 0, kMaxLayerCells) ||
        !intAttr(file, n, "columns", ts.columns, false, 0, kMaxDimension))
      return false;
    if (pugi::xml_node off = n.child("tileoffset")) {
      if (!intAttr(file, off, "x", ts.offsetX, false, -kMaxDimension, kMaxDimension) ||
          !intAttr(file, off, "y", ts.offsetY, false, -kMaxDimension, kMaxDimension))
        return false;
    }
    if (!properties(file, n, ts.properties)) return false;
    if (pugi::xml_node img = n.child("image")) {
      ts.imageSource = img.attribute("source").value();
      ts.image = ts.imageSource.empty() ? std::string() : resolve(file, ts.imageSource);
      checkImage(file, "tileset " + quote(ts.name), ts.image);
      if (!intAttr(file, img, "width", ts.imageWidth, false, 0, kMaxDimension * 16) ||
          !intAttr(file, img, "height", ts.imageHeight, false, 0, kMaxDimension * 16) ||
          !colorAttr(file, img, "trans", ts.transparentColor))
        return false;
      // A written size is trusted as it stands, and the PNG header is read only when one is
      // missing. If that fails too, the size stays as read, and a count derived from a zero side
      // is 0.
      if ((ts.imageWidth == 0 || ts.imageHeight == 0) && !ts.image.empty())
        pngSize(ts.image, ts.imageWidth, ts.imageHeight);
      // The last column has no gap after it, so one spacing is added before dividing. With
      // 16-pixel tiles, margin 1 and spacing 2, an image 144 wide gives (144 - 2 + 2) / 18 = 8
      // columns.
      int cols = ts.imageWidth > 0 ? (ts.imageWidth - 2 * ts.margin + ts.spacing) / (ts.tileWidth + ts.spacing) : 0;
      int rows = ts.imageHeight > 0 ? (ts.imageHeight - 2 * ts.margin + ts.spacing) / (ts.tileHeight + ts.spacing) : 0;
      // A margin wider than the image makes the quotient negative.
      cols = std::max(cols, 0);
      rows = std::max(rows, 0);
      if (ts.columns == 0) ts.columns = cols;
      // In 64 bits: a 1-pixel tile over a huge image overflows int and would read as 0 tiles.
      if (ts.tileCount == 0) {
        if (int64_t(cols) * rows > kMaxLayerCells)
          return fail(file, "tileset " + quote(ts.name) + " has more than " + std::to_string(kMaxLayerCells) + " tiles");
        ts.tileCount = cols * rows;
      }
    }
    for (pugi::xml_node tn : n.children("tile")) {
      TileData t;
      if (!intAttr(file, tn, "id", t.id, true, 0, kMaxLayerCells)) return false;
      if (auto a = tn.attribute("class")) t.type = a.value();
      else t.type = tn.attribute("type").value();
      if (!doubleAttr(file, tn, "probability", t.probability)) return false;
      if (!properties(file, tn, t.properties)) return false;
      if (pugi::xml_node img = tn.child("image")) {
        std::string src = img.attribute("source").value();
        t.image = src.empty() ? std::string() : resolve(file, src);
        checkImage(file, "tile " + std::to_string(t.id), t.image);
        if (!intAttr(file, img, "width", t.imageWidth, false, 0, kMaxDimension * 16) ||
            !intAttr(file, img, "height", t.imageHeight, false, 0, kMaxDimension * 16))
          return false;
      }
      if (pugi::xml_node og = tn.child("objectgroup")) {
        // Set even if the group turns out empty, so collision being present doesn't mean that
        // there are shapes; later code also looks at the object list.
        t.collision.emplace();
        if (!objectGroup(file, og, *t.collision, nullptr)) return false;
      }
      if (pugi::xml_node anim = tn.child("animation")) {
        for (pugi::xml_node fr : anim.children("frame")) {
          Frame f;
          if (!intAttr(file, fr, "tileid", f.tileId, true, 0, kMaxLayerCells) ||
              !intAttr(file, fr, "duration", f.duration, false, 0, INT32_MAX))
            return false;
          t.animation.push_back(f);
        }
      }
      ts.tiles.push_back(std::move(t));
    }
    // tile() searches by this order. The sort is stable, so of two entries with the same id the
    // one written first is found.
    std::stable_sort(ts.tiles.begin(), ts.tiles.end(), [](const TileData& a, const TileData& b) { return a.id < b.id; });
    // A collection without a count gets the number of its tile entries; idLimit still looks at the
    // highest id, because the ids may have gaps.
    if (ts.imageSource.empty() && ts.tileCount == 0) ts.tileCount = int(ts.tiles.size());
    return true;
  }

  // A <tileset> element in a map (or a template): embedded, or naming a .tsx file.
  bool tilesetRef(const std::string& file, pugi::xml_node n, Tileset& ts) {
    // The first id is at least 1 because 0 stands for an empty cell. It belongs to this reference
    // and not to the .tsx file, so one file can be used at different first ids.
    if (!intAttr(file, n, "firstgid", ts.firstGid, true, 1, int(kGidMask))) return false;
    std::string source = n.attribute("source").value();
    if (source.empty()) return tilesetBody(file, n, ts);
    std::string path = resolve(file, source);
    auto it = tsxCache.find(path);
    if (it == tsxCache.end()) {
      std::string text;
      std::string why;
      if (!readFile(path, text, why)) return fail(file, "tileset " + quote(source) + " " + why + " (" + escape(path, 256) + ")");
      std::string gzErr;
      if (!gunzipIfNeeded(text, gzErr)) return fail(path, gzErr);
      pugi::xml_document doc;
      auto res = doc.load_buffer(text.data(), text.size());
      if (!res)
        return fail(path, std::string("XML error: ") + res.description() + " at offset " + std::to_string(res.offset));
      pugi::xml_node root = doc.child("tileset");
      if (!root) return fail(path, "not a tileset (no <tileset> element)");
      auto loaded = std::make_shared<Tileset>();
      if (!tilesetBody(path, root, *loaded)) return false;
      // Stored only after the body was read without error, so a cache entry is always a complete
      // tileset.
      it = tsxCache.emplace(path, loaded).first;
    }
    int first = ts.firstGid;
    // The copy overwrites every field of ts, firstGid included, so that was saved above and is put
    // back with the fields that describe this reference.
    ts = *it->second;
    ts.firstGid = first;
    ts.source = source;
    ts.resolvedPath = path;
    return true;
  }

  bool checkSize(const std::string& file, const std::string& what, int w, int h) {
    // The product is taken in 64 bits, because two sides that are each allowed can still multiply
    // past the int range.
    if (w < 0 || h < 0 || w > kMaxDimension || h > kMaxDimension || int64_t(w) * int64_t(h) > kMaxLayerCells)
      return fail(file, what + " size " + std::to_string(w) + " x " + std::to_string(h) + " is out of range");
    return true;
  }

  // Decodes one <data> or <chunk> element into exactly w x h gids.
  bool decodeCells(const std::string& file, const std::string& layerName, pugi::xml_node n,
                   const std::string& encoding, const std::string& compression, int w, int h,
                   std::vector<uint32_t>& out) {
    size_t count = size_t(w) * size_t(h);
    out.assign(count, 0);
    std::string where = "layer " + quote(layerName);
    if (encoding.empty()) {
      if (!compression.empty()) return fail(file, where + ": compression without an encoding");
      size_t i = 0;
      // Cells without a tile element, or whose element has no gid, stay 0 and so empty. Unlike the
      // other encodings, a short list is accepted here.
      for (pugi::xml_node t : n.children("tile")) {
        if (i >= count) return fail(file, where + ": more tiles than the layer holds");
        uint32_t g = 0;
        if (auto a = t.attribute("gid"); a && !parseNumber(std::string_view(a.value()), g))
          return fail(file, where + ": tile gid " + quote(a.value()) + " is not a number");
        out[i++] = g;
      }
      return true;
    }
    if (encoding == "csv") {
      if (!compression.empty()) return fail(file, where + ": CSV data cannot be compressed");
      std::string_view text = n.text().get();
      size_t i = 0, pos = 0;
      while (pos <= text.size()) {
        size_t end = text.find(',', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view entry = trim(text.substr(pos, end - pos));
        bool last = end == text.size();
        // A comma after the last entry is allowed: for 2 x 2 cells "1,2,3,4," yields a fifth,
        // empty entry that is last with i already 4, so it is skipped. An empty entry anywhere
        // else goes on to the number check and fails.
        if (!(entry.empty() && last && i == count)) {
          if (i >= count) return fail(file, where + ": more CSV entries than the layer holds (" + std::to_string(count) + ")");
          uint32_t g = 0;
          if (!parseNumber(entry, g))
            return fail(file, where + ": CSV entry " + std::to_string(i) + " " + quote(entry, 32) + " is not a tile id");
          out[i++] = g;
        }
        pos = end + 1;
      }
      if (i != count)
        return fail(file, where + ": CSV data is truncated (" + std::to_string(i) + " of " + std::to_string(count) + " tiles)");
      return true;
    }
    if (encoding != "base64") return fail(file, where + ": unknown encoding " + quote(encoding));
    std::string raw;
    if (!decodeBase64(n.text().get(), raw)) return fail(file, where + ": invalid base64 data");
    if ((compression == "zlib" || compression == "gzip") && std::endian::native == std::endian::little) {
      // Cells are little-endian 32-bit ids, as this machine keeps them: inflate straight in.
      std::string err;
      if (!inflateExact(raw, compression == "zlib" ? 15 : 15 + 16, reinterpret_cast<char*>(out.data()), count * 4, err))
        return fail(file, where + ": " + err);
      return true;
    }
    std::string bytes;
    if (compression.empty()) {
      bytes = std::move(raw);
      // Plain base64 has no decompressor to compare sizes, so it is done here, before the loop
      // below reads four bytes per cell.
      if (bytes.size() != count * 4)
        return fail(file, where + ": data block is " + (bytes.size() < count * 4 ? "truncated" : "larger than the layer") +
                              " (" + std::to_string(bytes.size()) + " of " + std::to_string(count * 4) + " bytes)");
    } else {
      std::string err;
      if (!decompress(compression, raw, count * 4, bytes, err)) return fail(file, where + ": " + err);
    }
    for (size_t i = 0; i < count; ++i) {
      const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + i * 4);
      // Puts the lowest byte first whatever the machine's own order, so 05 01 00 00 is 261.
      out[i] = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
    }
    return true;
  }

  bool layerCommon(const std::string& file, pugi::xml_node n, Layer& l) {
    if (!intAttr(file, n, "id", l.id, false, 0, INT32_MAX)) return false;
    l.name = n.attribute("name").value();
    l.className = n.attribute("class").value();
    if (auto a = n.attribute("visible")) l.visible = a.as_int(1) != 0;
    if (!doubleAttr(file, n, "opacity", l.opacity) || !doubleAttr(file, n, "offsetx", l.offsetX) ||
        !doubleAttr(file, n, "offsety", l.offsetY) || !colorAttr(file, n, "tintcolor", l.tint))
      return false;
    return properties(file, n, l.properties);
  }

  bool tileLayer(const std::string& file, pugi::xml_node n, Layer& l, Map& map) {
    l.type = LayerType::Tile;
    if (!layerCommon(file, n, l)) return false;
    if (!intAttr(file, n, "width", l.width, true, 0, kMaxDimension) ||
        !intAttr(file, n, "height", l.height, true, 0, kMaxDimension) ||
        !checkSize(file, "layer " + quote(l.name), l.width, l.height))
      return false;
    pugi::xml_node data = n.child("data");
    // A layer without chunks has its final size already and is charged before its memory is taken.
    // A chunked layer has to wait until its bounding box is known.
    if (!data || !data.child("chunk")) {
      if (!spendCells(file, "layer " + quote(l.name), l.width, l.height)) return false;
      l.gids.assign(size_t(l.width) * size_t(l.height), 0);
    }
    if (!data) return extent(file, l, map);  // an empty layer
    l.encoding = data.attribute("encoding").value();
    l.compression = data.attribute("compression").value();
    if (data.child("chunk")) {
      // Infinite maps: paste the chunks into a layer covering their bounding box.
      int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
      struct Chunk { int x, y, w, h; std::vector<uint32_t> cells; };
      std::vector<Chunk> chunks;
      for (pugi::xml_node c : data.children("chunk")) {
        Chunk ch{};
        if (!intAttr(file, c, "x", ch.x, true, -kMaxDimension * 16, kMaxDimension * 16) ||
            !intAttr(file, c, "y", ch.y, true, -kMaxDimension * 16, kMaxDimension * 16) ||
            !intAttr(file, c, "width", ch.w, true, 0, kMaxDimension) ||
            !intAttr(file, c, "height", ch.h, true, 0, kMaxDimension) ||
            !checkSize(file, "chunk of layer " + quote(l.name), ch.w, ch.h) ||
            !spendCells(file, "chunk of layer " + quote(l.name), ch.w, ch.h) ||
            !decodeCells(file, l.name, c, l.encoding, l.compression, ch.w, ch.h, ch.cells))
          return false;
        // The far edges are exclusive: 16 x 16 chunks at (-16, 0) and (0, 0) give x0 = -16 and x1
        // = 16, so the layer is 32 wide.
        x0 = std::min(x0, ch.x); y0 = std::min(y0, ch.y);
        x1 = std::max(x1, ch.x + ch.w); y1 = std::max(y1, ch.y + ch.h);
        chunks.push_back(std::move(ch));
      }
      if (chunks.empty()) x0 = y0 = x1 = y1 = 0;
      // Two small chunks far apart span a huge box, so the box is checked and charged on its own
      // before it is allocated.
      if (!checkSize(file, "layer " + quote(l.name), x1 - x0, y1 - y0) ||
          !spendCells(file, "layer " + quote(l.name), x1 - x0, y1 - y0))
        return false;
      l.width = x1 - x0;
      l.height = y1 - y0;
      l.gids.assign(size_t(l.width) * size_t(l.height), 0);
      // Shifts each chunk by the box's corner: with x0 = -16 and width 32, cell (3, 2) of the
      // chunk at (0, 0) lands at 2 * 32 + 19 = 83. Where chunks overlap, the later one wins, its
      // empty cells included.
      for (const auto& ch : chunks)
        for (int y = 0; y < ch.h; ++y)
          for (int x = 0; x < ch.w; ++x)
            l.gids[size_t(ch.y - y0 + y) * size_t(l.width) + size_t(ch.x - x0 + x)] = ch.cells[size_t(y) * ch.w + x];
      // Records which map cell the layer's first cell stands for, since the pasted cells count
      // from 0.
      l.startX = x0;
      l.startY = y0;
    } else if (!decodeCells(file, l.name, data, l.encoding, l.compression, l.width, l.height, l.gids)) {
      return false;
    }
    return extent(file, l, map) && checkGids(file, l, map);
  }

  // Where the layer's cells land in pixels: kept inside kMaxCoordinate so collision shapes built
  // from them stay in the range every polygon library takes.
  bool extent(const std::string& file, const Layer& l, const Map& map) {
    // Adds sizes without their signs, so it is an upper bound on the reach: start -100, width 50,
    // 32-pixel tiles and offset 8 give 3200 + 1600 + 8 = 4808, though the cells end nearer.
    const double x = std::abs(double(l.startX)) * map.tileWidth + double(l.width) * map.tileWidth + std::abs(l.offsetX);
    const double y = std::abs(double(l.startY)) * map.tileHeight + double(l.height) * map.tileHeight + std::abs(l.offsetY);
    if (x > kMaxCoordinate || y > kMaxCoordinate)
      return fail(file, "layer " + quote(l.name) + " reaches beyond " + std::to_string(int64_t(kMaxCoordinate)) + " pixels");
    return true;
  }
  // Shapes per tile id, made once the tilesets are read, in a table as long as the highest id
  // with shapes; tilesets far up the id range fall back to a search per run of equal ids.
  static constexpr size_t kDenseIds = size_t(1) << 20;
  std::vector<int32_t> shapesOf;
  bool shapeTableMade = false, shapeTableDense = true;
  // Runs on from layer to layer, so the limit applies to the map as a whole.
  int64_t shapesPlaced = 0;
  void makeShapeTable(const Map& map) {
    shapeTableMade = true;
    for (const Tileset& ts : map.tilesets)
      for (const TileData& td : ts.tiles) {
        if (!td.collision || td.collision->objects.empty() || td.id < 0) continue;
        const size_t g = size_t(ts.firstGid) + size_t(td.id);
        // One id this high switches all lookups to the search in shapesOfId, because the table
        // would then no longer know every shape.
        if (g >= kDenseIds) {
          shapeTableDense = false;
          continue;
        }
        if (map.tilesetFor(uint32_t(g)) != &ts) continue;  // hidden by a later tileset's range
        // Grows just to the highest id with shapes, which is why lookups past the end mean 0.
        if (shapesOf.size() <= g) shapesOf.resize(g + 1, 0);
        shapesOf[g] = int32_t(td.collision->objects.size());
      }
  }
  int64_t shapesOfId(const Map& map, uint32_t id) const {
    if (shapeTableDense) return id < shapesOf.size() ? shapesOf[id] : 0;
    const Tileset* ts = map.tilesetFor(id);
    const TileData* td = ts ? ts->tile(int(id - uint32_t(ts->firstGid))) : nullptr;
    return td && td->collision ? int64_t(td->collision->objects.size()) : 0;
  }

  // Every id names a tile of some tileset, and the collision shapes the layers place stay within
  // budget; one pass over the cells does both.
  bool checkGids(const std::string& file, const Layer& l, const Map& map) {
    if (!shapeTableMade) makeShapeTable(map);
    // Ids a tileset covers: the last tileset starting at or below the id, up to its own end (no
    // end for an image tileset that gives no count). When the ranges follow each other without a
    // gap, one range check per cell is enough.
    std::vector<std::pair<uint32_t, uint64_t>> ranges;  // first id, end (exclusive)
    for (const auto& t : map.tilesets) {
      const int limit = t.idLimit();
      const uint64_t end = limit == 0 && !t.imageSource.empty() ? uint64_t(UINT32_MAX) + 1 : uint64_t(t.firstGid) + uint64_t(std::max(limit, 0));
      // Of two tilesets with the same first id the later one takes over the range, matching the
      // choice tilesetFor makes.
      if (!ranges.empty() && ranges.back().first == uint32_t(t.firstGid)) ranges.back().second = end;
      else ranges.push_back({uint32_t(t.firstGid), end});
    }
    bool joined = !ranges.empty();
    // Ranges 1 to 100 and 101 to 120 are joined, since the first one's exclusive end is 101. Were
    // the first to stop at 50, ids 51 to 100 would belong to nothing, and a single range check
    // would let them through.
    for (size_t i = 0; i + 1 < ranges.size(); ++i) joined = joined && ranges[i].second >= ranges[i + 1].first;
    const uint64_t lo = ranges.empty() ? 1 : ranges.front().first, hi = ranges.empty() ? 0 : ranges.back().second;
    if (joined && shapeTableDense && hi <= kDenseIds) {
      // The common case without a branch per cell; a bad id sends it to the search below, which
      // names the first one.
      if (shapesOf.size() < hi) shapesOf.resize(size_t(hi), 0);
      const int32_t* table = shapesOf.data();
      int64_t sum = 0;
      bool bad = false;
      for (uint32_t raw : l.gids) {
        const uint32_t id = gidTile(raw);
        const bool outside = id != 0 && (id < lo || id >= hi);
        bad |= outside;
        // Empty cells and bad ids both read slot 0. It holds 0 shapes because first ids start at
        // 1, and it exists because hi is at least 1.
        sum += table[outside ? 0 : id];
      }
      // When an id was bad the sum is dropped, and the search below counts again from
      // shapesPlaced, so no shape is counted twice.
      if (!bad) {
        shapesPlaced += sum;
        if (shapesPlaced > kMaxCollisionShapes)
          return fail(file, "the tile layers place more than " + std::to_string(kMaxCollisionShapes) +
                                " collision shapes (layer " + quote(l.name) + ")");
        return true;
      }
    }
    // Remembers the last id found, so a run of equal tiles costs one lookup. Starting at 0 is fine
    // because empty cells are skipped before the comparison.
    uint32_t lastOk = 0;
    int64_t lastShapes = 0, shapes = shapesPlaced;
    for (size_t i = 0; i < l.gids.size(); ++i) {
      uint32_t id = gidTile(l.gids[i]);
      if (id == 0) continue;
      if (id != lastOk) {
        bool known;
        if (joined) {
          known = id >= lo && id < hi;
        } else {
          const std::pair<uint32_t, uint64_t>* r = nullptr;
          for (const auto& k : ranges)
            if (k.first <= id) r = &k;
          known = r && id < r->second;
        }
        // The index is turned back into column and row: cell 83 of a layer 32 wide is reported as
        // (19, 2).
        if (!known)
          return fail(file, "layer " + quote(l.name) + ": tile id " + std::to_string(id) + " at (" +
                                std::to_string(i % std::max(l.width, 1)) + ", " + std::to_string(i / std::max(l.width, 1)) +
                                ") is beyond every tileset");
        lastOk = id;
        lastShapes = shapesOfId(map, id);
      }
      shapes += lastShapes;
    }
    shapesPlaced = shapes;
    if (shapes > kMaxCollisionShapes)
      return fail(file, "the tile layers place more than " + std::to_string(kMaxCollisionShapes) +
                            " collision shapes (layer " + quote(l.name) + ")");
    return true;
  }

  bool layers(const std::string& file, pugi::xml_node parent, std::vector<Layer>& out, Map& map) {
    if (++depth > kMaxNesting) return fail(file, "group layers nested too deeply");
    // Layers of all kinds are taken in a single walk, because their document order is their order
    // in the map.
    for (pugi::xml_node n : parent.children()) {
      std::string_view tag = n.name();
      Layer l;
      if (tag == "layer") {
        if (!tileLayer(file, n, l, map)) return false;
      } else if (tag == "objectgroup") {
        l.type = LayerType::Object;
        if (!layerCommon(file, n, l) || !colorAttr(file, n, "color", l.color) ||
            !objectGroup(file, n, l.objects, &map))
          return false;
        // Checked after the whole group is read, because templates may add the tilesets that their
        // objects' ids refer to.
        for (const auto& o : l.objects.objects)
          if (o.gid && !map.tilesetFor(o.gid))
            return fail(file, "object " + std::to_string(o.id) + " in layer " + quote(l.name) + ": tile id " +
                                  std::to_string(gidTile(o.gid)) + " is beyond every tileset");
      } else if (tag == "imagelayer") {
        l.type = LayerType::Image;
        if (!layerCommon(file, n, l)) return false;
        if (pugi::xml_node img = n.child("image"); img && *img.attribute("source").value())
          l.image = resolve(file, img.attribute("source").value());
        checkImage(file, "image layer " + quote(l.name), l.image);
      } else if (tag == "group") {
        l.type = LayerType::Group;
        if (!layerCommon(file, n, l) || !layers(file, n, l.layers, map)) return false;
      } else {
        // Other elements, such as the map's tileset and properties, are read elsewhere and must
        // not become layers.
        continue;
      }
      out.push_back(std::move(l));
    }
    --depth;
    return true;
  }

  // Budgets of the whole map once everything is read: the tiles of all tilesets (they size the
  // importer's sprite table). The collision shapes are counted as the layers are checked.
  bool mapBudgets(const std::string& file, const Map& m) {
    int64_t tiles = 0;
    for (const Tileset& ts : m.tilesets) {
      const int64_t n = std::max(ts.idLimit(), 0);
      // The last id in use is firstGid + n - 1, so 20 tiles from 101 end at 120. It must stay
      // within the id bits, or it would run into the flags.
      if (int64_t(ts.firstGid) + n - 1 > int64_t(kGidMask))
        return fail(file, "tileset " + quote(ts.name) + " runs past the highest tile id");
      tiles += n;
    }
    if (tiles > kMaxMapTiles)
      return fail(file, "the tilesets hold " + std::to_string(tiles) + " tiles; a map may use " + std::to_string(kMaxMapTiles));
    return true;
  }

  LoadResult parse(std::string_view text, const std::string& path) {
    LoadResult r;
    pugi::xml_document doc;
    auto res = doc.load_buffer(text.data(), text.size());
    if (!res) {
      r.error = path + ": XML error: " + res.description() + " at offset " + std::to_string(res.offset);
      return r;
    }
    pugi::xml_node root = doc.child("map");
    if (!root) {
      r.error = path + ": not a Tiled map (no <map> element)";
      return r;
    }
    Map m;
    m.path = path;
    m.version = root.attribute("version").value();
    m.tiledVersion = root.attribute("tiledversion").value();
    if (auto a = root.attribute("orientation")) m.orientation = a.value();
    if (auto a = root.attribute("renderorder")) m.renderOrder = a.value();
    m.className = root.attribute("class").value();
    m.infinite = root.attribute("infinite").as_int(0) != 0;
    // The chain stops at the first failure, whose message is already recorded. The tile size has
    // to be known before the layers are read, because extent multiplies by it.
    bool ok = intAttr(path, root, "width", m.width, true, 0, kMaxDimension) &&
              intAttr(path, root, "height", m.height, true, 0, kMaxDimension) &&
              intAttr(path, root, "tilewidth", m.tileWidth, true, 1, kMaxDimension) &&
              intAttr(path, root, "tileheight", m.tileHeight, true, 1, kMaxDimension) &&
              checkSize(path, "map", m.width, m.height) &&
              colorAttr(path, root, "backgroundcolor", m.backgroundColor) &&
              properties(path, root, m.properties);
    if (ok) {
      for (pugi::xml_node tn : root.children("tileset")) {
        Tileset ts;
        if (!tilesetRef(path, tn, ts)) { ok = false; break; }
        m.tilesets.push_back(std::move(ts));
      }
    }
    if (ok) {
      // tilesetFor and the ranges in checkGids need ascending first ids, so this comes before the
      // layers. Being stable, it leaves tilesets with equal first ids in document order. The tile
      // budget comes last because object templates may still add tilesets.
      std::stable_sort(m.tilesets.begin(), m.tilesets.end(),
                       [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });
      ok = layers(path, root, m.layers, m) && mapBudgets(path, m);
    }
    if (!ok) {
      r.error = error.empty() ? path + ": unreadable map" : error;
      return r;
    }
    // Filled only once everything has passed, so a failed load has an error and no map, and its
    // warnings are not handed on.
    r.map = std::move(m);
    r.warnings = std::move(warnings);
    return r;
  }
};

}  // namespace

LoadResult parseMap(std::string_view text, const std::string& path) {
  Reader reader;
  std::string owned;
  if (text.size() >= 2 && uint8_t(text[0]) == 0x1f && uint8_t(text[1]) == 0x8b) {
    // text is just a view and unpacking replaces the string it works on, so a copy is needed.
    // owned is declared outside this block because text points into it until parse returns.
    owned.assign(text);
    std::string err;
    if (!gunzipIfNeeded(owned, err)) return LoadResult{std::nullopt, escape(path, 256) + ": " + err, {}};
    text = owned;
  }
  return reader.parse(text, path);
}

LoadResult loadMap(const std::string& path) {
  std::string text;
  std::error_code ec;
  std::string why;
  // The reason follows the path directly here, so a bare "not found" is spelled out; the tileset
  // and template messages name the kind of file first.
  if (!readFile(path, text, why)) return LoadResult{std::nullopt, escape(path, 256) + ": " + (why == "not found" ? "file not found" : why), {}};
  return parseMap(text, path);
}

}  // namespace spire::tiled
