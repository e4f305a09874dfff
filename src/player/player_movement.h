#pragma once
// The player's controller. The character runs on its own the way it faces; two inputs do the
// rest: a press crouches (and turns when it is the far side), a release jumps, both held charge a
// super jump on the ground or a ground pound in the air. Walls give perches, wall jumps and flips
// through flip walls; chained wall jumps raise the speed through the speed modes.
//
// Every frame (update) it reads "Press Left", "Press Right" and the "Horizontal" axis and updates
// the run speed and speed mode; every physics step (fixedUpdate) it senses walls and ground and
// builds the body's velocity (Move). The timing rules themselves are in movement_rules.h.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/curve.h"
#include "platform/math/vec.h"
#include "platform/physics/layers.h"
#include "player/player_session.h"
#include "player/scripted_input.h"

namespace spire {

class BoxCollider2D;
class Collider2D;
class PlayerAnimator;
class PlayerPowerups;
class Rigidbody2D;
class SceneObject;
class runDrain;

class PlayerMovement : public Behaviour<PlayerMovement> {
 public:
  struct speedMode {
    Vec2 runSpeed{100, 200};
    float jumpForce = 2000;
    float fallMultiplier = 5;
    float trailLength = 2;  // seconds
  };
  enum class wallDirs { none = 0, left = 1, right = 2 };

  static constexpr float k_GroundedRadius = 0.2f;
  static constexpr float k_WallRadius = 0.4f;

  // ---- settings (scene data)
  Ref<PlayerPowerups> powerups;
  Ref<PlayerAnimator> Animator;
  Ref<Rigidbody2D> m_Body2D;  // found on the object on creation when not set
  float m_MovementSmoothing = 0.05f;
  float fallMultiplier = 8;
  Vec2 runSpeed{100, 200};  // target vx = runSpeed x physics step x 10
  float maxSpeed = 100;
  float accelerationTime = 2;
  AnimationCurve acceleration;
  float m_glideSpeed = 0.2f;
  Vec2 m_wallFallSpeed{0.4f, 0.8f};
  float m_JumpForce = 2000;
  float m_superJumpForce = 3200;
  float jumpChargeTime = 0.5f;
  float sameDirectionCharge = 1;
  float cancelJumpTime = 0.9f;
  float coyoteTime = 0.3f;
  float maxWallPerchTime = 1;
  float bounceSpeed = 40;
  float bounceTime = 2;
  LayerMask m_WhatIsGround = LayerMask::none();
  LayerMask m_WhatIsWall = LayerMask::none();
  Ref<SceneObject> m_GroundCheck;
  std::vector<Vec3> m_WallCheck;  // entry 0 is also the flip-wall test point
  std::vector<speedMode> speedModes;
  Vec2 comboTime{0.8f, 3};

  // Read by the on-screen input indicators.
  // Forward to the live world's playerSession.
  static inline SessionStatic<playerSession, bool, &playerSession::holdingLeft> holdingLeft;
  static inline SessionStatic<playerSession, bool, &playerSession::holdingRight> holdingRight;

  // ---- run-time state
  int currentSpeedMode = 0;
  bool jump = false;
  bool crouch = false;
  bool m_wasCrouching = false;
  bool actionDown = false;
  bool cancelJump = false;
  bool isGrounded = false;
  bool wasGrounded = false;
  bool canFlip = false;
  bool superCharging = false;
  bool walljump = false;
  bool ballDrop = false;
  bool pauseBeforeInput = false;
  bool noMovement = false;
  bool facingRight = true;
  bool bouncing = false;
  bool superJump = false;
  bool gliding = false;
  bool wallPerched = false;
  bool pausedWalking = false;
  bool isFalling = false;
  float horizontalMove = 0;
  Vec2 bounceDirection{1, 1};
  Ref<runDrain> treadmill;  // the treadmill under the player, if any
  std::vector<Ref<Collider2D>> m_playerColliders;
  Ref<BoxCollider2D> footcollider;
  wallDirs wallJumpOrigin = wallDirs::none;
  float coyoteTimer = 0;
  float wallPerchTime = 0;
  float jumpChargeTimer = 0;  // game time the current crouch began
  float flipTime = 0;         // game time of the last landing or perch start
  float bounceTimer = 0;
  float pressTimerLeft = 0, pressTimerRight = 0;  // back-dated press times, 0 while not held
  float timeSinceFlip = 0;
  float comboTimer = 0;
  float bufferedJump = 0;
  float kickTimer = 0;
  bool wallCheck = false;
  float lastHeight = 0;
  float lastStickPosition = 0;
  // The one override point for scripted control of the two inputs (see scripted_input.h).
  scriptedInput scripted;
  Vec3 m_Velocity;
  int repeatedWalljumps = 0;

  // ---- operations
  void buttonDown(bool right);
  void buttonUp(bool right);
  Vec2 getButtonTimes() const;  // (hold time left, hold time right)
  void addCombo(float multiplier);
  void setSpeedMode(int i);
  float updateHorizontal();
  void Flip(bool right);
  void Move();
  void jumpAction();
  void pausePlatform(SceneObject* platform);
  void setTreadMill(const Ref<runDrain>& belt) { treadmill = belt; }
  void toggleStatic(bool on);
  void activateMovement(bool on) { noMovement = !on; }
  void setPosition(Vec3 pos);
  Vec3 localPos(Vec3 p) const;
  void superJumpAction();
  void wallFlip();
  void wallJumpAction();
  void setLastWall();
  bool airJump();
  void Impulse(Vec2 force);
  void Fall();
  void setBouncing(bool on, float bTime);
  void impactPause(float time);
  void startKick();
  void ballSprite();

  // ---- hooks
  void onCreate() override;
  void update(float dt) override;
  void fixedUpdate(float dt) override;
  void onContactBegin(const Collision2D& contact) override;
  void onDisable() override;
  void onDestroy() override;
  // Becomes the level rules' `player` when they have none and this is the tagged player.
  void linkToRules();

 private:
  void readInputs();
  void dropHeldInputs();
  scriptedInput lastScripted_;

 public:

 private:
  double now() const;
  float stepTime() const;
  float holdTime(float pressTime) const;
  bool charging(float pressTime) const;
  void collision(float dt);
  void fallThrough();
  void resetTimers();
  void wallPerch(Vec2& v, float dt);
  void groundPoundImpact();
  void bounceStep(float dt);
  QueryFilter solid(LayerMask mask) const;
  bool touches(Vec2 center, float radius, LayerMask mask) const;
  Routine pauseTime(float time);
  void endPause();

  bool pausing_ = false;  // a hit pause owns the time scale
  LayerMask flipWalls_ = LayerMask::none();  // the "flipWall" layer, looked up once
};

}  // namespace spire
