/*
 * Links the player's run to stored energy. Staying in the trigger registers the belt with the
 * player; drainAmount() then returns the slowing factor and records the belt's speed, lateUpdate()
 * turns that speed into energy, and update() scrolls the texture by the resulting charge. The
 * speed persists between calls, so Reset() has to clear it when the player leaves or the belt is
 * disabled, or the belt would go on charging.
 */
#include "hazards/tread_mill.h"

#include <algorithm>

#include "hazards/belt_material.h"
#include "hazards/mechanism_rules.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/material.h"
#include "player/player_movement.h"

namespace spire {

namespace rules = mechanismRules;

void treadMill::start() {
  if (!triggerVolume)
    for (auto* box : object().getComponents<BoxCollider2D>())
      if (box->isTrigger()) {
        triggerVolume = Ref<BoxCollider2D>(box);
        break;
      }
  beltMaterial = findBeltMaterial(object());
  if (beltMaterial) uvOffset = beltMaterial->mainTextureOffset();
}

void treadMill::update(float dt) {
  if (!beltMaterial) return;
  uvOffset.y -= beltSpeed.evaluate(charge()) * dt;
  // Drops whole units and keeps the fraction, -1.25 becoming -0.25, so the offset stays small and
  // precise however long the belt runs.
  uvOffset.y -= float(int(uvOffset.y));
  beltMaterial->setMainTextureOffset(uvOffset);
}

void treadMill::lateUpdate(float dt) {
  energy = rules::treadmillEnergy(energy, speed, speedToEnergy, energyDecay, maxEnergy, dt);
}

float treadMill::drainAmount(Transform& p) {
  // With no trigger volume the half length is 0, which makes the factor 1: no drag and no energy
  // gained.
  const float half = triggerVolume ? triggerVolume->size().x * 0.5f : 0.0f;
  const float scaleX = transform().lossyScale().x;
  // A factor of 0.25 gives a belt speed of 0.75 when the player faces along the belt.
  const float k = rules::treadmillFactor(p.position().x, p.localScale().x, transform().position().x, scaleX, half);
  // Against the belt the factor is 1 and the belt keeps the speed it had.
  if ((p.localScale().x < 0) == (scaleX < 0)) speed = 1 - k;
  return k;
}

void treadMill::Reset() {
  speed = 0;
  // The player is unhooked only if still registered with this belt, so leaving it does not cut off
  // another one entered meanwhile.
  if (auto* p = player.get())
    if (p->treadmill == Ref<runDrain>(this)) p->setTreadMill({});
  player.reset();
}

void treadMill::storeEnergy(float amount) { energy = std::clamp(energy + amount, 0.0f, std::max(maxEnergy, 0.0f)); }

void treadMill::onTriggerStay(Collider2D& other) {
  if (!other.object().compareTag("Player")) return;
  auto* p = player.get();
  // The component is looked up only until a player is remembered; later stay messages reuse the
  // reference.
  if (!p) p = other.object().getComponent<PlayerMovement>();
  if (!p) return;
  player = Ref<PlayerMovement>(p);
  p->setTreadMill(Ref<runDrain>(this));
}

void treadMill::onTriggerExit(Collider2D& other) {
  if (other.object().compareTag("Player")) Reset();
}

// Streamed out under the player: the player must not keep asking a hidden belt.
void treadMill::onDisable() { Reset(); }

}  // namespace spire
