// Mixer cost: one second of 48 kHz stereo output with 32 looping voices, in device-sized blocks.
// "core_%" is the share of one core that mixing in real time would take (goal: under 2 %).
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/audio/mixer.h"

namespace spire {
namespace {

void BM_Mix32Voices(benchmark::State& state) {
  const int rate = 48000, block = 1024;
  const bool stereo = state.range(0) != 0;
  const int channels = stereo ? 2 : 1;
  std::vector<float> samples(size_t(22050) * channels);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.1f * std::sin(float(i) * 0.05f);
  auto clip = AudioClip::fromSamples("tone", 22050, channels, samples);  // resampled to 48 kHz
  Mixer mixer(rate, 32);
  for (int v = 0; v < 32; ++v) {
    VoiceParams p;
    p.clip = clip;
    p.loop = true;
    p.volume = 0.5f;
    p.pitch = 0.7f + 0.02f * float(v);  // every voice resamples at its own rate
    p.startFrame = v * 300;
    mixer.play(p);
  }
  std::vector<float> out(size_t(block) * 2);
  for (auto _ : state) {
    for (int done = 0; done < rate; done += block) {
      mixer.mix(out.data(), block);
      benchmark::DoNotOptimize(out.data());
    }
  }
  // Seconds of work per second of audio, as a percentage.
  state.counters["core_%"] = benchmark::Counter(0.01, benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_Mix32Voices)->Arg(0)->Arg(1)->ArgName("stereo")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace spire

BENCHMARK_MAIN();
