#pragma once
// A scene-wide holder for generation resources: registers itself before its first frame and
// carries the material depth meshes of generated tiles draw with.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/singleton.h"

namespace spire {

class Material;

class generationManager : public Behaviour<generationManager> {
 public:
  static inline SelfRef<generationManager> self;
  std::shared_ptr<Material> depthMaterial;
  void start() override { claimLatest(self, this); }
};

}  // namespace spire
