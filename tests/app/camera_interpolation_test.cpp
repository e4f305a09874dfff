// The tower's camera drawn between its last two physics steps: in a real climb the picture moves
// every frame the rig moves (without it, one frame in six repeats), the hero stays steady on the
// screen while the rig follows it, and the game runs bit for bit the same with it on or off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "support/control_session.h"
#include "view/camera_controller.h"

namespace spire {
namespace {

struct Frame {
  std::string state;  // the control port's answer
  Vec3 rig, drawnRig, hero, drawnHero;
  Vec2 heroVelocity;
};

// One control session of tower0, run by hand so two can run one after the other in a test.
class Climb : public ControlSession {
 public:
  void TestBody() override {}
  std::vector<Frame> run(bool interpolate) {
    SetUp();
    loadTower(11);
    ok("step 30");
    cameraController* rig = cameraController::self.get();
    EXPECT_TRUE(rig);
    if (rig) rig->interpolate = interpolate;
    std::vector<Frame> frames;
    auto record = [&](int n) {
      for (int i = 0; i < n; ++i) {
        Frame f;
        nlohmann::json s = send("step 1");
        // What a second session in one process inherits from the first (the stored settings
        // and story read once, the opening wipe's start) is not the camera's doing.
        for (const char* k : {"settings", "story", "wipe"}) s.erase(k);
        f.state = s.dump();
        SceneObject* hero = world_->findWithTag("Player");
        Camera* cam = Camera::main(*world_);
        if (!hero || !cam) continue;
        f.rig = cam->transform().position();
        f.drawnRig = cam->drawnPosition();
        f.hero = hero->transform().position();
        f.drawnHero = f.hero + hero->transform().renderOffset();
        if (auto* body = hero->getComponent<Rigidbody2D>()) f.heroVelocity = body->velocity();
        frames.push_back(f);
      }
    };
    // Jumps of different crouch lengths and turns, as the port's determinism run plays.
    for (int i = 1; i <= 16; ++i) {
      const char* side = i % 5 == 0 ? "left" : "right";
      ok(std::string("press ") + side);
      record(2 + (i * 7) % 21);
      ok(std::string("release ") + side);
      record(20 + (i * 13) % 30);
    }
    TearDown();
    return frames;
  }
};

bool same(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(CameraInterpolation, TheClimbIsTheSameAndItsPictureMovesEveryFrame) {
  const std::vector<Frame> on = Climb().run(true), off = Climb().run(false);
  ASSERT_EQ(on.size(), off.size());
  ASSERT_GT(on.size(), 600u);
  int moving = 0, stalledOn = 0, stalledOff = 0;
  float jerkOn = 0, jerkOff = 0;
  for (size_t f = 0; f < on.size(); ++f) {
    SCOPED_TRACE(f);
    ASSERT_EQ(on[f].state, off[f].state);
    ASSERT_TRUE(same(on[f].rig, off[f].rig)) << "the rig stands where it stood";
    ASSERT_TRUE(same(on[f].hero, off[f].hero));
    ASSERT_EQ(std::memcmp(&on[f].heroVelocity, &off[f].heroVelocity, sizeof(Vec2)), 0);
    if (f < 3) continue;
    // At most a step behind: never farther from where the rig stands than it came in 3 frames.
    float came = 0;
    for (size_t k = 1; k <= 3; ++k) came = std::max(came, Vec3::distance(on[f].rig, on[f - k].rig));
    EXPECT_LE(Vec3::distance(on[f].drawnRig, on[f].rig), came + 1e-3f);
    // Frames in a stretch where the rig climbs or falls: the picture should move on each.
    if (std::fabs(on[f].rig.y - on[f - 3].rig.y) > 0.05f && std::fabs(on[f - 1].rig.y - on[f - 2].rig.y) > 0) {
      ++moving;
      stalledOn += on[f].drawnRig.y == on[f - 1].drawnRig.y;
      stalledOff += off[f].drawnRig.y == off[f - 1].drawnRig.y;
    }
    // How unevenly the hero moves on the screen: the change of its on-screen step.
    auto screenY = [](const Frame& x) { return x.drawnHero.y - x.drawnRig.y; };
    auto jerk = [&](const std::vector<Frame>& r) {
      return std::fabs(screenY(r[f]) - 2 * screenY(r[f - 1]) + screenY(r[f - 2]));
    };
    jerkOn += jerk(on);
    jerkOff += jerk(off);
  }
  std::printf("frames %zu, rig moving on %d: repeated pictures %d with, %d without; hero's on-screen jerk %.2f with, "
              "%.2f without\n",
              on.size(), moving, stalledOn, stalledOff, jerkOn, jerkOff);
  ASSERT_GT(moving, 100);
  EXPECT_EQ(stalledOn, 0);
  EXPECT_GE(stalledOff, moving / 8) << "without it the rig stalls one frame in six";
  EXPECT_LT(jerkOn, jerkOff / 2) << "the hero shakes on the screen under a rig that moves at 50 Hz";
}

}  // namespace
}  // namespace spire
