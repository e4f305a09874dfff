#pragma once
// A debug view of what the frame asks of the GPU, shown with the "DebugView" button (F3) in a
// level, off by default: draw calls, texture binds, the renderer's batched vertices and, where
// the context can count them (desktop GL), the triangles and vertices that reached the
// rasterizer, the fragments shaded as a multiple of the screen's pixels and the frame's time
// until the GPU finished it. While shown it switches the renderer's GPU counting on (which
// waits for the GPU every frame) and draws its lines over the picture after the frame's updates.
// The control port's "renderStats" block reports the same counts while it is shown.
#include <string>

#include "platform/core/component.h"

namespace spire {

class RenderSystem;

class renderStatsOverlay : public Behaviour<renderStatsOverlay> {
 public:
  bool shown = false;

  void update(float dt) override;
  void lateUpdate(float dt) override;
  void onDisable() override;
  void setShown(bool on);

  // The overlay's lines for the renderer's last frame.
  static std::string describe(const RenderSystem& rs);
};

}  // namespace spire
