#pragma once
// The side levels' part of a world's session: the main level's content, its player, the open
// side level and where the player went in. It names objects of its own world, so a new world's
// part starts empty. levelManager's statics forward here.
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/session.h"
#include "platform/math/vec.h"

namespace spire {

class SceneObject;

class sideLevelSession : public SessionPart<sideLevelSession> {
 public:
  static constexpr bool kCopiesLive = false;
  std::vector<Ref<SceneObject>> masterLevel;  // the main level's content
  Ref<SceneObject> player;                    // found on creation by the tag "Player"
  Vec3 originalPos;                           // where the player entered the side level
  std::string loadedLevel;                    // the open side level; empty when none
  double enteredAt = 0;                       // game time of entering, 0 when none
  bool changing = false;                      // a side level is being entered or left
};

}  // namespace spire
