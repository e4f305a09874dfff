#pragma once
// A torch the player lights in passing: the first touch lights it (once, for good) and feeds the
// player's speed combo by one unit. The flame grows over `lightingTime` along a curve between
// two bounds (each torch runs at its own place between them), drawn by the flame shader's
// "_size"; the glow brightens with it. Lit and unlit torches share two materials; a torch being
// lit borrows one of a pool of eight, so each flame can grow on its own.
//
// Runs: start() makes the shared materials (the first torch) and picks this torch's sway and
// extra lighting time from the shared random generator; the trigger message lights it; update()
// grows the flame with the frame's dt.
#include <array>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/session.h"
#include "platform/math/curve.h"
#include "platform/render/particle_system.h"

namespace spire {

class Material;
class SpriteRenderer;

// The flame materials shared by one world's torches. The pool's sizes are that world's torches'
// own, so a new world makes its own set.
class torchMaterials : public SessionPart<torchMaterials> {
 public:
  static constexpr bool kCopiesLive = false;
  std::shared_ptr<Material> litFire, unlitFire;
  std::array<std::shared_ptr<Material>, 8> lightingMaterials;
};

class torch : public Behaviour<torch> {
 public:
  // Forward to the live world's torchMaterials.
  static inline SessionStatic<torchMaterials, std::shared_ptr<Material>, &torchMaterials::litFire> litFire;
  static inline SessionStatic<torchMaterials, std::shared_ptr<Material>, &torchMaterials::unlitFire> unlitFire;
  static inline SessionStatic<torchMaterials, std::array<std::shared_ptr<Material>, 8>, &torchMaterials::lightingMaterials> lightingMaterials;

  Ref<SpriteRenderer> flameRenderer;  // its material's shader reads "_size"
  Ref<SpriteRenderer> auraRenderer;   // the glow, black while unlit
  AnimationCurve lightingAnimationMin, lightingAnimationMax;
  float lightingTime = 0.5f;  // seconds; each torch adds up to 0.25 s of its own
  bool isLighting = false;
  bool isLit = false;
  float flameSize = 0;
  std::shared_ptr<Material> lightingFire;  // the pool material borrowed
  float lightingTimer = 0;
  MinMaxCurve minMax;
  float sway = 0;

  std::shared_ptr<Material> createFireMaterial(float size) const;

  void start() override;
  void update(float dt) override;
  void onTriggerEnter(Collider2D& other) override;
  void onDestroy() override;

 private:
  void show(const std::shared_ptr<Material>& m);
};

}  // namespace spire
