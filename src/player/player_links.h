#pragma once
// The player's calls into other subsystems (sound, camera, damage, belts), gathered here so the
// controller and animator read as movement code and each link is one place to change. Sound and
// camera sit above the player: those links raise the world's cues (core/sound_cues.h,
// core/camera_cues.h), which the audio manager and the camera rig hear.
#include <string_view>

#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace spire {

class PlayerPowerups;
class Transform;
class runDrain;
class World;

namespace playerLinks {

void playSound(World& world, std::string_view name);
void setStateSound(World& world, std::string_view name);
void screenNudge(World& world, Vec2 amount, float time);
void shakeShort(World& world, float positionStrength, float rotationStrength, float freq, int numBounces, float rand);
void resetCameraPosition(World& world);
// The factor a belt under the player puts on its run speed; 1 with no belt.
float treadmillDrain(const Ref<runDrain>& belt, Transform& player);
// A harmful contact: true when it hurt (and the player should bounce away).
bool damageOnContact(const Ref<PlayerPowerups>& powerups);
// Item timers stand still while the bounce runs.
void setPowerupsEnabled(const Ref<PlayerPowerups>& powerups, bool on);

}  // namespace playerLinks
}  // namespace spire
