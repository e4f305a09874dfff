// Kinematic bodies far from every dynamic body move outside Box2D. Whether a world parks them or
// not must not show: the kinematic bodies at the same positions bit for bit, the same messages
// at the same steps, the same query answers. (A dynamic body meeting one may differ in its last
// bits: Box2D orders the pairs it finds by proxy, and a body back from parking has new proxies.)
#include <cstring>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace spire::test {
namespace {

struct Recording {
  std::vector<std::string> lines;  // per step: kinematic positions as bits, then the messages
  std::vector<Vec2> ball;          // per step once it is there
  int parkedSteps = 0;
  int returnedSteps = 0;
};

std::string bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return std::to_string(u);
}

// A walker sliding along by moves and turning, a drifting platform with a trigger, and a ball
// that falls onto the walker's path late, so both are first far from it and then met.
Recording simulate(bool park) {
  World world;
  PhysicsWorld2D& physics = world.getOrAddSystem<PhysicsWorld2D>();
  physics.setParkKinematics(park);
  std::vector<std::string> messages;
  auto make = [&](const std::string& name, Vec2 at) -> SceneObject& {
    SceneObject& o = world.createObject(name);
    o.transform().setPosition(Vec3(at.x, at.y, 0));
    auto& log = o.addComponent<MessageLog>();
    log.lines = &messages;
    log.id = name;
    return o;
  };
  SceneObject& ground = make("ground", {0, -1});
  ground.addComponent<BoxCollider2D>().setSize({80, 1});
  SceneObject& walker = make("walker", {-10, 0.1f});
  walker.addComponent<CircleCollider2D>().setRadius(0.5f);
  Rigidbody2D& walk = walker.addComponent<Rigidbody2D>();
  walk.setBodyType(BodyType2D::Kinematic);
  SceneObject& platform = make("platform", {12, 3});
  auto& sense = platform.addComponent<BoxCollider2D>();
  sense.setSize({2, 0.5f});
  sense.setIsTrigger(true);
  Rigidbody2D& drift = platform.addComponent<Rigidbody2D>();
  drift.setBodyType(BodyType2D::Kinematic);
  drift.setVelocity({-1.3f, 0});
  drift.setAngularVelocity(20);
  Rigidbody2D* ball = nullptr;
  Recording run;
  for (int s = 0; s < 400; ++s) {
    if (s == 150) {
      SceneObject& b = make("ball", {4.5f, 12});
      b.addComponent<CircleCollider2D>().setRadius(0.4f);
      ball = &b.addComponent<Rigidbody2D>();
    }
    const Vec2 p = walk.position();
    walk.moveTo({p.x + 0.061f, p.y});
    walk.moveRotation(walk.rotation() - 3.3f);
    physics.step(kStep);
    std::string line = bits(walk.position().x) + " " + bits(walk.position().y) + " " + bits(walk.rotation()) + " " +
                       bits(drift.position().x) + " " + bits(drift.rotation());
    if (ball) run.ball.push_back(ball->position());
    // Queries see the walker wherever it is, parked or not.
    line += physics2D::overlapPoint(world, walk.position()) == walker.getComponent<Collider2D>() ? " seen" : " unseen";
    for (const std::string& m : messages) line += " " + m;
    messages.clear();
    run.lines.push_back(line);
    (walk.parked() ? run.parkedSteps : run.returnedSteps)++;
  }
  return run;
}

TEST(Parking, ParkedKinematicBodiesMoveMeetAndAnswerAsInBox2D) {
  const Recording parked = simulate(true);
  const Recording plain = simulate(false);
  ASSERT_EQ(parked.lines.size(), plain.lines.size());
  for (size_t i = 0; i < plain.lines.size(); ++i) ASSERT_EQ(parked.lines[i], plain.lines[i]) << "step " << i;
  ASSERT_EQ(parked.ball.size(), plain.ball.size());
  for (size_t i = 0; i < plain.ball.size(); ++i) {
    ASSERT_NEAR(parked.ball[i].x, plain.ball[i].x, 2e-3f) << "step " << i;
    ASSERT_NEAR(parked.ball[i].y, plain.ball[i].y, 2e-3f) << "step " << i;
  }
  // The walker was parked while alone and back in Box2D when the ball came.
  EXPECT_GT(parked.parkedSteps, 100);
  EXPECT_GT(parked.returnedSteps, 20);
  EXPECT_EQ(plain.parkedSteps, 0);
  // The run is one where things meet: the ball lands on the walker's path and is hit.
  bool met = false;
  for (const std::string& l : plain.lines) met = met || l.find("walker.contact:ball") != std::string::npos;
  EXPECT_TRUE(met);
}

}  // namespace
}  // namespace spire::test
