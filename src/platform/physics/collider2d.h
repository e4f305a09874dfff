#pragma once
// 2D colliders. A collider attaches to the nearest Rigidbody2D on its object or an ancestor, or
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
  bool outline_ = false;         // Box2D sees the solid area's outline (composites)
  bool deferred_ = false;        // outline not made in Box2D until a dynamic body comes near
  geom::Affine2 placement_;      // object space -> body space
  uint32_t serial_ = 0;          // creation order in the physics world; 0 = never registered
  int layer_ = 0;
  size_t index_ = ~size_t(0);
  bool registered_ = false;
  bool dirty_ = false;
  bool feeds_ = false;           // a composite source at the last build
  uint32_t queryStamp_ = 0;
  // Body-space geometry as the world holds it.
  std::vector<geom::Ring> convex_;
  std::vector<std::pair<Vec2, float>> circles_;
  std::vector<geom::Ring> area_;
  bool useArea_ = false;
  int shapeCount_ = 0;
  Vec2 boxLo_, boxHi_;
  bool hasShape_ = false;
};

class BoxCollider2D : public Behaviour<BoxCollider2D, Collider2D> {
 public:
  Vec2 size() const { return size_; }
  void setSize(Vec2 s);
  bool usedByComposite() const { return usedByComposite_; }
  void setUsedByComposite(bool on);

 protected:
  void buildLocal(LocalShapes& out) const override;
  bool wantsComposite() const override;

 private:
  Vec2 size_{1, 1};
  bool usedByComposite_ = false;
};

class CircleCollider2D : public Behaviour<CircleCollider2D, Collider2D> {
 public:
  float radius() const { return radius_; }
  void setRadius(float r);

 protected:
  void buildLocal(LocalShapes& out) const override;

 private:
  float radius_ = 0.5f;
};

// Paths of points in the object's space. Paths may be concave; overlapping paths unite.
class PolygonCollider2D : public Behaviour<PolygonCollider2D, Collider2D> {
 public:
  PolygonCollider2D();
  int pathCount() const { return int(paths_.size()); }
  const std::vector<Vec2>& path(int i) const;
  void setPath(int i, std::vector<Vec2> points);  // grows the path list as needed
  void setPathCount(int n);
  // Path 0 (the common single-path case).
  const std::vector<Vec2>& points() const { return path(0); }
  void setPoints(std::vector<Vec2> pts) { setPath(0, std::move(pts)); }
  int pointCount() const;  // over all paths
  bool usedByComposite() const { return usedByComposite_; }
  void setUsedByComposite(bool on);

 protected:
  void buildLocal(LocalShapes& out) const override;
  bool wantsComposite() const override;

 private:
  std::vector<std::vector<Vec2>> paths_;
  bool usedByComposite_ = false;
};

// The union of the box and polygon colliders marked usedByComposite on its object and its
// descendants (down to any nested composite). Solid composites touch other shapes only along
// their outline, so bodies slide over merged tiles without catching on inner edges; points and
// circles inside the solid area still overlap it. The union is kept, and shared with copies,
// until a source's shape, placement or participation changes: a hidden tile shown again, or a
// fresh copy of a template whose union was made, does not unite its polygons again.
class CompositeCollider2D : public Behaviour<CompositeCollider2D, Collider2D> {
 public:
  // How many unions were computed in this process (for tests and benchmarks).
  static uint64_t unionsComputed();

  enum class GenerationType { Synchronous, Manual };
  GenerationType generationType = GenerationType::Synchronous;

  // Rebuilds the union from the current sources at once.
  void regenerateGeometry();
  int shapeCount() const;          // separate solid polygons
  int pathCount() const;           // outline rings, holes included
  std::vector<Vec2> path(int i) const;  // in the object's space
  // The colliders it would merge now: on its object and active descendants in hierarchy order,
  // stopping at a nested composite; itself excluded, disabled ones and non-feeding ones included
  // (callers filter as they need).
  std::vector<const Collider2D*> sources() const;

 protected:
  void buildLocal(LocalShapes& out) const override;

 private:
  friend class Collider2D;
  void sourceChanged();
  struct SourceKey {
    uint64_t version;
    geom::Affine2 placement;  // source object space -> this object's space
  };
  struct Union {
    std::vector<SourceKey> sources;
    Vec2 offset;
    geom::Region region;
  };
  // Unions made anywhere in the process, by what they were made from: copies of one template made
  // one after another share the first one's union.
  static std::shared_ptr<const Union> findUnion(uint64_t hash, const std::vector<SourceKey>& sources, Vec2 offset);
  static void keepUnion(uint64_t hash, const std::shared_ptr<const Union>& u);
  mutable geom::Region localRegion_;
  mutable std::shared_ptr<const Union> union_;
};

}  // namespace spire
