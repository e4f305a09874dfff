/*
 * Mirrors scene colliders and rigid bodies into a Box2D world, steps it, writes the resulting
 * poses back and tells components about contacts. Registration and moves mostly just put colliders
 * on a dirty list; flush() rebuilds those shapes and then refreshes body masses, and both the step
 * and the queries call it first. A step runs in a fixed order: transforms in, moves and
 * constraints applied, simulation, velocities restored, poses out, then the contact events
 * gathered on the way. Overlap and ray queries share candidatesIn(), which gathers colliders by
 * bounding box in serial order, and then test each candidate exactly in its host body's frame.
 * Layer stamps tie the two halves together: changes to the world bump them, and a cached query
 * compares them to know whether its candidates still hold.
 */
#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/composite_collider2d.h"
#include "platform/physics/internal.h"
#include "platform/physics/rigidbody2d.h"

namespace spire {

namespace {

// Gives null for a fixture whose user data is zero, so the contact and filter callbacks check the
// result before using it.
Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Orders the two serials so that (7, 3) and (3, 7) find the same pair, whichever way round Box2D
// passes the fixtures. Sensor contacts get a key of their own, so two colliders can touch as
// solids and as triggers with separate counts.
std::tuple<uint32_t, uint32_t, bool> pairKey(uint32_t a, uint32_t b, bool sensor) {
  if (a > b) std::swap(a, b);
  return {a, b, sensor};
}

}  // namespace

// Passes Box2D's contact callbacks on to the world's pair table. The callbacks can arrive in the
// middle of b2World::Step, where bodies and fixtures must not be changed, so they do nothing but
// record; components hear of it later from deliverMessages(). Destroying a touching fixture also
// ends its contacts through here.
class PhysicsWorld2D::Listener : public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld2D& w) : w_(w) {}
  void BeginContact(b2Contact* c) override { w_.beginContact(c->GetFixtureA(), c->GetFixtureB(), c); }
  void EndContact(b2Contact* c) override { w_.endContact(c->GetFixtureA(), c->GetFixtureB()); }

 private:
  PhysicsWorld2D& w_;
};

// Box2D's filter bits hold 16 categories; the 32 x 32 layer matrix is consulted directly.
class PhysicsWorld2D::Filter : public b2ContactFilter {
 public:
  explicit Filter(PhysicsWorld2D& w) : w_(w) {}
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    Collider2D* ca = colliderOf(fa);
    Collider2D* cb = colliderOf(fb);
    // Compares the layer_ stored in each collider, not the object's current layer. A fixture
    // without a collider collides with nothing.
    return ca && cb && w_.settings_.layersCollide(ca->layer_, cb->layer_);
  }

 private:
  PhysicsWorld2D& w_;
};

// A query in world space. p is the point or the circle's centre, poly holds the four corners of a
// box, and aabb is the slightly padded box used to gather candidates before the exact test.
struct PhysicsWorld2D::QueryShape {
  enum Kind { Point, Circle, Polygon } kind = Point;
  Vec2 p;
  float r = 0;
  std::array<Vec2, 4> poly;
  b2AABB aabb;
};

// Works on its own copy of the project settings, so later changes to this world's gravity or
// layers stay in this world. Box2D keeps plain pointers to the listener and the filter, which is
// why both are held as members for the life of the world.
PhysicsWorld2D::PhysicsWorld2D() : settings_(Physics2DSettings::project()) {
  world_ = std::make_unique<b2World>(b2Vec2(settings_.gravity.x, settings_.gravity.y));
  listener_ = std::make_unique<Listener>(*this);
  world_->SetContactListener(listener_.get());
  filter_ = std::make_unique<Filter>(*this);
  world_->SetContactFilter(filter_.get());
  areaTree_ = std::make_unique<b2DynamicTree>();
  parkedTree_ = std::make_unique<b2DynamicTree>();
}

PhysicsWorld2D::~PhysicsWorld2D() {
  // Components that outlive the world (never in practice: scenes unload first) must not reach
  // into freed Box2D memory.
  for (Collider2D* c : colliders_) {
    c->physics_ = nullptr;
    c->registered_ = false;
    c->fixtures_.clear();
    c->body_ = nullptr;
    c->staticBody_ = nullptr;
    c->areaProxy_ = -1;
    c->parkedProxy_ = -1;
  }
  // Goes through owned_ and not bodies_, because a body taken out by removeBody() keeps its Box2D
  // body and is then listed only in owned_.
  for (Rigidbody2D* rb : owned_) {
    rb->parked_ = false;
    rb->physics_ = nullptr;
    rb->body_ = nullptr;
    rb->attached_.clear();
    // All bits set means "not in bodies_"; addBody() tests for this value.
    rb->index_ = ~size_t(0);
  }
  // Detached before the world is freed, so that no contact callback can reach this half-destroyed
  // object.
  world_->SetContactListener(nullptr);
  world_.reset();
}

void PhysicsWorld2D::setGravity(Vec2 g) {
  settings_.gravity = g;
  world_->SetGravity(b2Vec2(g.x, g.y));
}

// Existing contacts were let through under the old matrix, so each collider on either layer is
// refiltered; otherwise two shapes already touching would go on colliding after their layers were
// separated.
void PhysicsWorld2D::setLayerCollision(int a, int b, bool collide) {
  settings_.setLayerCollision(a, b, collide);
  for (Collider2D* c : colliders_)
    if (c->layer_ == a || c->layer_ == b) refilter(*c);
}

// ---------------------------------------------------------------- registration

Rigidbody2D* PhysicsWorld2D::nearestBody(const Collider2D& c) const {
  // Climbs from the collider's own object to the root and takes the first body that has a Box2D
  // body in this world. A body taken out by removeBody() still counts, since it keeps its Box2D
  // body; one that went through destroyBody() does not.
  for (const SceneObject* o = &c.object(); o; o = o->parent())
    if (Rigidbody2D* rb = o->getComponent<Rigidbody2D>())
      if (rb->body_ && rb->physics_ == this) return rb;
  return nullptr;
}

// Ties the collider to its nearest body, keeping c.body_ and that body's attached_ list in
// agreement, and recomputes its placement. It makes no shapes: callers compare or mark dirty
// afterwards. It can be called again at will, as an unchanged body leaves the lists alone.
void PhysicsWorld2D::attach(Collider2D& c) {
  Rigidbody2D* rb = nearestBody(c);
  if (c.body_ != rb) {
    if (c.body_) {
      auto& v = c.body_->attached_;
      v.erase(std::remove(v.begin(), v.end(), &c), v.end());
      // The old body has lost a shape, so its mass is due for a new computation at the next
      // flush().
      c.body_->massDirty_ = true;
      massDirty_ = true;
    }
    c.body_ = rb;
    if (rb) rb->attached_.push_back(&c);
  }
  geom::Affine2 m = physics_detail::worldAffine(c.transform());
  // With a body the placement is relative to the body's frame, without one it is in world space. A
  // body frame at (10, 0) and a collider at (12, 1), both unturned, give an offset of (2, 1),
  // which stays the same while the two move together.
  if (rb) m = physics_detail::bodyFrame(rb->transform()).inverse() * m;
  c.placement_ = m;
}

void PhysicsWorld2D::addCollider(Collider2D& c) {
  if (c.registered_) return;
  noteWorld(c.object().world());
  // Given once and kept when the collider is removed and added again. Pair keys, the a/b order
  // within a pair and the order of query results all rest on it.
  if (!c.serial_) c.serial_ = nextSerial_++;
  c.registered_ = true;
  c.index_ = colliders_.size();
  colliders_.push_back(&c);
  // One watch entry serves all colliders of an object. The index offered is the size before the
  // push, so with five entries the new one becomes number 5; it is used only if the object had
  // none.
  auto [wit, fresh] = watchOf_.try_emplace(&c.object(), uint32_t(watches_.size()));
  if (fresh) {
    watches_.push_back({&c.object(), {}, {}, 0});
    physics_detail::ParentMemo memo;
    // Records the current placement as the baseline, so the next sync does not take a freshly
    // added collider for one that has moved.
    watches_.back().watch.capture(c.object(), memo);
  }
  Watched& watched = watches_[wit->second];
  watched.colliders.push_back(&c);
  // A collider starts out as not feeding a composite and is therefore counted in moving;
  // setFeeds() adjusts both together.
  c.feeds_ = false;
  ++watched.moving;
  if (auto* comp = dynamic_cast<CompositeCollider2D*>(&c)) composites_.push_back(comp);
  c.layer_ = c.object().layer();
  attach(c);
  // The shapes are not built here but at the next flush(), so adding many colliders in a row costs
  // one rebuild each, however often they are marked meanwhile.
  markDirty(c);
}

