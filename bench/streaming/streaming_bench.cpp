// The tower streams tile copies: a window of live copies of the shipped templates, 5 destroyed at
// the bottom and 5 made at the top every step, one ground circle query and four wall circle queries
// around the player. Raw Box2D does the same fixture work next to it (a static body per copy with
// the copy's outline chains, the same bodies destroyed and made, the same queries by box and shape
// test), in the same iteration, so the ratio comes out of one run.
//   BM_StreamingStep/N    N live copies; ours_us and raw_us per step, ratio, queries_us
//   BM_StreamingQueries/N the five queries alone, for N from 50 to 800 live copies
//   BM_StreamingHideShow  5 copies hidden and 5 shown again per step instead
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <array>
#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "generation/tile_openings.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/composite_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/queries.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/tiled/importer.h"
#include "platform/tiled/tmx.h"

namespace {

using namespace spire;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 0.02f;
constexpr int kColumns = 8;
constexpr float kCell = 3.2f;  // a 20 x 20 map of 16-pixel tiles at 100 pixels per unit
constexpr int kTurnover = 5;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// One template: the object to copy and its outlines relative to it, for the raw side.
struct Template {
  SceneObject* obj = nullptr;
  std::vector<std::vector<b2Vec2>> loops;
};

struct Stream {
  LogCapture quiet{true};
  World world;
  PhysicsWorld2D& physics = world.getOrAddSystem<PhysicsWorld2D>();
  std::vector<Template> templates;
  SceneObject* level = nullptr;
  SceneObject* player = nullptr;
  std::deque<SceneObject*> live;
  int next = 0;  // cells made so far

  Stream() {
    world.createScene("bench");
    tiled::LoadResult r = tiled::loadMap(std::string(SPIRE_ASSET_DIR) + "/tilesets/base.tmx");
    if (!r) return;
    SceneObject& set = tiled::importMap(world, *r.map, nullptr, tileSetImportOptions());
    set.setActive(false);  // tile sets stay hidden; only copies take part
    for (const auto& child : set.children()) {
      if (child->name() == "template") continue;
      // The outlines for the raw side, read from a live copy (a hidden template has no sources).
      Template t{child.get(), {}};
      SceneObject& probe = world.instantiate(*child);
      probe.setActive(true);
      for (CompositeCollider2D* c : probe.getComponentsInChildren<CompositeCollider2D>()) {
        const Vec3 at = c->object().transform().localPosition();
        for (int i = 0; i < c->pathCount(); ++i) {
          std::vector<b2Vec2> loop;
          for (Vec2 v : c->path(i)) loop.emplace_back(v.x + at.x, v.y + at.y);
          t.loops.push_back(std::move(loop));
        }
      }
      world.destroyImmediate(probe);
      templates.push_back(std::move(t));
    }
    level = &world.createObject("level");
    player = &world.createObject("player");
    player->setLayer(13);
    player->addComponent<CircleCollider2D>().setRadius(0.3f);
    player->addComponent<Rigidbody2D>().setGravityScale(0);
  }
  Vec2 cellPos(int k) const { return {float(k % kColumns) * kCell, float(k / kColumns) * kCell}; }
  const Template& templateFor(int k) const { return templates[size_t(k * 7 + k / kColumns) % templates.size()]; }
  void make() {
    const int k = next++;
    SceneObject& c = world.instantiate(*templateFor(k).obj, level);
    const Vec2 p = cellPos(k);
    c.transform().setPosition(Vec3(p.x, p.y + kCell, 0));  // a template's position is its top-left corner
    c.setActive(true);
    live.push_back(&c);
  }
  void destroyOldest() {
    world.destroyImmediate(*live.front());
    live.pop_front();
  }
  // The player stands in the middle of the live window.
  Vec2 middle() const { return cellPos(next - int(live.size()) / 2) + Vec2{kCell * 0.5f, kCell * 0.5f}; }
  size_t queries(std::array<Collider2D*, 16>& buf) {
    const Vec2 m = middle();
    QueryFilter f;
    f.ignore = player;
    size_t n = physics2D::overlapCircleAll(world, m + Vec2{0, -0.6f}, 0.2f, f, buf);
    for (Vec2 d : {Vec2{0.5f, 0.2f}, Vec2{-0.5f, 0.2f}, Vec2{0.5f, -0.2f}, Vec2{-0.5f, -0.2f}})
      n += physics2D::overlapCircle(world, m + d, 0.4f, f) != nullptr;
    return n;
  }
  void fill(int count) {
    while (int(live.size()) < count) make();
    physics.step(kDt);
  }
};

// Raw Box2D with the same bodies: one static body of outline chains per copy.
struct RawStream {
  b2World world{b2Vec2(0, -9.81f)};
  std::deque<b2Body*> live;
  b2Body* player = nullptr;
  RawStream() {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.gravityScale = 0;
    player = world.CreateBody(&bd);
    b2CircleShape c;
    c.m_radius = 0.3f;
    b2FixtureDef fd;
    fd.shape = &c;
    fd.density = 1;
    player->CreateFixture(&fd);
  }
  void make(const Template& t, Vec2 at) {
    b2BodyDef bd;
    bd.position.Set(at.x, at.y + kCell);
    b2Body* b = world.CreateBody(&bd);
    for (const auto& loop : t.loops) {
      b2ChainShape chain;
      chain.CreateLoop(loop.data(), int32(loop.size()));
      b2FixtureDef fd;
      fd.shape = &chain;
      fd.friction = 0.4f;
      b->CreateFixture(&fd);
    }
    live.push_back(b);
  }
  void destroyOldest() {
    world.DestroyBody(live.front());
    live.pop_front();
  }
  size_t circle(Vec2 c, float r) {
    struct Q : b2QueryCallback {
      b2CircleShape shape;
      b2Transform xf;
      size_t hits = 0;
      bool ReportFixture(b2Fixture* f) override {
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
          if (b2TestOverlap(&shape, 0, f->GetShape(), i, xf, f->GetBody()->GetTransform())) {
            ++hits;
            break;
          }
        return true;
      }
    } q;
    q.shape.m_radius = r;
    q.xf.SetIdentity();
    q.xf.p.Set(c.x, c.y);
    b2AABB box;
    box.lowerBound.Set(c.x - r, c.y - r);
    box.upperBound.Set(c.x + r, c.y + r);
    world.QueryAABB(&q, box);
    return q.hits;
  }
};

void BM_StreamingStep(benchmark::State& state) {
  const int count = int(state.range(0));
  Stream s;
  if (s.templates.empty()) {
    state.SkipWithError("base.tmx did not load");
    return;
  }
  RawStream raw;
  s.fill(count);
  for (int k = s.next - count; k < s.next; ++k) raw.make(s.templateFor(k), s.cellPos(k));
  double ours = 0, rawTime = 0, queryTime = 0;
  int64_t steps = 0;
  const uint64_t unionsBefore = CompositeCollider2D::unionsComputed();
  std::array<Collider2D*, 16> buf{};
  size_t sink = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < kTurnover; ++i) s.destroyOldest();
    for (int i = 0; i < kTurnover; ++i) s.make();
    const Vec2 m = s.middle();
    s.player->transform().setPosition(Vec3(m.x, m.y, 0));
    s.physics.step(kDt);
    auto tq = Clock::now();
    sink += s.queries(buf);
    queryTime += since(tq);
    const double mine = since(t0);

