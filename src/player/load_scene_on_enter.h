#pragma once
// A door: when the player walks into its trigger, the player stops on it and vanishes with a
// short bump of the door and the "enter" sound, and a second later the scene loader opens
// `scene`. Reacts to trigger contacts; the exit plays as a routine.
#include <string>

#include "platform/core/component.h"

namespace spire {

class loadSceneOnEnter : public Behaviour<loadSceneOnEnter> {
 public:
  std::string scene;
  bool used = false;  // the door is being gone through

  void onTriggerEnter(Collider2D& other) override;

 private:
  Routine exitAnimation(Ref<SceneObject> player);
};

}  // namespace spire
