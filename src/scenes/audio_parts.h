#pragma once
// The audio manager every scene with sound carries: all the game's named sounds and state
// sounds, a looping music source with the scene's tune, and the source for state loops.
#include "platform/core/scene.h"

namespace spire {

class audioManager;

enum class sceneMusic { none, menu, tower };

// `loadSavedVolumes` is for the boot: its manager brings the player's volumes in from the save.
audioManager& addAudioManager(Scene& scene, sceneMusic music, bool loadSavedVolumes = false);

}  // namespace spire
