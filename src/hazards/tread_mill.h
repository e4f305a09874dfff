#pragma once
// A treadmill: a belt the player runs on in its own direction and is slowed by, so it runs on
// the spot near the middle; the harder it is held back, the faster the belt turns and the more
// energy it stores, which drains away over time and powers a door (poweredDoor). Running against
// its direction has no effect. Its texture scrolls with the energy, by scaled time.
//
// Runs: start() finds the belt's material; update() scrolls it; lateUpdate() stores and drains
// energy with the frame's dt; while the player stays in the trigger area it registers itself with
// the player, whose run speed asks drainAmount every frame it is grounded.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/curve.h"
#include "platform/math/vec.h"
#include "player/run_drain.h"

namespace spire {

class BoxCollider2D;
class Material;
class PlayerMovement;

class treadMill : public Behaviour<treadMill, runDrain> {
 public:
  Ref<BoxCollider2D> triggerVolume;  // its half width is the treadmill's half length
  float energy = 0;
  AnimationCurve beltSpeed;  // texture scroll, texture units per second, by energy / maxEnergy
  Ref<PlayerMovement> player;
  float speed = 0;  // how fast the player turns the belt, 0..1
  std::shared_ptr<Material> beltMaterial;
  float speedToEnergy = 1;  // energy per second at speed 1
  float maxEnergy = 1;
  float energyDecay = 0.25f;  // per second
  Vec2 uvOffset;

  float drainAmount(Transform& player) override;
  void Reset();
  void storeEnergy(float amount);
  float charge() const { return maxEnergy > 0 ? energy / maxEnergy : 0; }

  void start() override;
  void update(float dt) override;
  void lateUpdate(float dt) override;
  void onTriggerStay(Collider2D& other) override;
  void onTriggerExit(Collider2D& other) override;
  void onDisable() override;
};

}  // namespace spire
