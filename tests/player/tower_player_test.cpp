// The player in "tower0": it lands in the start tile and answers keys and touches, the touches
// through the HUD's buttons and the level rules.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "player/player_movement.h"
#include "scenes/scene_list.h"

namespace spire {
namespace {

struct TowerPlayer {
  LogCapture log;
  std::shared_ptr<SceneRegistry> registry = std::make_shared<SceneRegistry>();
  std::unique_ptr<World> world;
  SceneObject* player = nullptr;
  PlayerMovement* move = nullptr;
  TowerPlayer() {
    registerGameScenes(*registry);
    world = std::make_unique<World>(registry);
    world->random().reseed(5);
    world->loadSceneNow("tower0");
    player = world->findWithTag("Player");
    if (player) move = player->getComponent<PlayerMovement>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->frame(1.0f / 60);
  }
  RawInput touch(bool down, float x, float y, int id = 0) {
    return {down ? RawInput::Kind::PointerDown : RawInput::Kind::PointerUp, id, 0, down, x, y};
  }
};

TEST(TowerPlayer, LandsInTheStartTileAndAnswersKeysAndTouches) {
  TowerPlayer t;
  ASSERT_NE(t.move, nullptr);
  ASSERT_TRUE(gameManager::self.alive());
  Vec3 start = t.player->transform().position();
  t.frames(90);
  ASSERT_TRUE(t.move->isGrounded);
  Vec3 p = t.player->transform().position();
  EXPECT_LT(std::fabs(p.x - start.x), 12.8f) << "still in the start cell";
  EXPECT_LT(std::fabs(p.y - start.y), 12.8f);

  InputSystem& input = InputSystem::of(*t.world);
  bool faced = t.move->facingRight;
  input.pressButton(faced ? "Press Left" : "Press Right");
  t.frames(1);
  EXPECT_NE(t.move->facingRight, faced) << "the far key turns";
  input.releaseButton(faced ? "Press Left" : "Press Right");
  t.frames(2);

  // The first touch shows the on-screen buttons; a finger on the right button is the right input
  // until it lifts.
  const Camera* cam = Camera::main(*t.world);
  ASSERT_NE(cam, nullptr);
  input.setScreenSize(cam->pixelWidth(), cam->pixelHeight());
  input.inject(t.touch(true, 5, 5));
  t.frames(2);
  input.inject(t.touch(false, 5, 5));
  t.frames(2);
  SceneObject* button = t.world->find("Touch right");
  ASSERT_NE(button, nullptr) << "shown once a touch is seen";
  Rect r = button->getComponent<RectTransform>()->screenRect();
  Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
  input.inject(t.touch(true, c.x, c.y));
  t.frames(2);
  EXPECT_TRUE(PlayerMovement::holdingRight);
  EXPECT_TRUE(t.move->facingRight);
  input.inject(t.touch(false, c.x, c.y));
  t.frames(2);
  EXPECT_FALSE(PlayerMovement::holdingRight);
}

TEST(TowerPlayer, SuperJumpsOffTheTileFloor) {
  TowerPlayer t;
  ASSERT_NE(t.move, nullptr);
  t.frames(90);
  ASSERT_TRUE(t.move->isGrounded) << "stands on the tile colliders";
  InputSystem& input = InputSystem::of(*t.world);
  input.pressButton("Press Left");
  input.pressButton("Press Right");
  t.frames(40);
  EXPECT_TRUE(t.move->superCharging);
  input.releaseButton("Press Left");
  t.frames(3);
  EXPECT_TRUE(t.move->superJump);
  EXPECT_TRUE(t.move->facingRight) << "faces the key still held";
  EXPECT_GT(t.move->m_Body2D->velocity().y, 20);
  input.releaseButton("Press Right");
}

}  // namespace
}  // namespace spire

namespace spire {
namespace {

// A player that only taps: the far key when perched on a wall (a wall jump), the facing key held
// a moment now and then on the ground (a straight jump). Like a first-time player, it climbs the
// start of the tower by wall jumps off the tiles.
TEST(TowerPlayer, ClimbsByWallJumpsOffTheTiles) {
  TowerPlayer t;
  ASSERT_NE(t.move, nullptr);
  t.frames(90);
  InputSystem& input = InputSystem::of(*t.world);
  auto key = [](bool right) { return right ? "Press Right" : "Press Left"; };
  float startY = t.player->transform().position().y, best = startY;
  int wallJumps = 0;
  for (int frame = 0; frame < 1400; ++frame) {
    best = std::max(best, t.player->transform().position().y);
    if (t.move->wallPerched && t.move->m_Body2D->velocity().y < 0) {
      const char* far = key(!t.move->facingRight);
      input.pressButton(far);
      t.frames(1);
      input.releaseButton(far);
      ++wallJumps;
    } else if (t.move->isGrounded && frame % 40 == 0) {
      const char* facing = key(t.move->facingRight);
      input.pressButton(facing);
      t.frames(20);
      input.releaseButton(facing);
    }
    t.frames(1);
  }
  EXPECT_GE(wallJumps, 3);
  EXPECT_GT(best - startY, 10) << "higher than any single jump";
}

}  // namespace
}  // namespace spire
