/*
 * Keeps editable geometry and turns it into draw list entries, one per non-empty sub-mesh. Changes
 * made through the mesh's methods bump a version number that tells a stale GPU copy from a current
 * one. Meshes and materials are shared until someone asks for a private copy, and ownership flags
 * record which copies have been made. At draw time a renderer takes the mesh from the MeshFilter
 * on the same object and picks a material for each sub-mesh by fallback.
 */
#include "platform/render/mesh.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/gl.h"

namespace spire {

// The GPU cache and version are left at their defaults: copying the buffer names would make two
// destructors delete the same GL objects.
Mesh::Mesh(const Mesh& o)
    : name(o.name),
      vertices(o.vertices),
      normals(o.normals),
      uv(o.uv),
      colors(o.colors),
      bounds(o.bounds),
      subMeshes_(o.subMeshes_) {}

Mesh::~Mesh() {
  // GL names mean something only in the context that created them. After a context change the same
  // numbers may belong to other objects, so they are deleted only when the generation still
  // matches.
  if (gpu_.vao && gl::loaded() && gpu_.generation == gl::contextGeneration()) {
    gl::DeleteVertexArrays(1, &gpu_.vao);
    gl::DeleteBuffers(1, &gpu_.vbo);
    gl::DeleteBuffers(1, &gpu_.ibo);
  }
}

// Setting a sub-mesh past the end fills the gap with empty ones, and a negative index is ignored.
// A trailing partial triangle is cut off: 7 indices become 6.
void Mesh::setTriangles(std::vector<uint32_t> indices, int subMesh) {
  if (subMesh < 0) return;
  if (size_t(subMesh) >= subMeshes_.size()) subMeshes_.resize(size_t(subMesh) + 1);
  indices.resize(indices.size() / 3 * 3);
  subMeshes_[size_t(subMesh)] = std::move(indices);
  markModified();
}

const std::vector<uint32_t>& Mesh::triangles(int subMesh) const {
  static const std::vector<uint32_t> none;
  return subMesh >= 0 && size_t(subMesh) < subMeshes_.size() ? subMeshes_[size_t(subMesh)] : none;
}

void Mesh::recalculateNormals() {
  normals.assign(vertices.size(), Vec3{});
  for (const auto& tris : subMeshes_)
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
      if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
      // The cross product is left unnormalised, and its length is twice the triangle's area, so
      // larger faces pull harder on a shared vertex.
      Vec3 n = Vec3::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
      normals[a] += n;
      normals[b] += n;
      normals[c] += n;
    }
  for (auto& n : normals) n = n.normalized();
  markModified();
}

void Mesh::recalculateBounds() {
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  Vec3 lo = vertices[0], hi = vertices[0];
  for (const Vec3& v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  bounds.center = (lo + hi) * 0.5f;
  bounds.extents = (hi - lo) * 0.5f;
}

void Mesh::clear() {
  vertices.clear();
  normals.clear();
  uv.clear();
  colors.clear();
  // Leaves one empty sub-mesh, the same as a newly built mesh has.
  subMeshes_.assign(1, {});
  bounds = {};
  markModified();
}

Mesh& MeshFilter::mesh() {
  if (!owns_ || !sharedMesh) {
    sharedMesh = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
    owns_ = true;
  }
  return *sharedMesh;
}

// Materials the source owned are cloned, so editing one renderer does not alter the other; the
// unowned ones stay shared. The flags are copied last and describe the clones.
MeshRenderer::MeshRenderer(const MeshRenderer& o) : Behaviour<MeshRenderer, Renderer>(o), sharedMaterials(o.sharedMaterials) {
  for (size_t i = 0; i < o.owned_.size() && i < sharedMaterials.size(); ++i)
    if (o.owned_[i] && sharedMaterials[i]) sharedMaterials[i] = sharedMaterials[i]->clone();
  owned_ = o.owned_;
}

const std::shared_ptr<Material>& MeshRenderer::defaultLitMaterial() {
  static std::shared_ptr<Material> m = [] {
    auto mat = Material::create("Standard");
    mat->name = "Default-Lit";
    mat->blend = BlendMode::Opaque;
    mat->zWrite = true;
    return mat;
  }();
  return m;
}

// A null slot counts as absent, so there is a material to return for any index, even a negative
// one.
const Material& MeshRenderer::materialFor(int i) const {
  if (i >= 0 && size_t(i) < sharedMaterials.size() && sharedMaterials[size_t(i)]) return *sharedMaterials[size_t(i)];
  if (sharedMaterial) return *sharedMaterial;
  return *defaultLitMaterial();
}

Material& MeshRenderer::materialAt(int index) {
  if (index < 0) index = 0;
  if (size_t(index) >= sharedMaterials.size()) sharedMaterials.resize(size_t(index) + 1);
  // sharedMaterials is public and may have grown elsewhere, so the flags are brought up to its
  // length before they are indexed.
  if (owned_.size() < sharedMaterials.size()) owned_.resize(sharedMaterials.size(), false);
  auto& slot = sharedMaterials[size_t(index)];
  if (!owned_[size_t(index)] || !slot) {
    // Clones whatever this index draws with now, fallbacks included, so the look is unchanged
    // until the caller edits it.
    slot = materialFor(index).clone();
    owned_[size_t(index)] = true;
  }
  return *slot;
}

void MeshRenderer::draw(DrawList& out, const Camera& camera) {
  auto* filter = object().getComponent<MeshFilter>();
  if (!filter || !filter->sharedMesh || filter->sharedMesh->vertices.empty()) return;
  const Transform& t = transform();
  Matrix4x4 model = Matrix4x4::trs(t.position(), t.rotation(), t.lossyScale());
  Mesh* mesh = filter->sharedMesh.get();
  // Measured once from the object's origin, so its sub-meshes share one depth.
  float depth = cameraDepth(camera, t.position());
  for (int i = 0; i < mesh->subMeshCount(); ++i)
    if (!mesh->triangles(i).empty())
      out.addMesh(mesh, i, &materialFor(i), model, sortingLayer, sortingOrder, depth);
}

}  // namespace spire
