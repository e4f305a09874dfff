#include "view/depth_mesh_batch.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "view/create_depth_cubes.h"

namespace spire {

void depthMeshBatch::refresh() {
  std::vector<uint64_t> stamps;
  for (const auto& ch : object().children()) {
    auto* f = ch->activeInHierarchy() ? ch->getComponent<MeshFilter>() : nullptr;
    stamps.push_back(f && f->sharedMesh ? ch->transform().version() * 1000003u + f->sharedMesh->version() + 1 : 0);
    if (f && f->sharedMesh) stamps.push_back(uint64_t(reinterpret_cast<uintptr_t>(f->sharedMesh.get())));
  }
  if (stamps == stamps_) return;
  stamps_ = std::move(stamps);
  world_.clear();
  lo_ = {1e30f, 1e30f, 1e30f};
  hi_ = {-1e30f, -1e30f, -1e30f};
  for (const auto& ch : object().children()) {
    auto* f = ch->activeInHierarchy() ? ch->getComponent<MeshFilter>() : nullptr;
    if (!f || !f->sharedMesh) continue;
    const Mesh& m = *f->sharedMesh;
    const Transform& t = ch->transform();
    for (size_t k = 0; k < m.vertices.size(); ++k) {
      RenderVertex v;
      v.position = t.transformPoint(m.vertices[k]);
      v.normal = k < m.normals.size() ? t.transformDirection(m.normals[k]) : Vec3{0, 0, -1};
      v.color = Rgba::white();
      lo_ = {std::min(lo_.x, v.position.x), std::min(lo_.y, v.position.y), std::min(lo_.z, v.position.z)};
      hi_ = {std::max(hi_.x, v.position.x), std::max(hi_.y, v.position.y), std::max(hi_.z, v.position.z)};
      world_.push_back(v);
    }
  }
}

void depthMeshBatch::draw(DrawList& out, const Camera& camera) {
  auto* dc = object().getComponent<createDepthCubes>();
  if (!dc) return;
  refresh();
  if (world_.empty()) return;
  // The bend pulls the sides toward the view's centre, so keep pieces a little outside it.
  Matrix4x4 vp = camera.cullingMatrix();
  float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
  for (int i = 0; i < 8; ++i) {
    Vec4 c = vp * Vec4{i & 1 ? hi_.x : lo_.x, i & 2 ? hi_.y : lo_.y, i & 4 ? hi_.z : lo_.z, 1};
    if (c.w <= 1e-6f) { x0 = y0 = -1; x1 = y1 = 1; break; }
    x0 = std::min(x0, c.x / c.w); x1 = std::max(x1, c.x / c.w);
    y0 = std::min(y0, c.y / c.w); y1 = std::max(y1, c.y / c.w);
  }
  if (x1 < -1.6f || x0 > 1.6f || y1 < -1.1f || y0 > 1.1f) return;
  const Material* mat = dc->material ? dc->material.get() : &effectiveMaterial();
  out.begin(mat, nullptr, sortingLayer, sortingOrder, cameraDepth(camera, transform().position()));
  uint32_t first = uint32_t(out.vertices.size());
  out.vertices.insert(out.vertices.end(), world_.begin(), world_.end());
  out.indices.reserve(out.indices.size() + world_.size());
  for (uint32_t i = 0; i < uint32_t(world_.size()); ++i) out.indices.push_back(first + i);
  out.end();
}

}  // namespace spire
