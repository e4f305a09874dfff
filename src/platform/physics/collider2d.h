#pragma once
// The base of the 2D colliders (the shapes have a file pair each). A collider attaches to the nearest Rigidbody2D on its object or an ancestor, or
// else to a static Box2D body of its own: removing one tile of a large map then touches only that
// tile's shapes, not a fixture list shared by the whole map. Its layer is its object's layer. Shapes are built in the
// collider's placement relative to its body as it stood when the collider entered the world or at
// the last physics step, so queries made between steps see the world the physics step saw.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/edge_bands.h"
#include "platform/physics/geometry2d.h"

class b2Body;
class b2Fixture;
struct b2Transform;

namespace spire {

class PhysicsWorld2D;
class Rigidbody2D;
class CompositeCollider2D;
class SceneObject;

class Collider2D : public Component {
 public:
  Collider2D() = default;
  Collider2D(const Collider2D& o);
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool on);
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 o);
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m);

  Rigidbody2D* attachedRigidbody() const { return body_; }
  // World-space box around the shapes as the physics world holds them; zero size at the object's
  // position when the collider is not in the world.
  Bounds2D bounds() const;
  // Area semantics: inside or on the boundary of a solid shape.
  bool overlapPoint(Vec2 worldPoint) const;
  int layer() const { return layer_; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void onLayerChanged() override;

 protected:
  // Shapes in the object's own space (offset applied).
  struct LocalShapes {
    std::vector<geom::Ring> convex;                  // counter-clockwise, <= 8 corners
    std::vector<std::pair<Vec2, float>> circles;     // centre, radius
    geom::Region region;                             // solid area (composites, polygons)
    bool useRegion = false;                          // queries test the region, not the pieces
    bool outlineFixtures = false;                    // contacts against the outline only
  };
  virtual void buildLocal(LocalShapes& out) const = 0;
  // True when the shapes placed by `after` are those placed by `before` (a creature that turns
  // round by mirroring), so a move need not place them again: a kinematic body keeps them, a
  // dynamic one only has its fixtures made again. `exact`: bit for bit, else within rounding.
  virtual bool sameShapesUnder(const geom::Affine2& before, const geom::Affine2& after, bool exact) const {
    (void)before;
    (void)after;
    (void)exact;
    return false;
  }
  void shapeChanged();  // rebuild before the next query or step
  // Box and polygon colliders feeding a composite have no shapes of their own in the world.
  virtual bool wantsComposite() const { return false; }
  bool feedsComposite() const;
  CompositeCollider2D* compositeParent() const;
  // Called by sources after their usedByComposite flag flipped; `before` is the composite above.
  void usedByCompositeChanged(CompositeCollider2D* before);

 private:
  friend class PhysicsWorld2D;
  friend class Rigidbody2D;
  friend class CompositeCollider2D;
  void rebuild();
  void createFixtures();  // from the shapes the last rebuild made
  void destroyFixtures();
  bool testPointLocal(Vec2 bodyPoint) const;
  void worldBox(const b2Transform& xf, Vec2& lo, Vec2& hi) const;
  b2Body* hostBody() const;  // the Box2D body holding the shapes (null before the first build)
  // Segment p1->p2 in body space; fraction 0 when p1 is inside.
  bool raycastLocal(Vec2 p1, Vec2 p2, float& fraction, Vec2& normal) const;

  bool isTrigger_ = false;
  Vec2 offset_;
  std::shared_ptr<PhysicsMaterial2D> material_;
  // Names the collider's shape settings: a new number at every change, kept by copies, so a
  // composite can tell that its sources still hold what its cached union was made from.
  uint64_t shapeVersion_ = 0;

  // Engine state (not copied).
  PhysicsWorld2D* physics_ = nullptr;
  Rigidbody2D* body_ = nullptr;  // null: staticBody_
  b2Body* staticBody_ = nullptr;  // own static body while not under a Rigidbody2D
  std::vector<b2Fixture*> fixtures_;
  int areaProxy_ = -1;           // in the world's tree of solid areas (composites)
  int parkedProxy_ = -1;         // in the world's tree of parked bodies' shapes
  bool outline_ = false;         // Box2D sees the solid area's outline (composites)
  bool deferred_ = false;        // outline not made in Box2D until a dynamic body comes near
  geom::Affine2 placement_;      // object space -> body space
  uint32_t serial_ = 0;          // creation order in the physics world; 0 = never registered
  int layer_ = 0;
  size_t index_ = ~size_t(0);
  bool registered_ = false;
  bool dirty_ = false;
  bool renewOnly_ = false;       // the next rebuild only makes the fixtures again
  bool feeds_ = false;           // a composite source at the last build
  uint32_t queryStamp_ = 0;
  // Body-space geometry as the world holds it.
  std::vector<geom::Ring> convex_;
  std::vector<std::pair<Vec2, float>> circles_;
  std::vector<geom::Ring> area_;
  geom::EdgeBands areaBands_;  // area_'s edges by height, for the circle queries
  bool useArea_ = false;
  int shapeCount_ = 0;
  Vec2 boxLo_, boxHi_;
  bool hasShape_ = false;
};

}  // namespace spire

// The shapes lived in this header before each had its own; code that still finds them here
// keeps building until it includes the one it uses.
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/composite_collider2d.h"
#include "platform/physics/polygon_collider2d.h"