// Undoes addCollider() in every list that holds a pointer to the collider: colliders_, the watch
// entry, composites_, dirty_ and the body's attached_. A new list of colliders needs its own
// removal here, or it would keep a dangling pointer.
void PhysicsWorld2D::removeCollider(Collider2D& c) {
  if (!c.registered_) return;
  // Moves the layer's stamp, so a query cache that may hold this collider gathers again before it
  // uses its list.
  touchLayer(c.layer_);
  c.destroyFixtures();
  dropArea(c);
  if (c.staticBody_) {
    world_->DestroyBody(c.staticBody_);
    c.staticBody_ = nullptr;
  }
  c.hasShape_ = false;
  // Removal by swapping with the last entry: taking out index 2 of 5 moves entry 4 into slot 2,
  // and its index_ must follow. Removing the last entry swaps it with itself.
  size_t i = c.index_;
  if (i < colliders_.size() && colliders_[i] == &c) {
    colliders_[i] = colliders_.back();
    colliders_[i]->index_ = i;
    colliders_.pop_back();
  }
  auto wit = watchOf_.find(&c.object());
  if (wit != watchOf_.end()) {
    uint32_t wi = wit->second;
    Watched& w = watches_[wi];
    w.colliders.erase(std::remove(w.colliders.begin(), w.colliders.end(), &c), w.colliders.end());
    // moving counts just the colliders that do not feed a composite, so a feeding one was already
    // taken off by setFeeds().
    if (!c.feeds_) --w.moving;
    if (w.colliders.empty()) {
      watchOf_.erase(wit);
      // The same swap for watches_; here the map from object to index has to be pointed at the new
      // slot, or the moved object's colliders would stop being synced.
      if (wi + 1 != watches_.size()) {
        watches_[wi] = std::move(watches_.back());
        watchOf_[watches_[wi].object] = wi;
      }
      watches_.pop_back();
    }
  }
  composites_.erase(std::remove_if(composites_.begin(), composites_.end(),
                                   [&](CompositeCollider2D* k) { return static_cast<Collider2D*>(k) == &c; }),
                    composites_.end());
  if (c.dirty_) dirty_.erase(std::remove(dirty_.begin(), dirty_.end(), &c), dirty_.end());
  if (c.body_) {
    auto& v = c.body_->attached_;
    v.erase(std::remove(v.begin(), v.end(), &c), v.end());
    c.body_->massDirty_ = true;
    massDirty_ = true;
    c.body_ = nullptr;
  }
  c.dirty_ = false;
  c.registered_ = false;
  c.index_ = ~size_t(0);
}

// Switches whether the collider is a source for a composite. moving is kept equal to the number of
// non-feeding colliders on the object: with three colliders of which two feed, it is 1, and at 0
// collectMoved() skips the object.
void PhysicsWorld2D::setFeeds(Collider2D& c, bool feeds) {
  if (c.feeds_ == feeds) return;
  c.feeds_ = feeds;
  auto it = watchOf_.find(&c.object());
  if (it != watchOf_.end()) watches_[it->second].moving += feeds ? -1 : 1;
}

// dirty_ on the collider mirrors its presence in the list, so marking twice adds it once.
// Colliders outside the world are ignored.
void PhysicsWorld2D::markDirty(Collider2D& c) {
  if (!c.registered_ || c.dirty_) return;
  c.dirty_ = true;
  dirty_.push_back(&c);
}

// Puts a body into the simulation, either for the first time, creating its Box2D body, or again
// after removeBody(), reusing the one it kept. A body already listed is left alone.
void PhysicsWorld2D::addBody(Rigidbody2D& rb) {
  if (rb.index_ != ~size_t(0)) return;
  noteWorld(rb.object().world());
  Transform& t = rb.transform();
  Vec2 pos;
  float angle = 0;
  physics_detail::bodyPose(t, pos, angle);
  if (!rb.body_) {
    b2BodyDef def;
    def.type = physics_detail::toBox2d(rb.type_);
    def.position.Set(pos.x, pos.y);
    def.angle = angle;
    def.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
    def.angularVelocity = rb.angularVelocity_;
    def.gravityScale = rb.gravityScale_;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.fixedRotation = rb.freezeRotation();
    def.bullet = rb.continuous_;
    def.enabled = rb.simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    owned_.push_back(&rb);
  } else {
    // The wrapped difference is added to the body's own angle instead of setting the new one, so a
    // body that has turned several times keeps its turns. Tiny or no differences skip the call and
    // leave the Box2D body undisturbed.
    if (std::fabs(physics_detail::wrapAngle(angle - rb.body_->GetAngle())) > 1e-6f ||
        rb.body_->GetPosition() != b2Vec2(pos.x, pos.y))
      rb.body_->SetTransform(b2Vec2(pos.x, pos.y), rb.body_->GetAngle() + physics_detail::wrapAngle(angle - rb.body_->GetAngle()));
    rb.body_->SetEnabled(rb.simulated_);
  }
  // Baselines for both directions: writeBack() compares the pose with these, and syncTransforms()
  // compares the version. Without them the first step would see a change that nobody made.
  rb.writtenPos_ = {rb.body_->GetPosition().x, rb.body_->GetPosition().y};
  rb.writtenAngle_ = rb.body_->GetAngle();
  rb.syncedVersion_ = t.version();
  rb.index_ = bodies_.size();
  bodies_.push_back(&rb);
  rb.massDirty_ = true;
  massDirty_ = true;
  touchBody(rb);
  // Colliders already in the world below this body now belong to it.
  for (Collider2D* c : rb.object().getComponentsInChildren<Collider2D>())
    if (c->registered_ && c->physics_ == this && nearestBody(*c) != c->body_) {
      // A Box2D fixture cannot be handed from one body to another, so the old ones are destroyed
      // and the collider is rebuilt on its new body.
      c->destroyFixtures();
      attach(*c);
      markDirty(*c);
    }
}

// Takes the body out of the simulation but keeps its Box2D body, disabled, with its colliders
// still attached, so that addBody() can bring it back. destroyBody() is the full removal.
void PhysicsWorld2D::removeBody(Rigidbody2D& rb) {
  size_t i = rb.index_;
  if (i < bodies_.size() && bodies_[i] == &rb) {
    bodies_[i] = bodies_.back();
    bodies_[i]->index_ = i;
    bodies_.pop_back();
  }
  rb.index_ = ~size_t(0);
  // Must come before the body is disabled and its velocity read, so that it is handled as an
  // ordinary Box2D body from here on.
  if (rb.parked_) unpark(rb);
  if (rb.body_) {
    // Saved on the component, from where addBody() takes the starting velocities when it has to
    // create a new Box2D body.
    rb.velocity_ = {rb.body_->GetLinearVelocity().x, rb.body_->GetLinearVelocity().y};
    rb.angularVelocity_ = rb.body_->GetAngularVelocity();
    rb.body_->SetEnabled(false);
    // Disabling removes the fixtures from Box2D's queries, so cached candidates on these layers
    // are out of date.
    touchBody(rb);
  }
}

