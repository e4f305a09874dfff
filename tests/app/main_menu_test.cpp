// The main menu through the control port: composed in both window shapes (title, stage and wall
// apart, all on screen), the tower leaning toward a drag and springing back, a tapped walker
// jumping, and PLAY taking keyboard, pointer and touch to the world map, with the menu's music.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "support/control_session.h"

namespace spire {
namespace {

using nlohmann::json;

class MainMenu : public ControlSession {
 protected:
  void open(Vec2 screen = {540, 960}) {
    world_->getOrAddSystem<RenderSystem>().setScreenSize(screen);
    screen_ = screen;
    saveGameManager::setFlag(storyFlags::finishedIntro, true);
    world_->loadSceneNow("mainMenu");
    // The wall flies in block by block; it is ready when PLAY takes input and stands still.
    json last;
    stepUntil(300, [&](const json&) {
      json w = widget("PLAY");
      bool still = w.is_object() && w["interactable"] == true && last.is_object() && w["rect"] == last["rect"];
      last = w;
      return still;
    });
    ASSERT_EQ(widget("PLAY")["interactable"], true) << ok("ui").dump();
  }
  json object(const std::string& name) {
    for (const json& o : listed("objects " + name, "objects"))
      if (o["name"] == name) return o;
    return nullptr;
  }
  // Window pixels (from the top left) of a world point, through the state's camera.
  Vec2 pixelOf(const json& s, Vec2 world) {
    const json& cam = s["camera"];
    const float perUnit = screen_.y / (2 * cam["orthographicSize"].get<float>());
    return {screen_.x / 2 + (world.x - cam["x"].get<float>()) * perUnit,
            screen_.y / 2 - (world.y - cam["y"].get<float>()) * perUnit};
  }
  static std::string px(Vec2 p) {
    return std::to_string(int(std::lround(p.x))) + " " + std::to_string(int(std::lround(p.y)));
  }
  Vec2 screen_{540, 960};
};

struct Box {
  float x0, y0, x1, y1;
  bool holds(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

TEST_F(MainMenu, BothShapesKeepTheTitleTheStageAndTheWallApartAndOnScreen) {
  for (Vec2 screen : {Vec2{540, 960}, Vec2{720, 1280}, Vec2{1280, 720}, Vec2{960, 540}}) {
    SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
    open(screen);
    // The wall: the box around its buttons, every one of them whole on screen.
    Box wall{1e9f, 1e9f, -1e9f, -1e9f};
    for (const char* label : {"PLAY", "OPTIONS", "WEBSITE", "QUIT"}) {
      json w = widget(label);
      ASSERT_TRUE(w.is_object()) << label;
      const json& r = w["rect"];
      const float x = r["x"], y = r["y"], wd = r["w"], h = r["h"];
      EXPECT_GE(x, 0) << label;
      EXPECT_GE(y, 0) << label;
      EXPECT_LE(x + wd, screen.x) << label;
      EXPECT_LE(y + h, screen.y) << label;
      wall = {std::min(wall.x0, x), std::min(wall.y0, y), std::max(wall.x1, x + wd), std::max(wall.y1, y + h)};
    }
    json s = ok("state");
    json tower = object("menu tower"), title = object("title");
    ASSERT_TRUE(tower.is_object() && title.is_object());
    ASSERT_TRUE(tower["screen"].is_object()) << "the tower is in view";
    const Vec2 foot{tower["screen"]["x"], tower["screen"]["y"]};
    const Vec2 top = pixelOf(s, {0, 12});
    const float titleY = title["screen"]["y"];
    for (Vec2 p : {foot, top}) {
      EXPECT_TRUE(p.x > 0 && p.x < screen.x && p.y > 0 && p.y < screen.y) << px(p);
      EXPECT_FALSE(wall.holds(p.x, p.y)) << "the tower stands clear of the wall at " << px(p);
    }
    EXPECT_GT(top.y, titleY) << "the tower stands below the top of the title";
    EXPECT_FALSE(wall.holds(title["screen"]["x"], titleY));
    for (const json& c : s["creatures"]) {
      const Vec2 w = pixelOf(s, {c["x"], c["y"]});
      EXPECT_TRUE(w.x > 0 && w.x < screen.x && w.y > 0 && w.y < screen.y) << "walker at " << px(w);
      EXPECT_FALSE(wall.holds(w.x, w.y)) << "walker at " << px(w);
    }
    // Portrait: the wall is at the foot of the screen; landscape: beside the stage.
    if (screen.y > screen.x) EXPECT_GT(wall.y0, foot.y);
    else EXPECT_GT(wall.x0, foot.x);
  }
}

TEST_F(MainMenu, TheTowerLeansTowardADragAndSpringsBack) {
  open();
  json s = ok("state");
  ASSERT_TRUE(s["menuTower"].is_object());
  EXPECT_NEAR(s["menuTower"]["tilt"].get<float>(), 0, 1e-3);
  const Vec2 grip = pixelOf(s, {0, 8});  // on the tower, above the walkers' heads
  struct Case { const char* way; float toX; float sign; } cases[] = {{"right", 520, -1}, {"left", 20, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    ok("drag " + px(grip) + " " + std::to_string(int(c.toX)) + " " + std::to_string(int(grip.y)) + " 30");
    s = ok("step 30");
    const float leaning = s["menuTower"]["tilt"];
    EXPECT_GT(leaning * c.sign, 8) << "the tower leans toward the pointer";
    EXPECT_LT(leaning * c.sign, 20.5f) << "by at most the half screen's 20 degrees";
    s = ok("step 120");
    EXPECT_LT(std::abs(s["menuTower"]["tilt"].get<float>()), 0.5f) << "let go, it stands up again";
  }
  // A drag that starts beside the tower leaves it alone.
  ok("drag 10 " + std::to_string(int(grip.y)) + " 530 " + std::to_string(int(grip.y)) + " 20");
  s = ok("step 22");
  EXPECT_LT(std::abs(s["menuTower"]["tilt"].get<float>()), 0.5f);
}

TEST_F(MainMenu, ATappedWalkerIsPushedAndLandsAgain) {
  open();
  json s = ok("state");
  ASSERT_EQ(s["creatures"].size(), 3u);
  for (const json& c : s["creatures"]) EXPECT_EQ(c["kind"], "menuWalker");
  EXPECT_EQ(s["audio"]["state"], "walk") << "they walk in the player's looks, with its steps";
  // The push has a random direction, so some taps drive it into the ledge; a few taps lift it.
  float highest = 0;
  for (int tap = 0; tap < 8 && highest < 1.2f; ++tap) {
    const json first = ok("state")["creatures"][0];
    ok("clickworld " + std::to_string(first["x"].get<float>()) + " " + std::to_string(first["y"].get<float>()));
    for (int i = 0; i < 20; ++i) highest = std::max(highest, ok("step 1")["creatures"][0]["y"].get<float>());
  }
  EXPECT_GT(highest, 1.2f) << "no tap lifted the walker off the ledge";
  s = ok("step 120");
  EXPECT_NEAR(s["creatures"][0]["y"].get<float>(), 0.55f, 0.05f) << "it lands on the ledge again";
}

// The options screen stands alone: the tower and the walkers go while it is open and come back.
TEST_F(MainMenu, TheOptionsHideTheStage) {
  open();
  ok("tap OPTIONS");
  json s = ok("step 30");
  ASSERT_EQ(s["options"]["open"], true);
  EXPECT_TRUE(s["menuTower"].is_null());
  EXPECT_TRUE(s["creatures"].is_null());
  EXPECT_EQ(object("menu tower")["active"], false);
  json last;
  stepUntil(300, [&](const json&) {
    json w = widget("BACK");
    bool still = w.is_object() && w["interactable"] == true && last.is_object() && w["rect"] == last["rect"];
    last = w;
    return still;
  });
  ok("tap BACK");
  s = ok("step 30");
  EXPECT_EQ(s["options"]["open"], false);
  EXPECT_TRUE(s["menuTower"].is_object());
  EXPECT_EQ(s["creatures"].size(), 3u);
}

TEST_F(MainMenu, PlayTakesKeyboardPointerAndTouchToTheWorldMapWithTheMenuMusicBefore) {
  struct Case { const char* how; } cases[] = {{"Submit"}, {"tap"}, {"touch"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    open();
    json s = ok("state");
    EXPECT_EQ(s["audio"]["music"], "music-menu");
    EXPECT_EQ(s["audio"]["musicPlaying"], true);
    EXPECT_EQ(widget("PLAY")["selected"], true) << "keyboard and pad start on PLAY";
    const std::string how = c.how;
    if (how == "Submit") {
      ok("button Submit down");
      ok("step 1");
      ok("button Submit up");
    } else if (how == "tap") {
      ok("tap PLAY");
    } else {
      const json r = widget("PLAY")["rect"];
      const std::string at = px({r["x"].get<float>() + r["w"].get<float>() / 2, r["y"].get<float>() + r["h"].get<float>() / 2});
      ok("touch " + at + " down");
      ok("step 1");
      ok("touch " + at + " up");
    }
    s = stepUntil(600, inScene("worldMap"));
    EXPECT_EQ(s["scene"], "worldMap");
    EXPECT_EQ(s["previousScene"], "mainMenu");
  }
}

}  // namespace
}  // namespace spire
