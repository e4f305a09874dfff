/*
 * Lays out strings as positioned glyph quads and draws them from cached glyph atlases. Markup is
 * split into styled characters, which layout breaks into lines and aligns in a rectangle, taking
 * each glyph from the atlas for its font name, size and weight. New glyphs gather in an atlas's
 * pixel copy while layout runs and reach the texture just before it returns. Measuring goes
 * through the same layout, so it fills the atlases as well.
 */
#include "platform/render/text.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>

#include "platform/core/asset_paths.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"

namespace spire {

namespace {

constexpr int kAtlasSize = 1024;

// When `drawn` is false, as for a space or a glyph that found no room, layout still moves on by
// the advance but emits no quad.
struct Glyph {
  Rect atlas;  // pixels in the atlas, top-left origin
  float advance = 0;
  bool drawn = false;
};

// Takes over the TTF_Font it is given and closes it in the destructor. Glyphs are rendered on
// first request, and flush() has to follow before new ones show in the texture.
class FontAtlas {
 public:
  FontAtlas(TTF_Font* f, int size) : font_(f), size_(size) {
    texture = Texture::fromPixels(kAtlasSize, kAtlasSize, std::vector<uint8_t>(size_t(kAtlasSize) * kAtlasSize * 4, 0));
    texture->name = "glyph atlas";
    // Glyph coverage goes in alpha over white, so the sprite shader draws it directly.
    lineSkip = float(TTF_FontLineSkip(f));
    ascent = float(TTF_FontAscent(f));
    height = float(TTF_FontHeight(f));
  }
  ~FontAtlas() {
    // Atlases live until static destruction, by which time SDL_ttf may have been shut down, and a
    // font must not be closed after that.
    if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
  }
  // The reference stays good as more glyphs are added, because unordered_map does not move its
  // elements when it rehashes. Failed glyphs are cached too, so they are not tried again.
  const Glyph& glyph(char32_t c) {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    int minx, maxx, miny, maxy, adv;
    if (TTF_GlyphMetrics32(font_, uint32_t(c), &minx, &maxx, &miny, &maxy, &adv) == 0) g.advance = float(adv);
    if (c != U' ' && c != U'\t') {
      SDL_Surface* s = TTF_RenderGlyph32_Blended(font_, uint32_t(c), SDL_Color{255, 255, 255, 255});
      if (s) {
        // RGBA32 fixes the byte order as R, G, B, A on every platform, which makes p[3] below the
        // coverage.
        SDL_Surface* c32 = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        // place() has to run before any pixel is written: it chooses the rectangle and makes sure
        // pixels_ holds the atlas.
        if (c32 && place(c32->w, c32->h, g.atlas)) {
          SDL_LockSurface(c32);
          for (int y = 0; y < c32->h; ++y)
            for (int x = 0; x < c32->w; ++x) {
              const uint8_t* p = static_cast<uint8_t*>(c32->pixels) + y * c32->pitch + x * 4;
              // Byte offset of a pixel in a tightly packed atlas: (3, 2) is at (2 * 1024 + 3) * 4
              // = 8204.
              size_t o = (size_t(g.atlas.y + y) * kAtlasSize + size_t(g.atlas.x + x)) * 4;
              pixels_[o] = pixels_[o + 1] = pixels_[o + 2] = 255;
              pixels_[o + 3] = p[3];
            }
          SDL_UnlockSurface(c32);
          g.drawn = true;
          dirty_ = true;
        }
        if (c32) SDL_FreeSurface(c32);
      }
    }
    return glyphs_.emplace(c, g).first->second;
  }
  // The texture keeps the one lasting copy of the atlas (4 MB at 1024 x 1024); pixels_ holds
  // an editable one only between a new glyph and the next flush.
  void flush() {
    if (!dirty_) return;
    texture->setPixels(kAtlasSize, kAtlasSize, std::move(pixels_));
    // A moved-from vector has no guaranteed content, and place() relies on empty() to know that it
    // must fetch a new copy.
    pixels_.clear();
    dirty_ = false;
  }
  std::shared_ptr<Texture> texture;
  float lineSkip = 0, ascent = 0, height = 0;

