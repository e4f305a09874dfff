#pragma once
// The tower level's heads-up display: four-digit height counters, a height meter with a trailing
// meter behind it, the drown meter, the goal marker and the water surface that follow the level
// rules, the hearts, floating score numbers, the fade-in with the opening wipe and the screen
// wobble near the top. Reads `gameManager` every physics step and writes only what changed; hears
// the level's score, completion and tower height as levelEvents from its creation on.
#include <map>
#include <string>

#include "platform/core/component.h"
#include "ui/hud_session.h"
#include "platform/core/ref.h"
#include "platform/core/singleton.h"
#include "platform/math/vec.h"
#include "platform/render/matrix.h"

namespace spire {

class CanvasGroup;
class Image;
class SceneObject;
class UiText;
class gameManager;
class healthDisplay;

class gameStateVisuals : public Behaviour<gameStateVisuals> {
 public:
  Ref<SceneObject> levelCompleteText;  // template the level rules copy at the player
  Ref<gameManager> manager;            // gameManager::self when not set
  Ref<SceneObject> waterObject;        // the water surface, kept at the water height
  Ref<SceneObject> cylinder;           // the goal marker, at the top height (at most 100 above)
  Ref<spire::healthDisplay> healthDisplay;
  float cylinderOffset = 0;
  Ref<UiText> heightCounter;
  Ref<UiText> topHeightCounter;
  Ref<Image> heightMeter;
  Ref<Image> slowHeightMeter;
  Ref<SceneObject> scoreObject;  // template: a world text with a scoreObject
  Ref<SceneObject> minimap;
  Ref<Image> drownMeter;
  Ref<CanvasGroup> UIGroup;
  std::map<std::string, float> cache;
  bool wobbleEnabled = false;
  Vec4 wobbleSettings{2, 2, 2, 2};

  static inline SelfRef<gameStateVisuals> self;  // the first live HUD keeps it
  // The tower's usable height, heard from its surrounding walls (the live world's hudSession).
  static inline SessionStatic<hudSession, float, &hudSession::maxHeight> maxHeight;

  static void displayScore(int score, Vec2 pos);
  static void showMiniMap(bool on);
  static void showCylinder(bool on);

  void updateUI(UiText& text, float value, int zerosAmount);
  void updateUI(Image& image, float value);
  bool differsFromCache(const std::string& s, float f);
  static float smoothstep(float edge0, float edge1, float x);

  void onCreate() override;
  void start() override;
  void onDestroy() override;
  void fixedUpdate(float dt) override;
  // Hides the HUD while a menu has the screen (frames run with the game frozen).
  void update(float dt) override;

 private:
  gameManager* rules() const;
};

// value / total for a meter's fill; a total of 0 (a level with no height, no drowning time)
// gives `whenEmpty` instead of a NaN or infinite fill.
float meterFraction(float value, float total, float whenEmpty = 0);

}  // namespace spire
