/*
 * Copies a bubble template once, under this object, and from then on only shows or hides that copy
 * as trigger contacts arrive. boxVisible and the pending delayed close are the shared state:
 * opening cancels the close first, then does nothing more if the bubble is already up. Without a
 * usable template box stays empty, and the bubble steps are skipped.
 */
#include "story/dialogue_trigger.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/render/particle_system.h"
#include "story/dialogue_box.h"

namespace spire {

void dialogueTrigger::start() {
  const SceneObject* tmpl = dialogueBoxTemplate.get();
  if (!tmpl) {
    debugLog::error("dialogueTrigger: no bubble template; the line stays unsaid");
    return;
  }
  SceneObject& copy = world().instantiate(*tmpl, &object());
  copy.transform().setLocalPosition(spawnLocation);
  auto* b = copy.getComponentInChildren<dialogueBox>(true);
  if (!b) {
    debugLog::error("dialogueTrigger: the bubble template has no dialogueBox");
    return;
  }
  box = Ref<dialogueBox>(b);
  b->line = line;
  copy.setActive(true);
  b->begin();
  closeBox();
}

void dialogueTrigger::onTriggerEnter(Collider2D& other) {
  if (other.object().tag() == "Player") openBox();
}

void dialogueTrigger::onTriggerExit(Collider2D& other) {
  if (other.object().tag() != "Player") return;
  // Leaving opens too, because openBox drops a close still pending, so the new one counts the full
  // timeVisible from this exit.
  openBox();
  Ref<dialogueTrigger> me(this);
  invoke("closeBox", timeVisible, [me] {
    if (auto* t = me.get()) t->closeBox();
  });
}

void dialogueTrigger::openBox() {
  cancelInvoke();
  if (boxVisible) return;
  if (auto* p = particleSystem.get()) p->play();
  boxVisible = true;
  if (auto* b = box.get()) b->init();
}

void dialogueTrigger::closeBox() {
  if (auto* b = box.get()) b->object().setActive(false);
  boxVisible = false;
}

}  // namespace spire
