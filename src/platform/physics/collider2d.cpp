/*
 * Keeps a collider's body-space geometry, and the Box2D fixtures made from it, in step with its
 * settings and its place in the scene. Setters end in shapeChanged, which marks the collider dirty
 * or, for a composite's source, notifies the composite instead. rebuild then asks the subclass for
 * local shapes, places them, and makes fixtures on either the rigid body or a static body of the
 * collider's own. Point and ray tests read the stored geometry, not the fixtures, so they work
 * even while an outline is deferred. bounds and overlapPoint flush the physics world first so that
 * pending changes count.
 */
#include "platform/physics/collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/composite_collider2d.h"
#include "platform/physics/internal.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace spire {

SceneObject& Collision2D::object() const { return collider->object(); }
Transform& Collision2D::transform() const { return collider->transform(); }

namespace {

// Writes the cleaned ring into `r`, a buffer the caller lends so that its storage can be reused
// between calls. On false, `out` is left untouched and the caller must skip the ring. The area
// test is signed, so a ring of negative area is refused whatever its size.
bool makePolygon(const geom::Ring& ring, b2PolygonShape& out, geom::Ring& r) {
  // Box2D falls back to a unit box on degenerate input, so only clean, sized rings get through.
  geom::cleanRingInto(ring, b2_linearSlop, r);
  if (r.size() < 3 || r.size() > size_t(b2_maxPolygonVertices) || geom::signedArea(r) < 1e-6f) return false;
  b2Vec2 pts[b2_maxPolygonVertices];
  for (size_t i = 0; i < r.size(); ++i) pts[i].Set(r[i].x, r[i].y);
  out.Set(pts, int32(r.size()));
  return true;
}

}  // namespace

// ---------------------------------------------------------------- Collider2D

namespace {
// One counter serves all colliders, so two of them share a number drawn from it only when one was
// copied from the other. It is not atomic: shape changes must stay on one thread.
uint64_t gShapeVersions = 0;
}  // namespace

// Copies settings only. The engine state keeps its defaults, so the copy starts unregistered and
// never shares the original's fixtures or static body.
Collider2D::Collider2D(const Collider2D& o)
    : Component(o), isTrigger_(o.isTrigger_), offset_(o.offset_), material_(o.material_), shapeVersion_(o.shapeVersion_) {}

Collider2D::~Collider2D() {
  if (physics_ && registered_) physics_->removeCollider(*this);
}

void Collider2D::setIsTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  shapeChanged();
}

void Collider2D::setOffset(Vec2 o) {
  if (offset_ == o) return;
  offset_ = o;
  shapeChanged();
}

// There is no equality check here, unlike in the other setters: fixtures hold copies of friction
// and bounciness, so setting the same material again is a way to apply values edited inside it.
void Collider2D::setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m) {
  material_ = std::move(m);
  shapeChanged();
}

// The search starts at the collider's own object, so a composite there wins over one on an
// ancestor.
CompositeCollider2D* Collider2D::compositeParent() const {
  for (const SceneObject* o = &object(); o; o = o->parent())
    if (auto* c = o->getComponent<CompositeCollider2D>()) return c;
  return nullptr;
}

bool Collider2D::feedsComposite() const { return wantsComposite() && compositeParent() != nullptr; }

void Collider2D::shapeChanged() {
  // Raised before the early return, so that a change made outside a world still shows in the
  // version.
  shapeVersion_ = ++gShapeVersions;
  if (!physics_) return;  // not in a world yet: the first build reads the new values
  if (feedsComposite()) {
    compositeParent()->sourceChanged();
    return;
  }
  if (physics_ && registered_) physics_->markDirty(*this);
}

// Does not go through shapeChanged, which for a new source would return before marking the
// collider itself dirty. Both sides must update: the composite gains or loses a piece, and this
// collider drops or regains its own shapes.
void Collider2D::usedByCompositeChanged(CompositeCollider2D* before) {
  shapeVersion_ = ++gShapeVersions;
  if (before) before->sourceChanged();
  if (physics_ && registered_) physics_->markDirty(*this);
}

void Collider2D::onEnable() {
  physics_ = &world().getOrAddSystem<PhysicsWorld2D>();
  physics_->addCollider(*this);
  if (feedsComposite()) compositeParent()->sourceChanged();
}

void Collider2D::onDisable() {
  if (physics_ && registered_) physics_->removeCollider(*this);
  if (feedsComposite()) compositeParent()->sourceChanged();
}

