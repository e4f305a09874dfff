#include "platform/audio/audio_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace spire {

AudioSystem::AudioSystem(Output output, int sampleRate, int voices)
    : shared_(std::make_shared<AudioShared>(sampleRate, voices)) {
  if (output == Output::Silent) return;
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (output != Output::Device && driver && std::strcmp(driver, "dummy") == 0) {
    debugLog::info("Audio: dummy driver, mixing silently on the frame clock");
    return;
  }
  if (!openDevice(output == Output::FrameClock)) debugLog::warning(std::string("Audio: no audio device (") + SDL_GetError() + "), sound is silent");
}

AudioSystem::~AudioSystem() {
  const char* driver = SDL_GetCurrentAudioDriver();
  if (device_ && queued_ && driver && std::strcmp(driver, "disk") == 0) {
    // A device that writes a file gets the whole run before it closes (a speaker is not waited
    // for). The bound is the queue's own playing time plus two seconds, so exit cannot hang.
    const double bytesPerSecond = double(shared_->mixer.sampleRate()) * 2 * sizeof(float);
    const uint32_t limit = uint32_t(SDL_GetQueuedAudioSize(device_) / bytesPerSecond * 1000) + 2000;
    for (uint32_t waited = 0; SDL_GetQueuedAudioSize(device_) > 0 && waited < limit; waited += 10) SDL_Delay(10);
  }
  if (device_) SDL_CloseAudioDevice(device_);
  if (sdlAudioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioSystem::openDevice(bool queued) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  sdlAudioInit_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = shared_->mixer.sampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  if (!queued) {
    want.callback = &AudioSystem::callback;
    want.userdata = &shared_->mixer;
  }
  // No allowed changes: SDL converts to the hardware format, so the mixer always writes its own.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) return false;
  queued_ = queued;
  SDL_PauseAudioDevice(device_, 0);
  debugLog::info(std::string("Audio: device open (") + SDL_GetCurrentAudioDriver() + ", " +
                 std::to_string(want.freq) + " Hz)");
  return true;
}

void AudioSystem::callback(void* user, unsigned char* stream, int len) {
  static_cast<Mixer*>(user)->mix(reinterpret_cast<float*>(stream), len / int(2 * sizeof(float)));
}

void AudioSystem::syncSources() {
  // A source may stop (and unregister) while syncing; walk a copy.
  auto list = shared_->sources;
  for (AudioSource* s : list) s->syncVoices();
}

void AudioSystem::endFrame(World& world) {
  syncSources();
  if (device_ && !queued_) return;
  // Whatever step the caller passes (a stall, a hostile replay), one frame mixes at most a second:
  // the rest of a longer step is silence nobody could hear in time.
  double dt = double(world.time().unscaledDeltaTime);
  if (!(dt > 0)) dt = 0;
  double frames = std::min(dt, kMaxMixSeconds) * shared_->mixer.sampleRate() + silentCarry_;
  int whole = int(std::floor(frames));
  silentCarry_ = frames - whole;
  mixFrames(whole);
}

void AudioSystem::mixFrames(int frames) {
  if (frames <= 0) return;
  if (!capture_ && !device_) {
    shared_->mixer.mix(nullptr, frames);
    return;
  }
  // In blocks of a fixed size, so the scratch buffer never grows with the caller's count.
  for (int done = 0; done < frames;) {
    int n = std::min(frames - done, kMixBlockFrames);
    block_.resize(size_t(n) * 2);
    shared_->mixer.mix(block_.data(), n);
    if (capture_) captured_.insert(captured_.end(), block_.begin(), block_.end());
    if (device_ && SDL_QueueAudio(device_, block_.data(), uint32_t(block_.size() * sizeof(float))) != 0)
      debugLog::warning(std::string("Audio: could not queue samples (") + SDL_GetError() + ")");
    done += n;
  }
}

void AudioSystem::setCapture(bool on) {
  capture_ = on;
  captured_.clear();
}

}  // namespace spire
