// The cost of our physics layer over raw Box2D on a tile world: one static body holding 500
// box fixtures (a floor and staggered ledges) and 20 dynamic bodies falling through it. Both
// sides run the same 200-step episodes from the same start; the counter is time per step.
// BM_StepRatio runs both sides in each iteration for 100 to 8,000 boxes and prints the ratio.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/composite_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace {

using namespace spire;

constexpr int kEpisode = 200;
constexpr float kDt = 0.02f;

struct Tile { float x, y; };
struct Drop { float x, y; bool circle; };

std::vector<Tile> tiles() {
  std::vector<Tile> t;
  for (int i = 0; i < 100; ++i) t.push_back({float(i) + 0.5f, 0.5f});  // floor
  for (int row = 1; row <= 4; ++row)
    for (int i = 0; i < 100; ++i)
      if ((i / 5 + row) % 2 == 0) t.push_back({float(i) + 0.5f, float(row) * 4 + 0.5f});
  while (t.size() < 500) t.push_back({float(t.size() % 100) + 0.5f, 25.5f});
  t.resize(500);
  return t;
}

std::vector<Drop> drops() {
  std::vector<Drop> d;
  for (int i = 0; i < 20; ++i) d.push_back({float(i) * 4.9f + 2.3f, 22.0f + float(i % 3), i % 2 == 1});
  return d;
}

// The tiles as colliders of our layer, on the map object itself or one child object each, and
// the drops as bodies, flushed into the physics world.
std::unique_ptr<World> ourWorld(const std::vector<Tile>& tileList, const std::vector<Drop>& dropList, bool children) {
  auto world = std::make_unique<World>();
  PhysicsWorld2D& physics = world->getOrAddSystem<PhysicsWorld2D>();
  SceneObject& map = world->createObject("map");
  map.addComponent<Rigidbody2D>().setBodyType(BodyType2D::Static);
  for (const Tile& t : tileList) {
    if (children) {
      SceneObject& o = world->createObject("tile", &map);
      o.transform().setLocalPosition(Vec3(t.x, t.y, 0));
      o.addComponent<BoxCollider2D>();
    } else {
      map.addComponent<BoxCollider2D>().setOffset({t.x, t.y});
    }
  }
  for (const Drop& d : dropList) {
    SceneObject& o = world->createObject("body");
    o.transform().setPosition(Vec3(d.x, d.y, 0));
    if (d.circle) o.addComponent<CircleCollider2D>().setRadius(0.4f);
    else o.addComponent<BoxCollider2D>().setSize({0.8f, 0.8f});
    o.addComponent<Rigidbody2D>();
  }
  physics.flush();
  return world;
}

// The same tiles and drops straight on Box2D, the yardstick our layer is measured against.
std::unique_ptr<b2World> rawWorld(const std::vector<Tile>& tileList, const std::vector<Drop>& dropList) {
  auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
  b2BodyDef sd;
  b2Body* ground = world->CreateBody(&sd);
  for (const Tile& t : tileList) {
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f, b2Vec2(t.x, t.y), 0);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.friction = 0.4f;
    ground->CreateFixture(&fd);
  }
  for (const Drop& d : dropList) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position.Set(d.x, d.y);
    b2Body* b = world->CreateBody(&bd);
    b2FixtureDef fd;
    fd.friction = 0.4f;
    b2CircleShape circle;
    circle.m_radius = 0.4f;
    b2PolygonShape box;
    box.SetAsBox(0.4f, 0.4f);
    fd.shape = d.circle ? static_cast<b2Shape*>(&circle) : &box;
    fd.density = 1;
    b->CreateFixture(&fd);
    b2MassData md;
    b->GetMassData(&md);
    md.I *= 1.0f / md.mass;
    md.mass = 1;
    b->SetMassData(&md);
  }
  return world;
}

