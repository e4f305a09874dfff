#pragma once
// The level's signals. The level rules (and whatever else changes the level's state) raise them;
// menus, audio, the HUD, the camera and the player subscribe, so the rules include none of them
// and a creature or mechanism that reacts to the level adds a listener, not an include. One set
// per world: a test's world or a bot's rehearsal hears only its own level. Raised at once by the
// code that changed the state; listeners run in the order they subscribed, keyed by their
// component (add(this, ...) in onCreate, remove(this) in onDestroy) and capturing a Ref to it.
// A session part that starts empty: a new world hears none of another world's listeners.
#include "platform/core/event.h"
#include "platform/core/session.h"
#include "platform/math/vec.h"

namespace spire {

class SceneObject;
class World;

class levelEvents : public SessionPart<levelEvents> {
 public:
  static constexpr bool kCopiesLive = false;
  // The world's set, added the first time it is asked for.
  static levelEvents& of(World& world);

  Event<> levelStarted;               // the start height and the climbable height are fixed
  Event<float> heightChanged;         // the climbed height, each time it changes
  Event<> waterStarted;               // the water begins to rise
  Event<> drowned;                    // too long under water; defeated follows
  Event<> defeated;                   // the run is lost (game over)
  Event<SceneObject&> levelComplete;  // the player (the argument) passed the top height
  Event<int> healthChanged;           // hearts left minus one
  Event<int, Vec2> scoreAdded;        // points, and where they were won
  Event<float> towerHeightSet;        // the tower's climbable top in world units (its walls)
  Event<bool> orientationChanged;     // the screen turned; argument: upright portrait
  Event<> resumed;                    // a menu closed and play resumes
};

}  // namespace spire
