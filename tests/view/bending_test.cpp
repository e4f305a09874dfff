// The wrap of a hand-made map and the bending parameters.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/tiled/importer.h"
#include "view/level_wrap.h"
#include "view/set_curvature.h"
#include "view/set_tower_radius.h"
#include "view/update_bend_center.h"

namespace spire {
namespace {

using namespace wrapMath;

TEST(Wrap, LevelWidthTruncatesToWholeUnits) {
  // One pixel is 0.08 units: 50 x 16 / 12.5 = 64 exactly, while 3 x 10 / 12.5 = 2.4 loses its
  // fraction.
  EXPECT_EQ(levelWidth(50, 16), 64);
  EXPECT_EQ(levelWidth(3, 10), 2);  // 2.4
}

TEST(Wrap, RepetitionsStandAroundTheCamera) {
  const float W = 64;
  struct Case {
    float cx;
    std::array<float, 5> at;
  } cases[] = {
      {0.3f * W, {W, 0, -W, -W, -2 * W}},             // b = -0.2: two repetitions share a place
      {2.5f * W, {4 * W, 3 * W, 2 * W, W, 0}},        // b = 2, whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cx);
    // With b = cx / W - 0.5, the expected places are floor(b) + 2, + 1 and + 0, then ceil(b) - 1
    // and - 2, all times W. For b = -0.2 that is 1, 0, -1 and then -1, -2, hence the shared place;
    // a whole b gives five different ones.
    auto xs = repetitionX(c.cx, W);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(xs[size_t(i)], c.at[size_t(i)]) << i;
  }
  // Halves go to the even neighbour, so 2.5 becomes 2 but 3.5 becomes 4.
  EXPECT_EQ(nearestRepetition(2.5f * W, W), 2);
  EXPECT_EQ(nearestRepetition(3.5f * W, W), 4);
}

// The checks run on two distances. More than two widths above or below the camera (96 here) an
// actor is left alone; within a third of a width sideways (16) it wakes. Otherwise it is moved by
// whole widths to the copy nearest the camera: 249 - 3 x 48 = 105, and -40 + 48 = 8.
TEST(Wrap, ActorsWakeNearTheCameraAndOtherwiseWaitInTheNearestRepetition) {
  const float W = 48, cy = 50;
  struct Case {
    float cx;
    Vec3 p;
    ActorAction action;
    // Compared only for carried actors; the zeros in the other rows are fillers.
    float x;  // after a carry
  } cases[] = {
      {100, {100, cy + 2 * W + 1, 0}, ActorAction::Untouched, 0},
      {100, {100, cy - 2 * W - 1, 0}, ActorAction::Untouched, 0},
      {100, {110, cy, 0}, ActorAction::Activate, 0},
      {100, {116, cy, 0}, ActorAction::Carry, 116},  // exactly a third away: asleep where it is
      {100, {100 + 3 * W + 5, cy, 0}, ActorAction::Carry, 105},
      {-100, {-100 - 3 * W - 5, cy, 0}, ActorAction::Carry, -105},
      // Camera and actor either side of 0: into the repetition by the camera, not away from it.
      {10, {-40, cy, 0}, ActorAction::Carry, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cx);
    SCOPED_TRACE(c.p.x);
    ActorMove m = placeActor(c.p, c.cx, cy, W);
    EXPECT_EQ(m.action, c.action);
    if (c.action == ActorAction::Carry) {
      EXPECT_NEAR(m.position.x, c.x, 1e-3);
      // Carrying shifts x alone, so the height must come back exactly and needs no tolerance.
      EXPECT_EQ(m.position.y, c.p.y);
    }
  }
}

// A map 50 tiles of 16 px wide (64 units) with a static piece and two movable ones.
struct WrapScene : ::testing::Test {
  World world;
  SceneObject* mapObj = nullptr;
  SceneObject* holder = nullptr;
  levelWrap* wrap = nullptr;
  Camera* cam = nullptr;

