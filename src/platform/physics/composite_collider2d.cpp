/*
 * Merges the collider shapes at and below an object into one region and avoids repeating that
 * work. buildLocal describes each source by its shape version and its placement relative to this
 * object, then tries the union it already holds, then a store shared by the whole process, and
 * runs geom::unite only when both miss. The result lands in localRegion_, which the path and count
 * getters read. For a composite registered in a world, those getters flush the world first so that
 * pending changes are in.
 */
#include "platform/physics/composite_collider2d.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/scene_object.h"
#include "platform/physics/internal.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace spire {

namespace {
uint64_t gUnions = 0;
}  // namespace


namespace {

// Walks depth first, so an object's colliders come before its children's and the order stays
// stable for key comparison. An inactive object ends its whole branch.
void gatherSources(const SceneObject& o, bool root, std::vector<const Collider2D*>& out) {
  if (!o.activeInHierarchy()) return;
  if (!root && o.getComponent<CompositeCollider2D>()) return;  // a nested composite owns these
  for (const Collider2D* c : o.getComponents<Collider2D>()) out.push_back(c);
  for (const auto& ch : o.children()) gatherSources(*ch, false, out);
}

}  // namespace

std::vector<const Collider2D*> CompositeCollider2D::sources() const {
  std::vector<const Collider2D*> out;
  gatherSources(object(), true, out);
  std::erase(out, static_cast<const Collider2D*>(this));
  return out;
}

uint64_t CompositeCollider2D::unionsComputed() { return gUnions; }

namespace {

// The allowance grows with the value: 1e-4 around 0, but 1e-3 around 9.
bool samePlacement(const geom::Affine2& x, const geom::Affine2& y) {
  // Copies placed elsewhere (mirrored, scaled) give the same relative placement up to rounding.
  auto near = [](float p, float q) { return std::fabs(p - q) <= 1e-4f * (1 + std::fabs(p)); };
  return near(x.a, y.a) && near(x.b, y.b) && near(x.c, y.c) && near(x.d, y.d) && near(x.tx, y.tx) && near(x.ty, y.ty);
}

// Order counts: the same sources listed differently normally give another hash, just as findUnion
// compares them index by index.
uint64_t mix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001b3ull; }
uint64_t quantized(float v) { return uint64_t(int64_t(std::llround(double(v) * 1000))); }

// By hash of the sources. The store holds on to unions so that a template whose copies all went
// away still has its union when the next copy comes; those nobody else holds are dropped when the
// store grows past kKeptUnions.
constexpr size_t kKeptUnions = 512;
// Union is a private type of the class, so the store holds it as const void and findUnion casts it
// back. Each hash has a list because different keys can collide.
std::unordered_map<uint64_t, std::vector<std::shared_ptr<const void>>>& unionStore() {
  static std::unordered_map<uint64_t, std::vector<std::shared_ptr<const void>>> store;
  return store;
}
size_t gStoredUnions = 0;

}  // namespace

std::shared_ptr<const CompositeCollider2D::Union> CompositeCollider2D::findUnion(uint64_t hash,
                                                                                 const std::vector<SourceKey>& keys,
                                                                                 Vec2 offset) {
  auto it = unionStore().find(hash);
  if (it == unionStore().end()) return nullptr;
  for (const auto& w : it->second) {
    auto u = std::static_pointer_cast<const Union>(w);
    // An equal hash only nominates a candidate; offset, versions and placements decide.
    if (u->offset != offset || u->sources.size() != keys.size()) continue;
    bool same = true;
    for (size_t i = 0; same && i < keys.size(); ++i)
      same = keys[i].version == u->sources[i].version && samePlacement(keys[i].placement, u->sources[i].placement);
    if (same) return u;
  }
  return nullptr;
}

void CompositeCollider2D::keepUnion(uint64_t hash, const std::shared_ptr<const Union>& u) {
  auto& store = unionStore();
  static size_t sweepAt = kKeptUnions;
  // The next sweep waits until the survivors have doubled, and for 512 at least: with 400 left it
  // comes at 800, with 100 left at 512.
  if (gStoredUnions >= sweepAt) {
    gStoredUnions = 0;
    for (auto it = store.begin(); it != store.end();) {
      // A count of one means that only the store holds it.
      std::erase_if(it->second, [](const std::shared_ptr<const void>& w) { return w.use_count() == 1; });
      gStoredUnions += it->second.size();
      it = it->second.empty() ? store.erase(it) : std::next(it);
    }
    sweepAt = std::max(kKeptUnions, gStoredUnions * 2);
  }
  store[hash].push_back(u);
  ++gStoredUnions;
}

