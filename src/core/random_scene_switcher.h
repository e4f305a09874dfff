#pragma once
// A control that opens one of several scenes, each with the same chance, at once and without
// the wipe (it replaces every open scene). Bound to a button.
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace spire {

class randomSceneSwitcher : public Behaviour<randomSceneSwitcher> {
 public:
  std::vector<std::string> scenes;

  // The scene it chose, or empty when it has none to choose from or the choice is unknown.
  std::string switchScene();
};

}  // namespace spire
