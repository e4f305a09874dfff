#include "core/level_manager.h"

#include <nlohmann/json.hpp>

#include "core/circle_wipe.h"
#include "core/game_constants.h"
#include "core/game_manager.h"
#include "core/player_start_location.h"
#include "core/scene_loader.h"
#include "core/side_level_events.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/singleton.h"
#include "platform/core/state_block.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace spire {

namespace {

// The first root object, in root order, holding an active start marker in itself or below.
playerStartLocation* findMarker(Scene& s) {
  for (SceneObject* root : s.rootObjects())
    if (auto* m = root->getComponentInChildren<playerStartLocation>())
      if (m->enabled()) return m;
  return nullptr;
}

}  // namespace

void levelManager::onCreate() {
  claimLatest(self, this);
  sideLevelSession& s = side();
  s.masterLevel.clear();
  for (SceneObject* c : getChildren(object())) s.masterLevel.emplace_back(c);
  if (SceneObject* p = world().findWithTag(gameTags::kPlayer)) s.player = Ref<SceneObject>(p);
  // A new main level starts with no side level open, whatever the last one left behind.
  s.loadedLevel.clear();
  s.enteredAt = 0;
  s.changing = false;
}

void levelManager::start() {
  cols.clear();
  for (CompositeCollider2D* c : object().getComponentsInChildren<CompositeCollider2D>(true)) cols.emplace_back(c);
  if (!side().player)
    if (SceneObject* p = world().findWithTag(gameTags::kPlayer)) side().player = Ref<SceneObject>(p);
}

void levelManager::onDestroy() {
  if (self.in(world()) == this) side().changing = false;
}

bool levelManager::changing() { return sideLevelSession::live().changing; }

sideLevelSession& levelManager::side() { return sideLevelSession::of(world()); }

std::vector<SceneObject*> levelManager::getChildren(SceneObject& parent) {
  std::vector<SceneObject*> out;
  for (const auto& c : parent.children()) out.push_back(c.get());
  return out;
}

void levelManager::loadLevel(const std::string& levelName) {
  levelManager* m = self.get();
  if (!m) {
    debugLog::error("levelManager: no level manager to open \"" + levelName + "\"");
    return;
  }
  // One side level at a time, and never during another scene change.
  sideLevelSession& s = m->side();
  if (s.changing || !s.loadedLevel.empty() || sceneLoader::loading) {
    debugLog::info("levelManager: a change is running, \"" + levelName + "\" not opened");
    return;
  }
  if (auto* p = s.player.get()) s.originalPos = p->transform().position();
  m->startRoutine(m->loadLevelRoutine(levelName));
}

void levelManager::resumeLevel() {
  levelManager* m = self.get();
  if (!m) {
    debugLog::error("levelManager: no level manager to return to");
    return;
  }
  if (m->side().changing || m->side().loadedLevel.empty()) {
    debugLog::info("levelManager: no side level to leave");
    return;
  }
  m->startRoutine(m->resumeLevelRoutine());
}

void levelManager::offsetScene(Scene& s, Vec3 offset) {
  objs.clear();
  for (SceneObject* r : s.rootObjects()) {
    objs.emplace_back(r);
    r->transform().setPosition(r->transform().position() + offset);
  }
}

void levelManager::setMasterActive(bool on) {
  if (!on) {
    switchedOff_.clear();
    for (const Ref<SceneObject>& o : side().masterLevel)
      if (auto* x = o.get(); x && x->activeSelf()) {
        x->setActive(false);
        switchedOff_.push_back(o);
      }
    return;
  }
  // Only what was switched off comes back: the level's inactive templates stay inactive.
  for (const Ref<SceneObject>& o : switchedOff_)
    if (auto* x = o.get()) x->setActive(true);
  switchedOff_.clear();
}

void levelManager::pauseRules(bool on) {
  if (auto* g = gameManager::self.get()) g->levelPaused = on;
}

void levelManager::openAgain() {
  circleWipeRenderer::_targetRadius = 1;
  world().setTimeScale(1);
}

void levelManager::playerOutOfPortal() { sideLevelEvents::of(world()).portalDone.invoke(); }

void levelManager::placePlayer(Vec3 pos) {
  if (SceneObject* p = side().player.get()) {
    p->transform().setPosition(pos);
    if (auto* body = p->getComponent<Rigidbody2D>()) body->setVelocity({0, 0});
  }
  // The player's own reset (trail, the camera rig, a pause before input) listens here.
  sideLevelEvents::of(world()).playerPlaced.invoke(pos);
}

