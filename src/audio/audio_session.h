#pragma once
// The audio's part of a world's session: the two volume settings, the water flag, the music's
// own volume and whether the saved volumes were read. audioManager's statics forward here.
#include "platform/core/session.h"

namespace spire {

class audioSession : public SessionPart<audioSession> {
 public:
  float musicVolumeSetting = 0;
  float sfxVolumeSetting = 0;
  bool waterSounds = false;
  float originalMusicVolume = 0;
  bool savedVolumesLoaded = false;
};

}  // namespace spire
