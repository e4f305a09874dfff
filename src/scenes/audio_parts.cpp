#include "scenes/audio_parts.h"

#include <map>
#include <memory>
#include <string>

#include "audio/audio_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/asset_paths.h"
#include "platform/core/scene_object.h"
#include "scenes/mechanism_sounds.h"

namespace spire {

namespace {

// Decoded clips are kept for the run: the two music loops take about 0.1 s each to decode, and
// every scene change would pay that again. Clips are immutable, so sharing them is safe.
std::shared_ptr<AudioClip> clip(const std::string& file) {
  // process-wide: decoded sounds, the same in every world
  static std::map<std::string, std::shared_ptr<AudioClip>> decoded;
  auto& c = decoded[file];
  if (!c) c = AudioClip::load(assets::path("sounds/" + file + ".ogg"));
  return c;
}

std::vector<std::shared_ptr<AudioClip>> takes(const std::string& file, int count) {
  std::vector<std::shared_ptr<AudioClip>> out;
  for (int i = 1; i <= count; ++i)
    if (auto c = clip(file + "-" + std::to_string(i))) out.push_back(c);
  return out;
}

std::vector<std::shared_ptr<AudioClip>> one(const std::string& file) {
  auto c = clip(file);
  return c ? std::vector<std::shared_ptr<AudioClip>>{c} : std::vector<std::shared_ptr<AudioClip>>{};
}

}  // namespace

audioManager& addAudioManager(Scene& scene, sceneMusic music) {
  SceneObject& obj = scene.createObject("Audio Manager");

  // Music and state loops are never the voices given up when many one-shots overlap.
  AudioSource& musicSource = obj.addComponent<AudioSource>();
  musicSource.loop = true;
  musicSource.priority = 0;
  musicSource.volume = 0.7f;  // the scene's own music level; the player's setting scales it
  if (music != sceneMusic::none) {
    musicSource.clip = clip(music == sceneMusic::menu ? "music-menu" : "music-tower");
    musicSource.playOnAwake = true;
  }
  AudioSource& stateSource = obj.addComponent<AudioSource>();
  stateSource.loop = true;
  stateSource.priority = 1;

  audioManager& m = obj.addComponent<audioManager>();
  m.musicSource = Ref<AudioSource>(musicSource);
  m.stateSource = Ref<AudioSource>(stateSource);
  m.loadSavedVolumes = true;
  // Entry volumes balance the set against each other: frequent sounds sit lower.
  m.sounds = {
      {"jump", 0.7f, takes("jump", 3)},
      {"airjump", 0.7f, one("airjump")},
      {"wallflip", 0.75f, one("wallflip")},
      {"groundpound", 0.9f, one("groundpound")},
      {"land", 0.6f, takes("land", 3)},
      {"crouch", 0.5f, one("crouch")},
      {"menu open", 0.7f, one("menu-open")},
      {"menu click", 0.8f, one("menu-click")},
      {"pickup", 0.8f, one("pickup")},
      {"hurt", 0.9f, one("hurt")},
      {"pickup money", 0.6f, takes("pickup-money", 3)},
      {"pickup treasure", 0.85f, one("pickup-treasure")},
      {"defeat", 1.f, one("defeat")},
      {"level complete", 0.9f, one("level-complete")},
      {"splash enter", 0.85f, one("splash-enter")},
      {"splash exit", 0.75f, one("splash-exit")},
      {"crumble block", 0.7f, one("crumble-block")},
      {"crusher", 0.85f, one("crusher")},
      {"construction", 0.8f, one("construction")},
      {"enter", 0.8f, one("enter")},
  };
  // Steps come every 0.28 s, the stride of the run, over a soft shuffle.
  addMechanismSounds(m);
  m.stateSounds = {
      {"walk", 0.5f, clip("walk-loop"), 0.28f, takes("walk-step", 4)},
      {"slide", 0.45f, clip("slide-loop"), 1, {}},
      {"glide", 0.45f, clip("glide-loop"), 1, {}},
      {"water", 0.6f, clip("water-loop"), 1, {}},
  };
  return m;
}

}  // namespace spire
