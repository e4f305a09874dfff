#include "player/player_links.h"

#include <string>

#include "audio/audio_manager.h"

namespace spire::playerLinks {

void playSound(std::string_view name) { audioManager::playSound(std::string(name)); }
void setStateSound(std::string_view name) { audioManager::setState(std::string(name)); }

// The camera rig's calls go through its manager once it exists in the tree; until then the
// camera stays still.
void screenNudge(Vec2, float) {}
void shakeShort(float, float, float, int, float) {}
void resetCameraPosition() {}

float treadmillDrain(const Ref<treadMill>&, Transform&) { return 1.0f; }

// Items and hearts belong to the player's powerups component; without one a harmful contact
// shows its spark but does not hurt.
bool damageOnContact(const Ref<PlayerPowerups>&) { return false; }
void setPowerupsEnabled(const Ref<PlayerPowerups>&, bool) {}

}  // namespace spire::playerLinks
