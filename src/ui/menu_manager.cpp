#include "ui/menu_manager.h"

#include "core/game_manager.h"
#include "core/level_events.h"
#include "core/scene_loader.h"
#include "core/sound_cues.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/singleton.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "ui/block_menu.h"
#include "ui/score_text.h"
#include "view/lighting_settings.h"

namespace spire {

void menuManager::gameOver() {
  if (menuManager* m = self.get()) m->startGameOver();
}

void menuManager::showWaterNotification() {
  if (menuManager* m = self.get()) m->startRoutine(m->showWater());
}

void menuManager::onCreate() {
  claimLatest(self, this);
  canvas = Ref<Canvas>(object().getComponent<Canvas>());
  if (world().timeScale() > 0) timeScale = world().timeScale();
  // Menus that start inactive get no creation hook until first shown; build them now.
  for (const Ref<blockMenu>& r : allMenus)
    if (blockMenu* m = r.get()) m->spawnBlocks();

  // The level rules raise these; the menus are the ones that show them. Only the manager in the
  // `self` role answers, as the static operations do.
  Ref<menuManager> me(this);
  levelEvents& events = levelEvents::of(world());
  events.defeated.add(this, [me] {
    if (menuManager* m = me.get(); m && self.get() == m) gameOver();
  });
  events.waterStarted.add(this, [me] {
    if (menuManager* m = me.get(); m && self.get() == m) showWaterNotification();
  });

  // A phone leaving the game or a window losing focus pauses a running level.
  InputSystem::of(world()).onLifecycle.add(this, [me](AppLifecycle e) {
    if (e == AppLifecycle::FocusLost || e == AppLifecycle::WillEnterBackground)
      if (menuManager* m = me.get()) m->focusLost();
  });
}

void menuManager::onDestroy() {
  if (auto* input = world().system<InputSystem>()) input->onLifecycle.remove(this);
  if (auto* events = world().system<levelEvents>()) {
    events->defeated.remove(this);
    events->waterStarted.remove(this);
  }
}

bool menuManager::playing() const {
  const SceneObject* menu = MENU.get();
  return !gameOverShown_ && exitTimer < 0 && !(menu && menu->activeSelf());
}

bool menuManager::pauseOpen() const {
  const blockMenu* pause = mainMenu.get();
  return !gameOverShown_ && exitTimer < 0 && pause && pause->object().activeSelf();
}

void menuManager::setGroups(bool menu) {
  if (SceneObject* g = GAME.get()) g->setActive(!menu);
  if (SceneObject* m = MENU.get()) m->setActive(menu);
}

namespace {
// Keyboard and gamepad players start on the menu's first button, so confirm works at once.
void selectFirstButton(World& world, blockMenu* menu) {
  UiSystem* ui = world.system<UiSystem>();
  SceneObject* b = menu ? menu->firstButton() : nullptr;
  if (!ui || !b) return;
  if (auto* button = b->getComponentInChildren<Button>()) ui->select(button);
}
}  // namespace

void menuManager::focusLost() {
  // Only a running level pauses: a menu already freezes it.
  if (isActiveAndEnabled() && playing()) openMenu();
}

void menuManager::openMenu() {
  if (world().timeScale() > 0) timeScale = world().timeScale();
  world().setTimeScale(0);
  soundCues::setState(world(), "");
  soundCues::playMusic(world(), false);
  setGroups(true);
  if (blockMenu* m = mainMenu.get()) m->showAnimation(true);
  selectFirstButton(world(), mainMenu.get());
  lightingSettings::blackout();
}

void menuManager::closeMenu(blockMenu* lastMenu) {
  for (const Ref<blockMenu>& r : allMenus)
    if (blockMenu* m = r.get(); m && m != lastMenu) m->showInstant(false);
  soundCues::playMusic(world(), true);
  if (!lastMenu) {
    debugLog::error("menuManager: closeMenu without a menu");
    exitTimer = 0;  // still resume, at once
  } else {
    lastMenu->showAnimation(false);
    exitTimer = lastMenu->transitionTime;
  }
  if (onResume.size() > 0) onResume.invoke();
}

void menuManager::closeForLoad() {
  if (SceneObject* m = MENU.get()) m->setActive(false);
}

void menuManager::loadScene(const std::string& scene) {
  soundCues::playSound(world(), "menu click");
  if (Canvas* c = canvas.get()) c->setEnabled(false);  // the menu vanishes at once
  sceneLoader::loadScene(world(), scene, false);
}

void menuManager::reloadLevel() {
  closeForLoad();
  sceneLoader::reloadScene(world());
}

void menuManager::update(float) {
  bool back = InputSystem::of(world()).getButtonDown("Back");
  if (exitTimer >= 0) {
    exitTimer -= world().time().unscaledDeltaTime;
    if (exitTimer < 0) {
      // The fly-out may need a frame more than the countdown; switching MENU off would stop it
      // half done and leave the menu on, to show up with the next menu.
      for (const Ref<blockMenu>& r : allMenus)
        if (blockMenu* m = r.get(); m && m->object().activeSelf()) m->showInstant(false);
      world().setTimeScale(timeScale);
      setGroups(false);
    } else if (back && !allMenus.empty()) {
      // Back while a menu flies out sends it out again from the start.
      closeMenu(allMenus[0].get());
      onResume.invoke();
    }
    return;
  }
  if (!back) return;
  if (pauseOpen()) closeMenu(mainMenu.get());
  else if (playing()) openMenu();
}

void menuManager::startGameOver() {
  gameOverShown_ = true;
  soundCues::playMusic(world(), false);
  setGroups(true);
  world().setTimeScale(0);
  if (blockMenu* m = gameOverMenu.get()) m->showAnimation(true);
  selectFirstButton(world(), gameOverMenu.get());
  // In this order: the final score may raise the high score, which then already shows.
  gameManager* rules = gameManager::self.get();
  float height = rules ? rules->maxHeight : 0;
  int coins = rules ? rules->score : 0;
  int total = gameManager::calculateFinalScore();
  int best = levelRulesSession::of(world()).hiScore;
  if (UiText* t = scoreDisplay.get()) {
    t->text = gameOverScoreText(height, coins, total, best);
    t->object().setActive(true);
  }
}

Routine menuManager::showWater() {
  if (SceneObject* w = waterNotification.get()) w->setActive(true);
  co_await waitSeconds(4);
  if (SceneObject* w = waterNotification.get()) w->setActive(false);
}

}  // namespace spire
