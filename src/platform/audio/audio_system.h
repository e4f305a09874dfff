#pragma once
// The audio service of a world: one mixer, heard through an SDL audio device when one opens, or
// through a silent output that advances the mixer on the frame clock (also used under
// SDL_AUDIODRIVER=dummy, so headless runs stay reproducible). Sources find it with
// world.getOrAddSystem<AudioSystem>().
//
// Output::FrameClock is for headless runs with a device (SDL_AUDIODRIVER=disk writes a file):
// each frame mixes exactly its own time step and queues it, so the device receives the same
// samples the silent output would mix, however fast the frames run; closing waits (bounded) for
// a file-writing device's queue to play out.
#include <memory>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/core/world_system.h"

namespace spire {

class AudioSource;

// What the mixer and the sources share; it outlives whichever of them goes first.
struct AudioShared {
  // A game's mix goes through the master limiter: many loud sounds at once never clip.
  explicit AudioShared(int rate, int voices) : mixer(rate, voices) { mixer.setLimiting(true); }
  Mixer mixer;
  std::vector<AudioSource*> sources;  // enabled sources, synced every frame
};

class AudioSystem : public WorldSystem {
 public:
  enum class Output { Auto, Device, Silent, FrameClock };
  explicit AudioSystem(Output output = Output::Auto, int sampleRate = 48000,
                       int voices = Mixer::kDefaultVoices);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  int order() const override { return 200; }
  void endFrame(World& world) override;

  Mixer& mixer() { return shared_->mixer; }
  const std::shared_ptr<AudioShared>& shared() const { return shared_; }
  bool hasDevice() const { return device_ != 0; }
  void setMasterVolume(float v) { shared_->mixer.setMasterVolume(v); }
  // Pushes every enabled source's fields to its voices (done each frame; exposed for tests).
  void syncSources();
  // Without a device: keep what every frame mixes (interleaved stereo), so tests and tools can
  // listen to a run. Off by default; turning it on starts an empty recording.
  void setCapture(bool on);
  const std::vector<float>& captured() const { return captured_; }

 private:
  static constexpr double kMaxMixSeconds = 1.0;  // the most one frame mixes
  static constexpr int kMixBlockFrames = 4096;    // 85 ms at 48 kHz: the scratch buffer's size
  bool openDevice(bool queued);
  void mixFrames(int frames);
  static void callback(void* user, unsigned char* stream, int len);

  std::shared_ptr<AudioShared> shared_;
  uint32_t device_ = 0;
  bool sdlAudioInit_ = false;
  bool queued_ = false;
  std::vector<float> block_;  // the frame-clock output's mixing buffer
  double silentCarry_ = 0;  // fractional frames owed to the silent output
  bool capture_ = false;
  std::vector<float> captured_;
};

}  // namespace spire
