#include "scenes/story_sounds.h"

#include <map>

#include "platform/audio/audio_clip.h"
#include "platform/core/asset_paths.h"

namespace spire {

std::shared_ptr<AudioClip> storySound(const std::string& name) {
  // Clips are immutable, so every book and bubble of a run can share one decode (the music
  // takes about 0.1 s to decode).
  // process-wide: decoded sounds, the same in every world
  static std::map<std::string, std::shared_ptr<AudioClip>> decoded;
  auto it = decoded.find(name);
  if (it != decoded.end()) return it->second;
  const std::string file = name.rfind("music-", 0) == 0 ? name : "story-" + name;
  auto clip = AudioClip::load(assets::path("sounds/" + file + ".ogg"));
  decoded.emplace(name, clip);
  return clip;
}

}  // namespace spire
