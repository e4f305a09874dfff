#pragma once
// The game's own software mixer: a fixed set of voices summed into interleaved stereo floats.
// It is deterministic and needs no device: mix() is what the device callback calls, and what the
// silent output and the tests call directly. Every call is safe from any thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/limiter.h"

namespace spire {

// 0 never names a voice; an id goes stale when its voice ends or is stolen.
using VoiceId = uint64_t;

struct VoiceParams {
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;
  float pitch = 1;        // playback rate; resampled, so it changes both speed and tone
  bool loop = false;
  double startFrame = 0;  // play position in clip frames
  int priority = 128;     // 0..256, lower is more important
  float pan = 0;          // -1 left .. +1 right; plain stereo (spatial blend 0) leaves it at 0
  float lowPassHz = 0;    // muffling low-pass cutoff; 0 leaves the voice open
};

class Mixer {
 public:
  static constexpr int kDefaultVoices = 32;
  explicit Mixer(int sampleRate = 48000, int voiceCount = kDefaultVoices);

  // Starts a voice. When every voice is busy, the least important playing voice (highest
  // priority number; of equals, the oldest) is stolen, but only if it is not more important
  // than the new one; otherwise the new sound is dropped and 0 returned.
  VoiceId play(const VoiceParams& p);
  void stop(VoiceId id);
  void stopAll();
  bool isPlaying(VoiceId id) const;
  void setVolume(VoiceId id, float volume);
  void setPitch(VoiceId id, float pitch);
  void setLoop(VoiceId id, bool loop);
  void setPaused(VoiceId id, bool paused);
  // A two-pole low-pass on one voice (0 Hz: off). Cheap enough for the music: four multiply-adds
  // a frame. Switching it on starts from the voice's current sample, so it does not click.
  void setLowPass(VoiceId id, float hz);
  // Play position in clip frames (0 for a stale id).
  double position(VoiceId id) const;
  void setPosition(VoiceId id, double frame);

  // Overwrites `frames` stereo frames at `out` with the next block of the mix and advances every
  // voice. A null `out` only advances (the silent output).
  void mix(float* out, int frames);

  // The master bus's limiter (off for a bare mixer, so a sum is exactly its voices; the game's
  // audio system switches it on).
  void setLimiting(bool on);
  bool limiting() const;

  void setMasterVolume(float v);
  float masterVolume() const;
  int sampleRate() const { return sampleRate_; }
  int voiceCount() const { return int(voices_.size()); }
  int playingVoices() const;

 private:
  struct Voice {
    VoiceParams p;
    double pos = 0;
    uint64_t serial = 0;  // start order, for stealing ties
    uint32_t generation = 0;
    bool active = false;
    bool paused = false;
    bool filterPrimed = false;  // the low-pass state holds a real sample
    float lp[4] = {0, 0, 0, 0};  // low-pass stages: left 1, left 2, right 1, right 2
  };
  Voice* find(VoiceId id);
  const Voice* find(VoiceId id) const;
  static VoiceId makeId(size_t slot, uint32_t gen) { return (uint64_t(gen) << 32) | uint64_t(slot + 1); }

  int sampleRate_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  uint64_t serial_ = 0;
  float master_ = 1;
  Limiter limiter_;
  bool limiting_ = false;
};

}  // namespace spire