// Removes the body for good and passes its colliders on to the next body above, or to world space
// if there is none. The Box2D body is destroyed last, after its colliders have let go of their
// fixtures.
void PhysicsWorld2D::destroyBody(Rigidbody2D& rb) {
  removeBody(rb);
  b2Body* b = rb.body_;
  if (!b) return;
  rb.body_ = nullptr;  // nearestBody skips it from here on
  owned_.erase(std::remove(owned_.begin(), owned_.end(), &rb), owned_.end());
  std::vector<Collider2D*> attached = std::move(rb.attached_);
  rb.attached_.clear();
  // Destroying a fixture makes Box2D search its buffer of moved proxies for each proxy; emptying a
  // long buffer first keeps the loop below from multiplying the two lengths.
  settleBroadPhase();
  for (Collider2D* c : attached) {
    c->destroyFixtures();
    // Cleared before attach(), which would otherwise treat this body as the old owner and edit its
    // list and mass flag.
    c->body_ = nullptr;
    if (c->registered_) {
      attach(*c);
      markDirty(*c);
    }
  }
  world_->DestroyBody(b);
}

// Finding the new pairs now is what the next step would do first anyway; contacts made here only
// start touching (and reporting) in that step. Static bodies never pair with each other, so a
// batch of static copies adds no contacts among themselves.
void PhysicsWorld2D::settleBroadPhase() {
  // Short buffers are left for the next step. During a step, or while Box2D is locked, the contact
  // list is being walked and must not grow from here.
  if (queuedProxies_ < 128 || stepping_ || world_->IsLocked()) return;
  // The world hands out its contact manager read-only, but owns it as a plain member.
  const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
  queuedProxies_ = 0;
}

// Makes Box2D ask the contact filter again about existing contacts and look for pairs that were
// refused before.
void PhysicsWorld2D::refilter(Collider2D& c) {
  for (b2Fixture* fx : c.fixtures_) fx->Refilter();
}

// ---------------------------------------------------------------- building

void PhysicsWorld2D::flush() {
  // Rebuilds every dirty collider, then recomputes the mass of each flagged body once, however
  // many of its colliders changed. Within a step it does nothing, because Box2D allows no fixture
  // changes then; the marks stay for the next call.
  if (stepping_) return;
  while (!dirty_.empty()) {
    // The list being built is swapped out, so rebuilds can mark more; the kept buffer spares an
    // allocation per flush, unless a rebuild flushes again from inside.
    std::vector<Collider2D*> local;
    std::vector<Collider2D*>& list = flushing_ ? local : flushList_;
    list.swap(dirty_);
    const bool outer = !flushing_;
    flushing_ = true;
    // Both flags are checked again, since an earlier rebuild in this loop may have removed this
    // collider or already rebuilt it through a nested flush.
    for (Collider2D* c : list)
      if (c->registered_ && c->dirty_) {
        c->dirty_ = false;
        c->rebuild();
      }
    list.clear();
    // Only the outermost call clears the flag; a nested one would otherwise let a third use the
    // shared buffer while the outer loop is still walking it.
    if (outer) flushing_ = false;
  }
  if (!massDirty_) return;
  massDirty_ = false;
  for (Rigidbody2D* rb : bodies_)
    if (rb->massDirty_) rb->applyMass();
}

// Brings changes made to transforms since the last sync into Box2D: first bodies, then solid
// areas, then colliders that shifted relative to their body, and last the rebuilds. Bodies go
// first because placements are measured against them.
void PhysicsWorld2D::syncTransforms() {
  for (Rigidbody2D* rb : bodies_) {
    Transform& t = rb->transform();
    uint64_t v = t.version();
    // The version number tells an untouched transform from a changed one without working out its
    // pose. writeBack() stores the version after its own changes, so simulated motion is not read
    // back as a move.
    if (v == rb->syncedVersion_) continue;
    rb->syncedVersion_ = v;
    Vec2 pos;
    float angle;
    physics_detail::bodyPose(t, pos, angle);
    b2Body* b = rb->body_;
    float turn = physics_detail::wrapAngle(angle - b->GetAngle());
    if (b->GetPosition() != b2Vec2(pos.x, pos.y) || std::fabs(turn) > 1e-6f) {
      b->SetTransform(b2Vec2(pos.x, pos.y), b->GetAngle() + turn);
      touchBody(*rb);
      if (rb->parked_) placeParked(*rb);
      if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
      // Bodies resting on a moved platform must not hang in the air asleep.
      for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
      // The new pose is the baseline for writeBack(), which should report only what the simulation
      // adds to it.
      rb->writtenPos_ = pos;
      rb->writtenAngle_ = b->GetAngle();
    }
  }
  moveAreas();
  std::vector<Collider2D*>& moved = moved_;
  moved.clear();
  collectMoved(moved);
  for (Collider2D* c : moved) {
    Rigidbody2D* before = c->body_;
    // The old placement is kept for comparison, as attach() overwrites it. A child collider
    // carried along by its platform ends with the same placement and needs nothing more.
    geom::Affine2 old = c->placement_;
    attach(*c);
    // Under a different body the fixtures hang on the wrong host, so they go at once and not only
    // at the flush.
    if (c->body_ != before) {
      c->destroyFixtures();
      markDirty(*c);
    } else if (!c->placement_.nearlyEquals(old)) {
      if (!c->sameShapesUnder(old, c->placement_, !keepsShapes(*c))) {
        markDirty(*c);
      } else if (!keepsShapes(*c)) {
        // Same shapes, but a dynamic body's contacts are renewed as a rebuild would renew them.
        const bool pending = c->dirty_;
        markDirty(*c);
        // Set only if no rebuild was waiting. A collider already dirty for another reason needs
        // its full rebuild, which this flag would cut down to a renewal.
        if (!pending) c->renewOnly_ = true;
      }
    }
  }
  flush();
}

// A rebuild also renews the Box2D contacts of the shapes, which a dynamic body's motion (or one
// resting on a static shape) feels: the player's wall jumps are tuned with it. A kinematic body's
// shapes that land on themselves can stay as they are; a dynamic body's are kept but its fixtures
// made again.
bool PhysicsWorld2D::keepsShapes(const Collider2D& c) {
  // A collider without a body gives false, so it is renewed like one on a dynamic body.
  return c.body_ && c.body_->body_ && c.body_->body_->GetType() == b2_kinematicBody;
}

