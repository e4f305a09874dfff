// The audio manager under the tower's load. Every one-shot is an object of its own, made when it
// plays and destroyed a second later; these measure what that costs and what the mixer takes of
// a core with the tower's typical sound: music, the walk state and ten one-shots a second.
//   BM_PlaySoundLifecycle - one playSound, its object made and (a second later) destroyed, plus
//                           one frame; compare with BM_FrameOnly for the sound's own share.
//   BM_TowerAudioFrame    - a whole 1/60 s frame of the load, mixing into memory; "core_%" is
//                           its share of a core in real time (shown with a time unit; read %).
//   BM_TowerMixOnly       - the mixer alone on the same voices; "core_%" is its share of a core.
#include <benchmark/benchmark.h>

#include "audio/audio_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "scenes/audio_parts.h"

namespace spire {
namespace {

constexpr float kDt = 1.0f / 60.0f;
const char* const kLoad[] = {"jump", "land", "pickup money", "crouch", "airjump"};

struct Desk {
  World world;
  AudioSystem& audio = world.addSystem<AudioSystem>(AudioSystem::Output::Silent);
  audioManager* manager = nullptr;
  explicit Desk(sceneMusic music) {
    Scene& scene = world.createScene("bench");
    manager = &addAudioManager(scene, music);
    world.frame(kDt);  // start(): the role, the music setting
    audioManager::setVolumeSetting(settingValues::musicVolume, 1);
    audioManager::setVolumeSetting(settingValues::sfxVolume, 1);
  }
};

void BM_PlaySoundLifecycle(benchmark::State& state) {
  Desk desk(sceneMusic::none);
  // One second of game time a frame: the sound made in one frame is destroyed in the next.
  desk.world.setTimeScale(60);
  audioManager::playSound("jump");
  if (desk.manager->object().childCount() != 1) state.SkipWithError("playSound made no sound object");
  desk.world.frame(kDt);
  if (desk.manager->object().childCount() != 0) state.SkipWithError("the sound object outlived its second");
  for (auto _ : state) {
    audioManager::playSound("jump");
    desk.world.frame(kDt);
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_PlaySoundLifecycle)->Unit(benchmark::kMicrosecond);

void BM_FrameOnly(benchmark::State& state) {
  Desk desk(sceneMusic::none);
  desk.world.setTimeScale(60);
  for (auto _ : state) desk.world.frame(kDt);
}
BENCHMARK(BM_FrameOnly)->Unit(benchmark::kMicrosecond);

void BM_TowerAudioFrame(benchmark::State& state) {
  Desk desk(sceneMusic::tower);
  audioManager::setState("walk");
  uint64_t frame = 0;
  for (auto _ : state) {
    desk.audio.setCapture(true);  // clears the recording but keeps its memory
    if (frame % 6 == 0) audioManager::playSound(kLoad[(frame / 6) % 5]);  // ten a second
    audioManager::setState("walk");  // as the animator asks, every frame
    desk.world.frame(kDt);
    benchmark::DoNotOptimize(desk.audio.captured().data());
    ++frame;
  }
  state.counters["core_%"] = benchmark::Counter(kDt / 100, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_TowerAudioFrame)->Unit(benchmark::kMicrosecond);

void BM_TowerMixOnly(benchmark::State& state) {
  Desk desk(sceneMusic::tower);
  audioManager::setState("walk");
  for (int i = 0; i < 120; ++i) {  // two seconds of the load: every kind of voice is sounding
    if (i % 6 == 0) audioManager::playSound(kLoad[(i / 6) % 5]);
    desk.world.frame(kDt);
  }
  std::vector<std::shared_ptr<AudioClip>> shots;
  for (const auto& s : desk.manager->sounds)
    for (const char* name : kLoad)
      if (s.name == name) shots.push_back(s.files.front());
  Mixer& mixer = desk.audio.mixer();
  const int block = 800;  // one frame at 48 kHz
  std::vector<float> out(size_t(block) * 2);
  uint64_t frame = 0;
  for (auto _ : state) {
    if (frame % 6 == 0) {
      VoiceParams p;
      p.clip = shots[(frame / 6) % shots.size()];
      p.volume = 0.6f;
      p.pitch = 0.7f + 0.05f * float(frame % 7);
      p.priority = 100 + int(frame % 50);
      mixer.play(p);
    }
    mixer.mix(out.data(), block);
    benchmark::DoNotOptimize(out.data());
    ++frame;
  }
  state.counters["voices"] = double(mixer.playingVoices());
  state.counters["core_%"] = benchmark::Counter(kDt / 100, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_TowerMixOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace spire

BENCHMARK_MAIN();
