/*
 * Plays the configured sound once at start; an empty name stays silent.
 */
#include "audio/play_sound_on_start.h"

#include "audio/audio_manager.h"

namespace spire {

void playSoundOnStart::start() {
  if (!sound.empty()) audioManager::playSound(sound);
}

}  // namespace spire
