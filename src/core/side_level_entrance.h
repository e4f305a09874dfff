#pragma once
// A portal. An entry portal opens the side level `levelName` on top of the running level; an exit
// portal (inside a side level) leaves it again. A portal is shut while its timer runs: an exit
// portal for its first downTime seconds, so the player arriving next to it is not sent straight
// back, and any portal for downTime after it was used. Counts down every physics step; reacts
// when the player's collider enters its trigger.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace spire {

class Renderer;

class sideLevelEntrance : public Behaviour<sideLevelEntrance> {
 public:
  std::string levelName;
  bool isExit = false;
  Ref<Renderer> swirl;   // shown while the portal is open
  Vec3 entrancePosition;  // from the portal to the point the player is drawn into
  float timer = 0;        // seconds the portal stays shut

  static constexpr float downTime = 2.0f;

  bool open() const { return timer < 0; }
  void disable();

  void start() override;
  void fixedUpdate(float dt) override;
  void onTriggerEnter(Collider2D& other) override;
};

}  // namespace spire
