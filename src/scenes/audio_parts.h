#pragma once
// The audio manager every scene with sound carries: all the game's named sounds and state
// sounds, a looping music source with the scene's tune, and the source for state loops.
#include "platform/core/scene.h"

namespace spire {

class audioManager;

enum class sceneMusic { none, menu, tower };

// The first of these a run starts (the boot's, unless a run starts elsewhere) brings the player's
// saved volumes in.
audioManager& addAudioManager(Scene& scene, sceneMusic music);

}  // namespace spire
