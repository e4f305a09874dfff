#pragma once
// The 2D physics world of one game World, stepped in the fixed step:
//   1. transforms moved since the last step move their bodies and colliders;
//   2. one Box2D step (8 velocity, 3 position iterations);
//   3. simulated poses are written back to the transforms;
//   4. messages go out: contact begin and trigger enter first, then trigger stay, then contact
//      end and trigger exit, each group in the order the two colliders entered the world. Every
//      component of both objects (and of an attached body's object) receives them, disabled ones
//      too; inactive objects receive nothing. Begin and end follow whether the two colliders
//      touch as seen at delivery: shapes rebuilt between or during steps (a body turned by
//      negating its scale) report nothing new while the pair keeps touching.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/core/function_ref.h"
#include "platform/core/ref.h"
#include "platform/core/world_system.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/layers.h"
#include "platform/physics/query_cache.h"
#include "platform/physics/transform_watch.h"

class b2World;
class b2Contact;
class b2Body;
class b2Fixture;
class b2DynamicTree;
struct b2AABB;
struct b2Transform;

namespace spire {

class Collider2D;
class CompositeCollider2D;
class Rigidbody2D;
class SceneObject;
class World;

class PhysicsWorld2D : public WorldSystem {
 public:
  PhysicsWorld2D();
  ~PhysicsWorld2D() override;
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  int order() const override { return 100; }
  void fixedStep(World& world, float dt) override;
  // Sets the render offsets of interpolated bodies for this frame's pictures.
  void render(World& world) override;
  // How far this frame is into the next fixed step (0..1): the share of the way from a body's
  // step before its last to its last at which the picture shows it.
  static float interpolationShare(const World& world);
  // Where the picture shows `rb` this frame relative to where it is (zero for a body that does
  // not interpolate, has not stepped, or was moved by hand since its step).
  static Vec2 drawnOffset(const Rigidbody2D& rb, float share);
  // The same step, for callers without a frame loop (tools, benchmarks).
  void step(float dt);

  const Physics2DSettings& settings() const { return settings_; }
  // Off brings every parked body back into Box2D at once.
  void setParkKinematics(bool on);
  Vec2 gravity() const { return settings_.gravity; }
  void setGravity(Vec2 g);
  bool queriesHitTriggers() const { return settings_.queriesHitTriggers; }
  void setQueriesHitTriggers(bool on) { settings_.queriesHitTriggers = on; }
  LayerMask defaultQueryLayers() const { return settings_.defaultQueryLayers; }
  bool layersCollide(int a, int b) const { return settings_.layersCollide(a, b); }
  void setLayerCollision(int a, int b, bool collide);
  int velocityIterations = 8;
  int positionIterations = 3;

