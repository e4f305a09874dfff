#pragma once
// For buttons and scene data: loads a scene at once, replacing the open ones, with no wipe.
#include <string>

#include "platform/core/component.h"

namespace spire {

class loadScene : public Behaviour<loadScene> {
 public:
  void load(const std::string& scene);
};

}  // namespace spire
