#pragma once
// A sound source on a scene object: plays its clip on one mixer voice, plus any number of
// overlapping one-shots. Field changes (volume, pitch, loop) reach the playing voices at the end
// of the frame, or at once through the setters. Disabling the source or deactivating its object
// stops it.
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "platform/core/component.h"

namespace spire {

struct AudioShared;

class AudioSource : public Behaviour<AudioSource> {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;  // play when enabled
  int priority = 128;        // 0..256, lower is more important
  // 0 is plain stereo. Positional sound is not used by the game; other values play as 0.
  float spatialBlend = 0;
  float lowPass = 0;  // muffling cutoff in Hz; 0 leaves the sound open

  AudioSource() = default;
  AudioSource(const AudioSource& o);
  ~AudioSource() override;

  void play();
  void stop();
  void pause();
  void unPause();
  // Plays a clip once over whatever is playing; stop() ends these too.
  void playOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1);
  // The main clip or a one-shot is sounding.
  bool isPlaying() const;
  // Play position of the main clip in seconds. Set while stopped, it is where play() starts.
  float time() const;
  void setTime(float seconds);

  void setVolume(float v) { volume = v; syncVoices(); }
  void setPitch(float p) { pitch = p; syncVoices(); }
  void setLowPass(float hz) { lowPass = hz; syncVoices(); }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // Called by the audio system each frame.
  void syncVoices();

 private:
  struct OneShot { VoiceId id; float scale; };
  Mixer* mixer() const;
  void registerWith();
  void unregister();
  float effectiveVolume() const { return mute ? 0.f : volume; }

  std::weak_ptr<AudioShared> shared_;
  VoiceId voice_ = 0;
  bool paused_ = false;
  double pendingStart_ = 0;  // clip frames
  std::vector<OneShot> oneShots_;
};

}  // namespace spire
