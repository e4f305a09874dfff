#pragma once
// Text from TTF fonts (SDL2_ttf) rendered into glyph atlases, with the small rich-text subset
// the game uses: <b>...</b>, <i>...</i> (drawn upright), <color=name or #rrggbb[aa]>...</color>,
// <size=N> or <size='N'>...</size>. Any other <...> is shown as typed. Sizes are pixels.
// Fonts are looked up by name in the font directory: "DejaVuSans" -> DejaVuSans.ttf, bold from
// "DejaVuSans-Bold.ttf" when present.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/rect.h"
#include "platform/render/renderer.h"
#include "platform/render/text_style.h"

namespace spire {

class Texture;

// A style laid out in a rect.
struct TextSettings : TextStyle {
  TextSettings() = default;
  explicit TextSettings(const TextStyle& s) : TextStyle(s) {}
  Rect rect;  // y up; text is aligned inside it (a zero rect anchors to its corner point)
  // <size=N> tags are multiplied by this: a UI canvas draws them in its own units, like fontSize.
  float sizeTagScale = 1;
};

struct GlyphQuad {
  Rect rect;  // pixels, y up, in the settings' rect space
  Vec2 uvMin, uvMax;
  Rgba color;
  std::shared_ptr<Texture> atlas;
};

struct TextLayoutResult {
  std::vector<GlyphQuad> glyphs;
  Vec2 size;  // width of the widest line, total height
  int lines = 0;
};

namespace text {
TextLayoutResult layout(const std::string& text, const TextSettings& settings);
// The width the text needs on one line per explicit line break (no wrapping).
float preferredWidth(const std::string& text, int fontSize, bool bold = false,
                     const std::string& font = "DejaVuSans");
// The size of the text as laid out with these settings (wrapping included).
Vec2 measure(const std::string& text, const TextSettings& settings);
// The text with every recognised rich-text tag removed.
std::string stripTags(const std::string& text);
// Where font files live (default: the bundled assets/fonts).
std::string& fontDirectory();
// Whether a font can be opened (logs the reason when not).
bool fontAvailable(const std::string& font = "DejaVuSans");
}  // namespace text

enum class TextSpace { World, Screen };

// A text on its object. World space: fontSize pixels are 1 / pixelsPerUnit world units, scaled
// by the transform. Screen space: the object's world x, y are screen pixels (bottom-left origin)
// and the text joins the screen overlay. The text's rect (rectSize) is centred on the object.
class Text : public Behaviour<Text, Renderer>, public TextStyle {
 public:
  std::string text;
  Vec2 rectSize{0, 0};  // pixels; wrapping needs a width
  TextSpace space = TextSpace::World;
  float pixelsPerUnit = 100;

  TextSettings settings() const;
  float preferredWidth() const;
  Vec2 renderedSize() const;  // pixels
  void draw(DrawList& out, const Camera& camera) override;
};

}  // namespace spire
