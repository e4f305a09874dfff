#pragma once
// The game's sound desk, one per scene. Any component plays a named one-shot (playSound), sets
// the looping state sound (setState) or fades the music (playMusic) through the statics, without
// a reference. The volume settings, the water flag and the current state are static so they
// outlive scene changes; everything else belongs to the scene's manager.
//
// Code below the audio folder asks for sounds through the world's soundCues and the level's
// events (defeat, rising water); every manager hears them from its creation on, and the one in
// the `self` role plays them.
//
// Runs: start() takes the `self` role and applies the music setting; update() keeps the music's
// underwater low-pass in step with the water line; the fades and a state's repeated one-shots are
// routines on the manager.
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_session.h"
#include "core/save_game_manager.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/singleton.h"
#include "platform/math/vec.h"

namespace spire {

class AudioClip;
class AudioSource;

// One looping state (audioManager::stateSound): a loop clip and/or one-shots repeated every
// soundFrequency seconds.
struct stateSound {
  std::string name;
  float volume = 1;  // the loop's fade target and the one-shots' volume
  std::shared_ptr<AudioClip> loop;
  float soundFrequency = 1;
  std::vector<std::shared_ptr<AudioClip>> sounds;
  int previouslyPlayed = 0;
};

// The state sound a world is playing. A new world plays none, so its part starts empty.
// audioManager::currentState forwards here.
class audioStateSession : public SessionPart<audioStateSession> {
 public:
  static constexpr bool kCopiesLive = false;
  stateSound currentState;
};

class audioManager : public Behaviour<audioManager> {
 public:
  // One named one-shot: a pool of clips, one picked per play, never the same twice running.
  struct SFX {
    std::string name;
    float volume = 1;
    std::vector<std::shared_ptr<AudioClip>> files;
    int previouslyPlayed = 0;
  };
  using stateSound = spire::stateSound;

  float masterVolume = 1;
  // These statics forward to the live world's audioSession.
  static inline SessionStatic<audioSession, float, &audioSession::musicVolumeSetting> musicVolumeSetting;
  static inline SessionStatic<audioSession, float, &audioSession::sfxVolumeSetting> sfxVolumeSetting;
  static inline SelfRef<audioManager> self;
  Ref<AudioSource> musicSource;
  Vec2 SFXPitch{0.7f, 1};
  Vec2 SFXVolume{0.7f, 1};
  std::vector<SFX> sounds;
  static inline SessionStatic<audioSession, bool, &audioSession::waterSounds> waterSounds;
  static inline SessionStatic<audioSession, float, &audioSession::originalMusicVolume> originalMusicVolume;
  std::vector<stateSound> stateSounds;
  static inline SessionStatic<audioStateSession, stateSound, &audioStateSession::currentState> currentState;
  Ref<AudioSource> stateSource;

  // Under water the music is heard through this low-pass (Hz); 0 leaves it open.
  float underwaterMusicCutoff = 600;
  // The first such manager of a run (the boot's, on the normal road) sets the two volume settings
  // from the save record before it applies the music setting, so sounds and music are heard
  // before the options screen is ever opened. Later ones keep whatever the options set since.
  bool loadSavedVolumes = false;
  static inline SessionStatic<audioSession, bool, &audioSession::savedVolumesLoaded> savedVolumesLoaded;

  static void playSound(const std::string& name);
  static void playSound(const std::string& name, float volume, float pitch);
  // Plays one clip once on a short-lived object under the live manager; null without one.
  static AudioSource* playClipAt(std::shared_ptr<AudioClip> clip, float vol, float pitch, Vec3 pos);
  static void setState(const std::string& name);
  static void playMusic(bool on);
  static void setVolumeSetting(settingValues volumeType, float value);

  void onCreate() override;
  void start() override;
  void onDestroy() override;
  void update(float dt) override;

 private:
  static bool underWater();
  Routine fadeIn(Ref<AudioSource> source, float targetVolume);
  Routine playState(size_t entry);
};

}  // namespace spire