    auto t1 = Clock::now();
    const int first = s.next - kTurnover;
    for (int i = 0; i < kTurnover; ++i) raw.destroyOldest();
    for (int k = first; k < s.next; ++k) raw.make(s.templateFor(k), s.cellPos(k));
    raw.player->SetTransform(b2Vec2(m.x, m.y), 0);
    raw.world.Step(kDt, 8, 3);
    sink += raw.circle(m + Vec2{0, -0.6f}, 0.2f);
    for (Vec2 d : {Vec2{0.5f, 0.2f}, Vec2{-0.5f, 0.2f}, Vec2{0.5f, -0.2f}, Vec2{-0.5f, -0.2f}})
      sink += raw.circle(m + d, 0.4f);
    rawTime += since(t1);
    ours += mine;
    ++steps;
  }
  benchmark::DoNotOptimize(sink);
  state.counters["ours_us"] = ours / double(steps) * 1e6;
  state.counters["raw_us"] = rawTime / double(steps) * 1e6;
  state.counters["queries_us"] = queryTime / double(steps) * 1e6;
  state.counters["ratio"] = rawTime > 0 ? ours / rawTime : 0;
  state.counters["live"] = double(s.live.size());
  state.counters["unions_per_step"] = double(CompositeCollider2D::unionsComputed() - unionsBefore) / double(steps);
  size_t loops = 0;
  for (const Template& t : s.templates) loops += t.loops.size();
  state.counters["loops"] = double(loops);
}

void BM_StreamingQueries(benchmark::State& state) {
  Stream s;
  if (s.templates.empty()) {
    state.SkipWithError("base.tmx did not load");
    return;
  }
  s.fill(int(state.range(0)));
  const Vec2 m = s.middle();
  s.player->transform().setPosition(Vec3(m.x, m.y, 0));
  s.physics.step(kDt);
  std::array<Collider2D*, 16> buf{};
  size_t sink = 0;
  for (auto _ : state) sink += s.queries(buf);
  benchmark::DoNotOptimize(sink);
  state.counters["per_query_us"] = benchmark::Counter(double(state.iterations()) * 5,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert) ;
}

// Hiding 5 live copies and showing 5 hidden ones per step, the step included: what a window that
// keeps its copies around pays instead of making and destroying them.
void BM_StreamingHideShow(benchmark::State& state) {
  Stream s;
  if (s.templates.empty()) {
    state.SkipWithError("base.tmx did not load");
    return;
  }
  s.fill(int(state.range(0)));
  std::deque<SceneObject*> hidden;
  for (int i = 0; i < kTurnover; ++i) {
    s.live.front()->setActive(false);
    hidden.push_back(s.live.front());
    s.live.pop_front();
  }
  const uint64_t unionsBefore = CompositeCollider2D::unionsComputed();
  for (auto _ : state) {
    for (int i = 0; i < kTurnover; ++i) {
      SceneObject* o = s.live.front();
      s.live.pop_front();
      o->setActive(false);
      hidden.push_back(o);
      SceneObject* back = hidden.front();
      hidden.pop_front();
      back->setActive(true);
      s.live.push_back(back);
    }
    s.physics.step(kDt);
  }
  state.counters["unions"] = double(CompositeCollider2D::unionsComputed() - unionsBefore);
}

BENCHMARK(BM_StreamingStep)->Arg(50)->Arg(300)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StreamingHideShow)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StreamingQueries)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
