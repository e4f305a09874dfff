// Cutscenes: the shot bookkeeping on its own (which shot's end comes when, each once), the
// component on a live world (the camera follows the shots, eases the short way round, rests on
// the default shot), and the skip (both controls in one frame skip once; the cover fades and
// goes).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/game_constants.h"
#include "platform/core/scene_object.h"
#include "platform/core/timeline_player.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/ui/graphics.h"
#include "scenes/scene_parts.h"
#include "story/cutscene.h"
#include "story/cutscene_track.h"
#include "story/skip_cutscene.h"
#include "support/headless_world.h"

namespace spire {
namespace {

// Seconds per step fed to the track. An end can only be seen on a whole step, so the checks on
// times allow a tolerance.
constexpr float kStep = 0.02f;

// One shot end as a test saw it: which shot, and when in seconds. runTrack fills it from the bare
// track, the fixture below from the live world's clock.
struct Fired {
  int shot;
  float at;
};

// Runs a track for `seconds` in physics steps; stops it at `endAt` (< 0: never).
std::vector<Fired> runTrack(CutsceneTrack track, std::span<const float> durations, float seconds, float endAt) {
  std::vector<Fired> out;
  track.begin();
  // Time is i times the step, not a running sum, so rounding does not build up over the 3000 steps
  // of a 60 s run. The slack keeps the last step in when the product lands just above `seconds`.
  for (int i = 1; i * kStep <= seconds + 1e-4f; ++i) {
    // Half a step either side picks the single nearest step: for endAt 3 that is i = 150. end()
    // comes before step(), so that same step already sees the stop.
    if (endAt >= 0 && std::fabs(i * kStep - endAt) < kStep / 2) track.end();
    int f = track.step(kStep, durations).fired;
    if (f != CutsceneTrack::kNone) out.push_back({f, i * kStep});
  }
  return out;
}

// With three 2 s shots a full run ends them at 2, 4 and 6 s and the default shot at 8 s. Starting
// on shot 1 leaves out one period, so the default end moves to 6 s.
TEST(CutsceneTrack, EveryShotEndComesOnceInOrderAndNothingRepeats) {
  const std::array<float, 3> twoEach{2, 2, 2};
  struct Case {
    const char* name;
    bool play;
    int first;
    float endAt;
    std::vector<Fired> expect;
  };
  // The two stopped rows differ. A stop at 3 s lets shot 1 finish at 4 s and brings no default
  // end; a stop at 7 s, already resting on the default shot, still lets that end come at 8 s.
  const Case cases[] = {
      // The default shot's end comes once, one last-shot period after the last shot.
      {"played out", true, 0, -1, {{0, 2}, {1, 4}, {2, 6}, {CutsceneTrack::kDefault, 8}}},
      {"starting on the second shot", true, 1, -1, {{1, 2}, {2, 4}, {CutsceneTrack::kDefault, 6}}},
      {"not playing at the start", false, 0, -1, {}},
      {"playing with no shot", true, -1, -1, {}},
      // Stopped in shot 1: that shot still ends once, and then the track is quiet.
      {"stopped mid-shot", true, 0, 3, {{0, 2}, {1, 4}}},
      {"stopped while resting", true, 0, 7, {{0, 2}, {1, 4}, {2, 6}, {CutsceneTrack::kDefault, 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CutsceneTrack t;
    t.playCutscene = c.play;
    t.currentShot = c.first;
    // Sixty seconds is far past the last expected end at 8 s, so an end that came again would make
    // the list too long.
    std::vector<Fired> got = runTrack(t, twoEach, 60, c.endAt);
    ASSERT_EQ(got.size(), c.expect.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].shot, c.expect[i].shot) << "end " << i;
      EXPECT_NEAR(got[i].at, c.expect[i].at, 0.1f) << "end " << i;  // a shot ends on the step after its time
    }
  }
}

// The index starts at 5 with one shot in the list. The run must still end shot 0 and then the
// default shot, once each.
TEST(CutsceneTrack, AShotListShorterThanTheIndexNeverReadsPastIt) {
  CutsceneTrack t;
  t.currentShot = 5;
  const std::array<float, 1> one{0.5f};
  std::vector<Fired> got = runTrack(t, one, 3, -1);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].shot, 0);
  EXPECT_EQ(got[1].shot, CutsceneTrack::kDefault);
  // An empty list leaves nothing to play, so not even the default end comes.
  EXPECT_TRUE(runTrack(CutsceneTrack{}, std::span<const float>{}, 3, -1).empty()) << "no shots at all";
}

// A camera and a cutscene of three 2 s shots; the default shot rests high up.
class CutsceneWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    addHeadlessInput(world);
    scene = &world.createScene("shots");
    camera = &addMainCamera(*scene, 5, Rgba::black());
    camera->transform().setPosition({0, 0, -10});
  }
  // The object is off while its fields are filled and goes on last, so the component goes live
  // with its shots and start index in place. The shots sit at x = 10, 20 and 30 and the default at
  // y = 50, so one coordinate tells where the camera is.
  Cutscene& cutscene(bool play) {
    SceneObject& o = scene->createObject("Cutscene");
    o.setActive(false);
    auto& c = o.addComponent<Cutscene>();
    c.track.playCutscene = play;
    c.track.currentShot = 0;
    c.defaultShot = {"rest", 2, {0, 50, -10}, {0, 0, 0}, {}};
    for (int i = 0; i < 3; ++i) {
      Cutscene::Shot s{"shot" + std::to_string(i), 2, {10.0f * (i + 1), 0, -10}, {0, 0, 0}, {}};
      // Added before push_back, because the list stores a copy of s. i is captured by value, since
      // the loop is over when the event fires.
      s.postEvent.add([this, i] { ends.push_back({i, static_cast<float>(world.time().time)}); });
      c.shots.push_back(s);
    }
    // -1 is the mark for the default shot in `ends`.
    c.defaultShot.postEvent.add([this] { ends.push_back({-1, static_cast<float>(world.time().time)}); });
    o.setActive(true);
    return c;
  }
  // Runs whole frames; the slack keeps rounding in the sum from adding one more.
  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-6f; t += 1.0f / 60) world.frame(1.0f / 60);
  }
  Vec3 cam() const { return camera->transform().position(); }

  World world;
  Scene* scene = nullptr;
  Camera* camera = nullptr;
  std::vector<Fired> ends;
};

