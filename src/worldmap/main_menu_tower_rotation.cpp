#include "worldmap/main_menu_tower_rotation.h"

#include <nlohmann/json.hpp>

#include "platform/core/scene_object.h"
#include "platform/core/state_block.h"
#include "platform/core/world.h"
#include "platform/input/pointer_event.h"
#include "platform/render/camera.h"

namespace spire {

namespace {

float zDegrees(Quat q) {
  float z = q.eulerAngles().z;
  return z > 180 ? z - 360 : z;
}

// The control port's `menuTower`: how far the tower leans now and where it is heading.
const StateBlock kMenuTowerBlock("menuTower", [](World& w) -> nlohmann::json {
  nlohmann::json out = nullptr;
  w.enabled<mainMenuTowerRotation>().each([&](mainMenuTowerRotation& t) {
    if (out.is_null()) out = {{"tilt", t.tiltDegrees()}, {"target", t.targetDegrees()}};
  });
  return out;
});

}  // namespace

void mainMenuTowerRotation::findTower() {
  if (Camera* cam = Camera::main(world())) towerPosition = cam->worldToViewportPoint(transform().position());
}

void mainMenuTowerRotation::start() { findTower(); }

// The window may have turned or the camera been reframed since the first frame: a new press
// measures from where the tower stands now.
void mainMenuTowerRotation::onPointerDown(const PointerEvent&) { findTower(); }

void mainMenuTowerRotation::onPointerDrag(const PointerEvent& e) {
  Camera* cam = Camera::main(world());
  if (!cam) return;
  touchPosition = cam->screenToViewportPoint(Vec3{e.position, 0});
  targetRotation = Quat::euler(0, 0, (towerPosition.x - touchPosition.x) * rotationAmount);
}

void mainMenuTowerRotation::lateUpdate(float) {
  transform().setLocalRotation(Quat::lerp(transform().localRotation(), targetRotation, speed));
  targetRotation = Quat::lerp(targetRotation, Quat::identity(), speed * 0.5f);
}

float mainMenuTowerRotation::tiltDegrees() const { return zDegrees(transform().localRotation()); }
float mainMenuTowerRotation::targetDegrees() const { return zDegrees(targetRotation); }

}  // namespace spire
