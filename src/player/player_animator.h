#pragma once
// What the player looks and sounds like: one sprite of a fixed set per situation, two walking
// frames by the clock, the looping state sound, dust while walking or sliding down a wall,
// one-shot effects, the tilt of a bounce, blinking, the trail and the spin into a portal. It
// decides nothing about movement: UpdateSprite, called at the end of each movement step, gets
// every decision as an argument. Each frame (update) it only turns a tilted sprite back upright
// when asked to.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "platform/render/sprite.h"
#include "player/player_session.h"

namespace spire {

class ParticleSystem;
class SceneObject;
class SpriteRenderer;
class TrailRenderer;

class PlayerAnimator : public Behaviour<PlayerAnimator> {
 public:
  Ref<SpriteRenderer> renderer;  // on a child: its transform is the one tilted and shrunk
  bool standalone = false;       // no dust systems to switch
  std::vector<Sprite> sprites;   // indexed as lookRules::Sprite
  float animationTime = 0.5f;    // seconds per walking frame
  Ref<ParticleSystem> walkParticles;
  Ref<ParticleSystem> wallParticles;
  std::vector<Ref<SceneObject>> particles;  // one-shot effect templates
  Ref<TrailRenderer> trail;                 // found in the children on creation when not set

  // A portal entry is running; the level manager clears it once it has moved the player.
  static inline SessionStatic<playerSession, bool, &playerSession::enteringPortal> enteringPortal;  // the live world's
  bool returnRotation = false;

  void UpdateSprite(bool walking, bool crouching, bool wallPerched, bool ballDrop, bool gliding,
                    bool superCharging, bool canFlip, bool cancelJump);
  void setSprite(int index);
  void spawnParticles(int i);
  void spriteRotation(Vec2 dir);
  void spriteRotation(float z);
  void blink(bool on);
  void Flip(bool on);
  void resetTrail();
  void setTrailLength(float length);
  void enterPortal(Vec3 target);

  // The sprite index last shown (-1 before the first), for tests and tools.
  int shownSprite() const { return shown_; }

  void onCreate() override;
  void update(float dt) override;

 private:
  void show(int index);
  Routine destroyAfter(Ref<SceneObject> copy, float seconds);
  Routine enterPortalRoutine(Vec3 target);

  int shown_ = -1;
};

}  // namespace spire
