// Canvas scaling and rect layout, pointer and navigation routing, widget events, layout groups,
// groups and tweens.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/tween.h"
#include "platform/ui/ui_system.h"

namespace spire {
namespace {

using K = RawInput::Kind;

// Checks field by field within a thousandth of a unit, so float rounding passes and a failure
// tells which side of the rectangle is off.
void expectRect(Rect got, Rect want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
  EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

// Members are built in declaration order and the references point into world, so world must stay
// first and canvasObject must precede canvas.
struct UiWorld : ::testing::Test {
  World world;
  InputSystem& input = world.addSystem<InputSystem>(InputSystem::Options{false, false, {}});
  RenderSystem& render = world.addSystem<RenderSystem>();
  SceneObject& canvasObject = world.createObject("canvas");
  Canvas& canvas = canvasObject.addComponent<Canvas>();
  std::vector<std::string> log;

  UiWorld() {
    // At 540 x 960 the canvas scale is 1, so until a test resizes the screen, canvas units and
    // pointer pixels are the same numbers.
    render.setScreenSize({540, 960});
    canvasObject.addComponent<RectTransform>();
  }
  // Anchors and pivot all sit at the parent's bottom-left corner, so r reads directly as x, y,
  // width and height from there, y upward. Without a parent the element hangs on the canvas
  // itself.
  RectTransform& element(const std::string& name, Rect r, SceneObject* parent = nullptr) {
    SceneObject& o = world.createObject(name, parent ? parent : &canvasObject);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.setAnchoredPosition(r.min());
    rt.sizeDelta = r.size();
    return rt;
  }
  Button& button(const std::string& name, Rect r, SceneObject* parent = nullptr) {
    auto& o = element(name, r, parent).object();
    o.addComponent<Image>();
    auto& b = o.addComponent<Button>();
    // The listeners outlive this call, so they copy name instead of holding the reference. Each
    // appends to the one shared log, which is how tests check order across several buttons.
    b.onPress.add([this, name] { log.push_back(name + " press"); });
    b.onRelease.add([this, name] { log.push_back(name + " release"); });
    b.onClick.add([this, name] { log.push_back(name + " click"); });
    return b;
  }
  // All events passed in one call land in the same frame; events that should be a frame apart need
  // separate calls. An empty call just lets a sixtieth of a second pass.
  void frame(std::vector<RawInput> in = {}) {
    for (auto& e : in) input.inject(e);
    world.frame(1 / 60.f);
  }
  // Coordinates are pixels from the bottom-left, as rectangles are: y = 150 falls in a button
  // spanning 100 to 200. Give different ids when several pointers are down together.
  static RawInput at(K k, float x, float y, int id = -1) { return {k, id, 0, false, x, y}; }
};

TEST_F(UiWorld, CanvasScalesToTheWindowAndRectsFollowAnchorsAndPivots) {
  struct Screen { Vec2 size; Canvas::ScaleMode mode; float match; float scale; };
  // The canvas is designed for 540 x 960. Expand takes the smaller ratio: 1920 / 540 is 3.56 but
  // 1080 / 960 is 1.125, so 1.125 wins. Matching goes from the width ratio at 0 to the height
  // ratio at 1, and halfway is their geometric mean, the square root of 2 x 1.
  const Screen screens[] = {
      {{1080, 1920}, Canvas::ScaleMode::Expand, 0, 2},        // portrait phone
      {{1920, 1080}, Canvas::ScaleMode::Expand, 0, 1.125f},   // landscape: the height limits
      {{1080, 960}, Canvas::ScaleMode::MatchWidthOrHeight, 0, 2},
      {{1080, 960}, Canvas::ScaleMode::MatchWidthOrHeight, 1, 1},
      {{1080, 960}, Canvas::ScaleMode::MatchWidthOrHeight, 0.5f, 1.41421356f},
  };
  for (const Screen& s : screens) {
    canvas.scaleMode = s.mode;
    canvas.matchWidthOrHeight = s.match;
    EXPECT_NEAR(canvas.effectiveScale(s.size), s.scale, 1e-5f) << s.size.x << "x" << s.size.y;
  }

  canvas.scaleMode = Canvas::ScaleMode::Expand;
  render.setScreenSize({1080, 1920});  // scale 2, canvas 540 x 960 units
  auto& corner = element("corner", {});
  // Anchored to the bottom-right at (540, 0), the pivot moves to (530, 10); the pivot is the
  // element's own right edge, so 100 units of width put its left side at 430.
  corner.anchorMin = corner.anchorMax = corner.pivot = {1, 0};
  corner.setAnchoredPosition({-10, 10});
  corner.sizeDelta = {100, 50};
  auto& inset = element("inset", {});
  inset.stretch();
  // With the pivot in the middle, the 40 units taken from each dimension come off both sides
  // equally.
  inset.pivot = {0.5f, 0.5f};
  inset.sizeDelta = {-40, -40};  // 20 units of margin all round
  auto& child = element("child", {}, &inset.object());
  // Anchors spread across x but meet at half height in y, so sizeDelta is added to the parent's
  // width yet is the whole height. The middle is 20 + 920 / 2 = 480, and 30 units around it start
  // at 465.
  child.anchorMin = {0, 0.5f};
  child.anchorMax = {1, 0.5f};
  child.sizeDelta = {0, 30};
  child.pivot = {0.5f, 0.5f};
  auto& half = element("half", {0, 0, 100, 100}, &inset.object());
  half.object().transform().setLocalScale({0.5f, 0.5f, 1});
  // The parent's half scale shrinks the offset as well as the size: 20 + 10 x 0.5 = 25, and 20 x
  // 0.5 = 10.
  auto& inner = element("inner", {10, 10, 20, 20}, &half.object());

  // Places the rectangles directly, so no frame has to run before they are read.
  UiSystem::layoutAll(world);
  expectRect(corner.canvasRect(), {430, 10, 100, 50}, "bottom-right corner");
  expectRect(corner.screenRect(), {860, 20, 200, 100}, "corner in pixels");
  expectRect(inset.canvasRect(), {20, 20, 500, 920}, "stretched with margins");
  expectRect(child.canvasRect(), {20, 465, 500, 30}, "a band across the middle");
  expectRect(half.canvasRect(), {20, 20, 50, 50}, "scaled about its pivot");
  expectRect(inner.canvasRect(), {25, 25, 10, 10}, "a child of a scaled parent shrinks with it");
}

TEST_F(UiWorld, ButtonsPressReleaseAndClickInOrder) {
  button("ok", {100, 100, 200, 100});
  Button& off = button("off", {100, 300, 200, 100});
  // Each inner list of frames is one frame's input, and an empty list is a frame in which the
  // pointer is simply held.
  struct Case {
    const char* what;
    std::vector<std::vector<RawInput>> frames;
    std::vector<std::string> want;
  };
  // A click needs both press and release over the same button. Releasing over one that was never
  // pressed logs nothing, and with two fingers each id keeps its own button.
  const Case cases[] = {
      {"press and release over it", {{at(K::PointerDown, 150, 150)}, {}, {at(K::PointerUp, 160, 150)}},
       {"ok press", "ok release", "ok click"}},
      {"released elsewhere: no click", {{at(K::PointerDown, 150, 150)}, {at(K::PointerMove, 150, 350)}, {at(K::PointerUp, 150, 350)}},
       {"ok press", "ok release"}},
      {"a quick tap inside one frame", {{at(K::PointerDown, 150, 150), at(K::PointerUp, 150, 150)}},
       {"ok press", "ok release", "ok click"}},
      {"press beside every button", {{at(K::PointerDown, 20, 20)}, {at(K::PointerUp, 150, 150)}}, {}},
      {"two fingers hold two buttons at once",
       {{at(K::PointerDown, 150, 150, 0)}, {at(K::PointerDown, 150, 350, 1)}, {at(K::PointerUp, 150, 150, 0)},
        {at(K::PointerUp, 150, 350, 1)}},
       {"ok press", "off press", "ok release", "ok click", "off release", "off click"}},
  };
  // The cases run in one world, so every case has to lift the pointers it puts down or the next
  // would start with a button still held.
  for (const Case& c : cases) {
    log.clear();
    for (auto& f : c.frames) frame(f);
    EXPECT_EQ(log, c.want) << c.what;
  }

  log.clear();
  // Calling click() raises only the click event, with no press or release around it.
  off.click();
  EXPECT_EQ(log, (std::vector<std::string>{"off click"})) << "a click from code";
  off.interactable = false;
  off.click();
  frame({at(K::PointerDown, 150, 350)});
  frame({at(K::PointerUp, 150, 350)});
  // The single entry is the earlier click from code; neither the second click() nor the pointer
  // added to it.
  EXPECT_EQ(log.size(), 1u) << "a button that is not interactable takes nothing";
}

TEST_F(UiWorld, CoveredLockedOrHiddenButtonsTakeNoPress) {
  button("ok", {100, 100, 200, 100});
  // Returns how many events one tap at (150, 150) logs: 3 for press, release and click, 0 when
  // something stops it.
  auto press = [&] {
    log.clear();
    frame({at(K::PointerDown, 150, 150)});
    frame({at(K::PointerUp, 150, 150)});
    return log.size();
  };
  ASSERT_EQ(press(), 3u);
  // Its 540 x 300 area includes the tapped point. It has no handlers of its own; being the topmost
  // graphic there is enough to keep the press from the button.
  auto& cover = element("cover", {0, 0, 540, 300});
  cover.object().addComponent<Image>();  // a panel drawn after the button, on top of it
  EXPECT_EQ(press(), 0u);
  cover.object().getComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(press(), 3u) << "a graphic that takes no raycasts lets presses through";
  // The group sits on the canvas object, so it governs the button below it in the tree.
  auto& group = canvasObject.addComponent<CanvasGroup>();
  group.interactable = false;
  EXPECT_EQ(press(), 0u);
  // Switched back on so that the next zero can come only from the disabled canvas.
  group.interactable = true;
  canvas.setEnabled(false);
  EXPECT_EQ(press(), 0u) << "a disabled canvas hides its whole tree at once";
}

TEST_F(UiWorld, AHeldButtonHearsItsReleaseEvenAfterItIsHidden) {
  // Touch controls: a press that never saw its release would leave the player running.
  Button& left = button("left", {0, 0, 100, 100});
  frame({at(K::PointerDown, 50, 50, 0)});
  // Hidden between press and release: the release must still arrive, but there is no click.
  left.object().setActive(false);
  frame({at(K::PointerUp, 50, 50, 0)});
  EXPECT_EQ(log, (std::vector<std::string>{"left press", "left release"}));
}

TEST_F(UiWorld, SliderNotifiesOnEveryChangeIncludingFromCode) {
  auto& area = element("slider", {100, 100, 200, 20});
  Slider& s = area.object().addComponent<Slider>();
  area.object().addComponent<Image>();
  auto& fill = element("fill", {}, &area.object());
  s.fillRect = Ref<RectTransform>(fill);
  std::vector<float> seen;
  s.onValueChanged.add([&](float v) { seen.push_back(v); });

  s.setValue(0.3f);
  s.setValue(0.3f);                // unchanged: no event
  s.setValue(7);                   // clamped to the range
  s.setValueWithoutNotify(0.5f);
  // Only two of the four calls notify: the first 0.3, and 7 clamped to 1. The silent set to 0.5
  // still changes the value and the fill.
  EXPECT_EQ(seen, (std::vector<float>{0.3f, 1}));
  EXPECT_FLOAT_EQ(s.value(), 0.5f);
  EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.5f) << "the fill follows the value";

  seen.clear();
  // The value is the pointer's place along the 200 unit track: (150 - 100) / 200 = 0.25, then (250
  // - 100) / 200 = 0.75. At x = 900 it is past the end and clamps to 1, and the release in that
  // same frame adds no further event.
  frame({at(K::PointerDown, 150, 110)});   // a quarter of the way along
  frame({at(K::PointerMove, 250, 110)});   // dragged to three quarters
  frame({at(K::PointerMove, 900, 110), at(K::PointerUp, 900, 110)});
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1}));

  s.wholeNumbers = true;
  s.maxValue = 10;
  // Emptied after the range change, so that only the rounding of 3.6 to 4 is looked at.
  seen.clear();
  s.setValue(3.6f);
  EXPECT_EQ(seen, (std::vector<float>{4}));
}

