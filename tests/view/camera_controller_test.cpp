// The rig component in a tiny scene: settings by name, shakes on top of the follow, and the
// player kept in the lower band while it climbs.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "player/player_movement.h"
#include "view/camera_controller.h"

namespace spire {
namespace {

// Climbs at a steady speed, as a player going up a shaft would.
class climber : public Behaviour<climber> {
 public:
  // Units per second; at 60 frames a second this is about 0.13 up per frame.
  Vec3 velocity{0, 8, 0};
  void update(float dt) override { transform().translate(velocity * dt); }
};

struct Rig : ::testing::Test {
  World world;
  SceneObject* player = nullptr;
  SceneObject* rigObj = nullptr;
  cameraController* rig = nullptr;
  Camera* cam = nullptr;

  void SetUp() override { build({cameraSettings{}}); }
  // Can be called again within a test. The earlier player and rig stay in the world, and only the
  // pointers move on to the new ones.
  void build(std::vector<cameraSettings> settings) {
    player = &world.createObject("player");
    player->setTag("Player");
    rigObj = &world.createObject("rig");
    rigObj->setActive(false);  // fields first, then creation
    rigObj->transform().setPosition({0, 0, -100});
    cam = &rigObj->addComponent<Camera>();
    // Half the view's height, so the camera sees 20 units from bottom to top.
    cam->orthographicSize = 10;
    rig = &rigObj->addComponent<cameraController>();
    rig->settings = std::move(settings);
    rigObj->setActive(true);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(1.0f / 60);
  }
};

TEST_F(Rig, SettingsAreChosenByNameFirstEntryWinning) {
  cameraSettings a, b, c;
  a.name = b.name = "portrait";
  a.horizontalOvershoot = 1;
  b.horizontalOvershoot = 2;
  c.name = "landscape";
  // The entry that does not match comes first, so the search must go by name and not by position;
  // of the two that share a name, a must win.
  rig->settings = {c, a, b};
  LogCapture log;
  rig->changeCameraSettings("portrait");
  EXPECT_EQ(rig->currentSettings.horizontalOvershoot, 1);
  EXPECT_TRUE(log.contains("changed camera settings to: portrait"));
  rig->changeCameraSettings("upside down");
  EXPECT_TRUE(log.contains("upside down could not be found."));
  // An unknown name is logged and leaves the settings chosen before in force.
  EXPECT_EQ(rig->currentSettings.name, "portrait");
}

TEST_F(Rig, ARigWithoutSettingsStaysPut) {
  // SetUp has already built a rig with settings. Clearing the registration lets the last check
  // show that a rig without settings does not register itself.
  cameraController::self.reset();
  build({});
  player->transform().setPosition({5, 5, 0});
  frames(10);
  EXPECT_EQ(rigObj->transform().position(), (Vec3{0, 0, -100}));
  EXPECT_FALSE(cameraController::self.get());
}

TEST_F(Rig, TheLastShakeEndingResetsTheRotationAndStartsTheAfterShake) {
  frames(1);
  cameraController::shakeShort(0.5f, 10, 20, 3, 0.5f);
  ASSERT_EQ(rig->activeShakes.size(), 1u);
  bool turned = false;
  // Ten seconds of frames at most, so a shake that never ends fails the check below instead of
  // hanging the test.
  int guard = 0;
  while (!rig->activeShakes.empty() && guard++ < 600) {
    frames(1);
    if (rigObj->transform().localEulerAngles().z > 0.01f) turned = true;
  }
  ASSERT_TRUE(rig->activeShakes.empty());
  EXPECT_TRUE(turned);
  Vec3 e = rigObj->transform().localEulerAngles();
  // Angles wrap at 360, so a tiny negative turn may read as 359.999; the shorter way round is what
  // must be near 0.
  EXPECT_NEAR(std::min(e.z, 360 - e.z), 0, 1e-3);
  EXPECT_GT(rig->follow.shakeEnded, 0.95f);
  frames(1);
  EXPECT_FALSE(rig->follow._horizontalFloatingBounds);
}

TEST_F(Rig, AnExplosionShakeRunsItsDurationScaledByTheStrengthMultiplier) {
  frames(1);
  rig->StrengthMultiplier = 0;  // nothing may move the rig sideways but the follow
  cameraController::shakeExplosion(3, 6, 0.5f);
  // The strength is 0, yet the shake stays listed for its 0.5 s: 20 frames are 0.33 s, and the 30
  // after them make 0.83 s.
  frames(20);  // a third of a second in: still running
  EXPECT_EQ(rig->activeShakes.size(), 1u);
  frames(30);
  EXPECT_TRUE(rig->activeShakes.empty());
}

TEST_F(Rig, AClimbingPlayerStaysInTheLowerBand) {
  player->transform().setPosition({0, -4, 0});  // 30 % up a view 20 tall
  player->addComponent<climber>();
  // Half a second for the follow to settle, left out of the measurement.
  frames(30);
  // Start the wrong way round, so that the first sample replaces both.
  float lo = 1, hi = 0;
  for (int i = 0; i < 300; ++i) {
    frames(1);
    float v = cam->worldToViewportPoint(player->transform().position()).y;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GT(lo, 0.2f);
  EXPECT_LT(hi, 0.32f);
  // After 330 frames the player has climbed 44 units, from -4 to 40, and a view that keeps it in
  // the lower third must be centred above it.
  EXPECT_GT(rigObj->transform().position().y, 35) << "the rig climbed along";
}

TEST_F(Rig, ThePlayersMovementTellsTheRigHowItMoves) {
  SceneObject& p = world.createObject("mover");
  p.setActive(false);  // only its fields are read here
  auto& move = p.addComponent<PlayerMovement>();
  // The values differ from what an untouched state would plausibly hold, so each one must have
  // been read from the component.
  move.maxSpeed = 42;
  move.gliding = true;
  move.superJump = true;
  p.transform().setPosition({1, 2, 0});
  cameraTargetState s = rig->targetState(p);
  EXPECT_EQ(s.position, (Vec3{1, 2, 0}));
  EXPECT_EQ(s.maxSpeed, 42);
  EXPECT_TRUE(s.gliding);
  EXPECT_TRUE(s.superJumping);
}

TEST_F(Rig, ResetPositionPutsTheRigOnThePlayerAtItsDepth) {
  player->transform().setPosition({7, 9, 0});
  // Leaves a nudge pending, so that the reset has something to cancel.
  rig->addScreenNudge({1, 1}, 1);
  rig->resetPosition();
  // x and y come from the player, but the depth stays the rig's own -100; taking the player's 0
  // would put the camera in the plane it looks at.
  EXPECT_EQ(rigObj->transform().position(), (Vec3{7, 9, -100}));
  EXPECT_EQ(rig->follow.nudgeTimer, 0);
}

}  // namespace
}  // namespace spire
