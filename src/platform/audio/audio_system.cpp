#include "platform/audio/audio_system.h"

#include <SDL.h>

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
  if (output == Output::Auto && driver && std::strcmp(driver, "dummy") == 0) {
    debugLog::info("Audio: dummy driver, mixing silently on the frame clock");
    return;
  }
  if (!openDevice()) debugLog::warning(std::string("Audio: no audio device (") + SDL_GetError() + "), sound is silent");
}

AudioSystem::~AudioSystem() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (sdlAudioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioSystem::openDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  sdlAudioInit_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = shared_->mixer.sampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioSystem::callback;
  want.userdata = &shared_->mixer;
  // No allowed changes: SDL converts to the hardware format, so the mixer always writes its own.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) return false;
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
  if (device_) return;
  double frames = double(world.time().unscaledDeltaTime) * shared_->mixer.sampleRate() + silentCarry_;
  int whole = int(std::floor(frames));
  silentCarry_ = frames - whole;
  if (!capture_) {
    shared_->mixer.mix(nullptr, whole);
    return;
  }
  size_t at = captured_.size();
  captured_.resize(at + size_t(whole) * 2);
  shared_->mixer.mix(captured_.data() + at, whole);
}

void AudioSystem::setCapture(bool on) {
  capture_ = on;
  captured_.clear();
}

}  // namespace spire
