// Bounce and noise shakes: how long they run, how far they move, and that a seed repeats them.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera_shake.h"

namespace spire {
namespace {

constexpr float kDt = 0.005f;

TEST(CameraShake, ABounceShakeBouncesBackWeakerAndComesHome) {
  Random rng(4);
  // At frequency 10 each leg lasts 0.1 s, so three bounces and the return take 0.4 s, with peaks
  // at 0.1 and 0.2 s.
  BounceShake s({.positionStrength = 1, .rotationStrength = 2, .frequency = 10, .numBounces = 3, .randomness = 0},
                rng);
  float t = 0, maxLen = 0;
  Vec3 first, second;
  // The time limit makes a shake that never finishes fail the duration check instead of hanging
  // the test.
  while (!s.isFinished() && t < 5) {
    s.update(kDt, {}, {});
    t += kDt;
    maxLen = std::max(maxLen, s.displacement().position.length());
    // The half-step window picks out one update even though t gathers rounding error.
    if (std::fabs(t - 0.1f) < kDt / 2) first = s.displacement().position;
    if (std::fabs(t - 0.2f) < kDt / 2) second = s.displacement().position;
  }
  EXPECT_NEAR(t, 0.4f, 2 * kDt) << "three bounces and the way home at ten a second";
  EXPECT_LE(maxLen, 1.0001f);
  EXPECT_NEAR(first.length(), 1, 0.01f);
  // No randomness: straight back, two thirds as strong.
  EXPECT_NEAR(second.x, -first.x * 2 / 3, 0.02f);
  EXPECT_NEAR(second.y, -first.y * 2 / 3, 0.02f);
  EXPECT_EQ(s.displacement().position, Vec3{});
  EXPECT_EQ(s.displacement().eulerAngles, Vec3{});
}

TEST(CameraShake, TheSameSeedShakesTheSameWay) {
  Random a(9), b(9);
  // Both generators serve a noise shake first and a bounce shake second; a different order could
  // give the pairs different random values.
  NoiseShake x({}, a), y({}, b);
  BounceShake p({}, a), q({}, b);
  for (int i = 0; i < 50; ++i) {
    x.update(kDt, {}, {});
    y.update(kDt, {}, {});
    p.update(kDt, {}, {});
    q.update(kDt, {}, {});
    ASSERT_EQ(x.displacement().position, y.displacement().position);
    ASSERT_EQ(p.displacement().position, q.displacement().position);
  }
}

TEST(CameraShake, ANoiseShakeFadesOverItsEnvelopeOnItsOwnAxes) {
  Random rng(2);
  NoiseShake::Params p;
  p.positionStrength = {2, 2, 0};
  p.rotationStrength = {0, 0, 5};
  p.envelope.decay = 0.5f;  // two seconds
  NoiseShake s(p, rng);
  float t = 0, maxX = 0;
  while (!s.isFinished() && t < 10) {
    s.update(kDt, {}, {});
    t += kDt;
    const ShakeDisplacement& d = s.displacement();
    maxX = std::max(maxX, std::fabs(d.position.x));
    // An axis with zero strength must stay at exactly 0, so no tolerance is used.
    ASSERT_EQ(d.position.z, 0);
    ASSERT_EQ(d.eulerAngles.x, 0);
    ASSERT_LE(std::fabs(d.eulerAngles.z), 5 * 1.3f + 1e-4f);
    if (std::fabs(t - 1.5f) < kDt / 2) {
      // At 1.5 s, a decay of 0.5 per second leaves 1 - 0.75 = 0.25.
      EXPECT_NEAR(s.amplitude(), 0.25f, 0.01f);
    }
  }
  EXPECT_NEAR(t, 2, 2 * kDt);
  // Without a lower bound, a shake that never moved would meet all the upper limits.
  EXPECT_GT(maxX, 0.2f) << "it did shake";
  EXPECT_LE(maxX, 2 * 1.3f + 1e-4f);
}

}  // namespace
}  // namespace spire