  void SetUp() override {
    // Nothing hands this camera to the wrap, so it has to be in the world before the wrap wakes.
    SceneObject& c = world.createObject("camera");
    c.setTag("MainCamera");
    cam = &c.addComponent<Camera>();
    mapObj = &world.createObject("map");
    auto& tm = mapObj->addComponent<tiled::TiledMap>();
    tm.width = 50;
    tm.tilewidth = 16;
    SceneObject& ground = world.createObject("ground", mapObj);
    world.createObject("wall", &ground);
    // Apart from its position, only its name sets this piece apart from the wall and the torch.
    // The same goes for the box below, and these two are the pieces expected to be taken as
    // actors.
    world.createObject("tileCoin", &ground).transform().setPosition({10, 1, 0});
    world.createObject("torch", &ground);
    SceneObject& things = world.createObject("things", mapObj);
    world.createObject("tileBox", &things).transform().setPosition({200, 2, 0});
    holder = &world.createObject("wrap");
    // Kept inactive while the map is assigned, so that the wrap does not wake without a map to
    // copy.
    holder->setActive(false);
    wrap = &holder->addComponent<levelWrap>();
    wrap->map = Ref<SceneObject>(mapObj);
    holder->setActive(true);
    // This frame builds the repetitions and places everything once, with the camera still at 0.
    world.frame(0.02f);
  }
};

TEST_F(WrapScene, RepetitionsHoldOnlyTheStaticPartsAndTheActorsAreMoved) {
  ASSERT_EQ(wrap->levelWidth, 64);
  ASSERT_EQ(holder->childCount(), 5u);
  SceneObject* first = wrap->cloneMaps[0].get();
  ASSERT_TRUE(first);
  // Both groups of the map are copied, but each without its actors: the coin is missing from the
  // first, and the second is empty because the box was all it held.
  ASSERT_EQ(first->childCount(), 2u);
  SceneObject* g = first->child(0);
  ASSERT_EQ(g->childCount(), 2u);
  EXPECT_EQ(g->child(0)->name(), "wall");
  EXPECT_EQ(g->child(1)->name(), "torch");
  EXPECT_EQ(first->child(1)->childCount(), 0u);
  EXPECT_EQ(wrap->actors.size(), 2u);
  for (int k = 1; k < 5; ++k) EXPECT_EQ(wrap->cloneMaps[size_t(k)]->name(), "map" + std::to_string(k));
  EXPECT_EQ(mapObj->child(0)->childCount(), 3u) << "the source keeps its pieces";
}

TEST_F(WrapScene, EachPhysicsStepPlacesRepetitionsAndActorsAroundTheCamera) {
  SceneObject* coin = mapObj->child(0)->child(1);
  SceneObject* box = mapObj->child(1)->child(0);
  // The camera at 0: the coin is near, the box at 200 waits asleep three widths nearer.
  EXPECT_TRUE(coin->activeSelf());
  // The box ends up at 200 - 3 x 64 = 8, which is already within a third of a width (21.3) of the
  // camera. It sleeps all the same, because a step either carries an actor or wakes it, judged by
  // where it stood before.
  EXPECT_FALSE(box->activeSelf());
  EXPECT_NEAR(box->transform().position().x, 8, 1e-3);

  // 19.2 gives the same b = -0.2 as in the arithmetic test, so two repetitions share -64 again.
  // The box at 8 is now 11.2 away and wakes.
  cam->transform().setPosition({0.3f * 64, 0, -10});
  world.frame(0.02f);
  const float expect[5] = {64, 0, -64, -64, -128};
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(wrap->cloneMaps[size_t(i)]->transform().position().x, expect[i]) << i;
  EXPECT_TRUE(box->activeSelf()) << "now within a third of a width";
}

TEST(Bending, TheNewestTowerSendsItsParametersAndOnlyTheFirstDrawsANoiseOffset) {
  // The shader globals belong to the process, not to the world, so they are cleared before and
  // after to keep tests apart.
  RenderSystem::globals().clear();
  World world;
  auto& a = world.createObject("a").addComponent<setTowerRadius>();
  a.Radius = 12;
  world.frame(0.02f);
  // The offset is random, so only its range can be checked; the value is kept to show that a
  // second tower does not draw another.
  float noise = RenderSystem::globals().getFloat("_noiseOffset");
  EXPECT_TRUE(RenderSystem::globals().has("_noiseOffset"));
  EXPECT_GE(noise, 0);
  EXPECT_LE(noise, 1000);
  EXPECT_EQ(RenderSystem::globals().getFloat("_Radius"), 12);
  EXPECT_EQ(RenderSystem::globals().getInt("_EnableBending"), 1);
  EXPECT_FLOAT_EQ(RenderSystem::globals().getFloat("_Slope"), -0.16f);

  auto& b = world.createObject("b").addComponent<setTowerRadius>();
  world.frame(0.02f);
  EXPECT_EQ(setTowerRadius::self.get(), &b);
  // Equality with the first value matters here: a new draw would make the surface noise jump when
  // one tower takes over from another.
  EXPECT_EQ(RenderSystem::globals().getFloat("_noiseOffset"), noise) << "one was registered";

  b.enableBending = false;  // after the start: the shaders keep what they had
  world.destroyImmediate(a.object());
  world.frame(0.02f);
  EXPECT_EQ(RenderSystem::globals().getInt("_EnableBending"), 1);
  // Changing the field alone has sent nothing to the shaders; it takes this call for the 0 to
  // arrive.
  b.toggleBending();
  world.frame(0.02f);
  EXPECT_EQ(RenderSystem::globals().getInt("_EnableBending"), 0);
  RenderSystem::globals().clear();
}

// The scene after a tower (the world map, the main menu) draws unbent; a tower that took over
// from another keeps bending when the old one goes.
TEST(Bending, TheRegisteredTowerGoingAwaySwitchesTheBendingOff) {
  RenderSystem::globals().clear();
  World world;
  auto& a = world.createObject("a").addComponent<setTowerRadius>();
  world.frame(0.02f);
  auto& b = world.createObject("b").addComponent<setTowerRadius>();
  world.frame(0.02f);
  // The older tower is no longer the registered one, so its end must leave the newer one's bending
  // alone.
  world.destroyImmediate(a.object());
  EXPECT_EQ(RenderSystem::globals().getInt("_EnableBending"), 1) << "b is the tower now";
  world.destroyImmediate(b.object());
  // Checked before any frame runs: the switch-off belongs to the destruction itself, since no
  // tower is left to send it later.
  EXPECT_EQ(RenderSystem::globals().getInt("_EnableBending"), 0);
  world.frame(0.02f);
  EXPECT_EQ(RenderSystem::globals().getInt("_EnableBending"), 0);
  setTowerRadius::self.reset();
  RenderSystem::globals().clear();
}

TEST(Bending, CurvatureScalesTheBackdropOnlyWhenPositive) {
  World world;
  SceneObject& cyl = world.createObject("cylinder");
  // An unusual scale, so that an untouched backdrop can be recognised by its 7.
  cyl.transform().setLocalScale({7, 7, 7});
  SceneObject& o = world.createObject("curve");
  auto& c = o.addComponent<setCurvature>();
  auto& center = o.addComponent<updateBendCenter>();
  (void)center;
  o.transform().setPosition({42, 0, 0});
  c.cylinder = Ref<SceneObject>(&cyl);
  c.s = 3;
  c.offset = 1;
  struct Case {
    float curvature, scale;
  } cases[] = {{0, 7}, {-1, 7}, {2, 150}};
  // The positive curvature has to come last. It changes the scale to 150, and nothing in the other
  // rows would bring the 7 back.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.curvature);
    c.Curvature = k.curvature;
    world.frame(0.02f);
    EXPECT_FLOAT_EQ(cyl.transform().localScale().x, k.scale);
    EXPECT_EQ(cyl.transform().position(), (Vec3{0, 0, 4}));
    // Unlike the scale, the position and the shader value are updated in every row, zero and
    // negative curvature included.
    EXPECT_EQ(RenderSystem::globals().getFloat("_Curvature"), k.curvature);
  }
  // The bend centre is the x of the object that carries the component, set to 42 above.
  EXPECT_EQ(RenderSystem::globals().getFloat("_BendCenter"), 42);
  RenderSystem::globals().clear();
}

}  // namespace
}  // namespace spire
