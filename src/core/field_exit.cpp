/*
 * Polls the main camera's height each frame and turns reaching the bottom into a scene change.
 */
#include "core/field_exit.h"

#include "core/scene_loader.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"

namespace spire {

void fieldExit::update(float) {
  Camera* cam = Camera::main(world());
  // A height of exactly 0 already counts as arrived. While a load is running, no further request
  // is made.
  if (!cam || cam->transform().position().y > 0 || sceneLoader::loading) return;
  sceneLoader::loadScene(world(), targetScene, false);
}

void fieldExit::onTriggerEnter(Collider2D& other) {
  debugLog::info(targetScene);
  if (other.object().compareTag("Player")) debugLog::info("Trying to exit level");
}

}  // namespace spire
