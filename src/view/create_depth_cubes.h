#pragma once
// Depth for a flat level piece: every solid polygon outline under `target` becomes a prism
// (a depth cube) pushed back from z = 0 to the depth its physics layer asks for, cut finer
// while it is wider than one unit so the tower bend can curve it. Each prism lives in a child
// object named like its collider. The tower generator rebuilds the prisms of every tile copy it
// creates; the wrap set-up rebuilds those of a hand-made map.
//
// Outlines: a polygon collider may hold several paths (a tile layer's shapes are one collider),
// and each path is one prism. A piece and its copies share one prismCache: the streamed copies
// of a tile have the same outlines, so they show the same prisms instead of each building its own. Children are drawn together by a depthMeshBatch on this object
// when `batched` is set: one draw for the whole piece instead of one per prism.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace spire {

class Material;
class Mesh;
class PolygonCollider2D;

namespace depthMesh {
// The four outer corners of an outline, in the order (+x +y), (+x -y), (-x -y), (-x +y).
std::array<Vec2, 4> outerCorners(const std::vector<Vec2>& points);
// A non-indexed prism over 3 or 4 points (front at z = 0, back at z = depth, `offset` added),
// named "Mesh from points: <pointCount>", with normals and bounds, subdivided while its half
// width exceeds 0.5.
std::shared_ptr<Mesh> buildPrism(const std::vector<Vec2>& outline, float depth, Vec3 offset, int pointCount);
// Splits every triangle into nine: edges cut in thirds, one new point in the middle.
void subdivide(Mesh& mesh);

// Prisms built so far, by their exact inputs. A wide ledge's prism holds thousands of vertices
// (a tile's set about 0.7 MB), so without sharing every streamed copy added that much. Held
// weakly: a prism goes with the last copy that shows it.
class prismCache {
 public:
  // The prism buildPrism would make for these inputs, built only if no live one has them.
  std::shared_ptr<Mesh> get(const std::vector<Vec2>& outline, float depth, Vec3 offset, int pointCount);
  // Prisms still alive.
  size_t liveCount() const;

  // A piece's joined drawing mesh (depthMeshBatch), by the batch's stamps of the prisms it
  // joins: copies showing the same prisms the same way draw one shared mesh.
  std::shared_ptr<Mesh> findJoined(const std::vector<uint64_t>& stamps) const;
  void keepJoined(const std::vector<uint64_t>& stamps, const std::shared_ptr<Mesh>& mesh);

 private:
  std::unordered_map<std::string, std::weak_ptr<Mesh>> built_;
  std::unordered_map<std::string, std::weak_ptr<Mesh>> joined_;
  size_t pruneAt_ = 64;
  size_t pruneJoinedAt_ = 64;
};
}  // namespace depthMesh

class createDepthCubes : public Behaviour<createDepthCubes> {
 public:
  static constexpr std::array<int, 36> triangles4{2, 0, 1, 0, 2, 3, 0, 3, 4, 3, 7, 4, 0, 5, 1, 0, 4, 5,
                                                  3, 6, 7, 2, 6, 3, 5, 4, 7, 5, 7, 6, 1, 6, 2, 1, 5, 6};
  static constexpr std::array<int, 24> triangles3{2, 0, 1, 2, 1, 5, 1, 4, 5, 0, 3, 1,
                                                  1, 3, 4, 0, 2, 5, 3, 0, 5, 3, 5, 4};

  Ref<SceneObject> target;  // unset: the parent
  std::vector<float> depth{0.4f, 0.4f, 4, 0, 4, 0, 0, 0, 0, 0};  // per physics layer
  Vec3 offset{0, 0, 0.01f};
  std::shared_ptr<Material> material;
  bool batched = true;

  std::vector<std::shared_ptr<Mesh>> meshes;  // of the last rebuild
  // Copied with the component: a template's copies all share their template's cache.
  std::shared_ptr<depthMesh::prismCache> prisms = std::make_shared<depthMesh::prismCache>();
  std::vector<Ref<PolygonCollider2D>> colliders;

  void ChangeMesh();
  // Vertices over every prism of the last rebuild.
  size_t vertexCount() const;

  // A piece hidden for `releaseDelay` seconds lets go of its prisms and their child objects,
  // and builds them again when shown. The streamed tower keeps up to a window's worth of hidden
  // tile copies (56 after a climb of six rows, against 45 shown): the prisms only they held were
  // about 3.6 MB, their child objects 1 MB. Shown again, a copy finds its prisms in the cache
  // when a copy of the same tile in view holds them, and builds them otherwise.
  float releaseDelay = 1.0f;
  void onEnable() override;
  void onDisable() override;
  // Lets go of the prisms now (a hidden piece; the next onEnable rebuilds them).
  void release();
  // True while the prisms are let go (since the last rebuild).
  bool released() const { return released_; }

 private:
  bool released_ = false;
};

// Rebuilds every depth-mesh component in a piece (a streamed tile copy, a wrapped map).
void rebuildDepthMeshes(SceneObject& piece);

}  // namespace spire
