/*
 * Gives the player's code one set of free functions. Sound and camera calls become cues on the
 * world passed in, while the belt and powerups calls go straight to the component behind the
 * reference and have a fallback for when there is none.
 */
#include "player/player_links.h"

#include <string>

#include "core/camera_cues.h"
#include "core/sound_cues.h"
#include "player/player_powerups.h"
#include "player/run_drain.h"

namespace spire::playerLinks {

void playSound(World& world, std::string_view name) { soundCues::playSound(world, std::string(name)); }
void setStateSound(World& world, std::string_view name) { soundCues::setState(world, std::string(name)); }

void screenNudge(World& world, Vec2 amount, float time) { cameraCues::of(world).nudged.invoke(amount, time); }
void shakeShort(World& world, float positionStrength, float rotationStrength, float freq, int numBounces, float rand) {
  cameraCues::of(world).shookShort.invoke({positionStrength, rotationStrength, freq, numBounces, rand});
}
void resetCameraPosition(World& world) { cameraCues::of(world).resetRequested.invoke(); }

float treadmillDrain(const Ref<runDrain>& belt, Transform& player) {
  // Callers multiply run speed by the result, so an empty reference has to give 1; a 0 here would
  // stop the player.
  auto* b = belt.get();
  return b ? b->drainAmount(player) : 1.0f;
}

// Without a powerups component a harmful contact shows its spark but does not hurt.
bool damageOnContact(const Ref<PlayerPowerups>& powerups) {
  auto* p = powerups.get();
  return p && p->damage(PlayerPowerups::damageType::BOUNCE);
}
void setPowerupsEnabled(const Ref<PlayerPowerups>& powerups, bool on) {
  // Without a powerups component there are no timers to hold, so the call does nothing.
  if (auto* p = powerups.get()) p->setEnabled(on);
}

}  // namespace spire::playerLinks
