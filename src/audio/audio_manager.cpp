/*
 * Plays a scene's sounds through one live manager, the one held in `self`; the static entry points
 * look it up on each call and make no sound without it. Requests arrive by direct call or through
 * handlers registered on the world's cues and level events, which end in the same statics.
 * One-shots get a short-lived source each, while music and the looping state sound use two fixed
 * sources whose fades run as routines. Volume settings, the water flag and the current state are
 * kept outside the manager, so start() applies the music setting to each new manager's source.
 */
#include "audio/audio_manager.h"

#include <algorithm>

#include "audio/sound_choice.h"
#include "core/game_manager.h"
#include "core/level_events.h"
#include "core/sound_cues.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include <nlohmann/json.hpp>
#include "platform/core/state_block.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/singleton.h"
#include "platform/core/world.h"

namespace spire {

bool audioManager::underWater() { return gameManager::belowWater(); }

// Every manager subscribes, but the handlers act only for the one in `self`, so two managers in a
// world don't play a request twice. The null test on `me` matters: without it, an empty `me` and
// an empty `self` would compare equal.
void audioManager::onCreate() {
  Ref<audioManager> me(this);
  auto live = [me] { return me.get() && self.get() == me.get(); };
  soundCues& cues = soundCues::of(world());
  cues.soundRequested.add(this, [live](const std::string& name) {
    if (live()) playSound(name);
  });
  cues.stateRequested.add(this, [live](const std::string& name) {
    if (live()) setState(name);
  });
  cues.musicRequested.add(this, [live](bool on) {
    if (live()) playMusic(on);
  });
  levelEvents& events = levelEvents::of(world());
  events.defeated.add(this, [live] {
    if (live()) playSound("defeat");
  });
  events.waterStarted.add(this, [live] {
    waterSounds = true;  // a static: the next level's manager starts with it too
    if (live()) playSound("splash enter");
  });
}

void audioManager::onDestroy() {
  if (auto* cues = world().system<soundCues>()) {
    cues->soundRequested.remove(this);
    cues->stateRequested.remove(this);
    cues->musicRequested.remove(this);
  }
  if (auto* events = world().system<levelEvents>()) {
    events->defeated.remove(this);
    events->waterStarted.remove(this);
  }
}

void audioManager::start() {
  // The role is claimed first because setVolumeSetting reaches the music source through `self`.
  // The source's own volume is then read before a setting scales it.
  claimFirst(self, this);
  auto* music = musicSource.get();
  originalMusicVolume = music ? music->volume : 0;
  if (loadSavedVolumes && !savedVolumesLoaded) {
    savedVolumesLoaded = true;
    setVolumeSetting(settingValues::sfxVolume, saveGameManager::getValue(settingValues::sfxVolume));
    setVolumeSetting(settingValues::musicVolume, saveGameManager::getValue(settingValues::musicVolume));
  } else {
    // Storing the setting's own value again looks idle, but the call also puts the scaled volume
    // on this scene's music source.
    setVolumeSetting(settingValues::musicVolume, musicVolumeSetting);
  }
}

void audioManager::update(float) {
  // Only the live manager's music hears the water; a second manager's scene is not the level.
  if (self.get() != this) return;
  if (auto* music = musicSource.get()) music->setLowPass(underWater() ? underwaterMusicCutoff : 0);
}

// A sound effect setting is only stored and counts from the next playSound, while music changes at
// once. Music is scaled from the original volume, so calls don't compound: with an original of
// 0.8, a setting of 0.5 gives 0.4 and a later 1 gives 0.8 again.
void audioManager::setVolumeSetting(settingValues volumeType, float value) {
  switch (volumeType) {
    case settingValues::sfxVolume:
      sfxVolumeSetting = value;
      break;
    case settingValues::musicVolume:
      musicVolumeSetting = value;
      if (auto* m = self.get())
        if (auto* music = m->musicSource.get()) music->setVolume(originalMusicVolume * value);
      break;
  }
}

void audioManager::playSound(const std::string& name) {
  auto* m = self.get();
  if (!m) return;
  Random& random = m->world().random();
  float volume = random.rangeFloat(m->SFXVolume.x, m->SFXVolume.y);
  float pitch = random.rangeFloat(m->SFXPitch.x, m->SFXPitch.y);
  playSound(name, volume, pitch);
}

void audioManager::playSound(const std::string& name, float volume, float pitch) {
  auto* m = self.get();
  if (!m) return;
  // With duplicate names the first entry wins.
  auto it = std::find_if(m->sounds.begin(), m->sounds.end(), [&](const SFX& s) { return s.name == name; });
  if (it == m->sounds.end()) {
    debugLog::info("Could not find sound: " + name);
    return;
  }
  SFX& sfx = *it;
  if (sfx.files.empty()) return;  // a pool with no clip has nothing to play
  int index = pickClip(m->world().random(), int(sfx.files.size()), sfx.previouslyPlayed);
  sfx.previouslyPlayed = index;
  soundLevel level = muffle({volume, pitch}, underWater());
  // The factors multiply, so a zero in one of them silences the sound: 0.8 after muffling, master
  // 1, entry 0.5 and setting 0.5 give 0.2.
  float finalVolume = level.volume * m->masterVolume * sfx.volume * sfxVolumeSetting;
  playClipAt(sfx.files[size_t(index)], finalVolume, level.pitch, Vec3(0, 0, 0));
}

AudioSource* audioManager::playClipAt(std::shared_ptr<AudioClip> clip, float vol, float pitch, Vec3 pos) {
  auto* m = self.get();
  if (!m || !clip) return nullptr;
  World& world = m->world();
  SceneObject& holder = world.createObject("Sound: " + clip->name(), &m->object());
  holder.transform().setPosition(pos);
  AudioSource& source = holder.addComponent<AudioSource>();
  source.clip = clip;
  source.pitch = pitch;
  source.spatialBlend = 0;
  source.volume = vol;
  source.priority = world.random().rangeInt(100, 149);
  source.play();
  // The holder lives for the clip's length but at least one second, so a 0.3 s clip keeps it for 1
  // s. The returned pointer must not be used after that.
  world.destroy(holder, std::max(1.f, clip->length()));
  return &source;
}

void audioManager::setState(const std::string& requested) {
  // Once water sounds are on, being under water overrides the request, even an empty one. Asking
  // for another state while "water" plays therefore ends at the next line.
  std::string name = waterSounds && underWater() ? "water" : requested;
  if (name == currentState->name) return;
  // This must run before currentState is cleared below, since the exit splash depends on the state
  // being left.
  if (waterSounds) {
    if (name == "water") playSound("splash enter");
    else if (currentState->name == "water") playSound("splash exit");
  }
  // Cleared before the lookup, so an unknown name leaves no current state and asking for it again
  // repeats the search.
  currentState = stateSound{};
  auto* m = self.get();
  if (!m) return;
  if (auto* source = m->stateSource.get()) source->stop();
  // playState loops without an end of its own, so the old state's one-shots would go on beside the
  // new ones if its routine weren't stopped.
  m->stopAllRoutines();
  if (name.empty()) return;

  auto it = std::find_if(m->stateSounds.begin(), m->stateSounds.end(),
                         [&](const stateSound& s) { return s.name == name; });
  if (it == m->stateSounds.end()) {
    debugLog::info("Could not find soundState: " + name);
    return;
  }
  if (it->loop) {
    if (auto* source = m->stateSource.get()) {
      source->clip = it->loop;
      // Starts at a random point of the loop: a value of 0.25 in a 10 s clip begins at 2.5 s.
      source->setTime(m->world().random().value() * it->loop->length());
      source->play();
      m->startRoutine(m->fadeIn(Ref<AudioSource>(source), it->volume));
    }
  }
  // The routine gets an index, not a pointer, and looks the entry up again after each wait.
  if (!it->sounds.empty()) m->startRoutine(m->playState(size_t(it - m->stateSounds.begin())));
  currentState = *it;
}

// Turning music on fades up from 0. Turning it off gives a target of 0, so the first step already
// silences the source, which keeps playing unheard.
void audioManager::playMusic(bool on) {
  auto* m = self.get();
  if (!m) return;
  m->stopAllRoutines();
  // The player's music setting holds here too: a fade-in never overrides a setting of 0.
  m->startRoutine(m->fadeIn(m->musicSource, on ? originalMusicVolume * musicVolumeSetting : 0));
}

Routine audioManager::fadeIn(Ref<AudioSource> source, float targetVolume) {
  // Ten frames from 0; the float steps stop after 0.9, so the fade ends at 0.9 x target.
  float i = 0;
  do {
    // The source is looked up again on every step because it may be gone after a wait.
    if (auto* s = source.get()) s->setVolume(i * targetVolume);
    co_await nextFrame();
    i += 0.1f;
  } while (i < 1);
}

// Expects an entry with at least one clip, which setState checks before starting it. The last pick
// is stored in the stateSounds entry, not in the currentState copy.
Routine audioManager::playState(size_t entry) {
  for (;;) {
    if (entry >= stateSounds.size()) co_return;
    stateSound& state = stateSounds[entry];
    int index = pickClip(world().random(), int(state.sounds.size()), state.previouslyPlayed);
    state.previouslyPlayed = index;
    playClipAt(state.sounds[size_t(index)], state.volume, 1, Vec3(0, 0, 0));
    co_await waitSeconds(state.soundFrequency);
  }
}

namespace {
// The control port's `audio`: the desk's settings are static and answer even between scenes.
const StateBlock kAudioBlock("audio", [](World& w) -> nlohmann::json {
  // Stays a JSON null unless the asked world has a manager with a music source and a clip on it.
  nlohmann::json music = nullptr;
  bool playing = false;
  if (audioManager* m = audioManager::self.in(w))
    if (AudioSource* src = m->musicSource.get()) {
      if (src->clip) music = src->clip->name();
      playing = src->isPlaying();
    }
  // The asked world's own settings when it has them (a bot's rehearsal world may be the live one).
  const audioSession* part = w.system<audioSession>();
  const audioStateSession* state = w.system<audioStateSession>();
  return {{"music", music},
          {"musicPlaying", playing},
          {"musicVolume", part ? part->musicVolumeSetting : audioManager::musicVolumeSetting.get()},
          {"sfxVolume", part ? part->sfxVolumeSetting : audioManager::sfxVolumeSetting.get()},
          {"belowWater", gameManager::belowWater()},
          {"state", state ? state->currentState.name : audioManager::currentState->name}};
});
}  // namespace

}  // namespace spire