  // Queries. Colliders come in the order they entered the world. Candidates are found through the
  // broadphase (Box2D's for fixtures, a tree of our own for solid composite areas), so a query
  // costs what lies near it, not what the world holds.
  //   first form:  the earliest-entered collider that matches;
  //   span form:   writes up to out.size() colliders, returns how many matched (maybe more);
  //   visit form:  calls visit(collider) in order until it returns false.
  // None allocates once the world has warmed up. Visitors must not add or remove colliders.
  using Visitor = FunctionRef<bool(Collider2D&)>;
  Collider2D* overlapPoint(Vec2 p, const QueryFilter& f);
  size_t overlapPoint(Vec2 p, const QueryFilter& f, std::span<Collider2D*> out);
  void overlapPoint(Vec2 p, const QueryFilter& f, Visitor visit);
  Collider2D* overlapCircle(Vec2 c, float r, const QueryFilter& f);
  size_t overlapCircle(Vec2 c, float r, const QueryFilter& f, std::span<Collider2D*> out);
  void overlapCircle(Vec2 c, float r, const QueryFilter& f, Visitor visit);
  Collider2D* overlapBox(Vec2 center, Vec2 size, float angleDeg, const QueryFilter& f);
  size_t overlapBox(Vec2 center, Vec2 size, float angleDeg, const QueryFilter& f, std::span<Collider2D*> out);
  void overlapBox(Vec2 center, Vec2 size, float angleDeg, const QueryFilter& f, Visitor visit);
  RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, const QueryFilter& f);
  // Several circles of one radius under one filter, with a single broadphase walk over the box
  // around them all: hit[i] says whether circle i overlaps anything the first form would find.
  // For a character's few sensing points close together (a third of the cost of one query each).
  void overlapCircles(std::span<const Vec2> centers, float r, const QueryFilter& f, std::span<bool> hit);
  // The same answers, reading the colliders near the circles from `cache` while it holds (see
  // query_cache.h): a creature asking three circles every step skips the broadphase walk.
  void overlapCircles(std::span<const Vec2> centers, float r, const QueryFilter& f, std::span<bool> hit,
                      QueryCache& cache);
  // Moves on whenever anything queries on those layers could see changes: a collider made,
  // rebuilt, moved, re-layered or removed, a body stepped, teleported, switched or retyped.
  uint32_t layersStamp(LayerMask layers) const;
  // The forms with a layer mask and a vector (cleared first), triggers as the world says.
  void overlapPoint(Vec2 p, LayerMask mask, std::vector<Collider2D*>& out);
  void overlapCircle(Vec2 c, float r, LayerMask mask, std::vector<Collider2D*>& out);
  void overlapBox(Vec2 center, Vec2 size, float angleDeg, LayerMask mask, std::vector<Collider2D*>& out);
  RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask);

  // Builds shapes still pending (new, changed or re-attached colliders). Queries and steps do it
  // themselves.
  void flush();
  // Pushes transform changes to bodies and colliders now instead of at the next step. Queries
  // between steps otherwise see the world as the last step left it.
  void syncTransforms();
  b2World& box2d() { return *world_; }
  size_t colliderCount() const { return colliders_.size(); }
  size_t bodyCount() const { return bodies_.size(); }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  friend class CompositeCollider2D;
  class Listener;
  class Filter;
  struct Pair {
    Ref<Collider2D> a, b;  // a entered the world first
    int touching = 0;           // Box2D fixture contacts touching now
    bool sensor = false;
    bool entered = false;       // begin or enter delivered, end or exit not yet
    bool pendingBegin = false;
    std::vector<ContactPoint2D> points;  // normals from a toward b
  };
  struct Event {
    int phase;  // 0 begin/enter, 1 stay, 2 end/exit
    bool sensor;
    Ref<Collider2D> a, b;
    std::vector<ContactPoint2D> points;
  };
  struct QueryShape;

  void addCollider(Collider2D& c);
  void removeCollider(Collider2D& c);
  void markDirty(Collider2D& c);
  void addBody(Rigidbody2D& rb);
  void removeBody(Rigidbody2D& rb);   // out of the world, state kept
  void destroyBody(Rigidbody2D& rb);
  void writeBack();
  void deliverMessages();
  void beginContact(b2Fixture* fa, b2Fixture* fb, b2Contact* contact);
  void endContact(b2Fixture* fa, b2Fixture* fb);
  void refilter(Collider2D& c);
  Rigidbody2D* nearestBody(const Collider2D& c) const;
  void attach(Collider2D& c);
  struct Sink;
  void query(const QueryShape& q, const QueryFilter& f, Sink& sink);
  // Every collider that may touch the box and passes the filter, once each, in the order the
  // colliders entered the world.
  void candidatesIn(const b2AABB& box, const QueryFilter& f, std::vector<Collider2D*>& out);
  bool testShape(const Collider2D& c, const QueryShape& q) const;
  // hit[i]: circle i overlaps one of the candidates (the exact test after a broadphase walk).
  void testCircles(std::span<const Vec2> centers, float r, const std::vector<Collider2D*>& candidates,
                   std::span<bool> hit) const;
  // Candidate lists, one per nesting level of queries made from visitors, kept between calls.
  std::vector<std::vector<Collider2D*>> scratch_;
  size_t scratchDepth_ = 0;
  // Solid composites collide through their outlines only, so their areas have a tree of their own.
  std::unique_ptr<b2DynamicTree> areaTree_;
  void placeArea(Collider2D& c);
  void dropArea(Collider2D& c);
  void moveAreas();
  void makeNearbyOutlines(float dt);
  b2Body* staticBodyFor(Collider2D& c);
  static QueryShape pointShape(Vec2 p);
  static QueryShape circleShape(Vec2 c, float r);
  static QueryShape boxShape(Vec2 center, Vec2 size, float angleDeg);
  Collider2D* first(const QueryShape& q, const QueryFilter& f);
  size_t all(const QueryShape& q, const QueryFilter& f, std::span<Collider2D*> out);
  void each(const QueryShape& q, const QueryFilter& f, Visitor visit);
  void fill(const QueryShape& q, LayerMask mask, std::vector<Collider2D*>& out);
  mutable std::vector<Vec2> localPoly_;

  Physics2DSettings settings_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<Filter> filter_;
  float lastDt_ = 0.02f;
  // One transform watch per object that holds colliders, however many it holds.
  struct Watched {
    const SceneObject* object;
    physics_detail::TransformWatch watch;
    std::vector<Collider2D*> colliders;
    int moving = 0;  // colliders with shapes of their own (composite sources have none)
    uint32_t seen = 0;  // sync pass that last looked at it
  };
  void setFeeds(Collider2D& c, bool feeds);
  void noteWorld(World& w) { if (!game_) game_ = &w; }
  void collectMoved(std::vector<Collider2D*>& moved);
  static bool keepsShapes(const Collider2D& c);
  // The game world whose transform-change list feeds the sync; known once anything registers.
  World* game_ = nullptr;
  // Box2D queues every new proxy for pair finding at the next step, and each proxy destroyed
  // meanwhile walks that whole queue; settleBroadPhase empties it before many destroys.
  int queuedProxies_ = 0;
  void settleBroadPhase();
  // Changes taken just before write-back (so write-back's own can be dropped), for the next sync.
  std::vector<Ref<SceneObject>> carried_;
  // Kept between steps so that taking the world's changes and walking them allocate nothing.
  std::vector<Ref<SceneObject>> changes_;
  std::vector<const SceneObject*> walk_;
  std::vector<Collider2D*> moved_;
  std::vector<Event> eventScratch_;
  Collision2D collisionScratch_;
  // Nodes of ended pairs, reused by the next pairs to begin.
  std::vector<std::map<std::tuple<uint32_t, uint32_t, bool>, Pair>::node_type> sparePairs_;
  std::vector<SceneObject*> receiverScratch_;
  std::vector<Handle> listenerScratch_;
  uint32_t syncPass_ = 0;
  std::vector<Collider2D*> colliders_;
  std::vector<Watched> watches_;
  std::unordered_map<const SceneObject*, uint32_t> watchOf_;
  std::vector<CompositeCollider2D*> composites_;
  std::vector<Rigidbody2D*> bodies_;  // in the simulation
  std::vector<Rigidbody2D*> owned_;   // every body created here, simulated or not
  std::vector<Collider2D*> dirty_;
  std::vector<Collider2D*> flushList_;  // dirty_ as flush works through it
  std::vector<Vec2> polygonScratch_;     // a polygon's cleaned corners while its fixture is made
  bool flushing_ = false;
  // By (first serial, second serial, trigger or solid): a collider turned trigger while touching
  // ends one pair and begins the other.
  std::map<std::tuple<uint32_t, uint32_t, bool>, Pair> pairs_;
  uint32_t nextSerial_ = 1;
  uint32_t queryStamp_ = 0;
  bool stepping_ = false;
  // Per layer, moved on by every change a query on it could see (layersStamp).
  std::array<uint32_t, 32> layerStamps_{};
  void touchLayer(int layer) { ++layerStamps_[static_cast<size_t>(layer) & 31u]; }
  void touchBody(const Rigidbody2D& rb);
  // Kinematic bodies far from every dynamic body leave Box2D (no island, no broadphase pairs: they
  // could meet nothing there) and move here exactly as its solver would move them; queries still
  // see their shapes, in a tree of their own. They return before a dynamic body can reach them.
  // A hundred walking creatures cost Box2D ~40 us a step otherwise, mostly per-island timers
  // and pair finding for pairs that cannot collide (physics_world_parking.cpp).
  std::unique_ptr<b2DynamicTree> parkedTree_;
  std::vector<b2AABB> dynamicBoxes_;
  void parkAndReturn(float dt);
  bool mayPark(const Rigidbody2D& rb) const;
  void park(Rigidbody2D& rb);
  void unpark(Rigidbody2D& rb);
  void stepParked(Rigidbody2D& rb, float dt);
  void placeParked(Rigidbody2D& rb);
  void placeParked(Collider2D& c);
  void dropParked(Collider2D& c);
  // Bodies whose mass waits for rebuilding; flush looks only when there are some.
  bool massDirty_ = false;
};

}  // namespace spire
