#pragma once
// The union of the box and polygon colliders marked usedByComposite on its object and its
// descendants (down to any nested composite). Solid composites touch other shapes only along
// their outline, so bodies slide over merged tiles without catching on inner edges; points and
// circles inside the solid area still overlap it. The union is kept, and shared with copies,
// until a source's shape, placement or participation changes: a hidden tile shown again, or a
// fresh copy of a template whose union was made, does not unite its polygons again.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/collider2d.h"

namespace spire {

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
