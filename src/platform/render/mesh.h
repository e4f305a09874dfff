#pragma once
// Meshes built at run time, and the components that draw them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/renderer.h"

namespace spire {

struct Bounds {
  Vec3 center, extents;
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2; }
};

class Mesh {
 public:
  Mesh() = default;
  Mesh(const Mesh& o);
  Mesh& operator=(const Mesh&) = delete;
  ~Mesh();

  std::string name;
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;  // empty: recalculated on upload
  std::vector<Vec2> uv;
  std::vector<Rgba> colors;   // empty: white

  // Triangles (three vertex indices each) per sub-mesh.
  void setTriangles(std::vector<uint32_t> indices, int subMesh = 0);
  const std::vector<uint32_t>& triangles(int subMesh = 0) const;
  int subMeshCount() const { return int(subMeshes_.size()); }
  void setSubMeshCount(int n) { subMeshes_.resize(size_t(n < 1 ? 1 : n)); markModified(); }

  // Flat-shaded per vertex: each vertex gets the normalised sum of the face normals around it.
  void recalculateNormals();
  void recalculateBounds();
  Bounds bounds;
  void clear();
  // Call after editing the vectors directly so the GPU copy is refreshed.
  void markModified() { ++version_; }
  uint64_t version() const { return version_; }

  // GL state (render module only).
  struct GpuCache {
    unsigned vao = 0, vbo = 0, ibo = 0, generation = 0;
    uint64_t version = ~0ull;
    std::vector<std::pair<uint32_t, uint32_t>> ranges;  // (first index, count) per sub-mesh
  };
  GpuCache& gpu() const { return gpu_; }

 private:
  std::vector<std::vector<uint32_t>> subMeshes_{1};
  uint64_t version_ = 0;
  mutable GpuCache gpu_;
};

class MeshFilter : public Behaviour<MeshFilter> {
 public:
  std::shared_ptr<Mesh> sharedMesh;
  // This filter's own copy of the shared mesh, made on first use.
  Mesh& mesh();

 private:
  bool owns_ = false;
};

class MeshRenderer : public Behaviour<MeshRenderer, Renderer> {
 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer& o);

  // Sub-mesh i draws with sharedMaterials[i] when present, else with sharedMaterial, else with
  // the default lit material ("Standard").
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  // The renderer's own copy of material `index`, made on first use.
  Material& materialAt(int index);
  const Material& materialFor(int subMesh) const;

  void draw(DrawList& out, const Camera& camera) override;
  static const std::shared_ptr<Material>& defaultLitMaterial();

 private:
  std::vector<bool> owned_;
};

}  // namespace spire