// children = false: the 500 boxes are collider components on the map object itself (one body,
// 500 fixtures, as Box2D sees it). children = true: each box sits on its own child object, as
// hand-placed colliders would: 500 more objects, which a step must not pay for while they stay put.
void runOurLayer(benchmark::State& state, bool children) {
  const auto tileList = tiles();
  const auto dropList = drops();
  int64_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = ourWorld(tileList, dropList, children);
    PhysicsWorld2D& physics = world->getOrAddSystem<PhysicsWorld2D>();
    state.ResumeTiming();
    for (int i = 0; i < kEpisode; ++i) physics.step(kDt);
    steps += kEpisode;
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["per_step"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_OurLayer(benchmark::State& state) { runOurLayer(state, false); }
void BM_OurLayerChildObjects(benchmark::State& state) { runOurLayer(state, true); }

void BM_RawBox2D(benchmark::State& state) {
  const auto tileList = tiles();
  const auto dropList = drops();
  int64_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = rawWorld(tileList, dropList);
    state.ResumeTiming();
    for (int i = 0; i < kEpisode; ++i) world->Step(kDt, 8, 3);
    steps += kEpisode;
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["per_step"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Level generation probes room copies and throws them away before the world steps again: 200
// copies of a composite room (an outline of a few dozen edges each) are created where they stand,
// built and destroyed, then one step runs. Arg 0: all copies made, then all destroyed; arg 1:
// one copy at a time, as the tile probe does. The counter is time per round.
void BM_CompositeCopiesCreatedAndDestroyed(benchmark::State& state) {
  constexpr int kCopies = 200;
  const bool oneAtATime = state.range(0) == 1;
  int64_t rounds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    PhysicsWorld2D& physics = world->getOrAddSystem<PhysicsWorld2D>();
    SceneObject& floor = world->createObject("floor");
    floor.addComponent<BoxCollider2D>().setSize({2000, 1});
    for (const Drop& d : drops()) {
      SceneObject& o = world->createObject("body");
      o.transform().setPosition(Vec3(d.x, 2, 0));
      o.addComponent<CircleCollider2D>().setRadius(0.4f);
      o.addComponent<Rigidbody2D>();
    }
    // A room: floor, two walls, a ceiling and a few ledges.
    SceneObject& room = world->createObject("room");
    room.transform().setPosition(Vec3(0, -1000, 0));
    room.addComponent<CompositeCollider2D>();
    const Tile pieces[] = {{4, 0.5f}, {0.5f, 4}, {7.5f, 4}, {4, 7.5f}, {2, 3},
                           {6, 5},    {1.5f, 1.5f}, {6.5f, 1.5f}, {3, 6.5f}, {5, 2}};
    for (const Tile& t : pieces) {
      SceneObject& o = world->createObject("piece", &room);
      o.transform().setLocalPosition(Vec3(t.x, t.y, 0));
      auto& box = o.addComponent<BoxCollider2D>();
      box.setSize({t.x == 4 ? 8.0f : 1.0f, t.y == 4 ? 8.0f : 1.0f});
      box.setUsedByComposite(true);
    }
    for (int i = 0; i < 3; ++i) physics.step(kDt);
    state.ResumeTiming();
    std::vector<SceneObject*> copies;
    copies.reserve(kCopies);
    for (int i = 0; i < kCopies; ++i) {
      SceneObject& c = world->instantiate(room);
      c.transform().setPosition(Vec3(float(i % 20) * 9, 10 + float(i / 20) * 9, 0));
      copies.push_back(&c);
      if (oneAtATime) {
        physics.syncTransforms();
        world->destroyImmediate(c);
      }
    }
    if (!oneAtATime) {
      physics.syncTransforms();
      for (SceneObject* c : copies) world->destroyImmediate(*c);
    }
    physics.step(kDt);
    ++rounds;
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["per_round"] =
      benchmark::Counter(double(rounds), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The same tile world with F static boxes, both sides timed within one iteration, so the ratio
// comes out of one run: arg 0 is F, arg 1 is 0 for the boxes on the map object itself and 1 for
// one child object per box. Rows of 100 boxes are stacked 4 units apart with every other stretch
// of five left out, and the 20 bodies land on the top rows; ratio is our step over Box2D's.
std::vector<Tile> tilesOf(int count) {
  std::vector<Tile> t;
  for (int row = 0; int(t.size()) < count; ++row)
    for (int i = 0; i < 100 && int(t.size()) < count; ++i)
      if (row == 0 || (i / 5 + row) % 2 == 0) t.push_back({float(i) + 0.5f, float(row) * 4 + 0.5f});
  return t;
}

void BM_StepRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const auto tileList = tilesOf(int(state.range(0)));
  const bool children = state.range(1) == 1;
  float top = 0;
  for (const Tile& t : tileList) top = std::max(top, t.y);
  std::vector<Drop> dropList = drops();
  for (Drop& d : dropList) d.y += top - 20;
  constexpr int kSteps = 100;
  double ours = 0, raw = 0;
  int64_t episodes = 0;
  for (auto _ : state) {
    auto world = ourWorld(tileList, dropList, children);
    PhysicsWorld2D& physics = world->getOrAddSystem<PhysicsWorld2D>();
    auto box2d = rawWorld(tileList, dropList);
    auto t0 = Clock::now();
    for (int i = 0; i < kSteps; ++i) physics.step(kDt);
    auto t1 = Clock::now();
    for (int i = 0; i < kSteps; ++i) box2d->Step(kDt, 8, 3);
    auto t2 = Clock::now();
    ours += std::chrono::duration<double>(t1 - t0).count();
    raw += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    ++episodes;
  }
  const double n = double(episodes * kSteps);
  state.counters["ours_us"] = ours / n * 1e6;
  state.counters["raw_us"] = raw / n * 1e6;
  state.counters["ratio"] = raw > 0 ? ours / raw : 0;
}

BENCHMARK(BM_RawBox2D)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurLayerChildObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompositeCopiesCreatedAndDestroyed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepRatio)
    ->ArgsProduct({{100, 500, 2000, 8000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