// Only objects the world reports as moved (or re-parented), and everything under them, can have
// changed placement; a tile map of hundreds of static colliders is not looked at while only the
// player and the camera move.
void PhysicsWorld2D::collectMoved(std::vector<Collider2D*>& moved) {
  if (!game_) return;
  std::vector<Ref<SceneObject>>& changes = changes_;
  game_->takeTransformChanges(changes);
  if (!carried_.empty()) {
    // Moves that step() set aside before its write-back go in front of the newer ones, so they are
    // not lost between two syncs.
    changes.insert(changes.begin(), carried_.begin(), carried_.end());
    carried_.clear();
  }
  if (changes.empty() || watches_.empty()) return;
  // Each pass has a new number. An object listed itself and also lying under a moved parent is
  // reached twice but examined once.
  uint32_t pass = ++syncPass_;
  physics_detail::ParentMemo memo;
  std::vector<const SceneObject*>& stack = walk_;
  stack.clear();
  for (const Ref<SceneObject>& r : changes) {
    const SceneObject* root = r.get();
    // The object may have been destroyed after it was listed.
    if (!root) continue;
    stack.push_back(root);
    while (!stack.empty()) {
      const SceneObject* o = stack.back();
      stack.pop_back();
      // Children are pushed before the watch lookup, because an object without colliders still
      // moves the colliders below it.
      for (const auto& ch : o->children()) stack.push_back(ch.get());
      auto it = watchOf_.find(o);
      if (it == watchOf_.end()) continue;
      Watched& w = watches_[it->second];
      if (w.seen == pass) continue;
      w.seen = pass;
      // Sources of a composite have nothing in the world to move; the composite reads them when
      // it regenerates.
      if (w.moving == 0 || !w.watch.changed(*w.object, memo)) continue;
      // The new placement becomes the baseline, so the same move is not reported again by the next
      // sync.
      w.watch.capture(*w.object, memo);
      for (Collider2D* c : w.colliders)
        if (!c->feeds_) moved.push_back(c);
    }
  }
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld2D::fixedStep(World& world, float dt) {
  noteWorld(world);
  step(dt);
}

// The part of a fixed step already passed in frame time: 0.005 s accumulated with a step of 0.02 s
// gives 0.25. A step length of zero gives 1, which means no offset at all.
float PhysicsWorld2D::interpolationShare(const World& world) {
  const float stepTime = world.time().fixedDeltaTime;
  return stepTime > 0 ? std::clamp(float(world.fixedAccumulator() / stepTime), 0.0f, 1.0f) : 1.0f;
}

// The offset from the simulated position to the drawn one. For a last step from (0, 0) to (1, 0)
// and a share of 0.25 it is (-0.75, 0), so the body appears at x = 0.25; at a share of 1 it is
// drawn where it is.
Vec2 PhysicsWorld2D::drawnOffset(const Rigidbody2D& rb, float share) {
  if (!rb.interpolate) return {};
  const b2Body* b = rb.body_;
  // A body moved by hand since its step (a teleport), or one that has not stepped, is drawn
  // where it is.
  const bool fresh = b && rb.stepped_ && (b->IsEnabled() || rb.parked_) && b->GetType() != b2_staticBody &&
                     b->GetPosition() == b2Vec2(rb.stepTo_.x, rb.stepTo_.y);
  return fresh ? (rb.stepFrom_ - rb.stepTo_) * (1 - share) : Vec2{};
}

void PhysicsWorld2D::render(World& world) {
  // How far the frame is into the next step: the body is drawn that share of the way from the
  // step before its last to its last, at most one step behind the simulation.
  const float t = interpolationShare(world);
  for (Rigidbody2D* rb : bodies_) {
    if (!rb->interpolate) continue;
    const Vec2 back = drawnOffset(*rb, t);
    // A zero offset is written too, which clears the one left from an earlier frame when a body
    // has just been teleported.
    rb->transform().setRenderOffset({back.x, back.y, 0});
  }
}

// Advances the world by dt; zero or negative time does nothing. The order matters throughout:
// input from transforms before the solver, corrections after it, write-back after those, and
// messages when everything is consistent again.
void PhysicsWorld2D::step(float dt) {
  if (dt <= 0) return;
  syncTransforms();
  parkAndReturn(dt);
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    // A parked body is moved outside Box2D, where it may count as disabled, so parked_ is checked
    // beside the enabled flag; the same test guards the loops after the step.
    if ((!b->IsEnabled() && !rb->parked_) || b->GetType() == b2_staticBody) continue;
    if (rb->hasMove_) {
      rb->velocityBeforeMove_ = {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
      // A requested move becomes the velocity that covers the distance in this one step, so that
      // contacts act on the way: a target 0.1 units off with dt = 0.02 gives 5 units per second.
      // The earlier velocity is put back after the step.
      b2Vec2 v = (b2Vec2(rb->moveTarget_.x, rb->moveTarget_.y) - b->GetPosition());
      v *= 1.0f / dt;
      b->SetLinearVelocity(v);
      b->SetAwake(true);
    }
    if (rb->hasMoveRotation_) {
      rb->angularBeforeMove_ = b->GetAngularVelocity();
      // The wrapped difference turns the body the short way round, also when the target lies
      // across the wrap point.
      b->SetAngularVelocity(physics_detail::wrapAngle(rb->moveRotationTarget_ - b->GetAngle()) / dt);
      b->SetAwake(true);
    }
    // freezePosition combines the bits of both axes, so this is entered for either of them and
    // each axis is then tested separately.
    if (rb->constraints_ & rigidbodyConstraints2D::freezePosition) {
      b2Vec2 v = b->GetLinearVelocity();
      if (rb->constraints_ & rigidbodyConstraints2D::freezePositionX) v.x = 0;
      if (rb->constraints_ & rigidbodyConstraints2D::freezePositionY) v.y = 0;
      b->SetLinearVelocity(v);
      rb->frozenPos_ = {b->GetPosition().x, b->GetPosition().y};
    }
  }
  for (Rigidbody2D* rb : bodies_)
    if (rb->interpolate) {
      const b2Vec2 p = rb->body_->GetPosition();
      // Taken after the sync, so a body teleported before this step is drawn from its new place
      // and does not slide over from the old one.
      rb->stepFrom_ = {p.x, p.y};
    }
  // Outlines are created here because no fixture can be created once Step has begun.
  makeNearbyOutlines(dt);
  for (Rigidbody2D* rb : bodies_)
    if (rb->parked_) stepParked(*rb, dt);
  // While this is set, flush() and settleBroadPhase() return without touching Box2D, whatever a
  // contact callback leads to.
  stepping_ = true;
  world_->Step(dt, velocityIterations, positionIterations);
  stepping_ = false;
  // The step has worked through Box2D's buffer of moved proxies, so the count starts again.
  queuedProxies_ = 0;
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if ((!b->IsEnabled() && !rb->parked_) || b->GetType() == b2_staticBody) continue;
    if (rb->hasMove_) {
      // The velocity made up for the move must not live on as momentum; the body goes on with the
      // one it had before. The request is used up by this step.
      b->SetLinearVelocity(b2Vec2(rb->velocityBeforeMove_.x, rb->velocityBeforeMove_.y));
      rb->hasMove_ = false;
    }
    if (rb->hasMoveRotation_) {
      b->SetAngularVelocity(rb->angularBeforeMove_);
      rb->hasMoveRotation_ = false;
    }
    if (rb->constraints_ & rigidbodyConstraints2D::freezePosition) {
      // Contacts may have pushed the body along a frozen axis even though its velocity started at
      // zero, so position and velocity on that axis are reset to what was recorded before the
      // step.
      b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
      if (rb->constraints_ & rigidbodyConstraints2D::freezePositionX) { p.x = rb->frozenPos_.x; v.x = 0; }
      if (rb->constraints_ & rigidbodyConstraints2D::freezePositionY) { p.y = rb->frozenPos_.y; v.y = 0; }
      if (p != b->GetPosition()) {
        b->SetTransform(p, b->GetAngle());
        touchBody(*rb);
      }
      b->SetLinearVelocity(v);
    }
  }
  // Write-back moves body objects, which the world lists like any other move; those are already
  // in step. Anything listed before it is kept for the next sync.
  if (game_) {
    game_->takeTransformChanges(changes_);
    carried_.insert(carried_.end(), changes_.begin(), changes_.end());
  }
  writeBack();
  // Takes the entries that write-back itself produced off the world's list; these are not carried
  // over, unlike the ones taken before it.
  if (game_) game_->takeTransformChanges(changes_);
  for (Rigidbody2D* rb : bodies_)
    if (rb->interpolate) {
      const b2Vec2 p = rb->body_->GetPosition();
      // Read after the frozen axes were corrected, since drawnOffset() compares it exactly with
      // the body's position. Any later change of position makes the two differ and turns
      // interpolation off until the next step.
      rb->stepTo_ = {p.x, p.y};
      rb->stepped_ = true;
    }
  moveAreas();
  for (Rigidbody2D* rb : bodies_)
    if (rb->parked_) placeParked(*rb);
  // Last of all, because handlers may move, create or destroy objects, or step the world again.
  deliverMessages();
}

// Copies the poses of moving bodies to their transforms and records them as the new baseline, so
// that the next sync finds nothing to do for them.
void PhysicsWorld2D::writeBack() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if ((!b->IsEnabled() && !rb->parked_) || b->GetType() == b2_staticBody) continue;
    Vec2 pos{b->GetPosition().x, b->GetPosition().y};
    float angle = b->GetAngle();
    // An exact comparison is right here: a body at rest keeps the very same numbers, and its
    // transform then stays untouched and reports no change.
    if (pos == rb->writtenPos_ && angle == rb->writtenAngle_) continue;
    touchBody(*rb);
    Transform& t = rb->transform();
    Vec3 cur = t.position();
    // Physics knows nothing of depth, so the object's own z is kept.
    t.setPosition(Vec3(pos.x, pos.y, cur.z));
    if (angle != rb->writtenAngle_) {
      // Only the change in angle is applied, on top of the current rotation, so a tilt about other
      // axes survives. Going from 0 to 0.5 radians turns the object by about 28.65 degrees about
      // z.
      float deg = (angle - rb->writtenAngle_) * (180.0f / b2_pi);
      t.setRotation(Quat::angleAxis(deg, Vec3(0, 0, 1)) * t.rotation());
    }
    rb->writtenPos_ = pos;
    rb->writtenAngle_ = angle;
    rb->syncedVersion_ = t.version();
    // Moving the body's object does not move its colliders relative to the body.
    physics_detail::ParentMemo memo;
    for (Collider2D* c : rb->attached_) {
      auto it = watchOf_.find(&c->object());
      if (it != watchOf_.end()) watches_[it->second].watch.capture(c->object(), memo);
    }
  }
}

