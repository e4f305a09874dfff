#include "scenes/mechanism_sounds.h"

#include <map>
#include <memory>
#include <string>

#include "audio/audio_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/asset_paths.h"

namespace spire {

namespace {
// Kept for the run like the desk's other clips: decoding them again at each scene change buys
// nothing, and clips never change.
std::vector<std::shared_ptr<AudioClip>> clipOf(const std::string& file) {
  // process-wide: decoded sounds, the same in every world
  static std::map<std::string, std::shared_ptr<AudioClip>> decoded;
  auto& c = decoded[file];
  if (!c) c = AudioClip::load(assets::path("sounds/" + file + ".ogg"));
  return c ? std::vector<std::shared_ptr<AudioClip>>{c} : std::vector<std::shared_ptr<AudioClip>>{};
}
}  // namespace

void addMechanismSounds(audioManager& desk) {
  // A shot and a door are events; a bumper and a torch come often in a row, so they sit lower.
  desk.sounds.push_back({"cannon load", 0.7f, clipOf("cannon-load")});
  desk.sounds.push_back({"cannon fire", 0.9f, clipOf("cannon-fire")});
  desk.sounds.push_back({"bumper", 0.6f, clipOf("bumper")});
  desk.sounds.push_back({"door open", 0.85f, clipOf("door-open")});
  desk.sounds.push_back({"torch", 0.55f, clipOf("torch")});
}

}  // namespace spire
