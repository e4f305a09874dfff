// The mixer on its own: levels, resampling, looping, start position and voice stealing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/mixer.h"

namespace spire {
namespace {

std::shared_ptr<AudioClip> constant(int frames, float level = 1, int rate = 1000) {
  return AudioClip::fromSamples("dc", rate, 1, std::vector<float>(size_t(frames), level));
}

struct Render {
  std::vector<float> left;
  float peak() const {
    float p = 0;
    for (float s : left) p = std::max(p, std::abs(s));
    return p;
  }
  int sounding() const {
    return int(std::count_if(left.begin(), left.end(), [](float s) { return std::abs(s) > 1e-6f; }));
  }
};

Render render(Mixer& m, int frames, int block = 64) {
  Render r;
  std::vector<float> buf(size_t(block) * 2);
  for (int done = 0; done < frames; done += block) {
    int n = std::min(block, frames - done);
    m.mix(buf.data(), n);
    for (int i = 0; i < n; ++i) r.left.push_back(buf[size_t(i) * 2]);
  }
  return r;
}

TEST(Mixer, VolumePitchLoopAndStart) {
  struct Case {
    const char* what;
    VoiceParams p;
    float peak;
    int sounding;  // output frames with sound, out of 1000 rendered
  };
  const auto clip = constant(100);
  Case cases[] = {
      {"half volume peaks at half", {clip, 0.5f, 1, false, 0, 128}, 0.5f, 100},
      {"pitch 0.5 doubles the length", {clip, 1, 0.5f, false, 0, 128}, 1, 200},
      {"pitch 2 halves the length", {clip, 1, 2, false, 0, 128}, 1, 50},
      {"start position skips the head", {clip, 1, 1, false, 40, 128}, 1, 60},
      {"a loop never ends", {clip, 1, 1.5f, true, 0, 128}, 1, 1000},
      {"loud sums clip at full scale", {clip, 4, 1, false, 0, 128}, 1, 100},
  };
  for (const Case& c : cases) {
    Mixer m(1000);
    VoiceId id = m.play(c.p);
    ASSERT_NE(id, 0u) << c.what;
    Render r = render(m, 1000);
    EXPECT_NEAR(r.peak(), c.peak, 1e-5f) << c.what;
    EXPECT_EQ(r.sounding(), c.sounding) << c.what;
    EXPECT_EQ(m.isPlaying(id), c.p.loop) << c.what;
  }
}

TEST(Mixer, ResamplesAClipAtAnotherRate) {
  // A 500 Hz clip on a 1000 Hz mix plays each frame twice and interpolates between them.
  auto ramp = AudioClip::fromSamples("ramp", 500, 1, {0.f, 0.5f, 1.f});
  Mixer m(1000);
  m.play({ramp});
  Render r = render(m, 8);
  std::vector<float> want = {0, 0.25f, 0.5f, 0.75f, 1, 1, 0, 0};
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(r.left[i], want[i], 1e-5f) << i;
}

TEST(Mixer, StealsTheLeastImportantVoiceOnly) {
  Mixer m(1000, 2);
  auto clip = constant(500);
  VoiceId a = m.play({clip, 1, 1, false, 0, 100});
  VoiceId b = m.play({clip, 1, 1, false, 0, 140});
  // All voices busy: a more important sound takes the voice of the least important one...
  VoiceId c = m.play({clip, 1, 1, false, 0, 120});
  EXPECT_NE(c, 0u);
  EXPECT_TRUE(m.isPlaying(a));
  EXPECT_FALSE(m.isPlaying(b)) << "priority 140 is the one to give way";
  EXPECT_TRUE(m.isPlaying(c));
  // ...a less important one is dropped...
  EXPECT_EQ(m.play({clip, 1, 1, false, 0, 130}), 0u);
  EXPECT_TRUE(m.isPlaying(a) && m.isPlaying(c));
  // ...and of equally important voices the oldest goes.
  VoiceId d = m.play({clip, 1, 1, false, 0, 120});
  EXPECT_NE(d, 0u);
  EXPECT_FALSE(m.isPlaying(c));
  EXPECT_TRUE(m.isPlaying(a));
  // A stale id never reaches the voice that took its slot.
  m.setVolume(b, 0);
  m.stop(c);
  EXPECT_TRUE(m.isPlaying(d));
  EXPECT_NEAR(render(m, 1).peak(), 1, 1e-5f) << "two voices at 1 clip at full scale";
}

TEST(Mixer, SilentAdvanceMatchesRenderedTime) {
  Mixer m(1000);
  VoiceId id = m.play({constant(300)});
  m.mix(nullptr, 299);
  EXPECT_TRUE(m.isPlaying(id));
  EXPECT_DOUBLE_EQ(m.position(id), 299);
  m.mix(nullptr, 1);
  EXPECT_FALSE(m.isPlaying(id));
}

}  // namespace
}  // namespace spire

