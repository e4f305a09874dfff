#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/render/text.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "story/dialogue_manager.h"

namespace spire {
namespace {

// A narration field of a given width with its manager; frames run with the game frozen, as
// under a menu, and the typing must go on regardless.
class Narration : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject& o = world.createObject("narration");
    auto& rect = o.addComponent<RectTransform>();
    rect.sizeDelta = {400, 200};
    field = &o.addComponent<UiText>();
    source = &o.addComponent<AudioSource>();
    manager = &o.addComponent<dialogueManager>();
    manager->dialogueBox = Ref<UiText>(*field);
    manager->dialogueSound = Ref<AudioSource>(*source);
    manager->defaultTalkingSound = AudioClip::fromSamples("blip", 22050, 1, std::vector<float>(100, 0.1f));
    world.setTimeScale(0);
  }
  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-6f; t += kDt) world.frame(kDt);
  }
  static constexpr float kDt = 1.0f / 240;
  World world;
  UiText* field = nullptr;
  AudioSource* source = nullptr;
  dialogueManager* manager = nullptr;
};

TEST_F(Narration, ASpeedCommandSlowsTheLettersAfterItAndBlipsOnEachOfThem) {
  dialogueObject d;
  d.line = "ab&0.5&cdefgh";
  manager->startDialogue(d);
  run(0.19f);
  EXPECT_EQ(field->text, "") << "a dialogue's first line waits 0.2 s";
  run(0.09f);  // 0.2 s, then two letters at 0.02 s
  EXPECT_EQ(field->text, "abc");
  run(0.71f);  // c came at 0.24 s and waits half a second
  EXPECT_EQ(field->text, "abcd");
  run(1.5f);
  EXPECT_EQ(field->text, "abcdefg");
  run(0.5f);
  EXPECT_EQ(field->text, "abcdefgh");
  EXPECT_TRUE(manager->routineRunning) << "the last letter's wait";
  run(0.31f);
  EXPECT_FALSE(manager->routineRunning);
  // The first vowel, then b counts down; from the slow command on every letter blips.
  EXPECT_EQ(manager->blipsPlayed, 7);
}

TEST_F(Narration, TapsCompleteTheLineWithoutItsMarksThenMoveOnThenEnd) {
  dialogueObject d;
  d.textPersonality = "&0.05&";
  d.lines = {"Hello world %aside% @hidden@ end", "Second"};
  manager->startDialogue(d);
  run(0.4f);
  ASSERT_TRUE(manager->routineRunning);
  EXPECT_TRUE(manager->Next());
  run(0.06f);  // the skip is served at the end of the letter's wait
  EXPECT_EQ(field->text, "Hello world   end");
  EXPECT_FALSE(manager->routineRunning);
  EXPECT_TRUE(manager->Next());
  run(0.02f);
  EXPECT_EQ(field->text, "S") << "later lines start at once";
  run(0.4f);
  EXPECT_EQ(field->text, "Second");
  EXPECT_FALSE(manager->Next()) << "past the last line";
  EXPECT_FALSE(manager->Next()) << "no dialogue";
  EXPECT_FALSE(manager->lines.has_value());
}

TEST_F(Narration, ALineCutOffBySwitchingTheFieldOffIsShownWholeAndTheTapMovesOn) {
  dialogueObject d;
  d.lines = {"A long first line %aside%", "Two"};
  manager->startDialogue(d);
  run(0.3f);
  field->object().setActive(false);
  field->object().setActive(true);
  EXPECT_EQ(field->text, "A long first line ");
  EXPECT_TRUE(manager->Next()) << "starts the second line";
  run(0.2f);
  EXPECT_EQ(field->text, "Two");
}

TEST_F(Narration, WordsThatWouldOverflowTheFieldStartANewLine) {
  ASSERT_TRUE(text::fontAvailable());
  const std::string first = "Far above the clouds";
  field->object().getComponent<RectTransform>()->sizeDelta = {text::preferredWidth(first, field->fontSize) + 4, 200};
  dialogueObject d;
  d.line = "&0&" + first + " the tower waited";
  manager->startDialogue(d);
  run(0.6f);  // a letter of no delay takes a frame
  EXPECT_EQ(field->text, first + "\n the tower waited");
}

TEST_F(Narration, ABadSpeedCommandIsTypedAsTextAndTheLineStillEnds) {
  dialogueObject d;
  d.line = "&0&x&slow&y&0.5";
  manager->startDialogue(d);
  run(0.5f);
  EXPECT_EQ(field->text, "x&slow&y&0.5");
  EXPECT_FALSE(manager->routineRunning);
}

}  // namespace
}  // namespace spire
