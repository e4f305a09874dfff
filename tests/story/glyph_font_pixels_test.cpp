#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/render_fixture.h"
#include "platform/render/text.h"

namespace spire {
namespace {

// Draws one character of the glyph font at two screen pixels per font pixel and reads back
// which font pixels are lit, as rows of '#' and '.' over the lit area.
class GlyphFontPixels : public testing::RenderScene {
 protected:
  std::vector<std::string> draw(const std::string& c) {
    if (textObject) world.destroyImmediate(*textObject);
    textObject = &world.createObject("text");
    auto& t = textObject->addComponent<Text>();
    t.font = "SpireGlyphs";
    t.fontSize = 20;          // ten font pixels to the em: two screen pixels each
    t.pixelsPerUnit = 32;     // one text pixel per screen pixel
    t.richText = false;
    t.text = c;
    frame();
    int x0 = testing::kScreen, y0 = testing::kScreen, x1 = -1, y1 = -1;
    for (int y = 0; y < testing::kScreen; ++y)
      for (int x = 0; x < testing::kScreen; ++x)
        if (lit(x, y)) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    std::vector<std::string> rows;
    for (int y = y1 - 1; y >= y0; y -= 2) {  // top row first, sampled at each font pixel's centre
      std::string row;
      for (int x = x0 + 1; x <= x1; x += 2) row += lit(x, y) ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }
  bool lit(int x, int y) const { return at(x, y).r > 0.5f; }
  SceneObject* textObject = nullptr;
};

TEST_F(GlyphFontPixels, CapitalsAreLatinAndLowerCaseDrawGlyphsOfTheirOwn) {
  ASSERT_TRUE(text::fontAvailable("SpireGlyphs"));
  EXPECT_EQ(draw("A"), (std::vector<std::string>{".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}));
  EXPECT_EQ(draw("T"), (std::vector<std::string>{"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}));
  std::vector<std::vector<std::string>> glyphs;
  for (char c = 'a'; c <= 'z'; ++c) {
    SCOPED_TRACE(std::string(1, c));
    auto g = draw(std::string(1, c));
    ASSERT_FALSE(g.empty()) << "nothing drawn";
    EXPECT_LE(g.size(), 7u);
    EXPECT_NE(g, draw(std::string(1, char(c - 'a' + 'A')))) << "a glyph must not look like its capital";
    for (const auto& other : glyphs) EXPECT_NE(g, other);
    glyphs.push_back(g);
  }
}

}  // namespace
}  // namespace spire
