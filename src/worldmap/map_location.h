#pragma once
// One place on the world map: a level's scene, where it stands on the globe and its texts.
// Plain data; the world map scene lists them in play order.
#include <string>

#include "platform/math/vec.h"

namespace spire {

struct mapLocation {
  std::string name;         // title in the location panel
  std::string description;  // text in the location panel
  std::string sceneName;    // the level's scene; the registry's key, unique
  Vec3 pos{0, 1, 0};        // direction from the globe's centre, globe space, any length
  float height = 0;         // how far the tower is raised above the surface point
  int objectID = 0;         // which tower model (clamped to the models there are)
  bool completed = false;
  bool destroyed = false;   // its tower shows the collapse
  bool operator==(const mapLocation&) const = default;
};

}  // namespace spire
