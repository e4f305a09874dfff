/*
 * Picks one decoration template and tries random spots on a tile until its box fits the solid
 * shape. init must run first, since placeDecorations finds the template's collider in the map init
 * fills. The outline is scaled to world size for the test, and the chosen spot is scaled back when
 * the copy is parented to the collider's object.
 */
#include "generation/facade_decoration_generator.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"

namespace spire {

uint64_t facadeDecorationGenerator::key(const SceneObject& o) {
  const Handle h = o.handle();
  // Index and generation together form the key, so a handle that reuses an index with a new
  // generation does not match an old entry.
  return (uint64_t(h.index) << 32) | uint64_t(h.generation);
}

void facadeDecorationGenerator::init() {
  decorationColliders.clear();
  placedCount = 0;
  for (const Ref<SceneObject>& d : decorations) {
    SceneObject* o = d.get();
    if (!o) continue;
    if (auto* box = o->getComponent<BoxCollider2D>()) decorationColliders[key(*o)] = Ref<BoxCollider2D>(box);
    else debugLog::error("facadeDecorationGenerator: a decoration template has no box collider: " + o->name());
  }
}

shapeRings facadeDecorationGenerator::tileFrameRings(CompositeCollider2D& col, bool flipped, Vec2& frameScale) {
  // Unmirrored: a mirrored tile's collider carries a negative overall x scale.
  const Vec3 s = col.transform().lossyScale();
  // A mirrored tile with an x scale of -2 yields 2, so the outline keeps its unmirrored
  // orientation.
  frameScale = {flipped ? -s.x : s.x, s.y};
  shapeRings rings;
  for (int i = 0; i < col.pathCount(); ++i) {
    std::vector<Vec2> ring = col.path(i);
    for (Vec2& v : ring) v = {v.x * frameScale.x, v.y * frameScale.y};
    if (ring.size() >= 3) rings.push_back(std::move(ring));
  }
  return rings;
}

bool facadeDecorationGenerator::fits(const shapeRings& rings, Vec3 pos, const BoxCollider2D& box) const {
  const Vec3 ts = box.transform().lossyScale();
  const Vec2 size{box.size().x * ts.x, box.size().y * ts.y};
  if (size.x < 0) return true;  // a box turned inside out asks for no room
  if (size.x == 0 || size.y == 0) {
    debugLog::error("facadeDecorationGenerator: a decoration box of zero size is not supported");
    return false;
  }
  // The box where the copy's collider will really be: around its offset from the copy's origin.
  const Vec2 centre = Vec2{pos.x, pos.y} + Vec2{box.offset().x * ts.x, box.offset().y * ts.y};
  // boxInsideShape expects the minimum corner, hence half the size is subtracted from the centre.
  return boxInsideShape(rings, centre - size * 0.5f, size);
}

bool facadeDecorationGenerator::completelyOverlapping(Vec3 pos, CompositeCollider2D& composite,
                                                      const BoxCollider2D& box) const {
  Vec2 fs;
  // Mirroring is read from the sign of the scale here, and the paths are used as they stand,
  // without regenerating them.
  return fits(tileFrameRings(composite, composite.transform().lossyScale().x < 0, fs), pos, box);
}

SceneObject* facadeDecorationGenerator::placeDecorations(CompositeCollider2D& col, bool flipped) {
  Random& rng = world().random();
  if (decorations.empty()) return nullptr;
  // The upper bound is inclusive. The template is drawn once, so every retry moves the same
  // decoration rather than choosing another.
  const int32_t k = rng.rangeInt(0, static_cast<int32_t>(decorations.size()) - 1);
  if (retryCount <= 0) return nullptr;
  SceneObject* d = decorations[static_cast<size_t>(k)].get();
  if (!d) return nullptr;
  // A template added to the list after init has no entry here and is not placed.
  auto it = decorationColliders.find(key(*d));
  BoxCollider2D* box = it == decorationColliders.end() ? nullptr : it->second.get();
  if (!box) return nullptr;

  // The paths must be rebuilt before tileFrameRings reads them.
  col.regenerateGeometry();
  Vec2 fs;
  const shapeRings rings = tileFrameRings(col, flipped, fs);
  // A zero scale would also break the divisions that place the copy below.
  if (rings.empty() || fs.x == 0 || fs.y == 0) return nullptr;
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const auto& ring : rings)
    for (Vec2 v : ring) {
      lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
      hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
  for (int32_t attempt = 0; attempt < retryCount; ++attempt) {
    // Anywhere over the whole bounding box, from its minimum corner.
    const float u1 = rng.value() * (hi.x - lo.x);
    const float u2 = rng.value() * (hi.y - lo.y);
    const Vec3 q{lo.x + u1, lo.y + u2, 0};
    // A failed attempt costs two draws and creates nothing; the copy is made only once a spot
    // fits.
    if (!fits(rings, q, *box)) continue;
    SceneObject& copy = world().instantiate(*d, &col.object());
    copy.setActive(true);
    // In the tile's frame; the tile's own mirroring then carries over to the copy.
    const Vec3 ls = copy.transform().localScale();
    // Dividing cancels the parent's scale: at a tile scale of 2, a local scale of 1 becomes 0.5
    // and shows at 1, or at -1 on a mirrored tile.
    copy.transform().setLocalScale({ls.x / fs.x, ls.y / fs.y, ls.z});
    // The spot goes back to local units the same way, so 3 at scale 2 becomes 1.5. Depth comes
    // from the template.
    copy.transform().setLocalPosition({q.x / fs.x, q.y / fs.y, d->transform().localPosition().z});
    copy.transform().setLocalRotation(Quat::identity());
    ++placedCount;
    return &copy;
  }
  return nullptr;
}

}  // namespace spire
