#include "player/player_links.h"

#include <string>

#include "audio/audio_manager.h"
#include "player/player_powerups.h"
#include "view/camera_controller.h"

namespace spire::playerLinks {

void playSound(std::string_view name) { audioManager::playSound(std::string(name)); }
void setStateSound(std::string_view name) { audioManager::setState(std::string(name)); }

void screenNudge(Vec2 amount, float time) { cameraController::screenNudge(amount, time); }
void shakeShort(float positionStrength, float rotationStrength, float freq, int numBounces, float rand) {
  cameraController::shakeShort(positionStrength, rotationStrength, freq, numBounces, rand);
}
void resetCameraPosition() {
  if (auto* cam = cameraController::self.get()) cam->resetPosition();
}

float treadmillDrain(const Ref<treadMill>&, Transform&) { return 1.0f; }

// Without a powerups component a harmful contact shows its spark but does not hurt.
bool damageOnContact(const Ref<PlayerPowerups>& powerups) {
  auto* p = powerups.get();
  return p && p->damage(PlayerPowerups::damageType::BOUNCE);
}
void setPowerupsEnabled(const Ref<PlayerPowerups>& powerups, bool on) {
  if (auto* p = powerups.get()) p->setEnabled(on);
}

}  // namespace spire::playerLinks