TEST_F(UiWorld, VerticalLayoutStacksActiveChildrenUntilSwitchedOff) {
  auto& menu = element("menu", {0, 0, 300, 600});
  auto& layout = menu.object().addComponent<VerticalLayoutGroup>();
  layout.paddingTop = 10;
  layout.spacing = 5;
  auto& a = element("a", {0, 0, 100, 50}, &menu.object());
  auto& hidden = element("hidden", {0, 0, 100, 500}, &menu.object());
  auto& b = element("b", {0, 0, 200, 40}, &menu.object());
  hidden.object().setActive(false);
  frame();
  // From the menu's top at 600, minus 10 of padding and 50 of height, a starts at 540; (300 - 100)
  // / 2 centres it at x = 100. Then b starts at 540 - 5 - 40 = 495. The hidden child takes neither
  // its 500 units nor a spacing.
  expectRect(a.canvasRect(), {100, 540, 100, 50}, "first, centred under the padding");
  expectRect(b.canvasRect(), {50, 495, 200, 40}, "second, after the spacing; inactive skipped");

  // While enabled the group sets its children's places again, so it must be off for a move through
  // the Transform to last: 495 - 100 = 395.
  layout.setEnabled(false);
  // An animation moves it through its Transform while the group is off.
  b.transform().setLocalPosition(b.transform().localPosition() + Vec3{0, -100, 0});
  frame();
  expectRect(b.canvasRect(), {50, 395, 200, 40}, "left where the animation put it");
  layout.setEnabled(true);
  frame();
  expectRect(b.canvasRect(), {50, 495, 200, 40}, "back in the stack");
}