// ---------------------------------------------------------------- contacts and messages

void PhysicsWorld2D::beginContact(b2Fixture* fa, b2Fixture* fb, b2Contact* contact) {
  Collider2D* ca = colliderOf(fa);
  Collider2D* cb = colliderOf(fb);
  if (!ca || !cb || ca == cb) return;
  // Side a of a pair is the collider with the lower serial, whatever order Box2D used; normals are
  // turned to match.
  bool swapped = ca->serial_ > cb->serial_;
  bool sensor = fa->IsSensor() || fb->IsSensor();
  const auto key = pairKey(ca->serial_, cb->serial_, sensor);
  auto it = pairs_.find(key);
  const bool fresh = it == pairs_.end();
  if (fresh) {
    // A node of a pair that ended before, with its points' room: a contact beginning allocates
    // nothing once as many pairs have been in touch at once.
    if (!sparePairs_.empty()) {
      auto node = std::move(sparePairs_.back());
      sparePairs_.pop_back();
      node.key() = key;
      Pair& q = node.mapped();
      q.touching = 0;
      q.entered = q.pendingBegin = false;
      q.points.clear();
      it = pairs_.insert(std::move(node)).position;
    } else {
      it = pairs_.try_emplace(key).first;
    }
  }
  Pair& p = it->second;
  if (fresh) {
    p.a = Ref<Collider2D>(swapped ? cb : ca);
    p.b = Ref<Collider2D>(swapped ? ca : cb);
    p.sensor = sensor;
  }
  // A pair already reported as touching (its shapes rebuilt, a fixture contact ended and began
  // again) is not new.
  if (p.touching++ == 0 && !p.entered && !p.pendingBegin) {
    p.pendingBegin = true;
    p.points.clear();
  }
  // Points are added by each fixture contact that begins before the begin is delivered. Later
  // contacts of a pair already reported add none, and sensors have no manifold to read.
  if (!sensor && p.pendingBegin) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    // Box2D's normal points from fixture A to fixture B; after this it points from side a to side
    // b.
    b2Vec2 n = swapped ? -wm.normal : wm.normal;
    int count = contact->GetManifold()->pointCount;
    for (int i = 0; i < count; ++i)
      p.points.push_back({{wm.points[i].x, wm.points[i].y}, {n.x, n.y}, wm.separations[i]});
  }
}

// Only lowers the count. The pair itself stays until deliverMessages(), so a collider rebuilt
// between two steps can fall to 0 and return to 1 in the next one without an end or a second begin
// being reported.
void PhysicsWorld2D::endContact(b2Fixture* fa, b2Fixture* fb) {
  Collider2D* ca = colliderOf(fa);
  Collider2D* cb = colliderOf(fb);
  if (!ca || !cb) return;
  auto it = pairs_.find(pairKey(ca->serial_, cb->serial_, fa->IsSensor() || fb->IsSensor()));
  if (it != pairs_.end() && it->second.touching > 0) --it->second.touching;
}

namespace {

// The objects that hear about a contact: the collider's own, and that of its body if it is
// another. There are therefore one or two, with the collider's object first.
void collectReceivers(Collider2D& c, std::vector<SceneObject*>& out) {
  out.clear();
  out.push_back(&c.object());
  if (Rigidbody2D* rb = c.attachedRigidbody())
    if (&rb->object() != &c.object()) out.push_back(&rb->object());
}

}  // namespace

// Turns the pair table into events and then calls the handlers. The phases are 0 for begin, 1 for
// a trigger staying and 2 for end. All changes to pairs_ are done before the first handler runs,
// so a handler that alters the world cannot disturb the walk over it.
void PhysicsWorld2D::deliverMessages() {
  // The lists are kept between steps (taken out while in use, should a handler step the world
  // again): a step with trigger pairs staying in touch allocates nothing once they have grown.
  // Events are kept as elements too (only `count` of them are this step's), so their points keep
  // their room, and the one report per side is kept: contact messages allocate nothing.
  std::vector<Event> events = std::move(eventScratch_);
  std::vector<SceneObject*> receivers = std::move(receiverScratch_);
  std::vector<Handle> listeners = std::move(listenerScratch_);
  Collision2D col = std::move(collisionScratch_);
  size_t count = 0;
  // Returns the borrowed lists on every way out, also the early return without events. It holds
  // count by reference to see its final value, and drops the references in the used events so they
  // do not linger until the next step.
  struct KeepLists {
    PhysicsWorld2D& w;
    std::vector<Event>& e;
    std::vector<SceneObject*>& r;
    std::vector<Handle>& l;
    Collision2D& c;
    size_t& n;
    ~KeepLists() {
      for (size_t i = 0; i < n; ++i) e[i].a.reset(), e[i].b.reset();
      w.eventScratch_ = std::move(e);
      w.receiverScratch_ = std::move(r);
      w.listenerScratch_ = std::move(l);
      c.collider = c.otherCollider = nullptr;
      c.rigidbody = c.otherRigidbody = nullptr;
      w.collisionScratch_ = std::move(c);
    }
  } keep{*this, events, receivers, listeners, col, count};
  auto add = [&](int phase, const Pair& p, bool withPoints) {
    if (count == events.size()) events.emplace_back();
    Event& e = events[count++];
    e.phase = phase;
    e.sensor = p.sensor;
    e.a = p.a;
    e.b = p.b;
    if (withPoints) e.points.assign(p.points.begin(), p.points.end());
    else e.points.clear();
  };
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& p = it->second;
    if (p.pendingBegin) {
      add(0, p, true);
      p.points.clear();
      p.entered = true;
      p.pendingBegin = false;
    } else if (p.sensor && p.touching > 0 && p.entered) {
      add(1, p, false);
    }
    // Tested after the begin on purpose: a contact that began and ended within one step gives both
    // messages, in that order.
    if (p.touching == 0) {
      if (p.entered) add(2, p, false);
      auto next = std::next(it);
      // The node is kept for reuse in beginContact(), without its references. The next iterator
      // was taken first, as extracting invalidates this one.
      auto node = pairs_.extract(it);
      node.mapped().a.reset();
      node.mapped().b.reset();
      sparePairs_.push_back(std::move(node));
      it = next;
      continue;
    }
    ++it;
  }
  if (count == 0) return;

  // By phase, in pair order within each (what a stable sort by phase gives, without its buffer).
  for (int phase = 0; phase < 3; ++phase) {
    for (size_t ei = 0; ei < count; ++ei) {
      const Event& e = events[ei];
      if (e.phase != phase) continue;
      for (int side = 0; side < 2; ++side) {
        Collider2D* self = side == 0 ? e.a.get() : e.b.get();
        Collider2D* other = side == 0 ? e.b.get() : e.a.get();
        // If a handler earlier in this delivery destroyed either collider, the event is dropped
        // for both sides.
        if (!self || !other) break;
        collectReceivers(*self, receivers);
        // One report per side, shared by every component that hears it.
        col.collider = col.otherCollider = nullptr;
        col.rigidbody = col.otherRigidbody = nullptr;
        col.contacts.clear();
        if (!e.sensor) {
          col.collider = other;
          col.otherCollider = self;
          col.rigidbody = other->attachedRigidbody();
          col.otherRigidbody = self->attachedRigidbody();
          col.contacts.assign(e.points.begin(), e.points.end());
          // The stored normal points from a to b. Turned round for side a, it points from the
          // other collider towards the receiver on both sides: for a box resting on a floor, the
          // box gets it pointing up and the floor pointing down.
          if (side == 0)
            for (ContactPoint2D& cp : col.contacts) cp.normal = -cp.normal;
        }
        // Held as references instead of the raw pointers, since a handler on the first object may
        // destroy the second.
        Ref<SceneObject> objs[2] = {receivers[0], receivers.size() > 1 ? receivers[1] : nullptr};
        for (const Ref<SceneObject>& ro : objs) {
          SceneObject* obj = ro.get();
          if (!obj || !obj->activeInHierarchy()) continue;
          // Only the components that handle messages, taken as handles: handlers may destroy
          // anything, this object included, so each is looked up again before its call.
          listeners.clear();
          for (Component* comp : obj->physicsReceivers()) listeners.push_back(comp->handle());
          for (Handle h : listeners) {
            obj = ro.get();
            self = side == 0 ? e.a.get() : e.b.get();
            other = side == 0 ? e.b.get() : e.a.get();
            // Repeated before every call, because the previous handler may have destroyed a
            // collider or switched the object off; the rest of this object's components are then
            // passed over.
            if (!obj || !self || !other || !obj->activeInHierarchy()) break;
            auto* comp = static_cast<Component*>(InstanceTable::resolve(h));
            // Skips a component that is gone or that now belongs to a different object.
            if (!comp || &comp->object() != obj) continue;
            if (!e.sensor) {
              if (e.phase == 0) comp->onContactBegin(col);
              else comp->onContactEnd(col);
            } else if (e.phase == 0) {
              comp->onTriggerEnter(*other);
            } else if (e.phase == 1) {
              comp->onTriggerStay(*other);
            } else {
              comp->onTriggerExit(*other);
            }
          }
        }
      }
    }
  }
}

