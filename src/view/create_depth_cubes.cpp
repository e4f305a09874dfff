#include "view/create_depth_cubes.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/render/mesh.h"
#include "view/depth_mesh_batch.h"

namespace spire {

namespace depthMesh {

std::array<Vec2, 4> outerCorners(const std::vector<Vec2>& points) {
  Vec2 c0;
  for (Vec2 p : points) c0 += p;
  if (!points.empty()) c0 = c0 / float(points.size());
  const Vec2 dirs[4] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
  std::array<Vec2, 4> out{};
  for (int k = 0; k < 4; ++k) {
    Vec2 s = dirs[k];
    auto pick = [&](bool quadrantOnly, Vec2& best) {
      float bestScore = 0;
      bool found = false;
      for (Vec2 p : points) {
        Vec2 q = p - c0;
        if (quadrantOnly && (q.x * s.x < 0 || q.y * s.y < 0)) continue;
        float score = std::max(q.x * s.x, 0.0f) + std::max(q.y * s.y, 0.0f);
        if (score > bestScore) {  // strictly greater: ties keep the earlier point
          bestScore = score;
          best = p;
          found = true;
        }
      }
      return found;
    };
    Vec2 best{};
    if (!pick(true, best) && !pick(false, best)) best = {};
    out[size_t(k)] = best;
  }
  return out;
}

void subdivide(Mesh& mesh) {
  const std::vector<Vec3>& v = mesh.vertices;
  std::vector<Vec3> out;
  out.reserve(v.size() * 9);
  for (size_t t = 0; t + 2 < v.size(); t += 3) {
    Vec3 a = v[t], b = v[t + 1], c = v[t + 2];
    auto P = [&](int i, int j, int k) { return (a * float(i) + b * float(j) + c * float(k)) / 3.0f; };
    // Six triangles pointing like the parent, three pointing the other way; all keep its winding.
    for (int i = 0; i <= 2; ++i)
      for (int j = 0; i + j <= 2; ++j) {
        int k = 2 - i - j;
        out.insert(out.end(), {P(i + 1, j, k), P(i, j + 1, k), P(i, j, k + 1)});
      }
    for (int i = 0; i <= 1; ++i)
      for (int j = 0; i + j <= 1; ++j) {
        int k = 1 - i - j;
        out.insert(out.end(), {P(i, j + 1, k + 1), P(i + 1, j, k + 1), P(i + 1, j + 1, k)});
      }
  }
  mesh.vertices = std::move(out);
  std::vector<uint32_t> idx(mesh.vertices.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = uint32_t(i);
  mesh.setTriangles(std::move(idx));
}

std::shared_ptr<Mesh> buildPrism(const std::vector<Vec2>& outline, float depth, Vec3 offset, int pointCount) {
  const size_t n = outline.size();
  if (n != 3 && n != 4) return nullptr;
  std::vector<Vec3> prism(2 * n);
  for (size_t j = 0; j < n; ++j) {
    prism[j] = Vec3{outline[j].x, outline[j].y, 0} + offset;
    prism[n + j] = Vec3{outline[j].x, outline[j].y, depth} + offset;
  }
  auto mesh = std::make_shared<Mesh>();
  const int* tris = n == 3 ? createDepthCubes::triangles3.data() : createDepthCubes::triangles4.data();
  size_t count = n == 3 ? createDepthCubes::triangles3.size() : createDepthCubes::triangles4.size();
  mesh->vertices.resize(count);
  std::vector<uint32_t> idx(count);
  for (size_t k = 0; k < count; ++k) {
    mesh->vertices[k] = prism[size_t(tris[k])];
    idx[k] = uint32_t(k);
  }
  mesh->setTriangles(std::move(idx));
  mesh->name = "Mesh from points: " + std::to_string(pointCount);
  mesh->recalculateBounds();
  for (float e = mesh->bounds.extents.x; e > 0.5f; e /= 3) subdivide(*mesh);
  mesh->recalculateNormals();
  mesh->recalculateBounds();
  return mesh;
}

namespace {

template <class T>
void appendBytes(std::string& key, const T& v) {
  key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

}  // namespace

std::shared_ptr<Mesh> prismCache::get(const std::vector<Vec2>& outline, float depth, Vec3 offset, int pointCount) {
  std::string key;
  key.reserve(sizeof(float) * (4 + 2 * outline.size()) + sizeof pointCount);
  appendBytes(key, pointCount);
  appendBytes(key, depth);
  for (float f : {offset.x, offset.y, offset.z}) appendBytes(key, f);
  for (Vec2 p : outline) {
    appendBytes(key, p.x);
    appendBytes(key, p.y);
  }
  std::weak_ptr<Mesh>& slot = built_[key];
  if (auto live = slot.lock()) return live;
  auto mesh = buildPrism(outline, depth, offset, pointCount);
  slot = mesh;
  // Outlines that no live copy shows any more leave now and then, so the table stays as small
  // as the set of prisms in use.
  if (built_.size() >= pruneAt_) {
    std::erase_if(built_, [](const auto& e) { return e.second.expired(); });
    pruneAt_ = std::max<size_t>(64, built_.size() * 2);
  }
  return mesh;
}

namespace {

std::string joinedKey(const std::vector<uint64_t>& stamps) {
  return std::string(reinterpret_cast<const char*>(stamps.data()), stamps.size() * sizeof(uint64_t));
}

}  // namespace

std::shared_ptr<Mesh> prismCache::findJoined(const std::vector<uint64_t>& stamps) const {
  auto it = joined_.find(joinedKey(stamps));
  return it == joined_.end() ? nullptr : it->second.lock();
}

void prismCache::keepJoined(const std::vector<uint64_t>& stamps, const std::shared_ptr<Mesh>& mesh) {
  joined_[joinedKey(stamps)] = mesh;
  if (joined_.size() >= pruneJoinedAt_) {
    std::erase_if(joined_, [](const auto& e) { return e.second.expired(); });
    pruneJoinedAt_ = std::max<size_t>(64, joined_.size() * 2);
  }
}

size_t prismCache::liveCount() const {
  size_t n = 0;
  for (const auto& e : built_) n += e.second.expired() ? 0 : 1;
  return n;
}

}  // namespace depthMesh

namespace {

// `p` in `from`'s space carried into `root`'s, `from` being `root` or under it; false otherwise.
bool toAncestor(const Transform* from, const Transform* root, Vec3& p) {
  for (; from && from != root; from = from->parent())
    p = from->localPosition() + from->localRotation() * Vec3::scale(from->localScale(), p);
  return from == root;
}

// `p` in `root`'s space carried down into `to`'s, `to` being `root` or under it; false otherwise.
bool fromAncestor(const Transform* to, const Transform* root, Vec3& p) {
  std::vector<const Transform*> chain;
  for (; to && to != root; to = to->parent()) chain.push_back(to);
  if (to != root) return false;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Transform& t = **it;
    Vec3 q = t.localRotation().inverse() * (p - t.localPosition());
    Vec3 s = t.localScale();
    p = {s.x != 0 ? q.x / s.x : 0.0f, s.y != 0 ? q.y / s.y : 0.0f, s.z != 0 ? q.z / s.z : 0.0f};
  }
  return true;
}

// A collider point in the depth object's space. Through the piece's root rather than world
// space: the same tile placed anywhere in the tower then gives bit-identical outlines, which is
// what lets its copies share prisms.
Vec2 intoOwnSpace(Vec2 p, const Transform& collider, const Transform& own, const Transform& root) {
  Vec3 q{p, 0};
  if (toAncestor(&collider, &root, q) && fromAncestor(&own, &root, q)) return q.xy();
  return own.inverseTransformPoint(collider.transformPoint(Vec3{p, 0})).xy();
}

// Whether `o` and its parents up to `root` are switched on (root's own state aside).
bool activeUnder(const SceneObject& o, const SceneObject& root) {
  for (const SceneObject* p = &o; p && p != &root; p = p->parent())
    if (!p->activeSelf()) return false;
  return true;
}

struct Outline {
  PolygonCollider2D* collider;
  int path;
};

// Builds one prism into `into`; false (logged) when the outline has too few points.
bool buildInto(createDepthCubes& dc, const Outline& o, SceneObject& into, const SceneObject& root) {
  const PolygonCollider2D& col = *o.collider;
  const std::vector<Vec2>& raw = col.path(o.path);
  if (raw.size() < 3) {
    debugLog::warning(col.object().name());
    return false;
  }
  // Into this object's space, so the prism covers the collider wherever the two sit.
  std::vector<Vec2> pts;
  pts.reserve(raw.size());
  const Transform& ct = col.object().transform();
  const Transform& own = dc.transform();
  for (Vec2 p : raw) pts.push_back(intoOwnSpace(p + col.offset(), ct, own, root.transform()));
  if (pts.size() > 4) {
    auto c = depthMesh::outerCorners(pts);
    pts.assign(c.begin(), c.end());
  }
  const std::vector<float>& table = dc.depth;
  float d = table.empty() ? 0 : table[size_t(col.object().layer()) % table.size()];
  if (!dc.prisms) dc.prisms = std::make_shared<depthMesh::prismCache>();
  auto mesh = dc.prisms->get(pts, d, dc.offset, int(raw.size()));
  if (!mesh) return false;

  auto* filter = into.getComponent<MeshFilter>();
  if (!filter) filter = &into.addComponent<MeshFilter>();
  auto* renderer = into.getComponent<MeshRenderer>();
  if (!renderer) renderer = &into.addComponent<MeshRenderer>();
  filter->sharedMesh = mesh;
  renderer->sharedMaterial = dc.material;
  renderer->setEnabled(!dc.batched);
  dc.meshes.push_back(mesh);
  into.setName(col.object().name());
  into.setParent(&dc.object(), false);
  into.transform().setLocalScale({1, 1, 1});
  into.transform().setLocalPosition({0, 0, 0});
  return true;
}

}  // namespace

void createDepthCubes::ChangeMesh() {
  released_ = false;
  meshes.clear();
  colliders.clear();
  SceneObject* root = target.get() ? target.get() : object().parent();
  if (!root) root = &object();
  std::vector<Outline> outlines;
  // The colliders of the piece as it stands when fully active. Not by activeInHierarchy: a piece
  // shown again rebuilds from onEnable, while the colliders after it in the hierarchy are still
  // waiting for their own activation.
  for (PolygonCollider2D* c : root->getComponentsInChildren<PolygonCollider2D>(true)) {
    if (!c->enabled() || !root->activeInHierarchy() || !activeUnder(c->object(), *root)) continue;
    colliders.push_back(Ref<PolygonCollider2D>(c));
    for (int p = 0; p < c->pathCount(); ++p) outlines.push_back({c, p});
  }
  if (outlines.empty()) {
    debugLog::warning("no colliders found");
    return;
  }
  if (object().childCount() == outlines.size()) {
    for (size_t i = 0; i < outlines.size(); ++i) buildInto(*this, outlines[i], *object().child(i), *root);
  } else {
    while (object().childCount() > 0) world().destroyImmediate(*object().child(object().childCount() - 1));
    for (const Outline& o : outlines) {
      if (o.collider->isTrigger() || o.collider->path(o.path).size() < 3) {
        if (!o.collider->isTrigger()) debugLog::warning(o.collider->object().name());
        continue;
      }
      SceneObject& child = world().createObject("depth", &object());
      buildInto(*this, o, child, *root);
    }
  }
  if (batched && !object().getComponent<depthMeshBatch>()) object().addComponent<depthMeshBatch>();
  if (auto* b = object().getComponent<depthMeshBatch>()) b->setEnabled(batched);
}

void createDepthCubes::onEnable() {
  cancelInvoke("release");
  if (released_) ChangeMesh();
}

void createDepthCubes::onDisable() {
  if (meshes.empty() || object().destroyed()) return;
  // Not at once: a copy at the edge of the view is hidden and shown again every few frames, and
  // building its prisms anew each time cost ~90 us (two thirds of the rebuilds in a climb came
  // within 8 frames of the hide).
  invoke("release", releaseDelay, [me = Ref<createDepthCubes>(this)] {
    if (createDepthCubes* d = me.get(); d && !d->isActiveAndEnabled()) d->release();
  });
}

void createDepthCubes::release() {
  if (meshes.empty() || object().destroyed()) return;
  meshes.clear();
  colliders.clear();
  if (auto* b = object().getComponent<depthMeshBatch>()) b->letGo();
  // The prisms' child objects go too (about 480 bytes each, some forty a tile): shown again, the
  // piece makes them afresh as on its first build, in the same order.
  while (object().childCount() > 0) world().destroyImmediate(*object().child(object().childCount() - 1));
  released_ = true;
}

size_t createDepthCubes::vertexCount() const {
  size_t n = 0;
  for (const auto& m : meshes) n += m->vertices.size();
  return n;
}

void rebuildDepthMeshes(SceneObject& piece) {
  for (createDepthCubes* d : piece.getComponentsInChildren<createDepthCubes>(true)) d->ChangeMesh();
}

}  // namespace spire