// Acts only while the collider is still registered, so one that has already left the world is not
// removed, nor its composite notified, a second time.
void Collider2D::onDestroy() {
  if (physics_ && registered_) {
    physics_->removeCollider(*this);
    if (feedsComposite()) compositeParent()->sourceChanged();
  }
}

void Collider2D::onLayerChanged() {
  int l = object().layer();
  if (l == layer_) return;
  if (physics_) {
    // Both layers are touched while layer_ still holds the old one; refilter runs after the update
    // so that it sees the new one.
    physics_->touchLayer(layer_);
    physics_->touchLayer(l);
  }
  layer_ = l;
  if (physics_ && registered_) physics_->refilter(*this);
}

void Collider2D::destroyFixtures() {
  if (physics_ && !fixtures_.empty()) physics_->settleBroadPhase();
  if (physics_)
    for (b2Fixture* f : fixtures_) {
      // Whatever touches these shapes wakes up: a sleeping pair is not updated by Box2D, so
      // shapes rebuilt under it would read as no longer touching, and a body would rest on a
      // removed floor.
      b2Body* b = f->GetBody();
      if (b->GetType() != b2_staticBody) b->SetAwake(true);
      // Must run before DestroyFixture, which also destroys the fixture's contacts and with them
      // the list of who was touching it.
      for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next)
        if (ce->contact->GetFixtureA() == f || ce->contact->GetFixtureB() == f) ce->other->SetAwake(true);
      b->DestroyFixture(f);
    }
  fixtures_.clear();
  if (physics_) physics_->dropParked(*this);
  if (body_) body_->massDirty_ = true;
  if (physics_) {
    // Keeps a flag already raised for another body, and raises it here only if this collider has a
    // body.
    physics_->massDirty_ = physics_->massDirty_ || body_;
    physics_->touchLayer(layer_);
  }
}

// Either renews the fixtures alone or rebuilds everything from buildLocal. The full path clears
// all old geometry first, so each early return below leaves a collider with no shape, not a stale
// one.
void Collider2D::rebuild() {
  if (physics_) physics_->touchLayer(layer_);
  if (renewOnly_ && physics_ && hasShape_) {
    // The shapes are the same (a mirror that lands them on themselves): only the Box2D fixtures
    // are made again, renewing their contacts as a full rebuild would, without placing anything.
    renewOnly_ = false;
    destroyFixtures();
    createFixtures();
    if (body_) {
      body_->massDirty_ = true;
      physics_->massDirty_ = true;
    }
    return;
  }
  renewOnly_ = false;
  destroyFixtures();
  deferred_ = false;
  convex_.clear();
  circles_.clear();
  area_.clear();
  areaBands_.clear();
  useArea_ = false;
  shapeCount_ = 0;
  hasShape_ = false;
  if (!physics_) return;
  physics_->setFeeds(*this, feedsComposite());
  if (feeds_) return;

  LocalShapes ls;
  buildLocal(ls);
  const geom::Affine2& m = placement_;
  // A mirroring placement, such as a scale of (-1, 1) with determinant -1, reverses the winding of
  // the rings, so placedRing is told about it.
  bool flip = m.determinant() < 0;
  for (const auto& r : ls.convex) convex_.push_back(geom::placedRing(r, m, flip));
  // A circle stays a circle under uneven scaling by taking the larger factor: radius 0.5 scaled by
  // (2, 3) becomes 1.5.
  float scale = std::max(std::hypot(m.a, m.c), std::hypot(m.b, m.d));
  for (const auto& [c, r] : ls.circles) circles_.push_back({m.apply(c), r * scale});
  if (ls.useRegion) {
    useArea_ = true;
    for (const auto& r : ls.region.rings) area_.push_back(geom::placedRing(r, m, flip));
    areaBands_.build(area_);
    shapeCount_ = ls.region.outerCount;
  } else {
    shapeCount_ = int(convex_.size() + circles_.size());
  }

  // The box starts inside out, so if nothing grows it, lo.x stays above hi.x and hasShape_ comes
  // out false.
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  auto grow = [&](Vec2 p, float r) {
    lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r)};
    hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r)};
  };
  for (const auto& r : convex_)
    for (Vec2 v : r) grow(v, 0);
  for (const auto& r : area_)
    for (Vec2 v : r) grow(v, 0);
  for (const auto& [c, r] : circles_) grow(c, r);
  hasShape_ = lo.x <= hi.x;
  boxLo_ = lo;
  boxHi_ = hi;
  if (!hasShape_) {
    physics_->dropArea(*this);
    return;
  }

  // Safe to destroy at this point only because destroyFixtures has already emptied fixtures_,
  // leaving no pointer into this body.
  if (body_ && staticBody_) {  // now under a Rigidbody2D: its static body has no more use
    physics_->world_->DestroyBody(staticBody_);
    staticBody_ = nullptr;
  }
  if (!body_) physics_->staticBodyFor(*this);  // a static collider's own body exists from here on
  // Triggers use the solid pieces instead: a chain loop has no interior, so a body wholly inside
  // it would not be detected.
  outline_ = ls.outlineFixtures && !isTrigger_;
  // A static solid outline is only made in Box2D once a dynamic body comes near it (the world
  // checks before each step): a streamed tower's far copies then cost no broadphase work to make
  // or destroy. Queries never need it; they read the area.
  deferred_ = outline_ && !body_;
  if (!deferred_) createFixtures();
  physics_->placeArea(*this);
  if (body_) {
    body_->massDirty_ = true;
    physics_->massDirty_ = true;
  }
}