// With the first frame counted, the runs reach about 1.92, 2.22, 4.02 and 8.22 s, so the checks
// fall just before and just after the 2 s end, then after the later ones.
TEST_F(CutsceneWorld, ThreeShotsEndAtTwoFourAndSixSecondsThenTheCameraRestsOnTheDefaultShot) {
  cutscene(true);
  world.frame(1.0f / 60);
  EXPECT_NEAR(cam().x, 10, 0.5f) << "the camera starts on the first shot";
  run(1.9f);
  EXPECT_NEAR(cam().x, 10, 0.01f);
  EXPECT_TRUE(ends.empty());
  run(0.3f);
  ASSERT_EQ(ends.size(), 1u);
  run(1.8f);
  EXPECT_GT(cam().x, 19) << "eased toward the second shot";
  run(4.2f);
  ASSERT_EQ(ends.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ends[i].shot, i);
    EXPECT_NEAR(ends[i].at, 2.0f * (i + 1), 0.1f);
  }
  EXPECT_EQ(ends[3].shot, -1) << "resting: the default shot ends once";
  EXPECT_NEAR(cam().y, 50, 1) << "eased to the default shot";
  run(30);
  EXPECT_EQ(ends.size(), 4u) << "no end repeats";
}

// The 1e-3 tolerance after a single frame leaves no room for easing up from y = 0.
TEST_F(CutsceneWorld, NotPlayingItJumpsToTheDefaultShotAndNoShotEverEnds) {
  cutscene(false);
  world.frame(1.0f / 60);
  EXPECT_NEAR(cam().y, 50, 1e-3f);
  run(20);
  EXPECT_TRUE(ends.empty());
}

