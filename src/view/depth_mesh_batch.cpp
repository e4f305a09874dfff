/*
 * Joins the prism meshes of an object's children into one mesh, keeps a world-space copy of it and
 * appends that copy to the draw list. A draw goes over the world's enabled pieces; inView has
 * refresh rejoin the prisms if their stamps changed, then culls by the joined mesh's bounds, so
 * that order matters. Two caches stack up: mesh_ follows the stamps, while world_ follows mesh_
 * and the transform's version. Hiding a piece empties the second and letGo empties both; the next
 * draws fill them again.
 */
#include "view/depth_mesh_batch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "view/create_depth_cubes.h"

namespace spire {

namespace {

uint64_t bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

// Folds position, scale and rotation into one number, bit for bit and in order, so even a change
// from 0 to -0 gives a new stamp and costs a rejoin.
uint64_t localStamp(const Transform& t) {
  Vec3 p = t.localPosition(), s = t.localScale();
  Quat q = t.localRotation();
  uint64_t h = 1469598103934665603ull;
  for (float f : {p.x, p.y, p.z, s.x, s.y, s.z, q.x, q.y, q.z, q.w}) h = (h ^ bits(f)) * 1099511628211ull;
  return h;
}

// Faces an orthographic camera down +z never sees: the back, and tops and bottoms (flat in y).
bool hidden(Vec3 a, Vec3 b, Vec3 c, float zFront, float zBack) {
  const float e = 1e-5f;
  bool front = std::fabs(a.z - zFront) < e && std::fabs(b.z - zFront) < e && std::fabs(c.z - zFront) < e;
  // Tested before the back: a prism of depth 0 has zFront equal to zBack, and its face would
  // otherwise be dropped as a back.
  if (front) return false;
  bool back = std::fabs(a.z - zBack) < e && std::fabs(b.z - zBack) < e && std::fabs(c.z - zBack) < e;
  bool flatY = std::fabs(a.y - b.y) < e && std::fabs(b.y - c.y) < e;
  return back || flatY;
}

}  // namespace

void depthMeshBatch::refresh() {
  std::vector<uint64_t>& stamps = scratch_;
  stamps.clear();
  for (const auto& ch : object().children()) {
    auto* f = ch->activeSelf() ? ch->getComponent<MeshFilter>() : nullptr;
    if (!f || !f->sharedMesh) continue;
    stamps.push_back(uint64_t(reinterpret_cast<uintptr_t>(f->sharedMesh.get())));
    stamps.push_back(f->sharedMesh->version());
    stamps.push_back(localStamp(ch->transform()));
  }
  // Three stamps per active child with a mesh, in child order, so switching a child off or moving
  // it also leads to a rejoin.
  if (stamps == stamps_ && (mesh_ || stamps.empty())) return;
  // Copied rather than moved, so scratch_ keeps its allocation for the next call.
  stamps_ = stamps;
  mesh_.reset();
  sources_.clear();
  // Gathered before the cache lookup, because a joined mesh found there returns early and still
  // needs its prisms held.
  for (const auto& ch : object().children()) {
    auto* f = ch->activeSelf() ? ch->getComponent<MeshFilter>() : nullptr;
    if (f && f->sharedMesh) sources_.push_back(f->sharedMesh);
  }
  auto* dc = object().getComponent<createDepthCubes>();
  depthMesh::prismCache* cache = dc ? dc->prisms.get() : nullptr;
  // A miss leaves mesh_ null. The cache holds joined meshes weakly, so a hit needs another holder
  // that is still alive.
  if (cache && (mesh_ = cache->findJoined(stamps_))) return;
  auto m = std::make_shared<Mesh>();
  m->name = "depth batch";
  for (const auto& ch : object().children()) {
    auto* f = ch->activeSelf() ? ch->getComponent<MeshFilter>() : nullptr;
    if (!f || !f->sharedMesh) continue;
    const Mesh& src = *f->sharedMesh;
    if (src.vertices.empty()) continue;
    Matrix4x4 local = Matrix4x4::trs(ch->transform().localPosition(), ch->transform().localRotation(),
                                     ch->transform().localScale());
    Vec3 lo = src.vertices[0], hi = lo;
    for (Vec3 v : src.vertices) {
      lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
      hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    Vec3 centre = (lo + hi) / 2;
    // Reads the vertices as consecutive triples and ignores the index list, which fits the
    // non-indexed prisms buildPrism makes.
    for (size_t t = 0; t + 2 < src.vertices.size(); t += 3) {
      Vec3 a = src.vertices[t], b = src.vertices[t + 1], c = src.vertices[t + 2];
      if (hidden(a, b, c, lo.z, hi.z)) continue;
      // Lit from outside whichever way the table winds.
      Vec3 n = Vec3::cross(b - a, c - a).normalized();
      // With the front at z = 0 and the centre at z = 2, a front normal of (0, 0, 1) gives a dot
      // product of -2 and is turned to (0, 0, -1). The vertex order stays as it was.
      if (Vec3::dot(n, (a + b + c) / 3 - centre) < 0) n = -n;
      for (Vec3 p : {a, b, c}) {
        m->vertices.push_back((local * Vec4{p, 1}).xyz());
        // The 0 in w keeps the child's position out of the normal, and normalizing undoes the
        // length its scale gives.
        m->normals.push_back((local * Vec4{n, 0}).xyz().normalized());
      }
    }
  }
  if (m->vertices.empty()) return;
  std::vector<uint32_t> idx(m->vertices.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = uint32_t(i);
  m->setTriangles(std::move(idx));
  m->recalculateBounds();
  mesh_ = std::move(m);
  if (cache) cache->keepJoined(stamps_, mesh_);
}

void depthMeshBatch::onDisable() {
  // Swapping with an empty vector frees the memory, which clear() would not. The null worldMesh_
  // below makes inView refill the copy.
  std::vector<RenderVertex>().swap(world_);
  worldMesh_ = nullptr;
}

// Clearing the stamps along with the mesh makes the next refresh join again as soon as there are
// prisms.
void depthMeshBatch::letGo() {
  onDisable();
  mesh_.reset();
  sources_.clear();
  stamps_.clear();
}

const Mesh* depthMeshBatch::drawnMesh() {
  refresh();
  return mesh_.get();
}

bool depthMeshBatch::inView(const Camera& camera) {
  auto* dc = object().getComponent<createDepthCubes>();
  if (!dc || !isActiveAndEnabled()) return false;
  refresh();
  if (!mesh_) return false;
  const Transform& t = transform();
  Matrix4x4 model = Matrix4x4::trs(t.position(), t.rotation(), t.lossyScale());
  // The bend pulls the sides toward the view's centre, so keep pieces a little outside it.
  Matrix4x4 vp = camera.cullingMatrix() * model;
  Vec3 lo = mesh_->bounds.min(), hi = mesh_->bounds.max();
  float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the corner of the box: i = 5 takes hi.x, lo.y and hi.z.
    Vec4 c = vp * Vec4{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1};
    if (c.w <= 1e-6f) return true;
    x0 = std::min(x0, c.x / c.w);
    x1 = std::max(x1, c.x / c.w);
    y0 = std::min(y0, c.y / c.w);
    y1 = std::max(y1, c.y / c.w);
  }
  // The view spans -1 to 1, so a box from x = 1.1 to 1.5 is kept and one from 1.3 to 1.5 is
  // dropped. Depth is not tested.
  if (x1 < -1.2f || x0 > 1.2f || y1 < -1.2f || y0 > 1.2f) return false;
  // World-space copies, kept while the piece stands still.
  if (worldVersion_ != t.version() || worldMesh_ != mesh_.get()) {
    worldVersion_ = t.version();
    worldMesh_ = mesh_.get();
    world_.resize(mesh_->vertices.size());
    for (size_t k = 0; k < world_.size(); ++k) {
      RenderVertex& v = world_[k];
      v.position = (model * Vec4{mesh_->vertices[k], 1}).xyz();
      v.normal = (model * Vec4{mesh_->normals[k], 0}).xyz().normalized();
      v.uv = {};
      v.color = Rgba::white();
    }
  }
  return true;
}

void depthMeshBatch::draw(DrawList& out, const Camera& camera) {
  // The first piece asked for this camera's picture draws every visible piece of the world, so
  // they land side by side in the geometry and join into one draw per material: about twenty
  // visible tiles cost one call. The others then have nothing left to add.
  const uint64_t frame = world().time().frameCount;
  if (!stamp_) stamp_ = &depthMeshDrawStamp::of(world());
  // Both must match, so another camera in the same frame still gets its own pass.
  if (stamp_->frame == frame && stamp_->camera == &camera) return;
  stamp_->frame = frame;
  stamp_->camera = &camera;
  // The world's list of enabled pieces, each looked at once for its material, then grouped by it.
  struct Piece {
    depthMeshBatch* batch;
    createDepthCubes* cubes;
  };
  std::vector<Piece> pieces;
  world().enabled<depthMeshBatch>().each([&](depthMeshBatch& p) {
    if (auto* dc = p.object().getComponent<createDepthCubes>()) pieces.push_back({&p, dc});
  });
  // Pieces with the same material end up adjacent, and the stable sort keeps their list order.
  std::stable_sort(pieces.begin(), pieces.end(),
                   [](const Piece& a, const Piece& b) { return a.cubes->material.get() < b.cubes->material.get(); });
  for (const Piece& piece : pieces) {
    depthMeshBatch* p = piece.batch;
    if (!p->inView(camera)) continue;
    createDepthCubes* dc = piece.cubes;
    const Material* mat = dc->material ? dc->material.get() : &p->effectiveMaterial();
    // Only z goes into the depth, so pieces at equal z get the same value wherever they stand in x
    // and y.
    out.begin(mat, nullptr, p->sortingLayer, p->sortingOrder, cameraDepth(camera, Vec3{0, 0, p->transform().position().z}));
    uint32_t first = uint32_t(out.vertices.size());
    out.vertices.insert(out.vertices.end(), p->world_.begin(), p->world_.end());
    size_t at = out.indices.size();
    out.indices.resize(at + p->world_.size());
    // Indices count from the start of the shared vertex list: with 300 vertices already there,
    // this piece starts at 300.
    for (uint32_t i = 0; i < uint32_t(p->world_.size()); ++i) out.indices[at + i] = first + i;
    out.end();
  }
}

}  // namespace spire
