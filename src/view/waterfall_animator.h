#pragma once
// A waterfall that grows in over a second: before its first frame all its renderers share a
// fresh copy of the first one's material; every frame "_BottomThreshold" falls from 1 by the
// frame step, and at 0 the component switches itself off.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace spire {

class Material;
class MeshRenderer;

class waterfallAnimator : public Behaviour<waterfallAnimator> {
 public:
  std::vector<Ref<MeshRenderer>> renderers;
  std::shared_ptr<Material> fallMaterial;
  float threshold = 1;

  void start() override;
  void update(float dt) override;
};

}  // namespace spire
