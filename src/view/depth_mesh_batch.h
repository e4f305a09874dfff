#pragma once
// Draws every prism under a createDepthCubes object with the component's material as batched
// world-space geometry; the first piece drawn for a camera adds every visible piece of the
// world in one run, so all visible tiles together cost one draw call instead of one per prism
// (or per tile). The world-space copy is kept until the piece moves or is rebuilt, and dropped
// while the piece is hidden. Copies of one tile share the joined mesh through their
// createDepthCubes' prism cache. The drawn mesh keeps the faces the tower view can show:
// the front (behind the tile art) and the sides that the bend turns into view; backs, tops and
// bottoms face away from or edge-on to the camera and are left out, which halves the vertices.
// Pieces well outside the camera's culling view are not drawn at all.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/session.h"
#include "platform/render/renderer.h"

namespace spire {

class Mesh;
class World;

// Which camera's picture of which frame a world's pieces were last drawn into: the first piece
// asked draws them all, the rest then add nothing.
class depthMeshDrawStamp : public SessionPart<depthMeshDrawStamp> {
 public:
  static constexpr bool kCopiesLive = false;
  uint64_t frame = ~0ull;
  const Camera* camera = nullptr;
};

class depthMeshBatch : public Behaviour<depthMeshBatch, Renderer> {
 public:
  depthMeshBatch() = default;
  depthMeshBatch(const depthMeshBatch& o) : Behaviour(o) {}  // a copy joins (or finds) its mesh when first drawn
  void draw(DrawList& out, const Camera& camera) override;
  // A hidden piece lets go of its world-space copy (about 50 bytes a vertex): the streamed
  // tower keeps dozens of hidden tile copies, and a piece shown again is placed anew anyway.
  void onDisable() override;
  // Also lets go of the joined mesh and the prisms it holds (createDepthCubes::release, for a
  // piece hidden a while); joined again when next drawn.
  void letGo();
  // The mesh as drawn (rebuilt when a prism changes); null with no prisms.
  const Mesh* drawnMesh();

 private:
  void refresh();
  // Culls the piece against the camera and brings its world-space copy up to date.
  bool inView(const Camera& camera);
  // The world's stamp, found on the first draw (a lookup per piece per draw would cost more than
  // the check it serves); the part lives as long as the world, and so longer than this piece.
  depthMeshDrawStamp* stamp_ = nullptr;
  std::shared_ptr<Mesh> mesh_;  // in this object's space
  // The prisms mesh_ was joined from, held while it lives: the stamps that find a shared joined
  // mesh name prisms by address, and an address must not come back for another prism meanwhile.
  std::vector<std::shared_ptr<const Mesh>> sources_;
  std::vector<uint64_t> scratch_;  // this frame's stamps, kept to spare an allocation per frame
  std::vector<RenderVertex> world_;
  uint64_t worldVersion_ = ~0ull;
  const Mesh* worldMesh_ = nullptr;
  std::vector<uint64_t> stamps_;
};

}  // namespace spire
