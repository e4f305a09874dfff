/*
 * A one-time trigger hands over to a routine that holds the player on the door, hides it after
 * half a second, enlarges the door for one frame and loads the scene a second later.
 */
#include "player/load_scene_on_enter.h"

#include "core/game_constants.h"
#include "core/scene_loader.h"
#include "core/sound_cues.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_movement.h"

namespace spire {

void loadSceneOnEnter::onTriggerEnter(Collider2D& other) {
  if (used || !other.object().compareTag(gameTags::kPlayer)) return;
  SceneObject* p = &other.object();
  // The collider may sit on a child, so the object that carries the movement component is the one
  // to stop and hide.
  if (auto* m = p->getComponentInParent<PlayerMovement>()) p = &m->object();
  used = true;
  startRoutine(exitAnimation(Ref<SceneObject>(p)));
}

Routine loadSceneOnEnter::exitAnimation(Ref<SceneObject> player) {
  if (auto* p = player.get()) {
    if (auto* m = p->getComponent<PlayerMovement>()) {
      m->setEnabled(false);
      if (auto* b = m->m_Body2D.get()) b->setVelocity({0, 0});
    }
    p->transform().setPosition(transform().position());
  }
  co_await waitSeconds(0.5f);
  // Looked up again, since the player may have been destroyed during the wait.
  if (auto* p = player.get()) p->setActive(false);
  transform().setLocalScale(transform().localScale() * 1.1f);
  soundCues::playSound(world(), "enter");
  co_await nextFrame();
  transform().setLocalScale({1, 1, 1});
  co_await waitSeconds(1);
  sceneLoader::loadScene(world(), scene, false);
}

}  // namespace spire
