#pragma once
// Sideways wrap of a level made from one Tiled map: before the first frame the map's static
// parts are copied into five repetitions side by side; every physics step the repetitions are
// placed around the main camera, and the map's movable "tile..." pieces (the actors) are woken
// only within a third of a width of the camera and otherwise carried, asleep, into the
// repetition nearest to it. Walking sideways never reaches an edge.
#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace spire {

namespace wrapMath {
// World width of one repetition: tiles x pixels x 8 / 100, truncated as whole numbers.
float levelWidth(int widthInTiles, int tileWidthPixels);
// World x of repetitions 0..4 for the camera at cx.
std::array<float, 5> repetitionX(float cx, float W);
// The repetition index nearest the camera (halves to even).
float nearestRepetition(float cx, float W);
enum class ActorAction { Untouched, Activate, Carry };
struct ActorMove {
  ActorAction action = ActorAction::Untouched;
  Vec3 position;  // where a carried actor goes
};
ActorMove placeActor(Vec3 p, float cx, float cy, float W);
}  // namespace wrapMath

class levelWrap : public Behaviour<levelWrap> {
 public:
  static constexpr int cloneAmount = 5;
  Ref<SceneObject> map;          // the imported map (TiledMap on it)
  Ref<SceneObject> cloneParent;  // unset: this object
  std::array<Ref<SceneObject>, cloneAmount> cloneMaps;
  std::vector<Ref<SceneObject>> actors;
  float levelWidth = 0;

  void start() override { initWrap(); }
  void fixedUpdate(float dt) override;
  void initWrap();
};

}  // namespace spire