 private:
  // Fills the atlas in rows from left to right, each as high as its tallest glyph, with a
  // one-pixel gap between neighbours. With the pen at 1000, a glyph 30 wide needs 1031 pixels and
  // so starts a new row.
  bool place(int w, int h, Rect& out) {
    if (w > kAtlasSize || h > kAtlasSize) return false;
    if (penX_ + w + 1 > kAtlasSize) {
      penX_ = 0;
      penY_ += rowH_ + 1;
      rowH_ = 0;
    }
    if (penY_ + h > kAtlasSize) {
      if (!fullLogged_) debugLog::warning("Text: glyph atlas is full; some characters are not drawn");
      fullLogged_ = true;
      return false;
    }
    // Starts from the texture's current pixels, so earlier glyphs survive the next flush.
    if (pixels_.empty()) pixels_ = texture->pixels();
    out = {float(penX_), float(penY_), float(w), float(h)};
    penX_ += w + 1;
    rowH_ = std::max(rowH_, h);
    return true;
  }
  TTF_Font* font_;
  int size_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::vector<uint8_t> pixels_;
  int penX_ = 0, penY_ = 0, rowH_ = 0;
  bool dirty_ = false, fullLogged_ = false;
};

// The name becomes part of a file path, so separators and dots, which could lead out of the font
// directory, are refused.
bool safeFontName(const std::string& n) {
  if (n.empty() || n.size() > 64) return false;
  for (char c : n)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
  return true;
}

bool ensureTtf() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() != 0) {
    debugLog::error(std::string("Text: SDL_ttf init failed: ") + TTF_GetError());
    return false;
  }
  return true;
}

// A null entry records a font that could not be opened.
std::map<std::tuple<std::string, int, bool>, std::unique_ptr<FontAtlas>>& atlases() {
  static std::map<std::tuple<std::string, int, bool>, std::unique_ptr<FontAtlas>> m;
  return m;
}

// The size is clamped before the key is made, so sizes 256 and 300 share one atlas. The map owns
// the result and entries are not removed, so the pointer can be kept; null means that no font
// could be opened.
FontAtlas* atlasFor(const std::string& font, int size, bool bold) {
  size = std::clamp(size, 1, 256);
  auto key = std::make_tuple(font, size, bold);
  auto& m = atlases();
  auto it = m.find(key);
  if (it != m.end()) return it->second.get();
  FontAtlas* result = nullptr;
  if (!safeFontName(font)) {
    debugLog::error("Text: font name \"" + font + "\" is not a plain name; using DejaVuSans");
    // The fallback name passes safeFontName, so the recursion goes only one level deep.
    return font == "DejaVuSans" ? nullptr : atlasFor("DejaVuSans", size, bold);
  }
  if (ensureTtf()) {
    std::string dir = text::fontDirectory();
    TTF_Font* f = nullptr;
    bool synthBold = false;
    // Bold prefers the font's own bold file; without one, the regular file is opened and SDL_ttf
    // thickens it.
    if (bold) f = TTF_OpenFont((dir + "/" + font + "-Bold.ttf").c_str(), size);
    if (!f) {
      f = TTF_OpenFont((dir + "/" + font + ".ttf").c_str(), size);
      synthBold = bold;
    }
    if (!f) {
      debugLog::error("Text: cannot open font \"" + dir + "/" + font + ".ttf\": " + TTF_GetError());
    } else {
      if (synthBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
      auto a = std::make_unique<FontAtlas>(f, size);
      result = a.get();
      m.emplace(key, std::move(a));
      return result;
    }
  }
  m.emplace(key, nullptr);  // remember the failure: log once
  return nullptr;
}

// ---- rich text

struct Run {
  char32_t c;
  Rgba color;
  int size;
  bool bold;
};

// The lead byte's high bits give the length, and each further byte adds six bits: E2 82 AC becomes
// 0x20AC. A stray or cut-off sequence yields U+FFFD and uses up one byte, so `i` moves forward on
// every call and the caller's loop ends.
bool decodeUtf8(const std::string& s, size_t& i, char32_t& out) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) {
    ++i;
    out = 0xFFFD;
    return true;
  }
  char32_t v = n == 1 ? c : n == 2 ? (c & 0x1f) : n == 3 ? (c & 0x0f) : (c & 0x07);
  for (int k = 1; k < n; ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
  i += n;
  out = v;
  return true;
}

