#pragma once
// Dresses freshly spawned tiles with facade decorations (windows, vines, banners): the generator
// calls placeDecorations for a new tile copy when its floor's "facadeDecoration" rate draws true,
// and this puts one decoration, drawn from the list, where its box fits entirely inside the tile's
// solid shape. Runs inside the generator's set-up (init) and physics steps.
//
// Positions and the fit test share one frame: the tile's own, unmirrored, at world size. The
// decoration becomes a child of the tile's collider object there, so a mirrored tile mirrors it.
#include <cstdint>
#include <map>
#include <vector>

#include "generation/decoration_fit.h"
#include "generation/level_generator_helper.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace spire {

class BoxCollider2D;
class CompositeCollider2D;

class facadeDecorationGenerator : public Behaviour<facadeDecorationGenerator> {
 public:
  std::vector<Ref<SceneObject>> decorations;  // templates, each with a box collider on itself
  int32_t retryCount = 5;
  std::map<uint64_t, Ref<BoxCollider2D>> decorationColliders;  // by template handle, filled by init
  int64_t placedCount = 0;  // decorations placed since init

  void init();
  // Returns the placed copy, or nullptr when none fitted.
  SceneObject* placeDecorations(CompositeCollider2D& col, bool flipped);
  // Whether `box`, with its template's origin at pos in the tile's own frame, lies inside the
  // composite's solid shape.
  bool completelyOverlapping(Vec3 pos, CompositeCollider2D& composite, const BoxCollider2D& box) const;

  // The composite's outline in the tile's own frame at world size, and the scale from that frame
  // to the collider object's local space (flipped: the tile is mirrored).
  static shapeRings tileFrameRings(CompositeCollider2D& col, bool flipped, Vec2& frameScale);

 private:
  static uint64_t key(const SceneObject& o);
  bool fits(const shapeRings& rings, Vec3 pos, const BoxCollider2D& box) const;
};

}  // namespace spire
