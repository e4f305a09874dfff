#include "player/player_links.h"

namespace spire::playerLinks {

// Sound and camera calls go through their managers' statics once those exist in the tree; until
// then the player moves silently with a still camera.
void playSound(std::string_view) {}
void setStateSound(std::string_view) {}
void screenNudge(Vec2, float) {}
void shakeShort(float, float, float, int, float) {}
void resetCameraPosition() {}

float treadmillDrain(const Ref<treadMill>&, Transform&) { return 1.0f; }

// Items and hearts belong to the player's powerups component; without one a harmful contact
// shows its spark but does not hurt.
bool damageOnContact(const Ref<PlayerPowerups>&) { return false; }
void setPowerupsEnabled(const Ref<PlayerPowerups>&, bool) {}

}  // namespace spire::playerLinks
