#include "core/game_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/completed_locations.h"
#include "core/game_constants.h"
#include "core/level_events.h"
#include "core/level_math.h"
#include "core/scene_loader.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/singleton.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"

namespace spire {

namespace {
// The tagged object in the loaded scenes, counting objects of a scene still being created:
// the rig may be created before the player it looks for, and the world's tag lookup only sees
// objects that have already been brought to life.
SceneObject* findTagged(SceneObject& o, std::string_view tag) {
  if (!o.activeSelf() || o.destroyed()) return nullptr;
  if (o.compareTag(tag)) return &o;
  for (size_t i = 0; i < o.childCount(); ++i)
    if (SceneObject* f = findTagged(*o.child(i), tag)) return f;
  return nullptr;
}

SceneObject* findTagged(const World& world, std::string_view tag) {
  for (Scene* s : world.loadedScenes())
    for (SceneObject* r : s->rootObjects())
      if (SceneObject* f = findTagged(*r, tag)) return f;
  return nullptr;
}

std::string num(float v) {
  // Heights are whole units in every log line; fractions only add noise.
  return std::to_string(static_cast<long>(std::lround(v)));
}
}  // namespace

void gameManager::onCreate() {
  if (self.alive()) return;
  claimFirst(self, this);
  world().time().targetFrameRate = 60;
  waterHeight = waterStartHeight;
  if (temporarySkip) return;

  if (SceneObject* p = findTagged(world(), gameTags::kPlayer)) {
    playerObject_ = Ref<SceneObject>(p);
  }
  levelRulesSession::of(world()).health = maxHealth - 1;
  update(0);
  if (SceneObject* p = playerObject()) startingHeight = p->transform().position().y + levelRules::startAboveThePlayer;
  levelHeight = levelRules::levelHeight(topHeight, startingHeight);
  maxHeight = 0;
  world().setTimeScale(1);
  applyAutoRotation();
  // The user may have locked or unlocked the rotation while the game was away.
  InputSystem::of(world()).onLifecycle.add(this, [me = Ref<gameManager>(this)](AppLifecycle e) {
    if (e == AppLifecycle::DidEnterForeground)
      if (gameManager* g = me.get()) g->applyAutoRotation();
  });
  if (playerObject())
    debugLog::info("gameManager: start height " + num(startingHeight) + ", level height " + num(levelHeight) +
                   ", top height " + num(topHeight));
  levelEvents::of(world()).levelStarted.invoke();
}

void gameManager::onDestroy() {
  if (auto* input = world().system<InputSystem>()) input->onLifecycle.remove(this);
}

SceneObject* gameManager::playerObject() const {
  if (Component* p = player.component()) return &p->object();
  return playerObject_.get();
}

void gameManager::update(float dt) {
  SceneObject* p = playerObject();
  if (!p || levelPaused) return;
  if (!levelHasEnded && p->transform().position().y > topHeight) endLevel();

  const float before = height;
  // Measured from the player, not from this rig: the rig's lead over the player depends on the
  // camera settings, so the same climb scored differently in portrait and landscape.
  height = levelRules::clampedHeight(p->transform().position().y + levelRules::startAboveThePlayer, startingHeight,
                                     levelHeight);
  maxHeight = std::max(maxHeight, height);
  if (height != before) levelEvents::of(world()).heightChanged.invoke(height);

  DeviceOrientation now = screenOrientation(world());
  if (now != currentOrientation) changeOrientation(now == DeviceOrientation::Portrait);

  if (!waterRises) return;
  if (!risingWater) {
    if (height > levelRules::waterStartsAbove) startRisingWater();
    return;
  }
  waterHeight = levelRules::risenWater(waterHeight, height, waterSpeed, dt);
  drownTimer = belowWater() ? drownTimer + dt : 0;
  if (drownTimer > drownTime) {
    debugLog::info("gameManager: drowned");
    levelEvents::of(world()).drowned.invoke();
    gameOver();
  }
}

void gameManager::changeOrientation(bool portrait) {
  currentOrientation = screenOrientation(world());
  levelEvents::of(world()).orientationChanged.invoke(portrait);  // gameManager::changedOrientation
}

void gameManager::applyAutoRotation() { setAllowedOrientations(autoRotationAllowed()); }

void gameManager::endLevel() {
  levelHasEnded = true;
  debugLog::info("gameManager: level complete at height " + num(height) + ", score " + std::to_string(score));
  // The player stops, the camera holds and the HUD shows its text: each listens for this.
  if (SceneObject* p = playerObject()) levelEvents::of(world()).levelComplete.invoke(*p);
  // Marked (and stored) at once, whether or not the map was shown this run: the map reads the
  // marks each time it builds its towers.
  debugLog::info("gameManager: location \"" + world().activeSceneName() + "\" completed");
  completedLocations::of(world()).markCompleted(world().activeSceneName());
  invoke("returnToMenu", 3, [me = Ref<gameManager>(this)] {
    if (auto* g = me.get()) g->returnToMenu();
  });
}

void gameManager::returnToMenu() { sceneLoader::loadPreviousScene(world()); }

void gameManager::tests() { changeOrientation(world().random().value() > 0.5f); }

// The touch buttons hold the same named buttons as the keys, so the player has one input path.
void gameManager::playerButtonDown(bool right) {
  InputSystem::of(world()).pressButton(right ? buttonNames::pressRight : buttonNames::pressLeft);
}

void gameManager::playerButtonUp(bool right) {
  InputSystem::of(world()).releaseButton(right ? buttonNames::pressRight : buttonNames::pressLeft);
}

// ---- statics

void gameManager::gameOver() {
  debugLog::info("gameManager: game over");
  gameManager* g = self.get();
  if (!g) return;
  // The menus open the game-over screen and the audio plays its sound.
  levelEvents::of(g->world()).defeated.invoke();
  if (gameManager* still = self.get()) still->setEnabled(false);
}

void gameManager::startRisingWater() {
  gameManager* g = self.get();
  if (!g || g->risingWater) return;
  g->risingWater = true;
  debugLog::info("gameManager: the water starts rising at height " + num(g->height));
  levelEvents::of(g->world()).waterStarted.invoke();
}

void gameManager::addScore(int i, Vec2 pos) {
  gameManager* g = self.get();
  if (!g) return;
  g->score += i;
  levelEvents::of(g->world()).scoreAdded.invoke(i, pos);
}

void gameManager::adjustHealth(int i) {
  gameManager* g = self.get();
  int top = g ? g->maxHealth : 3;  // the default maxHealth outside a level
  int& hearts = g ? levelRulesSession::of(g->world()).health : health.get();
  const int before = hearts;
  hearts = std::clamp(hearts + i, -1, std::max(-1, top));
  if (g && hearts != before) levelEvents::of(g->world()).healthChanged.invoke(hearts);
}

int gameManager::calculateFinalScore() {
  gameManager* g = self.get();
  if (!g) return 0;
  int result = levelRules::finalScore(g->score, g->maxHeight);
  int& best = levelRulesSession::of(g->world()).hiScore;
  best = std::max(best, result);
  return result;
}

bool gameManager::belowWater() {
  gameManager* g = self.get();
  return g && levelRules::belowWater(g->height, g->waterHeight);
}

float gameManager::waterSurfaceY() const { return startingHeight - levelRules::startAboveThePlayer + waterHeight; }

float gameManager::getTopHeight() {
  gameManager* g = self.get();
  return g ? g->topHeight + g->startingHeight : 0;
}

void gameManager::addTopHeight(int amount) {
  if (gameManager* g = self.get()) g->topHeight += amount;
}

}  // namespace spire
