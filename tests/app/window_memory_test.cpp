/*
 * Checks how window shape text is parsed, how the last shape survives between runs, and which
 * values the --window option takes. The storage test works through the directory named in
 * SPIRE_DATA_DIR, so the variable is set before the first read and cleared at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/render/window.h"
#include "scenes/app.h"
#include "scenes/window_memory.h"

namespace spire {
namespace {

TEST(WindowShape, ParsesSizesAndRefusesTheRest) {
  struct Case {
    const char* text;
    // An empty optional means the text is refused; 64x64 passes while 63x100 does not, so 64 is
    // the smallest width taken.
    std::optional<WindowShape> want;
  } cases[] = {
      {"540x960", WindowShape{540, 960, false}},
      {"1280x720 fullscreen", WindowShape{1280, 720, true}},
      {"64x64", WindowShape{64, 64, false}},
      {"63x100", std::nullopt},       {"100x16385", std::nullopt}, {"540X960", std::nullopt},
      {"540x", std::nullopt},         {"x960", std::nullopt},      {" 540x960", std::nullopt},
      {"540x960 ", std::nullopt},     {"540x960 windowed", std::nullopt}, {"-540x960", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseWindowShape(c.text), c.want);
  }
}

TEST(WindowShape, TheLastShapeIsKeptAcrossRuns) {
  auto dir = std::filesystem::temp_directory_path() / ("spire-window-memory-" + std::to_string(::getpid()));
  // A leftover directory from an earlier process with the same id would break the check of the
  // defaults.
  std::filesystem::remove_all(dir);
  setenv("SPIRE_DATA_DIR", dir.c_str(), 1);
  WindowOptions fresh;
  applyRememberedWindow(fresh);
  EXPECT_EQ(fresh.width, WindowOptions{}.width) << "nothing stored: the defaults stand";

  rememberWindow({800, 600, true});
  WindowOptions o;
  applyRememberedWindow(o);
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_TRUE(o.fullscreen);
  unsetenv("SPIRE_DATA_DIR");
  std::filesystem::remove_all(dir);
}

TEST(WindowShape, TheWindowOptionTakesOnlyASize) {
  for (const char* bad : {"big", "540x960 fullscreen", "10x10"}) {
    SCOPED_TRACE(bad);
    AppOptions o;
    // A returned value signals refusal, so "540x960 fullscreen" fails here although
    // parseWindowShape accepts that form.
    EXPECT_TRUE(parseAppOptions({"--window", bad}, o).has_value());
  }
  AppOptions o;
  EXPECT_FALSE(parseAppOptions({"--window", "720x1280", "--control"}, o).has_value());
  EXPECT_EQ(o.window, "720x1280");
  EXPECT_TRUE(o.control);
}

}  // namespace
}  // namespace spire