// ---------------------------------------------------------------- queries

b2Body* PhysicsWorld2D::staticBodyFor(Collider2D& c) {
  // Created on first need, one for each collider, so removeCollider() can destroy it without
  // affecting others. A default b2BodyDef describes a static body.
  if (!c.staticBody_) {
    b2BodyDef def;  // at the origin: shapes are placed in world space
    c.staticBody_ = world_->CreateBody(&def);
  }
  return c.staticBody_;
}

namespace {

// The tree of solid areas holds world boxes; composites on bodies move with them.
b2AABB areaBox(const Collider2D& c, const b2Transform& xf, Vec2 lo, Vec2 hi) {
  b2AABB box;
  // Starts inside out, so that the first corner sets all four bounds. All corners are needed
  // because the body may be turned: a 2 by 2 square centred on the origin and turned by 45 degrees
  // reaches about 1.414 each way.
  box.lowerBound.Set(1e30f, 1e30f);
  box.upperBound.Set(-1e30f, -1e30f);
  const b2Vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  for (const b2Vec2& k : corners) {
    b2Vec2 w = b2Mul(xf, k);
    box.lowerBound = b2Min(box.lowerBound, w);
    box.upperBound = b2Max(box.upperBound, w);
  }
  return box;
}

}  // namespace

// Brings the collider's entry in the area tree up to date, whatever its state: created if missing,
// moved if present, removed if the collider no longer has an area, a shape or a body to sit on.
void PhysicsWorld2D::placeArea(Collider2D& c) {
  b2Body* b = c.hostBody();
  if (!c.useArea_ || !c.hasShape_ || !b) {
    dropArea(c);
    return;
  }
  b2AABB box = areaBox(c, b->GetTransform(), c.boxLo_, c.boxHi_);
  if (c.areaProxy_ < 0) {
    c.areaProxy_ = areaTree_->CreateProxy(box, &c);
  } else {
    // Box2D stores a fattened box and leaves the tree as it is for small moves, so a tree query
    // may return areas just outside the asked box. The exact tests afterwards sort these out.
    areaTree_->MoveProxy(c.areaProxy_, box, b2Vec2_zero);
  }
}

// Static outlines near any dynamic body, with room for what it can travel in two steps and half a
// unit more, are made in Box2D before the step, so contacts begin exactly as if they had always
// been there.
void PhysicsWorld2D::makeNearbyOutlines(float dt) {
  if (composites_.empty()) return;
  struct Make {
    const b2DynamicTree* tree;
    bool QueryCallback(int32 proxy) {
      auto* c = static_cast<Collider2D*>(tree->GetUserData(proxy));
      if (c->deferred_) c->createFixtures();
      return true;
    }
  } make{areaTree_.get()};
  for (Rigidbody2D* rb : bodies_) {
    const b2Body* b = rb->body_;
    if (!b || !b->IsEnabled() || b->GetType() != b2_dynamicBody) continue;
    b2AABB box;
    // Starting from the position gives a body without fixtures a valid box too.
    box.lowerBound = box.upperBound = b->GetPosition();
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
      for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) box.Combine(f->GetAABB(i));
    const b2Vec2 v = b->GetLinearVelocity();
    // The larger velocity component is used in both directions: at (10, -3) with dt = 0.02 the box
    // grows by 0.4 + 0.5 = 0.9 on every side.
    const float reach = 2 * dt * std::max(std::fabs(v.x), std::fabs(v.y)) + 0.5f;
    box.lowerBound -= b2Vec2(reach, reach);
    box.upperBound += b2Vec2(reach, reach);
    areaTree_->Query(&make, box);
  }
}

// Composites on bodies move with them; those on their own static bodies never do.
void PhysicsWorld2D::moveAreas() {
  for (CompositeCollider2D* comp : composites_) {
    Collider2D& c = *comp;
    if (c.body_ && c.areaProxy_ >= 0) placeArea(c);
  }
}

// A proxy of -1 means the collider is not in the tree, which makes a second call harmless.
void PhysicsWorld2D::dropArea(Collider2D& c) {
  if (c.areaProxy_ < 0) return;
  areaTree_->DestroyProxy(c.areaProxy_);
  c.areaProxy_ = -1;
}

// Receives the hits of a query in whichever form the caller set up: a growing vector, a fixed
// array, a visitor, or just the first hit. take() tells query() whether to go on.
struct PhysicsWorld2D::Sink {
  std::vector<Collider2D*>* vec = nullptr;
  Collider2D** out = nullptr;
  size_t cap = 0;
  size_t found = 0;
  const Visitor* visit = nullptr;
  bool firstOnly = false;
  Collider2D* first = nullptr;
  // False: stop looking.
  bool take(Collider2D& c) {
    if (!first) first = &c;
    if (vec) vec->push_back(&c);
    if (found < cap) out[found] = &c;
    // Counted even when the array is full, so the caller learns the total.
    ++found;
    if (visit) return (*visit)(c);
    return !firstOnly;
  }
};

// Tests one collider by taking the query into its host body's frame, where the stored shapes need
// no transforming. The transform has no scale, so a radius keeps its length. The collider must
// have a host body.
bool PhysicsWorld2D::testShape(const Collider2D& c, const QueryShape& q) const {
  const b2Body* b = c.hostBody();
  const b2Transform& xf = b->GetTransform();
  auto toLocal = [&](Vec2 p) {
    b2Vec2 l = b2MulT(xf, b2Vec2(p.x, p.y));
    return Vec2{l.x, l.y};
  };
  switch (q.kind) {
    case QueryShape::Point:
      return c.testPointLocal(toLocal(q.p));
    case QueryShape::Circle: {
      Vec2 lc = toLocal(q.p);
      if (c.useArea_) return c.areaBands_.circleOverlaps(lc, q.r);
      for (const auto& ring : c.convex_)
        if (geom::circleOverlapsConvex(lc, q.r, ring)) return true;
      // Distances equal to the sum of the radii count, so circles that just touch overlap.
      for (const auto& [cc, cr] : c.circles_)
        if ((lc - cc).length() <= q.r + cr) return true;
      return false;
    }
    case QueryShape::Polygon: {
      geom::Ring& lp = localPoly_;  // kept between calls: box queries allocate nothing
      lp.clear();
      for (Vec2 v : q.poly) lp.push_back(toLocal(v));
      if (c.useArea_) return geom::convexOverlapsRegion(lp, c.area_);
      for (const auto& ring : c.convex_)
        if (geom::convexOverlapsConvex(lp, ring)) return true;
      for (const auto& [cc, cr] : c.circles_)
        if (geom::circleOverlapsConvex(cc, cr, lp)) return true;
      return false;
    }
  }
  return false;
}

