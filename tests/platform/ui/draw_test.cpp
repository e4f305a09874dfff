// What the canvas puts on the screen, read back from a small offscreen GL window.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"

namespace spire {
namespace {

constexpr int kSize = 64;

Window* window() {
  static std::unique_ptr<Window> w = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions o;
    o.width = o.height = kSize;
    o.hidden = true;
    o.vsync = false;
    return Window::create(o);
  }();
  return w.get();
}

struct CanvasPixels : ::testing::Test {
  World world;
  RenderSystem* rs = nullptr;
  std::vector<uint8_t> pixels;
  void SetUp() override {
    if (!window()) GTEST_SKIP() << "no offscreen GL context here";
    rs = &world.getOrAddSystem<RenderSystem>();
    ASSERT_TRUE(rs->attachGL());
    rs->setScreenSize({float(kSize), float(kSize)});
  }
  void TearDown() override {
    if (rs) rs->detachGL();
  }
  Canvas& canvas(int order) {
    SceneObject& o = world.createObject("canvas");
    o.addComponent<RectTransform>();
    auto& c = o.addComponent<Canvas>();
    c.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    c.sortingOrder = order;
    return c;
  }
  Image& image(Canvas& c, Rect r, Rgba color) {
    SceneObject& o = world.createObject("image", &c.object());
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.setAnchoredPosition(r.min());
    rt.sizeDelta = r.size();
    auto& img = o.addComponent<Image>();
    img.color = color;
    return img;
  }
  void frame() {
    world.frame(1 / 60.f);
    pixels = rs->readScreenPixels();
  }
  // Red and green of the pixel at (x, y) from the bottom-left, rounded to 0 / 0.5 / 1 steps.
  std::pair<float, float> at(int x, int y) const {
    const uint8_t* p = &pixels[(size_t(kSize - 1 - y) * kSize + size_t(x)) * 4];
    return {std::round(p[0] / 127.5f) / 2, std::round(p[1] / 127.5f) / 2};
  }
};

TEST_F(CanvasPixels, FillAmountGroupsAndSortingOrder) {
  Canvas& back = canvas(0);
  Canvas& front = canvas(1);
  Image& meter = image(back, {0, 0, 64, 32}, {1, 0, 0, 1});
  meter.setFillAmount(0.5f);
  image(front, {0, 32, 64, 32}, {0, 1, 0, 1});
  image(back, {0, 32, 32, 32}, {1, 0, 0, 1});  // under the front canvas' panel
  frame();
  ASSERT_EQ(pixels.size(), size_t(kSize * kSize * 4));
  EXPECT_EQ(at(10, 10), std::make_pair(1.f, 0.f)) << "the filled half of the meter";
  EXPECT_EQ(at(50, 10), std::make_pair(0.f, 0.f)) << "the empty half";
  EXPECT_EQ(at(10, 50), std::make_pair(0.f, 1.f)) << "the higher sorting order is on top";

  front.object().addComponent<CanvasGroup>().alpha = 0.5f;
  frame();
  EXPECT_EQ(at(10, 50), std::make_pair(0.5f, 0.5f)) << "half-faded green over red";
  front.setEnabled(false);
  frame();
  EXPECT_EQ(at(10, 50), std::make_pair(1.f, 0.f)) << "a disabled canvas draws nothing";
}

TEST_F(CanvasPixels, TurnedElementsDrawTurnedAboutTheirCentre) {
  Canvas& c = canvas(0);
  // A 48 x 8 bar centred on the screen, a quarter turn: it stands upright, 8 wide and 48 tall.
  Image& bar = image(c, {8, 28, 48, 8}, {1, 0, 0, 1});
  bar.object().getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
  bar.object().getComponent<RectTransform>()->setAnchoredPosition({32, 32});
  bar.transform().setLocalEulerAngles({0, 0, 90});
  frame();
  EXPECT_EQ(at(32, 52), std::make_pair(1.f, 0.f)) << "upright part";
  EXPECT_EQ(at(32, 12), std::make_pair(1.f, 0.f));
  EXPECT_EQ(at(52, 32), std::make_pair(0.f, 0.f)) << "no longer lying";
  EXPECT_EQ(at(40, 40), std::make_pair(0.f, 0.f)) << "not drawn as its bounding box";
  float angle = 0;
  Rect drawn = bar.object().getComponent<RectTransform>()->drawnScreenRect(angle);
  EXPECT_NEAR(angle, 3.14159f / 2, 1e-4);
  EXPECT_NEAR(drawn.width, 48, 1e-3);
  EXPECT_NEAR(drawn.center().x, 32, 1e-3);
}

}  // namespace
}  // namespace spire

namespace spire {
namespace {

// The world's first canvas brings the UI system to life from its own enable; it must still be
// drawn once: half-white over black stays half grey, not three-quarters.
TEST_F(CanvasPixels, TheFirstCanvasIsDrawnOnce) {
  Canvas& first = canvas(0);
  image(first, {0, 0, 64, 64}, {1, 1, 1, 0.5f});
  frame();
  ASSERT_EQ(pixels.size(), size_t(kSize * kSize * 4));
  EXPECT_EQ(at(20, 20), std::make_pair(0.5f, 0.5f));
}

}  // namespace
}  // namespace spire