// Expects fixtures_ to be empty, since the proxy count at the end covers the whole list. Does
// nothing when there is no host body or no shape.
void Collider2D::createFixtures() {
  deferred_ = false;
  b2Body* b = hostBody();
  if (!b || !hasShape_) return;
  const PhysicsMaterial2D* mat = material_.get();
  // The collider's own material wins, then the body's, then the defaults of PhysicsMaterial2D.
  if (!mat && body_) mat = body_->material_.get();
  b2FixtureDef def;
  def.friction = mat ? mat->friction : PhysicsMaterial2D{}.friction;
  def.restitution = mat ? mat->bounciness : PhysicsMaterial2D{}.bounciness;
  def.isSensor = isTrigger_;
  // Triggers add no mass to their body; for solid shapes mass follows area.
  def.density = isTrigger_ ? 0.0f : 1.0f;
  // Leads from a fixture back to its collider, so the collider must not move or die while its
  // fixtures exist.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  if (outline_) {
    for (const auto& ring : area_) {
      // Box2D requires neighbouring chain vertices to be more than its linear slop apart, so close
      // points are cleaned out first.
      geom::Ring r = geom::cleanRing(ring, b2_linearSlop);
      if (r.size() < 3) continue;
      std::vector<b2Vec2> pts;
      pts.reserve(r.size());
      for (Vec2 v : r) pts.emplace_back(v.x, v.y);
      b2ChainShape chain;
      chain.CreateLoop(pts.data(), int32(pts.size()));
      def.shape = &chain;
      // CreateFixture clones the shape, so the local chain and its points may go out of scope.
      fixtures_.push_back(b->CreateFixture(&def));
    }
  } else {
    for (const auto& ring : convex_) {
      b2PolygonShape poly;
      if (!makePolygon(ring, poly, physics_->polygonScratch_)) continue;
      def.shape = &poly;
      fixtures_.push_back(b->CreateFixture(&def));
    }
    for (const auto& [c, r] : circles_) {
      if (!(r > 0)) continue;
      b2CircleShape circle;
      circle.m_p.Set(c.x, c.y);
      circle.m_radius = r;
      def.shape = &circle;
      fixtures_.push_back(b->CreateFixture(&def));
    }
  }
  // Only an enabled body has proxies in the broadphase. A chain counts one per edge, so a loop of
  // four corners adds 4, while a polygon or circle adds 1.
  if (b->IsEnabled())
    for (b2Fixture* f : fixtures_) physics_->queuedProxies_ += f->GetShape()->GetChildCount();
  if (body_ && body_->parked_) physics_->placeParked(*this);
}

b2Body* Collider2D::hostBody() const { return body_ ? body_->body_ : staticBody_; }

bool Collider2D::testPointLocal(Vec2 p) const {
  if (useArea_) return geom::pointInRegion(p, area_);
  for (const auto& r : convex_)
    if (geom::pointInConvex(p, r)) return true;
  for (const auto& [c, r] : circles_)
    if ((p - c).sqrLength() <= r * r) return true;
  return false;
}

// The transform only rotates and moves, so circle radii carry over unchanged. With no shapes the
// box stays inside out; bounds checks hasShape_ before calling.
void Collider2D::worldBox(const b2Transform& xf, Vec2& lo, Vec2& hi) const {
  lo = {1e30f, 1e30f};
  hi = {-1e30f, -1e30f};
  auto grow = [&](Vec2 p, float r) {
    b2Vec2 w = b2Mul(xf, b2Vec2(p.x, p.y));
    lo = {std::min(lo.x, w.x - r), std::min(lo.y, w.y - r)};
    hi = {std::max(hi.x, w.x + r), std::max(hi.y, w.y + r)};
  };
  if (useArea_) {
    for (const auto& r : area_)
      for (Vec2 v : r) grow(v, 0);
  } else {
    for (const auto& r : convex_)
      for (Vec2 v : r) grow(v, 0);
  }
  for (const auto& [c, r] : circles_) grow(c, r);
}

