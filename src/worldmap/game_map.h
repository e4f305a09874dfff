#pragma once
// The flat level-select map: a marker for each point under `points` (a copy of the template
// with the level's title, description and lock sign, and a MapButton), a camera rig that
// glides to the selected marker after every frame's updates, and left / right buttons that
// step through the markers with wrap-around. Markers are made before the first frame.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/singleton.h"

namespace spire {

class SceneObject;

class GameMap : public Behaviour<GameMap> {
 public:
  static inline SelfRef<GameMap> self;

  struct Level {
    std::string Title;
    std::string Description;
    bool isLocked = false;
  };
  std::vector<Level> levelsData;  // one per marker point
  Ref<SceneObject> points;        // its children, in order, are the marker points
  std::vector<Ref<SceneObject>> levels;
  Ref<SceneObject> cam;  // the main camera's parent, found before the first frame
  int currentIndex = 0;
  float speed = 0.5f;
  // Child 0 title text, 1 description text, 2 holds a MapButton, 3 the lock sign.
  Ref<SceneObject> levelTemplate;
  Ref<SceneObject> go;                   // the marker made last
  std::vector<Ref<SceneObject>> markers;  // every marker made, by index
  int lastTapped = -1;                    // the marker a tap reported last

  void onCreate() override;
  void start() override;
  void lateUpdate(float dt) override;
  void ClickRight() { Move(1); }
  void ClickLeft() { Move(-1); }
  void Move(int dir);
};

}  // namespace spire
