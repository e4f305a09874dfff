#pragma once
// The screen's orientation and the orientations the game lets the device rotate to. A phone
// reports how it is held; on desktop the window shape decides (portrait only when taller than
// wide, never upside down). Tests and tools can force a value through the world's
// ScreenOrientationSystem.
#include <optional>

#include "platform/core/world_system.h"

namespace spire {

class World;

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class ScreenOrientationSystem : public WorldSystem {
 public:
  std::optional<DeviceOrientation> forced;
};

// What the screen shows now in this world.
DeviceOrientation screenOrientation(const World& world);

// False when the user has locked the rotation in the device's settings. Desktop: always true.
bool autoRotationAllowed();

// Upright portrait is always allowed; the other three follow `othersAllowed`.
void setAllowedOrientations(bool othersAllowed);

}  // namespace spire
