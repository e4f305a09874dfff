// The small parts that act on settings: the task-list colour and the web link's address check.
#include <gtest/gtest.h>

#include <limits>

#include "platform/render/open_url.h"
#include "ui/android_settings.h"

namespace spire {
namespace {

TEST(AndroidSettings, ColourChannelsAreScaledFractionsNotTruncated) {
  struct Case {
    Rgba col;
    // The order differs from the source: alpha comes first here and last in Rgba, so {0.5, 0.25,
    // 1, 0.5} becomes {128, 128, 64, 255}.
    argbColor want;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {{0.07f, 0.06f, 0.09f, 1}, {255, 18, 15, 23}},  // truncating made this black
      {{0.5f, 0.25f, 1, 0.5f}, {128, 128, 64, 255}},
      {{0, 0, 0, 0}, {0, 0, 0, 0}},
      {{2, -1, nan, 1}, {255, 255, 0, 0}},  // out of range and NaN are clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.col.r << " " << c.col.g << " " << c.col.b << " " << c.col.a);
    // Each channel is scaled by 255 and rounded: 0.07 x 255 = 17.85 gives 18, and 0.06 x 255 =
    // 15.3 gives 15. NaN ends up as 0.
    EXPECT_EQ(toArgb(c.col), c.want);
  }
}

// The scheme must be http or https in either letter case, and a host must follow it directly.
// Spaces, quotes and line breaks refuse the whole address.
TEST(OpenUrl, OnlyPlainWebAddressesAreOpened) {
  const struct {
    const char* url;
    bool web;
  } cases[] = {
      {"https://example.org/game", true}, {"http://example.org", true}, {"HTTPS://Example.org", true},
      {"file:///etc/passwd", false},     {"javascript:alert(1)", false}, {"https://", false},
      {"https:///x", false},             {"ftp://example.org", false},   {"https://a b", false},
      {"https://a\"; rm -rf ~", false},  {"https://a\n", false},         {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(isWebAddress(c.url), c.web);
  }
  EXPECT_FALSE(openURL("file:///etc/passwd")) << "a refused address reports failure";
  EXPECT_TRUE(openURL("https://example.org")) << "headless: logged, nothing opened, no failure";
}

}  // namespace
}  // namespace spire