TEST_F(UiWorld, TransformsCarryThePlacementBothWays) {
  render.setScreenSize({1080, 1920});  // 2 pixels per canvas unit
  auto& panel = element("panel", {100, 200, 50, 50});
  auto& icon = element("icon", {10, 10, 10, 10}, &panel.object());
  frame();
  // Under a screen canvas world coordinates are pixels: the icon's pivot (its bottom-left).
  EXPECT_EQ(icon.transform().position().xy(), (Vec2{220, 420}));
  // Moving it by world position (as a menu animation does) moves its rectangle...
  icon.transform().setPosition({600, 800, 0});
  // The frame carries the new Transform position back into the rectangle. Pixels (600, 800) are
  // canvas (300, 400), and less the panel's corner at (100, 200) that leaves an anchored position
  // of (200, 200).
  frame();
  expectRect(icon.screenRect(), {600, 800, 20, 20}, "moved by world position");
  EXPECT_EQ(icon.anchoredPosition(), (Vec2{200, 200})) << "canvas units from the panel's corner";
  // ...and survives the next pass; a turned element's bounds grow.
  icon.transform().setLocalEulerAngles({0, 0, 45});
  frame();
  // A 20 pixel square turned 45 degrees is as wide as its diagonal, about 28.3. It turns about its
  // bottom-left corner, which ends up as the lowest point, so the bounds are centred on x = 600.
  Rect turned = icon.screenRect();
  EXPECT_NEAR(turned.width, 20 * std::sqrt(2.f), 1e-3f);
  EXPECT_NEAR(turned.x + turned.width * 0.5f, 600, 1e-3f);
}

