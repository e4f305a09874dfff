#pragma once
// Plays one named sound through the audio manager before its object's first frame: a banner's
// fanfare, a copy's own arrival sound. Set up by the scene data on a template.
#include <string>

#include "platform/core/component.h"

namespace spire {

class playSoundOnStart : public Behaviour<playSoundOnStart> {
 public:
  std::string sound;

  void start() override;
};

}  // namespace spire
