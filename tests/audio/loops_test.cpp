// The music and the ambient loops as a player hears them: wide (the two sides differ, while their
// sum is the mix a phone's one speaker plays), the tower's tune long enough that a climb does not
// hear it turn over every half minute, and loops that join without a tick or a swell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/asset_paths.h"

namespace spire {
namespace {

std::shared_ptr<AudioClip> sound(const std::string& name) {
  return AudioClip::load(assets::path("sounds/" + name + ".ogg"));
}

// Pearson correlation of the two sides: 1 for a mono mix.
double sideCorrelation(const AudioClip& c) {
  if (c.channels() < 2) return 1;
  double lr = 0, ll = 0, rr = 0;
  for (size_t i = 0; i < c.frames(); ++i) {
    const double l = c.sample(i, 0), r = c.sample(i, 1);
    lr += l * r, ll += l * l, rr += r * r;
  }
  return ll > 0 && rr > 0 ? lr / std::sqrt(ll * rr) : 1;
}

double rms(const AudioClip& c, size_t from, size_t count) {
  double e = 0;
  for (size_t i = from; i < from + count; ++i)
    for (int ch = 0; ch < c.channels(); ++ch) e += double(c.sample(i, ch)) * c.sample(i, ch);
  return std::sqrt(e / double(count * size_t(c.channels())));
}

TEST(MusicAndLoops, TheTowerTuneIsLongAndWide) {
  auto tune = sound("music-tower");
  ASSERT_TRUE(tune);
  const double corr = sideCorrelation(*tune);
  if (std::getenv("SPIRE_SOUND_REPORT"))
    std::printf("music-tower %.1f s, side correlation %.2f\n", double(tune->length()), corr);
  EXPECT_GE(tune->length(), 80.f) << "five sections, not one half-minute loop";
  EXPECT_LT(corr, 0.85);
  auto menu = sound("music-menu");
  ASSERT_TRUE(menu);
  EXPECT_LT(sideCorrelation(*menu), 0.9);
}

TEST(MusicAndLoops, TheAmbientLoopsJoinWithoutATickOrASwellAndAreWide) {
  for (const char* name : {"water-loop", "glide-loop", "music-tower", "music-menu"}) {
    SCOPED_TRACE(name);
    auto c = sound(name);
    ASSERT_TRUE(c);
    const size_t n = c->frames();
    ASSERT_GT(n, size_t(c->sampleRate()));
    // The step across the join against the steps inside the loop: no bigger than the largest
    // one in 999 of them.
    std::vector<float> steps;
    for (size_t i = 1; i < n; ++i) steps.push_back(std::abs(c->sample(i, 0) - c->sample(i - 1, 0)));
    std::sort(steps.begin(), steps.end());
    const float p999 = steps[steps.size() * 999 / 1000];
    float seam = 0;
    for (int ch = 0; ch < c->channels(); ++ch) seam = std::max(seam, std::abs(c->sample(0, ch) - c->sample(n - 1, ch)));
    // A quarter second either side of the join.
    const size_t q = size_t(c->sampleRate()) / 4;
    const double db = 20 * std::log10(rms(*c, 0, q) / rms(*c, n - q, q));
    if (std::getenv("SPIRE_SOUND_REPORT"))
      std::printf("%-12s seam step %.4f (99.9th step %.4f), join level %+.2f dB, side correlation %.2f\n", name, seam,
                  p999, db, sideCorrelation(*c));
    EXPECT_LE(seam, p999);
    // The water's bed is even, so either side of its join sounds the same (its hum, crossfaded
    // with itself, once swelled the join by 1.7 dB); the wind and the tunes rise and fall by design.
    if (std::string(name) == "water-loop") EXPECT_LT(std::abs(db), 1.0);
  }
  EXPECT_LT(sideCorrelation(*sound("water-loop")), 0.7) << "water all around";
}

}  // namespace
}  // namespace spire