TEST_F(CutsceneWorld, ItTurnsTheShortWayRound) {
  Cutscene& c = cutscene(true);
  for (Cutscene::Shot& shot : c.shots) shot.rotation = {0, 0, 10};
  world.frame(1.0f / 60);
  // 350 is the same angle as -10, so 10 is 20 degrees away through 0, or 340 through 180. It is
  // set after the first frame, which puts the camera on the first shot and would overwrite it.
  camera->transform().setEulerAngles({0, 0, 350});
  float least = 360, most = 0;
  // 180 frames are 3 s, past the first shot's end at 2 s. All three shots share one rotation, so
  // the target stays at 10.
  for (int i = 0; i < 180; ++i) {
    world.frame(1.0f / 60);
    float z = camera->transform().eulerAngles().z;
    // Folds 350 to -10, so the short way stays within -10 to 10 and the long way would show as
    // values near 180 or -180.
    float signedZ = z > 180 ? z - 360 : z;
    least = std::min(least, signedZ);
    most = std::max(most, signedZ);
  }
  EXPECT_GE(least, -10.5f) << "never back through 180";
  EXPECT_LE(most, 10.01f);
  EXPECT_NEAR(camera->transform().eulerAngles().z, 10, 0.5f);
}

TEST_F(CutsceneWorld, BothControlsInOneFrameSkipOnceAndTheCoverFadesAndGoes) {
  SceneObject& d = scene->createObject("Director");
  auto& director = d.addComponent<TimelinePlayer>();
  director.timeline.length = 400;  // longer than any fixed skip time would reach
  director.timeline.markers = {{350, "late"}};
  // Counts rather than flags, so a second skip or a repeated cue would show as 2.
  int ended = 0, late = 0;
  director.ended.add([&] { ++ended; });
  director.signalled.add([&](const std::string& n) { late += n == "late"; });
  SceneObject& coverObj = scene->createObject("Cover");
  auto& cover = coverObj.addComponent<Image>();
  cover.setEnabled(false);
  SceneObject& menu = scene->createObject("Menu");
  // Off at the start, so finding it on later shows that the skip opened it.
  menu.setActive(false);
  SceneObject& s = scene->createObject("Skip");
  auto& skip = s.addComponent<skipCutscene>();
  skip.director = Ref<TimelinePlayer>(director);
  skip.transitionImage = Ref<Graphic>(cover);
  skip.transitionSpeed = 0.5f;
  skip.menu = Ref<SceneObject>(menu);
  director.play();
  run(0.5f);

  InputSystem& input = InputSystem::of(world);
  input.pressButton(buttonNames::pressLeft);
  input.pressButton(buttonNames::pressRight);
  world.frame(1.0f / 60);
  EXPECT_EQ(director.time(), 400) << "to the real end";
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(late, 1) << "a cue skipped over still fires";
  EXPECT_TRUE(menu.activeSelf());
  // Taken while both objects exist. Plain references are no use once the objects are gone, but a
  // Ref then gives null, which the last checks read.
  Ref<SceneObject> coverRef(coverObj), skipRef(s);
  // The 0.5 set above acts as the length of the fade in seconds: after 0.45 s about a tenth of the
  // alpha is left, and 0.1 s more takes it past the end.
  run(0.45f);
  ASSERT_NE(coverRef.get(), nullptr);
  EXPECT_LT(cover.color.a, 0.15f);
  run(0.1f);
  EXPECT_EQ(coverRef.get(), nullptr) << "the cover goes after the fade";
  EXPECT_EQ(skipRef.get(), nullptr);
  EXPECT_EQ(ended, 1) << "skipped once";
}

}  // namespace
}  // namespace spire