Routine levelManager::loadLevelRoutine(std::string scene) {
  World& w = world();
  sideLevelSession& side = this->side();  // lives with the world, which outlives this routine
  side.changing = true;
  if (!w.sceneRegistry().has(scene)) {
    debugLog::error("levelManager: no scene named \"" + scene + "\"");
    playerOutOfPortal();
    side.changing = false;
    co_return;
  }
  RoutineHandle load = sceneLoader::loadScene(w, scene, true);
  if (!load) {
    // The scene loader is busy and dropped it: nothing was closed or frozen for us.
    debugLog::error("levelManager: the scene loader dropped \"" + scene + "\"");
    playerOutOfPortal();
    side.changing = false;
    co_return;
  }
  co_await load;

  w.setTimeScale(0);
  Scene* s = nullptr;
  for (int i = 0; i < kSceneWaitFrames; ++i) {
    s = w.getSceneByName(scene);
    if (s && !s->rootObjects().empty()) break;
    s = nullptr;
    co_await nextFrame();
  }
  if (!s) {
    debugLog::error("levelManager: side level \"" + scene + "\" never appeared; staying in the main level");
    if (w.getSceneByName(scene)) w.unloadSceneAsync(scene);
    playerOutOfPortal();
    openAgain();
    side.changing = false;
    co_return;
  }

  Vec3 offset{};
  if (playerStartLocation* marker = findMarker(*s)) {
    if (auto* p = side.player.get()) offset = p->transform().position() - marker->transform().position();
    // Only the marker goes: on a root object or an object with children, the object stays.
    SceneObject& mo = marker->object();
    if (mo.children().empty() && mo.components().size() == 1 && mo.parent()) w.destroyImmediate(mo);
    else w.destroyImmediate(*marker);
  }
  offsetScene(*s, offset);
  setMasterActive(false);
  pauseRules(true);
  side.loadedLevel = scene;
  side.enteredAt = w.time().time;
  if (SceneObject* p = side.player.get()) placePlayer(p->transform().position());
  playerOutOfPortal();
  sideLevelEvents::of(w).sideLevelOpened.invoke(true);  // bending and the HUD's cylinder off
  debugLog::info("levelManager: entered \"" + scene + "\"");
  co_await nextFrame();
  openAgain();
  side.changing = false;
}

Routine levelManager::resumeLevelRoutine() {
  World& w = world();
  sideLevelSession& side = this->side();
  side.changing = true;
  const std::string scene = side.loadedLevel;
  // A dropped request (another change is running) is asked again; an unload that never takes
  // leaves the player in the side level, reported, rather than the level stacked on for ever.
  bool gone = false;
  for (int i = 0; i < kSceneWaitFrames && !gone; ++i) {
    if (!w.getSceneByName(scene)) {
      gone = true;
      break;
    }
    RoutineHandle unload = sceneLoader::unloadScene(w, scene);
    if (unload) {
      co_await unload;
      for (int j = 0; j < 3 && w.getSceneByName(scene); ++j) co_await nextFrame();
      gone = !w.getSceneByName(scene);
      if (gone) break;
    }
    co_await nextFrame();
  }
  if (!gone) {
    debugLog::error("levelManager: side level \"" + scene + "\" could not be unloaded; staying in it");
    playerOutOfPortal();
    openAgain();
    side.changing = false;
    co_return;
  }

  playerOutOfPortal();
  placePlayer(side.originalPos);
  setMasterActive(true);
  for (const Ref<CompositeCollider2D>& c : cols)
    if (auto* col = c.get()) col->regenerateGeometry();
  pauseRules(false);
  side.loadedLevel.clear();
  side.enteredAt = 0;
  objs.clear();
  sideLevelEvents::of(w).sideLevelOpened.invoke(false);
  debugLog::info("levelManager: back from \"" + scene + "\"");
  co_await nextFrame();
  circleWipeRenderer::_targetRadius = 1;
  side.changing = false;
}


namespace {

// {loaded, name, enteredAt [x, y, z]}: the open side level and where the player went in.
const StateBlock kSideLevelBlock("sideLevel", [](World& w) -> nlohmann::json {
  levelManager* m = levelManager::self.get();
  if (!m || &m->world() != &w) return nullptr;
  const sideLevelSession& s = sideLevelSession::of(w);
  nlohmann::json at = nullptr;
  if (!s.loadedLevel.empty()) at = {s.originalPos.x, s.originalPos.y, s.originalPos.z};
  return {{"loaded", !s.loadedLevel.empty()},
          {"name", s.loadedLevel},
          {"enteredAt", at},
          {"changing", levelManager::changing()}};
});

}  // namespace

}  // namespace spire
