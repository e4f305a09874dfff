#pragma once
// The introduction's landscape, drawn from the art in images/intro: a night sky with stars and
// hills, the grass and soil of the crash site's meadow, the cliff behind it and the foot of the
// tower ahead (its door, lit windows, and the signpost pointing to it), each solid part with its
// collider; plus the comet and the crater it leaves. Built once per scene load.
#include "platform/math/vec.h"

namespace spire {

class Scene;
class SceneObject;
class SpriteRenderer;

struct introductionLayout {
  Vec3 crashSite;        // where the comet lands and the player starts
  float groundTop = 0;   // the walking surface
  float endX = 0;        // the end trigger, before the tower's door
};

struct introductionScenery {
  SpriteRenderer* sign = nullptr;  // hidden when the closing begins
  SceneObject* crater = nullptr;   // switched off until the impact
  SceneObject* impactDust = nullptr;  // plays when switched on at the impact
  float towerLeft = 0;             // the tower's front edge, for the shots
};

introductionScenery addIntroductionScenery(Scene& scene, SceneObject& level, const introductionLayout& at);
// The comet: its burning head at the object's position, its tail trailing up to the left.
SceneObject& addComet(Scene& scene, Vec3 at);

}  // namespace spire