// Takes a colour name, #rrggbb or #rrggbbaa, in either case and with or without matching quotes.
// On failure `out` is left untouched.
bool parseColor(std::string v, Rgba& out) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  std::transform(v.begin(), v.end(), v.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
  static const std::map<std::string, Rgba> names = {
      {"white", {1, 1, 1}}, {"black", {0, 0, 0}}, {"red", {1, 0, 0}}, {"green", {0, 0.5f, 0}},
      {"lime", {0, 1, 0}}, {"blue", {0, 0, 1}}, {"yellow", {1, 0.92f, 0.016f}}, {"cyan", {0, 1, 1}},
      {"aqua", {0, 1, 1}}, {"magenta", {1, 0, 1}}, {"fuchsia", {1, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f}},
      {"gray", {0.5f, 0.5f, 0.5f}}, {"orange", {1, 0.65f, 0}}, {"purple", {0.5f, 0, 0.5f}},
      {"brown", {0.65f, 0.16f, 0.16f}}, {"navy", {0, 0, 0.5f}}, {"teal", {0, 0.5f, 0.5f}},
      {"silver", {0.75f, 0.75f, 0.75f}}, {"maroon", {0.5f, 0, 0}}, {"olive", {0.5f, 0.5f, 0}},
      {"darkblue", {0, 0, 0.63f}}, {"lightblue", {0.68f, 0.85f, 0.9f}}};
  auto it = names.find(v);
  if (it != names.end()) {
    out = it->second;
    return true;
  }
  if (!v.empty() && v[0] == '#' && (v.size() == 7 || v.size() == 9)) {
    // Alpha is preset for the short form: #ff8000 gives 255, 128, 0 and keeps 255.
    unsigned vals[4] = {0, 0, 0, 255};
    for (size_t k = 0; k < (v.size() - 1) / 2; ++k) {
      char* end = nullptr;
      std::string part = v.substr(1 + k * 2, 2);
      vals[k] = unsigned(std::strtoul(part.c_str(), &end, 16));
      // strtoul stops at the first character that is not a hex digit, so a leftover character
      // means a malformed pair.
      if (*end) return false;
    }
    out = {vals[0] / 255.0f, vals[1] / 255.0f, vals[2] / 255.0f, vals[3] / 255.0f};
    return true;
  }
  return false;
}

// Splits markup into characters with their style. Unrecognised tags stay as text.
std::vector<Run> parseRich(const std::string& s, const TextSettings& st) {
  std::vector<Run> out;
  // Open tags form stacks whose bottom entry is the style from the settings. It is never popped,
  // so back() is valid even after surplus closing tags.
  std::vector<Rgba> colors{st.color};
  std::vector<int> sizes{st.fontSize};
  // Bold is a depth, so nested tags need as many closings. When the settings are bold the depth
  // cannot fall below 1, and a closing tag does not turn bold off.
  int bold = st.bold ? 1 : 0;
  size_t i = 0;
  while (i < s.size()) {
    if (st.richText && s[i] == '<') {
      size_t close = s.find('>', i);
      if (close != std::string::npos) {
        std::string tag = s.substr(i + 1, close - i - 1);
        std::string lower = tag;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
        bool handled = true;
        if (lower == "b") ++bold;
        else if (lower == "/b") bold = std::max(st.bold ? 1 : 0, bold - 1);
        else if (lower == "i" || lower == "/i") {}
        else if (lower.rfind("color=", 0) == 0) {
          Rgba c;
          // The tag's alpha is scaled by the text's own, so fading the text also fades its
          // coloured parts: 0.5 in the tag and 0.5 in the settings give 0.25.
          if (parseColor(tag.substr(6), c)) colors.push_back({c.r, c.g, c.b, c.a * st.color.a});
          else handled = false;
        } else if (lower == "/color") {
          if (colors.size() > 1) colors.pop_back();
        } else if (lower.rfind("size=", 0) == 0) {
          std::string v = tag.substr(5);
          v.erase(std::remove(v.begin(), v.end(), '\''), v.end());
          v.erase(std::remove(v.begin(), v.end(), '"'), v.end());
          char* end = nullptr;
          long n = std::strtol(v.c_str(), &end, 10);
          // The number is capped at 256 before scaling, and the result is at least 1: size=40 with
          // a scale of 0.5 gives 20. Zero, negative or non-numeric sizes leave the tag as text.
          if (!v.empty() && *end == 0 && n > 0)
            sizes.push_back(std::max(1, int(std::lround(float(std::min(n, 256L)) * st.sizeTagScale))));
          else handled = false;
        } else if (lower == "/size") {
          if (sizes.size() > 1) sizes.pop_back();
        } else handled = false;
        // For an unhandled tag only the '<' is emitted below; the characters after it are then
        // read as ordinary text.
        if (handled) {
          i = close + 1;
          continue;
        }
      }
    }
    char32_t c;
    decodeUtf8(s, i, c);
    out.push_back({c, colors.back(), sizes.back(), bold > 0});
  }
  return out;
}

// `x` counts from the line's left edge. `run` points into layout's list of runs, which must not
// change while lines refer to it.
struct Placed {
  const Run* run;
  float x, advance;
};