// Fills out with the colliders whose bounds may meet the box and that pass the filter. The result
// can hold too many, so callers follow with an exact test. Pending rebuilds are flushed first, so
// that a collider changed a moment ago is found in its new form.
void PhysicsWorld2D::candidatesIn(const b2AABB& box, const QueryFilter& f, std::vector<Collider2D*>& out) {
  out.clear();
  flush();
  struct Gather : b2QueryCallback {
    std::vector<Collider2D*>* out;
    uint32_t stamp;
    const QueryFilter* filter;
    bool triggers;
    b2AABB box;
    const b2DynamicTree* areas;
    void consider(Collider2D* c) {
      // A collider with several fixtures or tree entries comes up repeatedly; the stamp lets it be
      // judged once per gathering. It is set before the filter checks, so a rejected one is not
      // checked again either.
      if (c->queryStamp_ == stamp) return;
      c->queryStamp_ = stamp;
      if (!c->hasShape_ || !filter->layers.contains(c->layer_) || (c->isTrigger_ && !triggers)) return;
      if (filter->ignore && c->object().isChildOf(filter->ignore)) return;
      out->push_back(c);
    }
    bool ReportFixture(b2Fixture* fx) override {
      Collider2D* c = colliderOf(fx);
      // Colliders with a solid area come from the area tree, whether or not their outline fixtures
      // exist yet, so the answer does not depend on what has been near them.
      if (c && !c->useArea_) consider(c);
      return true;
    }
    bool QueryCallback(int32 proxy) {
      Collider2D* c = static_cast<Collider2D*>(areas->GetUserData(proxy));
      const b2Body* b = c->hostBody();
      // Fixtures of disabled bodies are absent from Box2D's tree, but these trees keep their
      // entries, so the check is made here. Parked bodies are let through.
      if (b && (b->IsEnabled() || (c->body_ && c->body_->parked_))) consider(c);
      return true;
    }
  } g;
  g.out = &out;
  g.stamp = ++queryStamp_;
  g.filter = &f;
  g.triggers = f.triggers == QueryFilter::Triggers::AsWorld ? settings_.queriesHitTriggers
                                                            : f.triggers == QueryFilter::Triggers::Hit;
  g.box = box;
  g.areas = areaTree_.get();
  world_->QueryAABB(&g, box);
  areaTree_->Query(&g, box);
  // Parked bodies' shapes (areas of composites on them are in the area tree already).
  g.areas = parkedTree_.get();
  parkedTree_->Query(&g, box);
  // Tree order changes with how the trees were built; sorting by serial makes the first hit and
  // the order of results repeatable.
  std::sort(out.begin(), out.end(), [](Collider2D* x, Collider2D* y) { return x->serial_ < y->serial_; });
}

void PhysicsWorld2D::query(const QueryShape& q, const QueryFilter& f, Sink& sink) {
  // A visitor may start another query while this one is walking its candidates, so each nesting
  // depth has its own list. The lists are cleared but kept, so their memory is reused.
  if (scratchDepth_ >= scratch_.size()) scratch_.emplace_back();
  std::vector<Collider2D*>& candidates = scratch_[scratchDepth_++];
  candidatesIn(q.aabb, f, candidates);
  for (Collider2D* c : candidates)
    if (testShape(*c, q) && !sink.take(*c)) break;
  candidates.clear();
  --scratchDepth_;
}

PhysicsWorld2D::QueryShape PhysicsWorld2D::pointShape(Vec2 p) {
  QueryShape q;
  q.kind = QueryShape::Point;
  q.p = p;
  // A small margin keeps rounding from losing a collider whose edge lies exactly at the point; the
  // exact test decides without the margin.
  q.aabb.lowerBound.Set(p.x - 1e-4f, p.y - 1e-4f);
  q.aabb.upperBound.Set(p.x + 1e-4f, p.y + 1e-4f);
  return q;
}

PhysicsWorld2D::QueryShape PhysicsWorld2D::circleShape(Vec2 c, float r) {
  QueryShape q;
  q.kind = QueryShape::Circle;
  q.p = c;
  // A negative radius is treated as zero, which would otherwise turn the bounding box inside out.
  q.r = std::max(0.0f, r);
  q.aabb.lowerBound.Set(c.x - q.r - 1e-4f, c.y - q.r - 1e-4f);
  q.aabb.upperBound.Set(c.x + q.r + 1e-4f, c.y + q.r + 1e-4f);
  return q;
}

PhysicsWorld2D::QueryShape PhysicsWorld2D::boxShape(Vec2 center, Vec2 size, float angleDeg) {
  QueryShape q;
  q.kind = QueryShape::Polygon;
  geom::Affine2 m = geom::Affine2::rigid(center, angleDeg * (b2_pi / 180.0f));
  // A size of (2, 4) gives half extents of (1, 2); a negative size is taken by its absolute value,
  // which keeps the corners in counter-clockwise order.
  Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  q.poly = {m.apply({-h.x, -h.y}), m.apply({h.x, -h.y}), m.apply({h.x, h.y}), m.apply({-h.x, h.y})};
  q.aabb.lowerBound.Set(1e30f, 1e30f);
  q.aabb.upperBound.Set(-1e30f, -1e30f);
  for (Vec2 v : q.poly) {
    q.aabb.lowerBound = b2Min(q.aabb.lowerBound, b2Vec2(v.x - 1e-4f, v.y - 1e-4f));
    q.aabb.upperBound = b2Max(q.aabb.upperBound, b2Vec2(v.x + 1e-4f, v.y + 1e-4f));
  }
  return q;
}

// Gives the hit with the lowest serial, not the nearest one, or null when there is none.
Collider2D* PhysicsWorld2D::first(const QueryShape& q, const QueryFilter& f) {
  Sink s;
  s.firstOnly = true;
  query(q, f, s);
  return s.first;
}

// Returns the number of hits found, which can be more than were written: five hits with room for
// three fill three slots and return 5.
size_t PhysicsWorld2D::all(const QueryShape& q, const QueryFilter& f, std::span<Collider2D*> out) {
  Sink s;
  s.out = out.data();
  s.cap = out.size();
  query(q, f, s);
  return s.found;
}

// Calls the visitor for each hit in serial order until it returns false.
void PhysicsWorld2D::each(const QueryShape& q, const QueryFilter& f, Visitor visit) {
  Sink s;
  s.visit = &visit;
  query(q, f, s);
}

// Replaces the contents of out. The filter's other fields stay at their defaults, so triggers
// count as the world's setting says.
void PhysicsWorld2D::fill(const QueryShape& q, LayerMask mask, std::vector<Collider2D*>& out) {
  out.clear();
  Sink s;
  s.vec = &out;
  QueryFilter f;
  f.layers = mask;
  query(q, f, s);
}

Collider2D* PhysicsWorld2D::overlapPoint(Vec2 p, const QueryFilter& f) { return first(pointShape(p), f); }
size_t PhysicsWorld2D::overlapPoint(Vec2 p, const QueryFilter& f, std::span<Collider2D*> out) {
  return all(pointShape(p), f, out);
}
void PhysicsWorld2D::overlapPoint(Vec2 p, const QueryFilter& f, Visitor visit) { each(pointShape(p), f, visit); }
void PhysicsWorld2D::overlapPoint(Vec2 p, LayerMask mask, std::vector<Collider2D*>& out) {
  fill(pointShape(p), mask, out);
}

Collider2D* PhysicsWorld2D::overlapCircle(Vec2 c, float r, const QueryFilter& f) { return first(circleShape(c, r), f); }
// Moves the stamps of all layers the body's colliders are on, so query caches looking at any of
// them gather again.
void PhysicsWorld2D::touchBody(const Rigidbody2D& rb) {
  for (const Collider2D* c : rb.attached_) touchLayer(c->layer_);
}

