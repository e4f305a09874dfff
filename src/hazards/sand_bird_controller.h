#pragma once
// The sand bird: every frame it flies along x at `speed`, and in a frame in which it is outside
// its band it turns toward the band's middle and shows that way with its body's x scale. It has
// no behaviour toward the player of its own; its colliders' layer decides whether it hurts.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace spire {

class SceneObject;

class sandBirdController : public Behaviour<sandBirdController> {
 public:
  float speed = 1;          // signed units per second: the sign is the direction of flight
  Vec2 bounds{-10, 10};     // (left, right) world x of the patrol
  // Bounds counted from where the bird starts (a bird in a tile template, which is copied to
  // places unknown when the scene is made); turned into world x before its first frame.
  bool boundsFromStart = false;
  Ref<SceneObject> birdObject;  // the visible body

  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update(float dt) override;
};

}  // namespace spire