// Height and ascent are the largest among the line's characters, so mixed sizes share one
// baseline.
struct Line {
  std::vector<Placed> chars;
  float width = 0, height = 0, ascent = 0;
};

}  // namespace

namespace text {

// The caller gets a reference and can point it elsewhere. Fonts already in the cache, failures
// included, are not looked up again.
std::string& fontDirectory() {
  static std::string dir = assets::path("fonts");
  return dir;
}

// Really opens the font at size 24, so a first call costs a file load and leaves an entry in the
// cache.
bool fontAvailable(const std::string& font) { return atlasFor(font, 24, false) != nullptr; }

// Goes through parseRich, so it drops the tags that parsing takes as styling, then encodes the
// characters as UTF-8 again. A malformed byte comes out as U+FFFD, the bytes EF BF BD.
std::string stripTags(const std::string& s) {
  TextSettings st;
  std::string out;
  for (const Run& r : parseRich(s, st)) {
    char32_t c = r.c;
    if (c < 0x80) out += char(c);
    else if (c < 0x800) { out += char(0xC0 | (c >> 6)); out += char(0x80 | (c & 0x3f)); }
    else if (c < 0x10000) { out += char(0xE0 | (c >> 12)); out += char(0x80 | ((c >> 6) & 0x3f)); out += char(0x80 | (c & 0x3f)); }
    else { out += char(0xF0 | (c >> 18)); out += char(0x80 | ((c >> 12) & 0x3f)); out += char(0x80 | ((c >> 6) & 0x3f)); out += char(0x80 | (c & 0x3f)); }
  }
  return out;
}

// Works in two passes: the first fills lines and measures them, the second aligns them, which
// needs the total height and each line's final width. Characters whose font cannot be opened are
// left out.
TextLayoutResult layout(const std::string& str, const TextSettings& st) {
  TextLayoutResult result;
  std::vector<Run> runs = parseRich(str, st);
  std::vector<Line> lines(1);
  auto lineMetrics = [&](Line& l, const Run& r) {
    if (FontAtlas* a = atlasFor(st.font, r.size, r.bold)) {
      l.height = std::max(l.height, a->lineSkip * st.lineSpacing);
      l.ascent = std::max(l.ascent, a->ascent);
    }
  };
  size_t lastSpace = SIZE_MAX;  // index in the current line's chars
  for (size_t k = 0; k < runs.size(); ++k) {
    const Run& r = runs[k];
    Line* line = &lines.back();
    if (r.c == U'\n') {
      // An empty line has no characters to take a height from, so it uses the style of its line
      // break.
      if (line->chars.empty()) lineMetrics(*line, r);
      lines.emplace_back();
      lastSpace = SIZE_MAX;
      continue;
    }
    FontAtlas* a = atlasFor(st.font, r.size, r.bold);
    if (!a) continue;
    float adv = a->glyph(r.c).advance;
    lineMetrics(*line, r);
    // The slack keeps text in a box of exactly its own width from wrapping through rounding.
    // Spaces may hang over the edge, and a word with no space before it on the line is not broken.
    if (st.wrap && st.rect.width > 0 && line->width + adv > st.rect.width + 0.01f && r.c != U' ' &&
        lastSpace != SIZE_MAX) {
      // Move the word after the last space to a new line.
      Line next;
      // With characters 10 wide in a box of 60, "aaa bbb" overflows at the last b: "bb" moves
      // down, the first line shrinks to 30, and that b then lands at x = 20 on the new line.
      std::vector<Placed> moved(line->chars.begin() + long(lastSpace) + 1, line->chars.end());
      line->chars.resize(lastSpace);  // the space itself is dropped
      line->width = line->chars.empty() ? 0 : line->chars.back().x + line->chars.back().advance;
      float x = 0;
      for (Placed p : moved) {
        p.x = x;
        x += p.advance;
        next.chars.push_back(p);
        lineMetrics(next, *p.run);
      }
      next.width = x;
      lines.push_back(std::move(next));
      // push_back may have moved the lines in memory, so the old pointer cannot be used any more.
      line = &lines.back();
      lastSpace = SIZE_MAX;
      lineMetrics(*line, r);
    }
    if (r.c == U' ') lastSpace = line->chars.size();
    line->chars.push_back({&r, line->width, adv});
    line->width += adv;
  }
  float total = 0, widest = 0;
  for (Line& l : lines) {
    // Reached by an empty string or the empty line after a final line break, which then take the
    // height of the base style.
    if (l.height == 0)
      if (FontAtlas* a = atlasFor(st.font, st.fontSize, st.bold)) {
        l.height = a->lineSkip * st.lineSpacing;
        l.ascent = a->ascent;
      }
    total += l.height;
    widest = std::max(widest, l.width);
  }
  result.size = {widest, total};
  result.lines = int(lines.size());
  // Alignments count through three columns per row: value 5 is row 1, column 2, which is the
  // middle right.
  int col = int(st.alignment) % 3, row = int(st.alignment) / 3;
  const Rect& R = st.rect;
  // y grows upward, so this is the upper edge of the whole block. For a rect from -50 to 50 and 40
  // of text it is 50, 20 or -10 for rows 0, 1 and 2.
  float top = row == 0 ? R.y + R.height : row == 1 ? R.y + R.height * 0.5f + total * 0.5f : R.y + total;
  float y = top;
  for (Line& l : lines) {
    float x0 = col == 0 ? R.x : col == 1 ? R.x + (R.width - l.width) * 0.5f : R.x + R.width - l.width;
    float baseline = y - l.ascent;
    for (const Placed& p : l.chars) {
      FontAtlas* a = atlasFor(st.font, p.run->size, p.run->bold);
      if (!a) continue;
      const Glyph& g = a->glyph(p.run->c);
      if (!g.drawn) continue;
      GlyphQuad q;
      // The glyph bitmap's top row is the font's ascent line.
      float gx = std::round(x0 + p.x), gy = std::round(baseline + a->ascent);
      // `gy` is the glyph's upper edge while a rect starts at its lower one, hence the
      // subtraction.
      q.rect = {gx, gy - g.atlas.height, g.atlas.width, g.atlas.height};
      // Atlas rows count from the top and v from the bottom: a glyph 32 high at row 0 covers v
      // from 0.96875 to 1.
      q.uvMin = {g.atlas.x / kAtlasSize, 1.0f - (g.atlas.y + g.atlas.height) / kAtlasSize};
      q.uvMax = {(g.atlas.x + g.atlas.width) / kAtlasSize, 1.0f - g.atlas.y / kAtlasSize};
      q.color = p.run->color;
      q.atlas = a->texture;
      result.glyphs.push_back(q);
    }
    y -= l.height;
  }
  // One string can touch several atlases through size and bold tags, so all are visited; those
  // without new glyphs return at once.
  for (auto& [key, a] : atlases())
    if (a) a->flush();
  return result;
}

float preferredWidth(const std::string& s, int fontSize, bool bold, const std::string& font) {
  TextSettings st;
  st.font = font;
  st.fontSize = fontSize;
  st.bold = bold;
  return layout(s, st).size.x;
}

Vec2 measure(const std::string& s, const TextSettings& st) { return layout(s, st).size; }

}  // namespace text

