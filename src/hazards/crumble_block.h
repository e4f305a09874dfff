#pragma once
// A block that crumbles away once the player touches it: it shrinks toward its base for
// `crumbleTime` seconds while its dust falls, then its collider goes off and its sprites hide,
// the dust's leftover child shows, and once the dust has settled the whole object is destroyed.
// A touch while crumbling changes nothing.
//
// Runs: the contact message starts the crumbling; update() shrinks the block with the frame's dt
// and ends it.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace spire {

class ParticleSystem;
class SceneObject;
class SpriteRenderer;

class crumbleBlock : public Behaviour<crumbleBlock> {
 public:
  float crumbleTime = 1;  // seconds
  Ref<SceneObject> block;           // the visible block
  Ref<SpriteRenderer> sprite;
  Ref<ParticleSystem> blockParticles;  // its first child shows once the block is gone
  bool crumbling = false;
  float timer = 0;
  float blockOffset = 0;  // the block's local y when the crumbling began

  // Gone: no collider and nothing drawn, waiting only for its dust.
  bool gone() const { return timer < 0; }

  void update(float dt) override;
  void onContactBegin(const Collision2D& contact) override;

 private:
  void crumbleAway();
};

}  // namespace spire
