#pragma once
// The base of everything a camera draws. Each frame a camera asks every enabled renderer on an
// active object in its culling mask for geometry; items are sorted (opaque first, then by
// sorting layer, sorting order and distance) and consecutive items that share a material and a
// texture are drawn with one call.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/render/cylinder_bend.h"
#include "platform/render/material.h"
#include "platform/render/matrix.h"

namespace spire {

class Camera;
class Mesh;
class Texture;

struct RenderVertex {
  Vec3 position;
  Vec2 uv;
  Rgba color;
  Vec3 normal{0, 0, -1};
};

class DrawList {
 public:
  struct Item {
    int queue = 3000;
    int sortingLayer = 0, sortingOrder = 0;
    float depth = 0;  // along the camera's forward axis
    const Material* material = nullptr;
    Texture* texture = nullptr;  // the main texture; null = material's "_MainTex" or white
    uint32_t firstIndex = 0, indexCount = 0;  // into indices (world-space batched geometry)
    Mesh* mesh = nullptr;                     // or a mesh drawn with `model`
    int subMesh = -1;
    Matrix4x4 model;
    uint32_t sequence = 0;
  };

  // Starts an item for batched world-space geometry.
  void begin(const Material* material, Texture* texture, int sortingLayer, int sortingOrder, float depth);
  uint32_t vertex(const RenderVertex& v) {
    vertices.push_back(v);
    return uint32_t(vertices.size() - 1);
  }
  void triangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
  // p0..p3 counter-clockwise from the bottom-left; uv rectangle from uvMin to uvMax.
  void quad(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec2 uv0, Vec2 uv1, Vec2 uv2, Vec2 uv3, Rgba color);
  void end();
  // Meshes of up to kInlineMeshVertices vertices join the batched geometry, moved to the world.
  static constexpr size_t kInlineMeshVertices = 32;
  void addMesh(Mesh* mesh, int subMesh, const Material* material, const Matrix4x4& model, int sortingLayer,
               int sortingOrder, float depth);
  void clear();
  // The triangle a, b, c (vertices already added), left out when the bend shows none of it and
  // cut into the bend's columns when it spans more than one.
  void bentTriangle(const CylinderBend& bend, uint32_t a, uint32_t b, uint32_t c);
  // quad() through the bend: left out when none of it shows, cut into columns when it spans more
  // than one (the uvs and colour follow linearly, as they would across the whole quad).
  void bentQuad(const CylinderBend& bend, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec2 uv0, Vec2 uv1, Vec2 uv2, Vec2 uv3,
                Rgba color);
  // How the shader of `material` bends world geometry for this list's camera; off when it does
  // not bend, or when nothing will be drawn (the null renderer), so the geometry stays whole.
  CylinderBend bendOf(const Material* material) const { return bendLookup ? bendLookup(material) : CylinderBend{}; }
  std::function<CylinderBend(const Material*)> bendLookup;  // set by the render system per camera

  std::vector<RenderVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<Item> items;

 private:
  bool open_ = false;
};

class Renderer : public Component {
 public:
  Renderer() = default;
  Renderer(const Renderer& o);

  int sortingLayer = 0;
  int sortingOrder = 0;
  // Shared by every renderer that was given it. Null draws with the default sprite material.
  std::shared_ptr<Material> sharedMaterial;
  // This renderer's own copy of the shared material, made on first use.
  Material& material();
  // True when a camera drew it in the last rendered frame.
  bool isVisible() const { return visible_; }

  // Adds this renderer's geometry for one camera.
  virtual void draw(DrawList& out, const Camera& camera) = 0;
  const Material& effectiveMaterial() const;
  static const std::shared_ptr<Material>& defaultMaterial();

 private:
  friend class RenderSystem;
  bool ownsMaterial_ = false;
  bool visible_ = false;
};

// Depth of a world point along a camera's view axis.
float cameraDepth(const Camera& camera, Vec3 worldPoint);

}  // namespace spire
