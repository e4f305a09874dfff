#pragma once
// The rules of one level: the climbed height (the player's rise above its start), the
// top height that completes the level, rising water and drowning, the player's hearts, the
// score, and the reaction to the screen turning. One instance sits on each level's camera rig;
// others reach it through `self` and the static operations, which answer harmlessly when no
// level is running. Set up on creation (it runs one every-frame step before the start height is
// fixed), then every frame.
#include <string>

#include "core/level_events.h"
#include "core/level_rules_session.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/singleton.h"
#include "platform/math/vec.h"
#include "platform/render/screen_orientation.h"

namespace spire {

class PlayerMovement;
class cameraController;
class gameStateVisuals;

class gameManager : public Behaviour<gameManager> {
 public:
  // ---- scene data
  Ref<PlayerMovement> player;  // found by the tag "Player" when not set
  bool waterRises = false;
  float waterSpeed = 1;         // units per second
  float waterStartHeight = 0;   // relative, like `height`
  float drownTime = 0;          // seconds under water before the game is over
  float topHeight = 0;          // world y above which the level is complete
  int maxHealth = 3;
  Ref<gameStateVisuals> visuals;  // the HUD: score popups and the level-complete text
  bool temporarySkip = false;     // skip the player, health and height set-up
  // A side level is open on top: the climb, the top and the water wait for the player's return.
  bool levelPaused = false;

  // ---- run time
  float startingHeight = 0;  // the player's world y at creation + 20
  float levelHeight = 0;     // climbable height, a multiple of 10
  float height = 0;          // the player's climb since the start, within 0..levelHeight
  float maxHeight = 0;
  float waterHeight = 0;
  bool risingWater = false;
  float drownTimer = 0;
  int score = 0;
  bool levelHasEnded = false;
  DeviceOrientation currentOrientation = DeviceOrientation::Unknown;
  Ref<spire::cameraController> cameraController;

  // ---- statics, kept across scenes
  static inline SelfRef<gameManager> self;
  // Forwards to the live world's levelRulesSession.
  static inline SessionStatic<levelRulesSession, int, &levelRulesSession::health> health;    // hearts left minus one
  static inline SessionStatic<levelRulesSession, int, &levelRulesSession::hiScore> hiScore;  // never saved
  static inline SessionEvent<levelEvents, Event<bool>, &levelEvents::orientationChanged> changedOrientation;  // argument: upright portrait

  static void gameOver();
  static void startRisingWater();
  static void addScore(int i, Vec2 pos);
  static void adjustHealth(int i);
  static int calculateFinalScore();
  static bool belowWater();
  static float getTopHeight();
  static void addTopHeight(int amount);

  // Bound to the on-screen touch buttons.
  void playerButtonDown(bool right);
  void playerButtonUp(bool right);
  void changeOrientation(bool portrait);
  // World y of the water line: the water height in the frame `height` is measured in.
  float waterSurfaceY() const;
  void endLevel();
  void returnToMenu();
  void tests();  // debug: a random orientation change

  void onCreate() override;
  void onDestroy() override;
  void update(float dt) override;

 private:
  SceneObject* playerObject() const;
  void applyAutoRotation();
  Ref<SceneObject> playerObject_;
};

}  // namespace spire
