/*
 * Checks a speech bubble by moving a tagged player in and out of its trigger and stepping the
 * world. Entering opens the box and starts the typing, leaving starts a delayed close, and the
 * camera's position shifts the box sideways. Moving the player has no effect on the bubble until
 * frames run, so each place() is followed by a run() before anything is read.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "scenes/scene_parts.h"
#include "scenes/story_parts.h"
#include "story/dialogue_box.h"
#include "story/dialogue_trigger.h"
#include "story/glyph_translator.h"

namespace spire {
namespace {

// A bubble's trigger at the origin, a player that can be put in or out of it and the camera.
class SpeechBubble : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene& scene = world.createScene("bubbles");
    camera = &addMainCamera(scene, 10, Rgba::black());
    SceneObject& holder = scene.createObject("templates");
    holder.setActive(false);
    SceneObject& tmpl = addSpeechBubbleTemplate(scene, holder);
    trigger = &addSpeechBubble(scene, tmpl, {0, 0, 0}, line);
    player = &scene.createObject("hero");
    player->setTag("Player");
    player->addComponent<BoxCollider2D>().setSize({1, 1});
    // Without gravity the hero stays where place() puts it and cannot fall out of the trigger
    // during a long run.
    player->addComponent<Rigidbody2D>().setGravityScale(0);
    place(20);
  }
  void place(float x) { player->transform().setPosition({x, 0, 0}); }
  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-6f; t += 1.0f / 60) world.frame(1.0f / 60);
  }
  // Each test runs some frames before its first call, as the reference is taken without a check.
  dialogueBox& box() { return *trigger->box.get(); }

  const std::string line = "Hello, climber! The top is far above.";
  World world;
  Camera* camera = nullptr;
  dialogueTrigger* trigger = nullptr;
  SceneObject* player = nullptr;
};

TEST_F(SpeechBubble, TypesTheGlyphTranslationATagAtATimeOnScaledTime) {
  run(0.1f);
  ASSERT_NE(trigger->box.get(), nullptr);
  EXPECT_FALSE(box().object().activeSelf()) << "closed until the player comes";
  // Translating again gives the same string because the known letters, once drawn, stay fixed for
  // the world.
  const std::string translated = glyphTranslator::translateStringHighlighted(world, line);
  EXPECT_EQ(box().translatedLine, translated);

  place(0);
  run(0.05f);
  // Three frames are enough for one letter only. If it is a known one, the closing bracket of its
  // white tag is at index 12, so the expected text is the first 14 characters: the tag and the
  // letter.
  ASSERT_TRUE(trigger->boxVisible);
  // The first letter with its opening colour tag appears at once.
  EXPECT_EQ(box().shownText(), translated.substr(0, translated.find('>') + 2));
  world.setTimeScale(0);  // under a menu the bubble waits
  const std::string frozen = box().shownText();
  run(1);
  EXPECT_EQ(box().shownText(), frozen);
  world.setTimeScale(1);
  // Allows 0.1 s for each of the 37 characters of the plain line plus half a second, 4.2 s in all;
  // the tags need no time of their own.
  run(0.1f * float(line.size()) + 0.5f);
  EXPECT_EQ(box().shownText(), translated);
  EXPECT_LE(box().size.x, 250.f);
  EXPECT_GT(box().size.y, 60.f) << "a long line wraps onto more rows instead of growing wider";
}

TEST_F(SpeechBubble, ClosesFourSecondsAfterThePlayerLeavesUnlessTheyComeBack) {
  place(0);
  run(0.5f);
  const std::string partly = box().shownText();
  place(20);
  run(3);
  EXPECT_TRUE(trigger->boxVisible);
  place(0);  // back in time: the close is called off and the text is not restarted
  run(0.1f);
  EXPECT_TRUE(trigger->boxVisible);
  EXPECT_GT(box().shownText().size(), partly.size());
  place(20);
  // The four seconds count from this second departure, not from the first one.
  run(4.2f);
  EXPECT_FALSE(trigger->boxVisible);
  EXPECT_FALSE(box().object().activeSelf());
  place(0);
  run(0.05f);
  EXPECT_TRUE(trigger->boxVisible);
  // Three frames of typing against the half second behind partly: only a restart can make the text
  // shorter.
  EXPECT_LT(box().shownText().size(), partly.size()) << "a fresh visit types from the first letter";
}

TEST_F(SpeechBubble, RestsOverItsSpotAndLeansTowardTheCameraWhenItIsAside) {
  place(0);
  run(1);
  const float home = box().originalX;
  EXPECT_NEAR(box().transform().position().x, home, 1e-3f) << "camera level with the bubble";
  camera->transform().setPosition({home + 30, 0, -10});
  run(3);
  // 30 units aside is past the limit, so the lean stops at maxDistance.
  EXPECT_NEAR(box().transform().position().x, home + box().maxDistance, 0.05f);
  camera->transform().setPosition({home - 5, 0, -10});
  run(3);
  // The number fits a smooth step from -10 to 10: an offset of -5 is a quarter of the way, 3 *
  // 0.0625 - 2 * 0.015625 = 0.15625, and -10 + 20 * 0.15625 = -6.875.
  EXPECT_NEAR(box().transform().position().x, home - 6.875f, 0.05f) << "a smooth step of the offset";
}

}  // namespace
}  // namespace spire
