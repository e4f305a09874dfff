#pragma once
// What the player looks and sounds like: one sprite of a fixed set per situation, two walking
// frames by the clock, the looping state sound, dust while walking or sliding down a wall,
// one-shot effects, the tilt of a bounce, blinking, the trail and the spin into a portal. It
// decides nothing about movement: UpdateSprite, called at the end of each movement step, gets
// every decision as an argument. What it draws refines the state's sprite (a four-frame run, a
// jump and a fall frame); each frame (update) it squashes the sprite on a landing and stretches
// it on a take-off, read from the body's vertical speed, and turns a tilted sprite back upright
// when asked to. None of it touches the body.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "platform/render/sprite.h"
#include "player/player_session.h"

namespace spire {

class ParticleSystem;
class Rigidbody2D;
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
  // The feel, drawn only.
  float runCycleTime = 0.36f;    // seconds for the run's four drawn frames
  float airSpeed = 2;            // vertical speed (units/s) that shows the jump or fall frame
  float stretchOnTakeOff = 0.18f;  // share the sprite grows tall (and thin) leaving the ground
  float squashOnLanding = 0.24f;   // the most it grows wide (and short) on a hard landing
  float squashTime = 0.2f;       // seconds back to its own size
  float feetBelowPivot = 0.8f;   // units from the sprite's pivot to its feet, which stay put
  int landingEffect = 4;         // the one-shot of `particles` puffed on a hard landing; -1 none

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

  // The sprite index last shown (-1 before the first), for tests and tools: the state's.
  int shownSprite() const { return shown_; }
  // The frame drawn for it (lookRules::drawnFrame), and the sprite's squash now: above 0 wide
  // and short, below 0 tall and thin.
  int drawnSprite() const { return drawn_; }
  float squash() const { return squashNow_; }

  void onCreate() override;
  void update(float dt) override;

 private:
  void show(int index, bool walking);
  void feel(float dt);
  Routine destroyAfter(Ref<SceneObject> copy, float seconds);
  Routine enterPortalRoutine(Vec3 target);

  int shown_ = -1, drawn_ = -1;
  Ref<Rigidbody2D> body_;
  float lastVy_ = 0, squashFrom_ = 0, squashLeft_ = 0, squashNow_ = 0;
};

}  // namespace spire
