#pragma once
// A pickup of a simpleProgression: when the player enters its trigger it reveals its target
// (if a progression is registered) and removes itself.
#include <string>

#include "platform/core/component.h"

namespace spire {

class progressionObject : public Behaviour<progressionObject> {
 public:
  std::string targetName;

  void onTriggerEnter(Collider2D& other) override;
};

}  // namespace spire
