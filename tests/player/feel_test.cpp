// The player's feel, drawn over the states' sprites: a four-frame run, jump and fall frames, a
// squash on landing and a stretch on take-off that keep the feet on the ground, a puff on a hard
// landing; the body moves exactly as it does without any of it.
#include <cstring>
#include <set>

#include "platform/render/sprite_renderer.h"
#include "player_fixture.h"

namespace spire::test {
namespace {

namespace lr = lookRules;

TEST_F(PlayerTest, TheRunJumpAndFallAreDrawnInTheirOwnFrames) {
  spawn(60);
  std::set<int> run, states;
  for (int i = 0; i < 50; ++i) {
    steps(1);
    run.insert(anim->drawnSprite());
    states.insert(anim->shownSprite());
  }
  EXPECT_EQ(run, (std::set<int>{lr::kWalk2, lr::kRunPass, lr::kRunStride, lr::kRunPass2}));
  EXPECT_EQ(states, (std::set<int>{lr::kStand, lr::kWalk2})) << "the states' two walking frames stay as they are";

  tap(true);
  ASSERT_TRUE(launched());
  bool rose = false, fell = false;
  for (int i = 0; i < 150 && !(fell && move->isGrounded); ++i) {
    steps(1);
    if (move->isGrounded) continue;
    EXPECT_EQ(anim->shownSprite(), lr::kStand);
    const float vy = body->velocity().y;
    if (vy > anim->airSpeed + 1) rose |= anim->drawnSprite() == lr::kJump;
    if (vy < -anim->airSpeed - 1) fell |= anim->drawnSprite() == lr::kFall;
    if (vy > anim->airSpeed + 1) EXPECT_EQ(anim->drawnSprite(), lr::kJump) << vy;
    if (vy < -anim->airSpeed - 1) EXPECT_EQ(anim->drawnSprite(), lr::kFall) << vy;
  }
  EXPECT_TRUE(rose);
  EXPECT_TRUE(fell);
}

TEST_F(PlayerTest, ALandingSquashesTheSpriteOnItsFeetAndATakeOffStretchesIt) {
  spawn(60);
  Transform& sprite = anim->renderer.get()->transform();
  // Where the drawn feet are: the sprite's pivot less its scaled height down to them.
  auto drawnFeet = [&] { return sprite.position().y - anim->feetBelowPivot * sprite.localScale().y; };
  const float standingFeet = drawnFeet() - pos().y;

  tap(true);
  ASSERT_TRUE(launched());
  steps(1);
  EXPECT_LT(anim->squash(), -0.05f) << "stretched tall leaving the ground";
  EXPECT_GT(sprite.localScale().y, 1);
  ASSERT_TRUE(until([&] { return body->velocity().y < -6; }, 3));
  ASSERT_TRUE(until([&] { return move->isGrounded; }, 3));
  float most = 0;
  bool puffed = false;
  for (int i = 0; i < 6; ++i) {
    steps(1);
    most = std::max(most, anim->squash());
    if (anim->squash() > 0) {
      EXPECT_GT(sprite.localScale().x, 1);
      EXPECT_LT(sprite.localScale().y, 1);
      EXPECT_NEAR(drawnFeet() - pos().y, standingFeet, 1e-4f) << "the feet stay on the floor";
    }
    for (const auto& c : player->children()) puffed |= c->name() == "Land" && c->activeInHierarchy();
  }
  EXPECT_GT(most, 0.08f) << "squashed wide on landing";
  EXPECT_TRUE(puffed) << "a hard landing puffs dust";
  seconds(0.4f);
  EXPECT_EQ(sprite.localScale(), (Vec3{1, 1, 1})) << "back to its own size";
  EXPECT_EQ(sprite.localPosition().y, 0);
}

TEST(PlayerFeel, TheBodyMovesTheSameWithoutIt) {
  PlayerLevel with, without;
  for (PlayerLevel* l : {&with, &without}) l->spawn(60);
  without.anim->squashTime = 0;
  without.anim->landingEffect = -1;
  without.anim->runCycleTime = 0;
  for (int i = 0; i < 200; ++i) {
    SCOPED_TRACE(i);
    for (PlayerLevel* l : {&with, &without}) {
      if (i % 60 == 5) l->move->buttonDown(true);
      if (i % 60 == 7) l->move->buttonUp(true);
      l->steps(1);
    }
    const Vec3 a = with.pos(), b = without.pos();
    ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0);
  }
}

}  // namespace
}  // namespace spire::test
