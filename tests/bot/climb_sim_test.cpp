// The bot's rehearsal world must play a move as the game plays it, or its plans are worth
// nothing: a jump tried there lands where the same presses land the player in "tower0".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/world.h"
#include "scenes/control_port.h"
#include "scenes/scene_list.h"
#include "support/climb_sim.h"
#include "support/headless_world.h"

namespace spire {
namespace {

TEST(ClimbSim, AJumpLandsInTheRehearsalWhereItLandsInTheGame) {
  auto registry = std::make_shared<SceneRegistry>();
  registerGameScenes(*registry);
  World world(registry);
  loadHeadlessTower(world, 1);
  ControlPort port(world);
  port.handle("step 200");  // dropped in and running along the start cell's floor
  SceneObject* p = world.findWithTag("Player");
  ASSERT_NE(p, nullptr);
  PlayerMovement* m = p->getComponent<PlayerMovement>();
  climbSim sim;
  const Vec2 at = p->transform().position().xy();
  sim.copyLevel(world, at - Vec2{30, 30}, at + Vec2{30, 30}, m->m_WhatIsGround);
  // A tap (long and flat), two middle crouches and a full one (straight up, onto a ledge), each
  // with the wall rule: once falling on a wall, a press away.
  for (int crouch : {1, 8, 16, 22}) {
    SCOPED_TRACE(crouch);
    const bool right = m->facingRight;
    botMove mv;
    mv.inputs = {{0, true, right}, {crouch, false, right}};
    mv.length = crouch;
    mv.wallJumps = 2;
    botOutcome tried = sim.play(capturePlayer(*p, *m, world), mv);
    ASSERT_TRUE(tried.landed);

    auto side = [](bool r) { return std::string(r ? "right" : "left"); };
    float top = -1e30f;
    int releaseAt = -1, wallJumps = 0;
    bool away = false;
    for (int f = 0; f < tried.frames; ++f) {
      if (f == 0) port.handle("press " + side(right));
      if (f == crouch) port.handle("release " + side(right));
      if (releaseAt == f) {
        port.handle("release " + side(away));
        releaseAt = -1;
      }
      if (m->wallPerched && wallJumps < 2 && releaseAt < 0 && m->m_Body2D.get()->velocity().y < 0) {
        ++wallJumps;
        away = !m->facingRight;
        port.handle("press " + side(away));
        releaseAt = f + 2;
      }
      port.handle("step 1");
      top = std::max(top, p->transform().position().y);

    }
    if (releaseAt >= 0) port.handle("release " + side(away));
    const Vec2 end = p->transform().position().xy();
    EXPECT_TRUE(m->isGrounded);
    EXPECT_NEAR(end.y, tried.end.y, 0.05f) << "landed on another floor";
    EXPECT_NEAR(top, tried.top, 0.05f);
    EXPECT_NEAR(end.x, tried.end.x, 0.05f);
    port.handle("step 30");
  }
}

}  // namespace
}  // namespace spire