// Reports the nearest hit over all shapes. A start inside gives fraction 0 and a normal facing
// back along the segment. On a miss, `fraction` and `normal` are not written.
bool Collider2D::raycastLocal(Vec2 p1, Vec2 p2, float& fraction, Vec2& normal) const {
  Vec2 d = p2 - p1;
  if (testPointLocal(p1)) {
    fraction = 0;
    normal = -d.normalized();
    return true;
  }
  bool hit = false;
  // Above any valid fraction, so the first real hit always replaces it.
  float best = 2;
  if (useArea_) {
    float t;
    Vec2 n;
    if (geom::segmentHitsRings(p1, p2, area_, t, n)) {
      best = t;
      normal = n;
      hit = true;
    }
  } else {
    // Clips the segment against each edge's outward normal: the latest entry and the earliest exit
    // bound the part inside. From (-2, 0) to (2, 0) through a unit square at the origin, the left
    // edge gives -1.5 / -4 = 0.375 and the right edge 2.5 / 4 = 0.625, so the hit is at 0.375, x =
    // -0.5.
    for (const auto& ring : convex_) {
      float tIn = 0, tOut = 1;
      Vec2 nIn;
      bool entered = false, miss = false;
      for (size_t i = 0, n = ring.size(); i < n && !miss; ++i) {
        Vec2 e = ring[(i + 1) % n] - ring[i];
        Vec2 nrm = Vec2{e.y, -e.x}.normalized();
        float num = Vec2::dot(nrm, ring[i] - p1);
        float den = Vec2::dot(nrm, d);
        if (den == 0) {
          // Parallel to this edge and starting outside it, so the segment can never get in.
          if (num < 0) miss = true;
        } else if (den < 0) {
          float t = num / den;
          if (t > tIn || !entered) {
            // An entry behind the start has t < 0 and leaves tIn at 0.
            if (t >= tIn) { tIn = t; nIn = nrm; }
            entered = true;
          }
        } else {
          tOut = std::min(tOut, num / den);
        }
      }
      if (miss || !entered || tIn > tOut || tIn > 1 || tIn >= best) continue;
      best = tIn;
      normal = nIn;
      hit = true;
    }
    for (const auto& [c, r] : circles_) {
      Vec2 m = p1 - c;
      float a = Vec2::dot(d, d), b = 2 * Vec2::dot(m, d), cc = Vec2::dot(m, m) - r * r;
      float disc = b * b - 4 * a * cc;
      // A segment of zero length has a = 0 and would divide by zero below.
      if (a <= 0 || disc < 0) continue;
      // The smaller root is the entry point. From (-2, 0) to (2, 0) with radius 0.5 at the origin,
      // a = 16, b = -16 and disc = 16, so t = (16 - 4) / 32 = 0.375.
      float t = (-b - std::sqrt(disc)) / (2 * a);
      if (t < 0 || t > 1 || t >= best) continue;
      best = t;
      normal = ((p1 + d * t) - c).normalized();
      hit = true;
    }
  }
  if (hit) fraction = best;
  return hit;
}

Bounds2D Collider2D::bounds() const {
  // Comes before the test of hasShape_, which a pending rebuild may change.
  if (physics_ && registered_) physics_->flush();
  if (!physics_ || !registered_ || !hasShape_) {
    Vec3 p = transform().position();
    return {{p.x, p.y}, {0, 0}};
  }
  // A static collider's shapes are in world space: the box kept from the last build is its bounds.
  if (!body_) return {(boxLo_ + boxHi_) * 0.5f, (boxHi_ - boxLo_) * 0.5f};
  Vec2 lo, hi;
  worldBox(body_->body_->GetTransform(), lo, hi);
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

bool Collider2D::overlapPoint(Vec2 p) const {
  if (physics_ && registered_) physics_->flush();
  if (!physics_ || !registered_ || !hasShape_) return false;
  const b2Body* b = hostBody();
  // A disabled body answers no, except a parked one, whose shapes still count for queries.
  if (!b || !(b->IsEnabled() || (body_ && body_->parked_))) return false;
  // Brings the world point into body space, where the shapes are stored.
  b2Vec2 l = b2MulT(b->GetTransform(), b2Vec2(p.x, p.y));
  return testPointLocal({l.x, l.y});
}

}  // namespace spire