void CompositeCollider2D::buildLocal(LocalShapes& out) const {
  std::vector<const Collider2D*> sources = this->sources();
  std::erase_if(sources, [&](const Collider2D* s) { return s == this || !s->enabled() || !s->wantsComposite(); });
  // Placements are relative to this object, so moving it together with its sources leaves the
  // keys, and so the union, as they were.
  geom::Affine2 toLocal = physics_detail::worldAffine(transform()).inverse();
  Vec2 o = offset();
  std::vector<SourceKey> keys;
  keys.reserve(sources.size());
  for (const Collider2D* s : sources) keys.push_back({s->shapeVersion_, toLocal * physics_detail::worldAffine(s->transform())});
  bool reuse = union_ && union_->offset == o && union_->sources.size() == keys.size();
  for (size_t i = 0; reuse && i < keys.size(); ++i)
    reuse = keys[i].version == union_->sources[i].version && samePlacement(keys[i].placement, union_->sources[i].placement);
  uint64_t hash = mix(mix(0xcbf29ce484222325ull, quantized(o.x)), quantized(o.y));
  if (!reuse) {
    for (const SourceKey& k : keys) {
      hash = mix(hash, k.version);
      for (float v : {k.placement.a, k.placement.b, k.placement.c, k.placement.d, k.placement.tx, k.placement.ty})
        hash = mix(hash, quantized(v));
    }
    if (auto found = findUnion(hash, keys, o)) {
      union_ = std::move(found);
      reuse = true;
    }
  }
  if (!reuse) {
    std::vector<geom::Ring> paths;
    for (size_t i = 0; i < sources.size(); ++i) {
      LocalShapes part;
      sources[i]->buildLocal(part);
      const geom::Affine2& m = keys[i].placement;
      // Mirroring turns a ring's winding round, and under non-zero fill +1 and -1 cancel where
      // rings overlap, leaving a gap; flip restores the winding.
      bool flip = m.determinant() < 0;
      const auto& rings = part.region.empty() ? part.convex : part.region.rings;
      for (const auto& r : rings) {
        geom::Ring p = geom::placedRing(r, m, flip);
        for (Vec2& v : p) v += o;
        paths.push_back(std::move(p));
      }
    }
    auto u = std::make_shared<Union>();
    u->sources = std::move(keys);
    u->offset = o;
    u->region = geom::unite(paths);
    ++gUnions;
    union_ = std::move(u);
    keepUnion(hash, union_);
  }
  localRegion_ = union_->region;
  out.region = localRegion_;
  out.useRegion = true;
  out.outlineFixtures = true;
  // A solid composite hands over just its outline; a trigger also gets filled pieces.
  if (isTrigger()) out.convex = geom::convexPieces(localRegion_);
}

void CompositeCollider2D::regenerateGeometry() {
  if (physics_ && registered_) {
    dirty_ = false;
    rebuild();
    if (body_) body_->applyMass();
  } else {
    // Built for its side effect: buildLocal refreshes localRegion_, and ls is thrown away.
    LocalShapes ls;
    buildLocal(ls);
  }
}

// A Manual composite does not mark itself here and waits for regenerateGeometry.
void CompositeCollider2D::sourceChanged() {
  if (generationType == GenerationType::Synchronous && physics_ && registered_) physics_->markDirty(*this);
}

int CompositeCollider2D::shapeCount() const {
  if (physics_ && registered_) {
    physics_->flush();
    return localRegion_.outerCount;
  }
  LocalShapes ls;
  buildLocal(ls);
  return localRegion_.outerCount;
}

int CompositeCollider2D::pathCount() const {
  if (physics_ && registered_) physics_->flush();
  return int(localRegion_.rings.size());
}

std::vector<Vec2> CompositeCollider2D::path(int i) const {
  if (physics_ && registered_) physics_->flush();
  if (i < 0 || i >= int(localRegion_.rings.size())) return {};
  return localRegion_.rings[size_t(i)];
}

}  // namespace spire
