#pragma once
// The main menu's tower, tilted by a drag: while the pointer that pressed it is held, the tower
// leans toward it (rotationAmount degrees per screen width between the tower and the pointer),
// and after every frame it eases toward that tilt while the tilt itself eases back upright, so a
// let-go tower springs back. Needs a 2D collider on its object to be pressed; the main camera
// gives the screen fractions. Start, pointer drag, lateUpdate.
#include "platform/core/component.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace spire {

struct PointerEvent;

class mainMenuTowerRotation : public Behaviour<mainMenuTowerRotation> {
 public:
  float rotationAmount = 0.1f;  // degrees per unit of horizontal drag in screen fractions
  float speed = 0.1f;           // interpolation factor per frame
  Quat targetRotation = Quat::identity();
  Vec3 touchPosition;  // viewport
  Vec3 towerPosition;  // viewport

  void start() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  void lateUpdate(float dt) override;

  // The tilt about z now and the one it eases toward, degrees (counter-clockwise positive).
  float tiltDegrees() const;
  float targetDegrees() const;

 private:
  void findTower();
};

}  // namespace spire
