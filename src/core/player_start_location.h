#pragma once
// Marks where a level's player begins. Before its first frame, in a scene that has no main
// camera (a side level started on its own), it makes a copy of the player and of the camera
// templates here; loaded on top of a running level it makes nothing, and the level manager takes
// it as the side level's entry point and removes it.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace spire {

class playerStartLocation : public Behaviour<playerStartLocation> {
 public:
  Ref<SceneObject> player;  // templates
  Ref<SceneObject> camera;

  void start() override;
};

}  // namespace spire
