/*
 * Runs a torch through three states: unlit, lighting and lit. A player's touch picks a pool
 * material and starts the timer, update() writes the growing size into that material, and at the
 * end the flame changes to the shared lit material and the pool one is released. A pool material
 * counts as free while its "_size" is 0 or less, so that one shader value is both the picture and
 * the bookkeeping.
 */
#include "hazards/torch.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider2d.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "core/sound_cues.h"
#include "player/player_movement.h"

namespace spire {

namespace {
constexpr const char* kSize = "_size";
}

std::shared_ptr<Material> torch::createFireMaterial(float size) const {
  std::shared_ptr<Material> m;
  // Cloned, so that setting the size does not alter the material the renderer is using.
  if (auto* flame = flameRenderer.get()) m = flame->effectiveMaterial().clone();
  else m = Material::create("Custom/Flame");
  m->setFloat(kSize, size);
  return m;
}

void torch::start() {
  minMax = MinMaxCurve::twoCurves(lightingAnimationMin, lightingAnimationMax, 1);
  Random& random = world().random();
  sway = random.value();
  torchMaterials& shared = torchMaterials::of(world());
  // Only the first torch of a world gets past this test, so its flame's material is the model for
  // the flames of all later ones.
  if (!shared.litFire || !shared.unlitFire) {
    shared.litFire = createFireMaterial(1);
    shared.unlitFire = createFireMaterial(0);
    // A size of -1 marks the pool materials as free from the start.
    for (auto& m : shared.lightingMaterials) m = createFireMaterial(-1);
  }
  lightingTime += random.value() * 0.25f;
  if (auto* aura = auraRenderer.get()) aura->color = Rgba(0, 0, 0, 1);
  show(shared.unlitFire);
}

void torch::show(const std::shared_ptr<Material>& m) {
  if (auto* flame = flameRenderer.get()) flame->sharedMaterial = m;
}

void torch::onTriggerEnter(Collider2D& other) {
  if (isLighting || isLit || !other.object().compareTag("Player")) return;
  std::array<std::shared_ptr<Material>, 8>& lightingMaterials = torchMaterials::of(world()).lightingMaterials;
  std::shared_ptr<Material> free;
  for (auto& m : lightingMaterials)
    if (m && m->getFloat(kSize) <= 0) {
      free = m;
      break;
    }
  // Every pool flame busy: keep the one this torch had, or share the first.
  if (free) lightingFire = free;
  else if (!lightingFire) lightingFire = lightingMaterials[0];
  show(lightingFire);
  isLighting = true;
  // A tagged object without PlayerMovement still lights the torch; only the combo is skipped.
  if (auto* move = other.object().getComponent<PlayerMovement>()) move->addCombo(1);
  soundCues::playSound(world(), "torch");
}

void torch::update(float dt) {
  if (!isLighting || isLit) return;
  lightingTimer += dt;
  // The curve is read by share of the time, 0.1 s of 0.5 s being 0.2; a lightingTime of zero or
  // less goes straight to the end.
  flameSize = minMax.evaluate(lightingTime > 0 ? lightingTimer / lightingTime : 1, sway);
  if (lightingFire) lightingFire->setFloat(kSize, flameSize);
  if (auto* aura = auraRenderer.get()) aura->color = mathf::lerp(Rgba(0, 0, 0, 1), Rgba(1, 1, 1, 1), mathf::clamp01(flameSize));
  if (lightingTimer > lightingTime) {
    show(torchMaterials::of(world()).litFire);
    if (lightingFire) lightingFire->setFloat(kSize, 0);  // back to the pool
    isLit = true;
  }
}

// A torch removed while its flame grows gives its pool material back.
void torch::onDestroy() {
  // Once lit, the torch has already released the material and another torch may be using it, so it
  // must not be reset then.
  if (isLighting && !isLit && lightingFire) lightingFire->setFloat(kSize, 0);
}

}  // namespace spire