TEST_F(UiWorld, AScreenCanvasCoversTheWindowWhereverItsObjectHangs) {
  SceneObject& holder = world.createObject("menu manager");
  holder.transform().setPosition({3, 4, 5});
  holder.transform().setLocalScale({2, 2, 2});
  // The holder's offset and doubled scale would shift and enlarge an ordinary child; a screen
  // canvas must ignore both.
  canvasObject.setParent(&holder);
  Button& b = button("ok", {0, 0, 540, 960});
  frame();
  expectRect(b.object().getComponent<RectTransform>()->screenRect(), {0, 0, 540, 960}, "the whole window");
}

TEST_F(UiWorld, WorldCanvasesAreSeenThroughTheMainCamera) {
  SceneObject& cam = world.createObject("camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 0, -10});
  // The orthographic size is half the visible height, so 960 / (2 x 4.8) gives the 100 pixels per
  // unit.
  cam.addComponent<Camera>().orthographicSize = 4.8f;  // 100 pixels per world unit on 540 x 960
  SceneObject& sign = world.createObject("sign");
  sign.transform().setPosition({1, 2, 0});
  sign.transform().setLocalScale({0.01f, 0.01f, 1});  // one canvas unit is a pixel here
  auto& rt = sign.addComponent<RectTransform>();
  rt.sizeDelta = {200, 100};
  auto& c = sign.addComponent<Canvas>();
  c.renderMode = Canvas::RenderMode::WorldSpace;
  Button& b = button("sign button", {0, 0, 200, 100}, &sign);
  frame();
  // The sign's centre is (1, 2) units from the screen's middle at (270, 480), so at pixel (370,
  // 680). Half of 200 x 100 back from there is (270, 630).
  expectRect(b.object().getComponent<RectTransform>()->screenRect(), {270, 630, 200, 100}, "projected");
  // Pointer positions stay in screen pixels; the press must be matched against the projected
  // rectangle.
  frame({at(K::PointerDown, 300, 700)});
  frame({at(K::PointerUp, 300, 700)});
  EXPECT_EQ(log, (std::vector<std::string>{"sign button press", "sign button release", "sign button click"}));
}

TEST_F(UiWorld, TweenRunsOnUnscaledTimeBetweenItsStates) {
  auto& panel = element("panel", {0, 0, 100, 100});
  auto& tween = panel.object().addComponent<UiTween>();
  tween.closedPosition = {0, -200};
  tween.openPosition = {0, 0};
  tween.animateAlpha = true;
  tween.duration = 0.5f;
  // A straight curve makes position and progress agree, so half the time is exactly half the way.
  tween.curve = AnimationCurve::linear(0, 0, 1, 1);
  world.setTimeScale(0);  // a menu freezes the game; its animation still runs
  // The first frame puts the panel in its closed state, position and alpha both, without any call
  // to open or close.
  frame();
  EXPECT_FALSE(tween.isOpen());
  EXPECT_EQ(panel.anchoredPosition(), (Vec2{0, -200}));
  EXPECT_FLOAT_EQ(groupAlpha(panel.object()), 0);

  tween.open();
  EXPECT_TRUE(tween.isOpen()) << "the state is the target at once";
  // 15 frames are 0.25 s, half of the duration, so y is halfway from -200 to 0.
  for (int i = 0; i < 15; ++i) world.frame(1 / 60.f);
  EXPECT_NEAR(tween.progress(), 0.5f, 1e-4f);
  EXPECT_NEAR(panel.anchoredPosition().y, -100, 1e-2f);
  // Five frames more than the remaining 15, to show that progress stops at 1 rather than running
  // past it.
  for (int i = 0; i < 20; ++i) world.frame(1 / 60.f);
  EXPECT_FLOAT_EQ(tween.progress(), 1);
  EXPECT_FLOAT_EQ(groupAlpha(panel.object()), 1);

  // The second argument skips the animation, so the checks below hold with no frame in between.
  tween.setOpen(false, true);
  EXPECT_FLOAT_EQ(tween.progress(), 0) << "set to its closed state at once";
  EXPECT_EQ(panel.anchoredPosition(), (Vec2{0, -200}));
}

TEST_F(UiWorld, NavigationMovesBetweenButtonsAndConfirmClicks) {
  button("top", {100, 700, 200, 80});
  button("middle", {100, 500, 200, 80});
  Button& bottom = button("bottom", {100, 300, 200, 80});
  // Key down and key up go into separate frames, so each call is one complete keystroke.
  auto key = [&](SDL_Scancode sc) { frame({{K::Key, 0, int(sc), true}}); frame({{K::Key, 0, int(sc), false}}); };
  key(SDL_SCANCODE_DOWN);   // nothing selected: starts at the top
  key(SDL_SCANCODE_DOWN);
  key(SDL_SCANCODE_RETURN);
  key(SDL_SCANCODE_DOWN);
  key(SDL_SCANCODE_DOWN);   // already at the bottom
  key(SDL_SCANCODE_UP);
  key(SDL_SCANCODE_UP);
  key(SDL_SCANCODE_SPACE);
  // The selection goes top, middle (Return), bottom, stays at bottom, middle, top (Space).
  // Confirming from the keyboard logs a click alone, without press or release.
  EXPECT_EQ(log, (std::vector<std::string>{"middle click", "top click"}));
  EXPECT_NE(world.system<UiSystem>()->selected(), &bottom);
}

TEST_F(UiWorld, NavigationPassesOverWidgetsThatAreNotNavigable) {
  button("top", {100, 700, 200, 80});
  button("middle", {100, 500, 200, 80}).navigable = false;
  button("bottom", {100, 300, 200, 80});
  auto key = [&](SDL_Scancode sc) { frame({{K::Key, 0, int(sc), true}}); frame({{K::Key, 0, int(sc), false}}); };
  key(SDL_SCANCODE_DOWN);
  // From top the selection passes over middle and lands on bottom, which Return then clicks.
  key(SDL_SCANCODE_DOWN);
  key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(log, (std::vector<std::string>{"bottom click"}));
}

}  // namespace
// World, UI and screen texts start from one style and take a style whole.
TEST(TextStyles, OneSetOfDefaultsAndOneValueForEveryKindOfText) {
  const TextStyle defaults;
  // Each kind of text is built with no arguments, so a default changed in just one of them fails
  // here.
  EXPECT_EQ(Text().style(), defaults);
  EXPECT_EQ(UiText().style(), defaults);
  EXPECT_EQ(ScreenText().style(), defaults);
  EXPECT_EQ(TextSettings().style(), defaults);

  TextStyle hud;
  hud.font = "DejaVuSans";
  hud.fontSize = 31;
  hud.bold = true;
  hud.alignment = TextAnchor::LowerRight;
  hud.wrap = false;
  hud.lineSpacing = 1.5f;
  hud.richText = false;
  hud.color = {1, 0, 0, 1};
  Text world;
  // style() gives access to the stored style itself, so one assignment replaces all of its fields
  // at once.
  world.style() = hud;
  UiText ui;
  ui.style() = hud;
  EXPECT_EQ(world.settings().style(), hud);
  EXPECT_EQ(ScreenText(ui.style()).style(), hud);
  // Measuring text needs a font, so this last check is left out on machines that have none.
  if (text::fontAvailable()) {
    world.text = ui.text = "HIGH\nSCORE";
    // The size a text reports must be the one measured from the same string and style; the line
    // break brings the line spacing into it.
    EXPECT_EQ(world.renderedSize(), text::measure(world.text, TextSettings(hud)));
  }
}

}  // namespace spire

