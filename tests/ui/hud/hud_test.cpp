/*
 * Builds a small world in code, wires a HUD to a bare set of level rules, and checks what the HUD
 * shows after the world has run some frames. Control mostly follows one path: a test writes a
 * height, timer, radius or health value, steps the world, then reads the texts, fill amounts or
 * shader globals that resulted. Health, the wipe radius and the shader globals are shared by the
 * whole process, so the fixture sets the first two before its opening frame and clears the globals
 * when it ends. The last test does without the fixture and checks a label that measures the
 * distance of a target.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio/audio_manager.h"
#include "core/circle_wipe.h"
#include "core/game_manager.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "platform/render/text.h"
#include "platform/ui/graphics.h"
#include "ui/game_state_visuals.h"
#include "ui/health_display.h"
#include "ui/height_counter.h"
#include "ui/score_object.h"

namespace spire {
namespace {

// One simulated frame in seconds; 50 of them make a second, and the expected timings below are
// worked out from that.
constexpr float kStep = 0.02f;

// A level's rules without a player (so nothing moves on its own) and a HUD with every element.
struct HudFixture : ::testing::Test {
  HudFixture() {
    Scene& scene = world.createScene("hud test");
    SceneObject& rig = world.createObjectIn(scene, "rig");
    rules = &rig.addComponent<gameManager>();
    rules->temporarySkip = true;
    rules->maxHealth = 5;
    SceneObject& h = world.createObjectIn(scene, "hud");
    hud = &h.addComponent<gameStateVisuals>();
    hud->manager = Ref<gameManager>(rules);
    auto text = [&](const char* name) {
      return Ref<UiText>(&world.createObjectIn(scene, name).addComponent<UiText>());
    };
    auto image = [&](const char* name) {
      Image& im = world.createObjectIn(scene, name).addComponent<Image>();
      im.fillAmount = 0;  // empty meters, as the level's scene data makes them
      return Ref<Image>(&im);
    };
    hud->heightCounter = text("height");
    hud->topHeightCounter = text("top");
    hud->heightMeter = image("meter");
    hud->slowHeightMeter = image("slow meter");
    hud->drownMeter = image("drown");
    hud->UIGroup = Ref<CanvasGroup>(&h.addComponent<CanvasGroup>());
    SceneObject& hearts = world.createObjectIn(scene, "health");
    display = &hearts.addComponent<healthDisplay>();
    SceneObject& shown = world.createObjectIn(scene, "hearts");
    shown.setParent(&hearts);
    display->display = Ref<SceneObject>(&shown);
    // Six slots for a maximum health of 5, because slot i counts as full while health is at least
    // i: health 5 therefore needs index 5 to exist.
    for (int i = 0; i < 6; ++i) {
      SceneObject& slot = world.createObjectIn(scene, "heart");
      slot.setParent(&shown);
      display->hearts.push_back(Ref<Image>(&slot.addComponent<Image>()));
    }
    SceneObject& num = world.createObjectIn(scene, "number");
    num.setParent(&shown);
    display->number = Ref<UiText>(&num.addComponent<UiText>());
    hud->healthDisplay = Ref<healthDisplay>(display);
    // The radius and the health are static and keep what an earlier test left. A radius of 2 lies
    // beyond the 0.85 at which the HUD is fully opaque, so the fade plays no part unless a test
    // asks for it.
    circleWipeRenderer::_radius = 2;
    gameManager::health = 5;
    // Runs only after every reference is wired. It also uses up the first update, the one that
    // hides the hearts, so tests start from a hidden display.
    world.frame(kStep);
  }
  // The globals outlive the world, so values such as the wobble settings would otherwise still be
  // there for the next test.
  ~HudFixture() override { RenderSystem::globals().clear(); }
  void steps(float seconds) {
    // Rounds rather than truncates: 0.5 / 0.02 may come out just under 25 in floats, and cutting
    // it off would lose a frame.
    for (int i = 0, n = int(std::lround(seconds / kStep)); i < n; ++i) world.frame(kStep);
  }
  // Means something only once a test has given the full and empty sprites different pixelsPerUnit
  // values, 1 for full; until then the two looks cannot be told apart.
  bool filled(int slot) const { return display->hearts[slot]->sprite->pixelsPerUnit == 1; }

  World world;
  gameManager* rules = nullptr;
  gameStateVisuals* hud = nullptr;
  healthDisplay* display = nullptr;
};

TEST_F(HudFixture, CountersShowWholeUnitsInAtLeastFourDigits) {
  // The fraction is dropped, not rounded (999.99 gives 0999), negatives show as zero, and a number
  // longer than the padding keeps all its digits.
  struct Case { float value; const char* want; } cases[] = {
      {7.9f, "0007"}, {12345, "12345"}, {0, "0000"}, {-3, "0000"}, {999.99f, "0999"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    hud->updateUI(*hud->heightCounter, c.value, 4);
    EXPECT_EQ(hud->heightCounter->text, c.want);
  }
  // Only a changed value is written.
  hud->heightCounter->text = "touched";
  // 999.5 and the last case, 999.99, share the whole part 999, so the text has to stay as it was
  // overwritten by hand.
  hud->updateUI(*hud->heightCounter, 999.5f, 4);
  EXPECT_EQ(hud->heightCounter->text, "touched");
}

TEST_F(HudFixture, TheTrailingMeterFollowsARiseAtOnceAndSinksAFiftiethASecond) {
  rules->levelHeight = 100;
  rules->height = 60;
  // A single frame is enough for the rise: 60 / 100 puts the trailing meter at 0.6 without easing.
  steps(kStep);
  EXPECT_FLOAT_EQ(hud->slowHeightMeter->fillAmount, 0.6f);
  rules->height = 10;
  // Two seconds are 100 frames. The direct meter is at 10 / 100 already, while the trailing one
  // has lost only about 0.1, from 0.6 to 0.5, or 0.001 a frame.
  steps(2);
  EXPECT_NEAR(hud->heightMeter->fillAmount, 0.1f, 1e-5f);
  EXPECT_NEAR(hud->slowHeightMeter->fillAmount, 0.5f, 0.002f);
}

TEST_F(HudFixture, MetersOfALevelWithNoHeightOrNoDrowningTimeStayFinite) {
  // Both ratios become 0 / 0 here, which in floats is NaN; the meters must read empty instead.
  rules->levelHeight = 0;
  rules->height = 0;
  rules->drownTime = 0;
  rules->drownTimer = 0;
  steps(kStep);
  EXPECT_EQ(hud->heightMeter->fillAmount, 0);
  EXPECT_EQ(hud->drownMeter->fillAmount, 0);
  rules->drownTimer = 0.5f;
  steps(kStep);
  EXPECT_EQ(hud->drownMeter->fillAmount, 1) << "drowning has begun with no time allowed: full";
  // The trailing meter builds on its own value from the frame before, so a NaN let in once could
  // linger there.
  EXPECT_TRUE(std::isfinite(hud->slowHeightMeter->fillAmount));
}

TEST_F(HudFixture, TheHudFadesInWithTheOpeningWipe) {
  // The alpha runs linearly from radius 0.35 to 0.85 and is held at 0 and 1 outside: (0.6 - 0.35)
  // / 0.5 = 0.5.
  struct Case { float radius, alpha; } cases[] = {{0, 0}, {0.35f, 0}, {0.6f, 0.5f}, {0.85f, 1}, {2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    circleWipeRenderer::_radius = c.radius;
    steps(kStep);
    EXPECT_NEAR(hud->UIGroup->alpha, c.alpha, 1e-5f);
  }
}

TEST_F(HudFixture, TheWobbleGrowsOverTheLastTwoHundredUnits) {
  hud->wobbleEnabled = true;
  rules->levelHeight = 1000;
  // The strength reaches 2 at the top and starts 200 below it: 2 x (900 - 800) / 200 = 1, and 700
  // is held at 0. The x and w components carry the same strength, while y stays 2 at any height.
  struct Case { float height, x; } cases[] = {{700, 0}, {800, 0}, {900, 1}, {1000, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    rules->height = c.height;
    steps(kStep);
    Vec4 w = RenderSystem::globals().getVector("_wobbleSettings");
    EXPECT_NEAR(w.x, c.x, 1e-4f);
    EXPECT_FLOAT_EQ(w.y, 2);
    EXPECT_NEAR(w.w, c.x, 1e-4f);
  }
}

TEST_F(HudFixture, HeartsHideAtStartThenShowForEightSecondsOnEachChange) {
  display->heartFilled.pixelsPerUnit = 1;  // tells the two looks apart
  display->heartEmpty.pixelsPerUnit = 2;
  EXPECT_FALSE(display->isVisible) << "the first update (the fixture's first step) hides the display";
  gameManager::health = 4;
  steps(kStep);
  EXPECT_TRUE(display->isVisible);
  EXPECT_TRUE(filled(4));
  EXPECT_FALSE(filled(5)) << "slot 5 empties on the drop from 5 to 4";
  steps(5);
  gameManager::health = 3;  // a second drop 5 s later keeps it up 8 s from then
  steps(kStep);
  // By now 12.5 s have passed since the first drop but only 7.5 s since the second, so the display
  // is still up only if the second drop restarted the 8 s.
  steps(7.5f);
  EXPECT_TRUE(display->isVisible);
  steps(1);
  EXPECT_FALSE(display->isVisible);
}

TEST_F(HudFixture, NumberModeOnceHealthReachesTheSlotCount) {
  display->hearts.resize(3);
  display->init(0, 5);
  display->hideOnStart = false;
  // With three slots left, health 3 reaches the slot count, so slot 0 stays on beside the number
  // and the other slots go off.
  display->updateHealth(3);
  EXPECT_TRUE(display->numberDisplay);
  EXPECT_EQ(display->number->text, "3 X");
  EXPECT_TRUE(display->number->object().activeSelf());
  EXPECT_TRUE(display->hearts[0]->object().activeSelf());
  EXPECT_FALSE(display->hearts[1]->object().activeSelf());
  // One below the slot count goes back to single hearts, so the slots switched off before must
  // come on again.
  display->updateHealth(2);
  EXPECT_FALSE(display->numberDisplay);
  EXPECT_FALSE(display->number->object().activeSelf());
  EXPECT_TRUE(display->hearts[2]->object().activeSelf());
}

TEST_F(HudFixture, ScorePopupsPlayTheirSoundAndFloatUp) {
  SceneObject& holder = world.createObjectIn(*world.getSceneByName("hud test"), "templates");
  // An inactive parent keeps the template itself from playing, and from being counted among the
  // texts found below.
  holder.setActive(false);
  SceneObject& tmpl = world.createObject("popup", &holder);
  tmpl.addComponent<Text>();
  auto& so = tmpl.addComponent<scoreObject>();
  so.speed = 10;
  so.time = 1;
  hud->scoreObject = Ref<SceneObject>(&tmpl);
  world.createObjectIn(*world.getSceneByName("hud test"), "audio").addComponent<audioManager>();
  world.frame(kStep);

  LogCapture log;
  gameStateVisuals::displayScore(1, {3, 40});
  gameStateVisuals::displayScore(5, {0, 0});
  EXPECT_TRUE(log.contains("pickup money"));
  EXPECT_TRUE(log.contains("pickup treasure"));
  std::vector<Text*> texts = world.findObjectsOfType<Text>();
  ASSERT_EQ(texts.size(), 2u);
  // The search promises no order, so the popup worth 1 is picked by its text.
  Text* one = texts[0]->text == "1" ? texts[0] : texts[1];
  EXPECT_EQ(one->text, "1");
  // Half a second at speed 10 lifts it from 40 to 45; the tolerance covers one frame of travel,
  // 0.2.
  steps(0.5f);
  EXPECT_NEAR(one->transform().position().y, 45, 0.3f);
  // 1.1 s in total, past the lifetime of 1 s. The popups are destroyed by then, so the pointer
  // must not be read any more.
  steps(0.6f);
  EXPECT_TRUE(world.findObjectsOfType<Text>().empty()) << "gone after its time";
}

TEST(HeightCounter, ShowsTheScaledDistanceOfItsTarget) {
  World world;
  SceneObject& target = world.createObject("player");
  // A plain distance would be 50, so the expected 40 shows that the two axes are weighted
  // differently.
  target.transform().setPosition({30, 40, 0});
  SceneObject& o = world.createObject("label");
  auto& c = o.addComponent<heightCounter>();
  auto& t = o.addComponent<UiText>();
  c.target = Ref<SceneObject>(&target);
  c.text = Ref<UiText>(&t);
  world.frame(kStep);
  EXPECT_EQ(t.text, "height: 40m");  // hypot(30 x 0.1, 40 x 1) = 40.1
}

}  // namespace
}  // namespace spire