uint32_t PhysicsWorld2D::layersStamp(LayerMask layers) const {
  // A sum of counters that only grow changes whenever one of them does.
  uint32_t sum = 0;
  // Each round takes the lowest set bit and then clears it: for the mask 1010 in binary it adds
  // the counters of layers 1 and 3. Layers outside the mask do not affect the result.
  for (uint32_t bits = layers.value; bits; bits &= bits - 1) sum += layerStamps_[size_t(std::countr_zero(bits))];
  return sum;
}

// Sets hit[i] to whether circle i overlaps any of the candidates and stops at the first that does.
// hit must have at least as many elements as centers.
void PhysicsWorld2D::testCircles(std::span<const Vec2> centers, float r, const std::vector<Collider2D*>& candidates,
                                 std::span<bool> hit) const {
  for (size_t i = 0; i < centers.size(); ++i) {
    const QueryShape q = circleShape(centers[i], r);
    hit[i] = false;
    for (const Collider2D* c : candidates)
      if (testShape(*c, q)) {
        hit[i] = true;
        break;
      }
  }
}

// Tests many circles against one shared list of candidates, which the cache carries from call to
// call. Centers beyond the size of hit are ignored.
void PhysicsWorld2D::overlapCircles(std::span<const Vec2> centers, float r, const QueryFilter& f, std::span<bool> hit,
                                    QueryCache& cache) {
  const size_t n = std::min(centers.size(), hit.size());
  if (n == 0) return;
  flush();  // pending rebuilds move the stamps first
  b2AABB box = circleShape(centers[0], r).aabb;
  for (size_t i = 1; i < n; ++i) box.Combine(circleShape(centers[i], r).aabb);
  const uint32_t stamp = layersStamp(f.layers);
  // The list holds while world, layer stamps and filter are the same and the new box lies inside
  // the gathered one. For a circle of radius 0.5 gathered at x = 0, the list covers about -2 to 2
  // and still serves at x = 1.4, but not at x = 2.
  const bool holds = cache.owner == this && cache.stamp == stamp && cache.filter.layers == f.layers &&
                     cache.filter.triggers == f.triggers && cache.filter.ignore == f.ignore &&
                     box.lowerBound.x >= cache.lo.x && box.lowerBound.y >= cache.lo.y &&
                     box.upperBound.x <= cache.hi.x && box.upperBound.y <= cache.hi.y;
  if (holds) {
    ++cache.reused;
  } else {
    // Room for about two dozen steps of a walk before the box must be gathered again (0.75 kept
    // 86 % of a hundred creatures' asks, 1.5 keeps 93 %, their frame 0.056 -> 0.052 ms).
    constexpr float kRoom = 1.5f;
    b2AABB wide = box;
    wide.lowerBound -= b2Vec2(kRoom, kRoom);
    wide.upperBound += b2Vec2(kRoom, kRoom);
    candidatesIn(wide, f, cache.candidates);
    cache.owner = this;
    cache.stamp = stamp;
    cache.filter = f;
    cache.lo = {wide.lowerBound.x, wide.lowerBound.y};
    cache.hi = {wide.upperBound.x, wide.upperBound.y};
    ++cache.gathered;
  }
  testCircles(centers.first(n), r, cache.candidates, hit);
}

// The same test without a cache: candidates are gathered anew, once for the box around all the
// circles, into a scratch list of the current depth.
void PhysicsWorld2D::overlapCircles(std::span<const Vec2> centers, float r, const QueryFilter& f, std::span<bool> hit) {
  const size_t n = std::min(centers.size(), hit.size());
  if (n == 0) return;
  b2AABB box = circleShape(centers[0], r).aabb;
  for (size_t i = 1; i < n; ++i) box.Combine(circleShape(centers[i], r).aabb);
  if (scratchDepth_ >= scratch_.size()) scratch_.emplace_back();
  std::vector<Collider2D*>& candidates = scratch_[scratchDepth_++];
  candidatesIn(box, f, candidates);
  testCircles(centers.first(n), r, candidates, hit);
  candidates.clear();
  --scratchDepth_;
}
size_t PhysicsWorld2D::overlapCircle(Vec2 c, float r, const QueryFilter& f, std::span<Collider2D*> out) {
  return all(circleShape(c, r), f, out);
}
void PhysicsWorld2D::overlapCircle(Vec2 c, float r, const QueryFilter& f, Visitor visit) {
  each(circleShape(c, r), f, visit);
}
void PhysicsWorld2D::overlapCircle(Vec2 c, float r, LayerMask mask, std::vector<Collider2D*>& out) {
  fill(circleShape(c, r), mask, out);
}

Collider2D* PhysicsWorld2D::overlapBox(Vec2 center, Vec2 size, float angleDeg, const QueryFilter& f) {
  return first(boxShape(center, size, angleDeg), f);
}
size_t PhysicsWorld2D::overlapBox(Vec2 center, Vec2 size, float angleDeg, const QueryFilter& f,
                                  std::span<Collider2D*> out) {
  return all(boxShape(center, size, angleDeg), f, out);
}
void PhysicsWorld2D::overlapBox(Vec2 center, Vec2 size, float angleDeg, const QueryFilter& f, Visitor visit) {
  each(boxShape(center, size, angleDeg), f, visit);
}
void PhysicsWorld2D::overlapBox(Vec2 center, Vec2 size, float angleDeg, LayerMask mask,
                                std::vector<Collider2D*>& out) {
  fill(boxShape(center, size, angleDeg), mask, out);
}

RaycastHit2D PhysicsWorld2D::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  QueryFilter f;
  f.layers = mask;
  return raycast(origin, direction, distance, f);
}

RaycastHit2D PhysicsWorld2D::raycast(Vec2 origin, Vec2 direction, float distance, const QueryFilter& f) {
  RaycastHit2D best;
  Vec2 dir = direction.normalized();
  // Returns an empty result for a direction without length and for a negative distance; written
  // this way round, the test also catches NaN.
  if (dir == Vec2{} || !(distance >= 0)) return best;
  // An infinite distance is allowed and cut here, because infinity times a zero component of the
  // direction would make the end point NaN.
  distance = std::min(distance, 1e5f);
  Vec2 end = origin + dir * distance;
  b2AABB box;
  box.lowerBound.Set(std::min(origin.x, end.x) - 1e-4f, std::min(origin.y, end.y) - 1e-4f);
  box.upperBound.Set(std::max(origin.x, end.x) + 1e-4f, std::max(origin.y, end.y) + 1e-4f);
  if (scratchDepth_ >= scratch_.size()) scratch_.emplace_back();
  std::vector<Collider2D*>& candidates = scratch_[scratchDepth_++];
  candidatesIn(box, f, candidates);

  // Above 1, the fraction of the ray's end, so the first hit is accepted.
  float bestFraction = 2;
  for (Collider2D* c : candidates) {
    const b2Transform& xf = c->hostBody()->GetTransform();
    b2Vec2 l1 = b2MulT(xf, b2Vec2(origin.x, origin.y));
    b2Vec2 l2 = b2MulT(xf, b2Vec2(end.x, end.y));
    Vec2 p1{l1.x, l1.y}, p2{l2.x, l2.y};
    float fr;
    Vec2 n;
    // Only a strictly smaller fraction replaces the best, so of two colliders hit at the same spot
    // the one with the lower serial is reported.
    if (!c->raycastLocal(p1, p2, fr, n) || fr >= bestFraction) continue;
    bestFraction = fr;
    // The normal is a direction, so it is turned back to world space without the body's
    // translation.
    b2Vec2 wn = b2Mul(xf.q, b2Vec2(n.x, n.y));
    best.collider = c;
    best.fraction = fr;
    // The fraction refers to the distance after the cut above: 0.25 of a ray of 8 units is a hit
    // at 2.
    best.distance = fr * distance;
    best.point = origin + dir * best.distance;
    best.normal = {wn.x, wn.y};
  }
  candidates.clear();
  --scratchDepth_;
  return best;
}

}  // namespace spire
