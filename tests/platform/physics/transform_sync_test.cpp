// Moves reach the physics world through the world's list of moved objects: what lies below a
// moved object follows it, and moves made around write-back are not dropped.
#include <functional>

#include "physics_fixture.h"
#include "platform/physics/box_collider2d.h"

namespace spire::test {
namespace {

// A tiny tile map: map -> row -> tile (a unit box at local (1, 0)), and a second row "other"
// standing at (0, 10) with a tile of its own that nobody touches.
struct TileMap {
  SceneObject* map;
  SceneObject* row;
  SceneObject* tile;
  SceneObject* other;
  BoxCollider2D* box;
  BoxCollider2D* still;
};

TileMap buildMap(World& w) {
  TileMap m;
  m.map = &w.createObject("map");
  m.row = &w.createObject("row", m.map);
  m.tile = &w.createObject("tile", m.row);
  m.tile->transform().setLocalPosition(Vec3(1, 0, 0));
  m.box = &m.tile->addComponent<BoxCollider2D>();
  m.other = &w.createObject("other", m.map);
  m.other->transform().setLocalPosition(Vec3(0, 10, 0));
  SceneObject& t2 = w.createObject("still", m.other);
  m.still = &t2.addComponent<BoxCollider2D>();
  return m;
}

TEST(TransformSync, CollidersFollowMovesAnywhereAbove) {
  struct Case {
    const char* name;
    std::function<void(TileMap&)> change;
    Vec2 now;  // where the tile's box stands afterwards
  };
  const Case cases[] = {
      {"map moved", [](TileMap& m) { m.map->transform().setPosition(Vec3(5, 0, 0)); }, {6, 0}},
      {"row moved", [](TileMap& m) { m.row->transform().setLocalPosition(Vec3(0, -3, 0)); }, {1, -3}},
      {"map turned", [](TileMap& m) { m.map->transform().setRotation(Quat::euler(0, 0, 90)); }, {0, 1}},
      {"row scaled", [](TileMap& m) { m.row->transform().setLocalScale(Vec3(4, 1, 1)); }, {4, 0}},
      {"tile moved to another row",
       [](TileMap& m) { m.tile->setParent(m.other, false); }, {1, 10}},
      {"row moved under the other row",
       [](TileMap& m) { m.row->setParent(m.other, false); }, {1, 10}},
      // Only the re-parented object is listed; its old parent moving afterwards must not count.
      {"moved, then its old parent moved",
       [](TileMap& m) {
         m.tile->setParent(nullptr, true);
         m.row->transform().setPosition(Vec3(-7, 0, 0));
       },
       {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    PhysicsWorld2D& physics = w.getOrAddSystem<PhysicsWorld2D>();
    TileMap m = buildMap(w);
    physics.step(kStep);
    c.change(m);
    physics.step(kStep);
    EXPECT_EQ(physics2D::overlapPoint(w, c.now), m.box);
    if (!(c.now == Vec2{1, 0})) {
      EXPECT_EQ(physics2D::overlapPoint(w, {1, 0}), nullptr);
    }
    EXPECT_NEAR(m.box->bounds().center.x, c.now.x, 1e-4f);
    EXPECT_NEAR(m.box->bounds().center.y, c.now.y, 1e-4f);
    Vec3 s = m.still->transform().position();
    EXPECT_EQ(physics2D::overlapPoint(w, {s.x, s.y}), m.still);
  }
}

TEST(TransformSync, MovedThenDestroyedObjectsAreSkipped) {
  World w;
  PhysicsWorld2D& physics = w.getOrAddSystem<PhysicsWorld2D>();
  TileMap m = buildMap(w);
  physics.step(kStep);
  m.tile->transform().setPosition(Vec3(3, 3, 0));
  m.map->transform().setPosition(Vec3(1, 1, 0));
  w.destroyImmediate(*m.row);
  physics.step(kStep);
  EXPECT_EQ(physics.colliderCount(), 1u);
  EXPECT_EQ(physics2D::overlapPoint(w, {1, 11}), m.still);
}

// Moves its own object far away the first time it is hit, like a platform that vanishes.
struct JumpAwayOnContact : Behaviour<JumpAwayOnContact> {
  Vec3 to;
  void onContactBegin(const Collision2D&) override {
    if (transform().position() != to) transform().setPosition(to);
  }
};

class TransformSyncSteps : public PhysicsTest {};

// Messages go out after write-back: a move made by a handler must still reach the next step.
TEST_F(TransformSyncSteps, MoveMadeByAContactHandlerIsKept) {
  BoxCollider2D& pad = staticBox("pad", {0, 0}, {4, 1});
  pad.object().addComponent<JumpAwayOnContact>().to = Vec3(50, 0, 0);
  Rigidbody2D& ball = dynamicCircle("ball", {0, 1.2f}, 0.5f);
  for (int i = 0; i < 40 && pad.transform().position().x == 0; ++i) steps(1);
  ASSERT_EQ(pad.transform().position().x, 50);
  steps(1);
  EXPECT_EQ(physics2D::overlapPoint(world, {50, 0}), &pad);
  EXPECT_EQ(physics2D::overlapPoint(world, {0, 0}), nullptr);
  steps(60);
  EXPECT_LT(pos2(ball.object()).y, -3.0f);  // nothing left to stand on
}

// A body's own write-back is not a user move, but a user move of one of its child colliders is.
TEST_F(TransformSyncSteps, ChildColliderOfAFallingBodyFollowsUserMoves) {
  staticBox("floor", {0, 0}, {20, 1});
  SceneObject& body = object("body", {0, 3});
  body.addComponent<Rigidbody2D>().setFreezeRotation(true);
  SceneObject& feet = object("feet", {0, 0}, &body);
  feet.transform().setLocalPosition(Vec3(0, -0.25f, 0));
  auto& box = feet.addComponent<BoxCollider2D>();
  box.setSize({0.5f, 0.5f});
  steps(60);
  EXPECT_NEAR(body.transform().position().y, 1.0f, 0.05f);
  EXPECT_NEAR(box.bounds().center.y, 0.75f, 0.05f);
  // Feet raised into the body: it sinks until they rest on the floor again.
  feet.transform().setLocalPosition(Vec3(0, 0.5f, 0));
  steps(60);
  EXPECT_NEAR(body.transform().position().y, 0.25f, 0.05f);
  EXPECT_NEAR(box.bounds().center.y, 0.75f, 0.05f);
}

// Moves made in the frame loop, by a script's fixed update, reach physics in the same frame.
struct Slide : Behaviour<Slide> {
  void fixedUpdate(float) override { transform().translate(Vec3(1, 0, 0)); }
};

TEST_F(TransformSyncSteps, FrameLoopSeesScriptMovesOfStaticColliders) {
  SceneObject& holder = object("holder", {0, 0});
  holder.addComponent<Slide>();
  BoxCollider2D& box = staticBox("box", {0, 0}, {0.5f, 0.5f}, &holder);
  for (int i = 0; i < 5; ++i) world.frame(kStep);
  float x = holder.transform().position().x;
  ASSERT_GT(x, 0.0f);
  EXPECT_EQ(physics2D::overlapPoint(world, {x, 0}), &box);
  EXPECT_NEAR(box.bounds().center.x, x, 1e-4f);
}

}  // namespace
}  // namespace spire::test
