#pragma once
// Opens a side level on top of the running level and closes it again. Its object is the root of
// the main level's content. Entering (loadLevel) loads the side level's scene behind the wipe,
// moves it so its start marker lies under the player, and switches the main content, the bending
// and the HUD's cylinder off; the level rules wait meanwhile (no height, no water, no drowning).
// Leaving (resumeLevel) unloads it, puts all of that back and the player where it entered.
//
// Every wait is bounded: a side level that never appears, or an unload that cannot be made,
// is logged, the wipe opens and the game runs on where it was, never frozen.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/singleton.h"
#include "platform/math/vec.h"

namespace spire {

class CompositeCollider2D;
class Scene;

class levelManager : public Behaviour<levelManager> {
 public:
  static inline SelfRef<levelManager> self;
  static inline std::vector<Ref<SceneObject>> masterLevel;  // the main level's content
  static inline Ref<SceneObject> player;  // found on creation by the tag "Player"
  static inline Vec3 originalPos;         // where the player entered the side level
  static inline std::string loadedLevel;  // the open side level; empty when none
  static inline double enteredAt = 0;     // game time of entering, 0 when none

  std::vector<Ref<SceneObject>> objs;  // root objects of the side level
  std::vector<Ref<CompositeCollider2D>> cols;

  // Frames the routines wait for a scene to appear or go before they give up.
  static constexpr int kSceneWaitFrames = 180;

  static void loadLevel(const std::string& levelName);
  static void resumeLevel();
  // A side level is being entered or left.
  static bool changing();

  void offsetScene(Scene& s, Vec3 offset);
  void setMasterActive(bool on);
  static std::vector<SceneObject*> getChildren(SceneObject& parent);

  void onCreate() override;
  void start() override;
  void onDestroy() override;

 private:
  Routine loadLevelRoutine(std::string scene);
  Routine resumeLevelRoutine();
  void openAgain();
  void playerOutOfPortal();
  void placePlayer(Vec3 pos);
  void pauseRules(bool on);
  static inline bool changing_ = false;
  std::vector<Ref<SceneObject>> switchedOff_;  // the content setMasterActive(false) turned off
};

}  // namespace spire
