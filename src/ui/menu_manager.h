#pragma once
// The in-level controller of the pause menu, the game-over screen and the notice that the water
// has started to rise. It switches the screen between the in-game group GAME and the menu group
// MENU, freezes the game (time scale 0) while a menu is up and restores the remembered time
// scale once a closing menu has flown out, counted in real time. The back key (Escape, Android
// back, gamepad B) and losing the window's focus pause a running level; the back key also
// resumes. One per level scene; the newest instance takes `self`.
#include <string>
#include <vector>

#include "core/level_events.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/singleton.h"
#include "platform/math/curve.h"

namespace spire {

class Canvas;
class SceneObject;
class UiText;
class blockMenu;

class menuManager : public Behaviour<menuManager> {
 public:
  static inline SelfRef<menuManager> self;
  static inline SessionEvent<levelEvents, Event<>, &levelEvents::resumed> onResume;  // a menu closed and play resumes

  Ref<blockMenu> mainMenu;      // the pause menu
  Ref<blockMenu> gameOverMenu;
  Ref<SceneObject> GAME;        // in-game group: inactive while a menu is up
  Ref<SceneObject> MENU;        // menu group: active while a menu is up
  std::vector<Ref<blockMenu>> allMenus;
  Ref<UiText> scoreDisplay;
  Ref<SceneObject> waterNotification;
  AnimationCurve menuTransition = AnimationCurve::easeInOut(0, 0, 1, 1);
  float timeScale = 1;          // restored when a menu has closed; never 0
  Ref<Canvas> canvas;           // on this object, if any
  float exitTimer = 0;          // real seconds left of a closing menu; < 0 idle

  // Entry points for the level rules.
  static void gameOver();
  static void showWaterNotification();

  // Bound to the menus' buttons.
  void openMenu();
  void closeMenu(blockMenu* lastMenu);
  void closeForLoad();
  void loadScene(const std::string& scene);
  // Restart the level: the menu goes, the scene loader reloads the running scene.
  void reloadLevel();

  void startGameOver();
  Routine showWater();

  // Playing: no menu up and no game over.
  bool playing() const;
  // The pause menu is up and not flying out.
  bool pauseOpen() const;

  void onCreate() override;
  void update(float dt) override;
  void onDestroy() override;

 private:
  void setGroups(bool menu);
  void focusLost();
  bool gameOverShown_ = false;
};

}  // namespace spire
