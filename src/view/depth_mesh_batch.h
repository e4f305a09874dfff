#pragma once
// Draws every prism under a createDepthCubes object as one batch of world-space geometry with
// the component's material, so a streamed tile costs one draw (consecutive tiles merge into
// the same draw) instead of one per prism. World positions are cached until a child moves or
// its mesh is rebuilt; pieces well outside the camera's culling view are skipped.
#include <cstdint>
#include <vector>

#include "platform/render/renderer.h"

namespace spire {

class depthMeshBatch : public Behaviour<depthMeshBatch, Renderer> {
 public:
  void draw(DrawList& out, const Camera& camera) override;

 private:
  void refresh();
  std::vector<RenderVertex> world_;
  std::vector<uint64_t> stamps_;  // per child: transform version and mesh version
  Vec3 lo_, hi_;
};

}  // namespace spire
