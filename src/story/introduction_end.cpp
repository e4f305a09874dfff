#include "story/introduction_end.h"

#include <nlohmann/json.hpp>

#include "core/save_game_manager.h"
#include "core/scene_loader.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/state_block.h"
#include "platform/core/timeline_player.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "player/player_cutscene.h"
#include "story/introduction_start.h"
#include "story/picture_book_trigger.h"
#include "view/camera_controller.h"
#include "view/multidirectional_leading_camera.h"

namespace spire {

namespace {

const StateBlock kIntroductionBlock("introduction", [](World& w) -> nlohmann::json {
  nlohmann::json out = nullptr;
  w.enabled<introductionEnd>().each([&](introductionEnd& e) {
    if (!out.is_null()) return;
    out = {{"ending", e.ending},
           {"bookOpened", e.bookOpened},
           {"leaving", e.leaving},
           {"endTriggeredAt", e.endTriggeredAt},
           {"leftAt", e.leftAt},
           {"nextScene", e.nextScene},
           {"time", w.time().time}};
  });
  return out;
});

}  // namespace

void introductionEnd::start() {
  // Outside tools (the boot checks, the install check) watch the log for the level's arrival.
  debugLog::info("scene \"introduction\"");
}

void introductionEnd::onCreate() {
  Ref<introductionEnd> me(this);
  // The sequence's end opens the book at once: a skip should not leave the player waiting.
  if (TimelinePlayer* d = director.get())
    d->ended.add(this, [me] {
      if (auto* e = me.get(); e && e->ending) e->startBook();
    });
  if (pictureBookTrigger* b = bookTrigger.get())
    b->closeEvent.add(this, [me] {
      if (auto* e = me.get(); e && e->ending) e->endLevel();
    });
}

void introductionEnd::onDestroy() {
  if (TimelinePlayer* d = director.get()) d->ended.remove(this);
  if (pictureBookTrigger* b = bookTrigger.get()) b->closeEvent.remove(this);
}

void introductionEnd::onTriggerEnter(Collider2D& other) {
  if (ending || !other.object().compareTag("Player")) return;
  ending = true;
  endTriggeredAt = world().time().time;
  player = Ref<playerCutscene>(other.object().getComponent<playerCutscene>());
  if (playerCutscene* p = player.get()) p->moveToPoint(transform().position(), walkSpeed, true, false);
  else debugLog::error("introductionEnd: the player has no scripted control");
  if (SpriteRenderer* s = sprite.get()) s->setEnabled(false);
  if (cameraController* rig = introductionStart::cam.get().get()) rig->setEnabled(false);
  if (MultidirectionalLeadingCamera* rig = introductionStart::leadingCam.get().get()) rig->setEnabled(false);
  Ref<introductionEnd> me(this);
  invoke("startBook", bookDelay, [me] {
    if (auto* e = me.get()) e->startBook();
  });
  if (TimelinePlayer* d = director.get()) d->play();
}

void introductionEnd::startBook() {
  if (bookOpened) return;
  bookOpened = true;
  pictureBookTrigger* b = bookTrigger.get();
  if (!b) {
    // Without its book the introduction still has to end.
    debugLog::error("introductionEnd: no closing book");
    endLevel();
    return;
  }
  // A book already played this run closes at once, which ends the level through the listener.
  b->openBook();
}

void introductionEnd::endLevel() {
  if (leaving) return;
  leaving = true;
  leftAt = world().time().time;
  // Stored at once: the next start goes to the main menu even if this run stops before the load.
  saveGameManager::setFlag(storyFlags::finishedIntro, true);
  Ref<introductionEnd> me(this);
  invoke("loadMain", loadDelay, [me] {
    if (auto* e = me.get()) e->loadMain();
  });
}

void introductionEnd::loadMain() { sceneLoader::loadScene(world(), nextScene, false); }

}  // namespace spire