namespace spire {
namespace {

TEST(Mixer, LowPassMufflesHighTonesAndLetsLowOnesThrough) {
  // Two one-pole stages at fc: a tone at f keeps 1 / (1 + (f / fc)^2) of its level, near enough.
  struct Case { float toneHz, cutoffHz, minKept, maxKept; } cases[] = {
      {100, 600, 0.93f, 1.01f},
      {6000, 600, 0.f, 0.03f},
      {6000, 0, 0.99f, 1.01f},  // 0 leaves the voice open
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toneHz);
    SCOPED_TRACE(c.cutoffHz);
    const int rate = 48000;
    std::vector<float> tone(static_cast<size_t>(rate));
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = std::sin(2 * 3.14159265f * c.toneHz * float(i) / rate);
    Mixer m(rate, 4);
    VoiceId id = m.play({AudioClip::fromSamples("tone", rate, 1, tone), 0.5f, 1, true});
    m.setLowPass(id, c.cutoffHz);
    render(m, rate / 10);  // let the filter settle
    float kept = render(m, rate / 10).peak() / 0.5f;
    EXPECT_GE(kept, c.minKept);
    EXPECT_LE(kept, c.maxKept);
  }
}

// The game's master bus: a pile-up of loud looping sounds for a minute stays below full scale
// with the limiter on, while a quiet mix comes through it sample for sample.
TEST(Mixer, MasterLimiterKeepsALoudPileUpBelowFullScaleAndLeavesAQuietMixAlone) {
  const int rate = 8000;
  std::vector<float> tone(static_cast<size_t>(rate));
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = float(std::sin(2 * 3.14159265 * 440 * double(i) / rate));
  auto clip = AudioClip::fromSamples("tone", rate, 1, tone);
  struct Case {
    const char* what;
    int voices;
    float volume;
    bool overloads;
  } cases[] = {{"eight full-scale tones at once", 8, 1.0f, true}, {"one tone at a third", 1, 0.33f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mixer bare(rate), limited(rate);
    limited.setLimiting(true);
    for (int v = 0; v < c.voices; ++v) {
      bare.play({clip, c.volume, 1, true, double(v * 37)});
      limited.play({clip, c.volume, 1, true, double(v * 37)});
    }
    Render raw = render(bare, rate * 60, 256), out = render(limited, rate * 60, 256);
    EXPECT_LT(out.peak(), 0.9f) << "below full scale, at the limiter's -1 dBFS";
    int atFullScale = int(std::count_if(out.left.begin(), out.left.end(), [](float s) { return std::abs(s) >= 0.999f; }));
    EXPECT_EQ(atFullScale, 0);
    if (c.overloads) {
      EXPECT_GE(raw.peak(), 1.0f) << "without it the sum clips";
      EXPECT_GT(out.peak(), 0.85f) << "loud stays loud";
    } else {
      for (size_t i = 0; i < out.left.size(); i += 97) ASSERT_EQ(out.left[i], raw.left[i]) << i;
    }
  }
}

}  // namespace
}  // namespace spire
