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

#include "core/side_level_session.h"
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
  // Forward to the live world's sideLevelSession.
  static inline SessionStatic<sideLevelSession, std::vector<Ref<SceneObject>>, &sideLevelSession::masterLevel> masterLevel;
  static inline SessionStatic<sideLevelSession, Ref<SceneObject>, &sideLevelSession::player> player;
  static inline SessionStatic<sideLevelSession, Vec3, &sideLevelSession::originalPos> originalPos;
  static inline SessionStatic<sideLevelSession, std::string, &sideLevelSession::loadedLevel> loadedLevel;
  static inline SessionStatic<sideLevelSession, double, &sideLevelSession::enteredAt> enteredAt;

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
  sideLevelSession& side();  // this manager's world's part
  std::vector<Ref<SceneObject>> switchedOff_;  // the content setMasterActive(false) turned off
};

}  // namespace spire
