#include "core/side_level_entrance.h"

#include <nlohmann/json.hpp>

#include "core/game_constants.h"
#include "core/level_manager.h"
#include "core/side_level_events.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/state_block.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/render/renderer.h"

namespace spire {

void sideLevelEntrance::start() {
  if (isExit) disable();
}

void sideLevelEntrance::disable() {
  timer = downTime;
  if (auto* s = swirl.get()) s->setEnabled(false);
}

void sideLevelEntrance::fixedUpdate(float dt) {
  if (timer < 0) return;
  timer -= dt;
  if (timer < 0)
    if (auto* s = swirl.get()) s->setEnabled(true);
}

void sideLevelEntrance::onTriggerEnter(Collider2D& other) {
  if (timer >= 0 || !enabled() || !other.object().compareTag(gameTags::kPlayer)) return;
  if (!levelManager::self.get()) {
    debugLog::info("No Level Manager present.");
    setEnabled(false);
    return;
  }
  if (levelManager::changing() || (!isExit && !levelManager::loadedLevel->empty())) return;
  if (isExit) levelManager::resumeLevel();
  else levelManager::loadLevel(levelName);
  sideLevelEvents::of(world()).portalEntered.invoke(other.object(), transform().position() + entrancePosition);
  // Shut at once, so the player put back on this spot later is not drawn in again; the swirl
  // goes once the player has spun into it.
  timer = downTime;
  const Ref<sideLevelEntrance> me(this);
  invoke("disable", 0.5f, [me] {
    if (auto* e = me.get()) e->disable();
  });
}


namespace {

// [{level, exit, open, x, y}]: every live portal, entry or exit.
const StateBlock kPortalsBlock("portals", [](World& w) -> nlohmann::json {
  nlohmann::json list = nlohmann::json::array();
  for (sideLevelEntrance* e : w.findObjectsOfType<sideLevelEntrance>()) {
    const Vec3 p = e->transform().position();
    list.push_back({{"level", e->levelName}, {"exit", e->isExit}, {"open", e->open() && e->enabled()}, {"x", p.x}, {"y", p.y}});
  }
  if (list.empty()) return nullptr;
  return list;
});

}  // namespace

}  // namespace spire
