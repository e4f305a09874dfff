#pragma once
// Hides named objects at the start of a level and reveals each one when the player touches its
// pickup (progressionObject). Before its first frame the first live instance registers itself,
// finds each target among the active objects (a missing one is logged once and never revealed)
// and switches it off.
#include <map>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/singleton.h"

namespace spire {

class simpleProgression : public Behaviour<simpleProgression> {
 public:
  // ---- scene data
  std::vector<std::string> targets;

  // ---- run time
  static inline SelfRef<simpleProgression> self;
  std::map<std::string, Ref<SceneObject>> objects;  // hidden targets not yet revealed

  void start() override;
  // Reveals the target of that name once; an unknown or already revealed name is ignored.
  static void activate(const std::string& item);
};

}  // namespace spire
