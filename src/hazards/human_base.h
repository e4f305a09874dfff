#pragma once
// A human: walks as the simple walker and hops now and then (a hop every jumpTime seconds while
// on the floor). When the player runs into its trigger area it is kicked away: it flies off
// spinning, drawn above everything, comes toward the viewer and falls upward ever faster, and
// once no camera sees its sprite it is removed and the level's top rises by `meters`, with the
// "construction" sound and a short camera shake. Physics step work; the kick on trigger enter.
#include "hazards/enemy_base.h"
#include "platform/core/ref.h"

#include <vector>

namespace spire {

class Camera;
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;

class humanBase : public Behaviour<humanBase, enemyBase> {
 public:
  // ---- scene data
  int meters = 100;
  Ref<SpriteRenderer> rend;
  Ref<Collider2D> collider2D;  // the trigger area the player kicks
  Ref<Rigidbody2D> rigidbody;
  float jumpForce = 100;
  Vec2 jumpTime{1, 3};  // (min, max) seconds between hops

  // ---- run time
  float jumpTimer = 0;
  bool grounded = false;
  bool launching = false;

  void start() override;
  void fixedUpdate(float dt) override;
  void onTriggerEnter(Collider2D& other) override;
  void destroySelf();

  const char* kind() const override { return "human"; }
  bool launched() const override { return launching; }

 private:
  void launchStep(float dt);
  std::vector<Ref<Camera>> cameras_;  // taken at the kick: who may still see it fly off
  bool removed_ = false;  // destroySelf ran (the object goes at the end of the frame)
};

}  // namespace spire