// Centres the rect on the object's origin, so the text turns and scales about its middle.
TextSettings Text::settings() const {
  TextSettings st(style());
  st.rect = {-rectSize.x * 0.5f, -rectSize.y * 0.5f, rectSize.x, rectSize.y};
  return st;
}

float Text::preferredWidth() const { return text::preferredWidth(text, fontSize, bold, font); }
Vec2 Text::renderedSize() const { return text::measure(text, settings()); }

void Text::draw(DrawList& out, const Camera& camera) {
  if (space != TextSpace::World || text.empty()) return;
  TextLayoutResult r = text::layout(text, settings());
  const Transform& t = transform();
  // Layout works in pixels and this scales them to world units: at 100 pixels per unit, a glyph 32
  // high becomes 0.32. A non-positive setting falls back to the same 0.01.
  float k = pixelsPerUnit > 0 ? 1.0f / pixelsPerUnit : 0.01f;
  Matrix4x4 m = Matrix4x4::trs(t.position(), t.rotation(), t.lossyScale() * k);
  float depth = cameraDepth(camera, t.position());
  Texture* current = nullptr;
  for (const GlyphQuad& g : r.glyphs) {
    // Glyphs that follow each other in one atlas share an item; a change of size or weight
    // switches atlas and starts another.
    if (g.atlas.get() != current) {
      if (current) out.end();
      current = g.atlas.get();
      out.begin(&effectiveMaterial(), current, sortingLayer, sortingOrder, depth);
    }
    Rect q = g.rect;
    out.quad(m.multiplyPoint3x4({q.x, q.y, 0}), m.multiplyPoint3x4({q.x + q.width, q.y, 0}),
             m.multiplyPoint3x4({q.x + q.width, q.y + q.height, 0}), m.multiplyPoint3x4({q.x, q.y + q.height, 0}),
             g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax, {g.uvMin.x, g.uvMax.y}, g.color);
  }
  if (current) out.end();
}

}  // namespace spire
