/*
 * Pins the clock, the random generator and the math helpers to known results. The time tests drive
 * a World frame by frame and read what a behaviour saw in its fixed steps. The random tests mostly
 * compare draws from equal seeds or restored states, because a seeded result repeats only if the
 * draws come in the same order. The math tests call the functions directly and keep no state
 * between them.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/math/curve.h"
#include "platform/math/mathf.h"

namespace spire {
namespace {

class stepCounter : public Behaviour<stepCounter> {
 public:
  int steps = 0;
  void fixedUpdate(float) override { ++steps; }
};

TEST(Time, FixedStepsFollowScaledTime) {
  // A step lasts 0.02 s, so the count is frames * frameDt * scale * 50. The hit pause covers 120 /
  // 60 * 0.05 = 0.1 s of scaled time, which gives 5 steps. The 0.5 s frame would need 25, but one
  // frame runs only 5 here.
  struct Case {
    float frameDt, scale;
    int frames, expectedSteps;
  };
  const Case cases[] = {
      {1.0f / 60, 1.0f, 60, 50},   // one second
      {1.0f / 60, 0.0f, 60, 0},    // frozen
      {1.0f / 60, 0.05f, 120, 5},  // hit pause: twenty times rarer
      {0.1f, 1.0f, 1, 5},          // a slow frame catches up
      {0.5f, 1.0f, 1, 5},          // but at most a few steps
      {0.02f, 2.0f, 10, 20},
  };
  for (const Case& c : cases) {
    // A new world for each case, so time left over from one cannot add a step to the next.
    World w;
    auto& sc = w.createObject("o").addComponent<stepCounter>();
    w.setTimeScale(c.scale);
    for (int i = 0; i < c.frames; ++i) w.frame(c.frameDt);
    EXPECT_EQ(sc.steps, c.expectedSteps) << "dt " << c.frameDt << " scale " << c.scale;
  }
}

TEST(Time, ClocksAndDeltaInsideAStep) {
  World w;
  struct probe : Behaviour<probe> {
    // Stays -1 unless a fixed step runs, so the check on it also proves that one did.
    float seenDt = -1;
    bool seenFixed = false;
    void fixedUpdate(float) override {
      seenDt = world().time().deltaTime;
      seenFixed = world().time().inFixedStep;
    }
  };
  auto& p = w.createObject("o").addComponent<probe>();
  w.setTimeScale(0.5f);
  for (int i = 0; i < 4; ++i) w.frame(0.02f);
  // Inside a step deltaTime is the whole 0.02 step; after the frame it reads 0.02 * 0.5 = 0.01
  // again.
  EXPECT_FLOAT_EQ(p.seenDt, 0.02f);
  EXPECT_TRUE(p.seenFixed);
  EXPECT_NEAR(w.time().time, 0.04, 1e-6);
  EXPECT_NEAR(w.time().unscaledTime, 0.08, 1e-6);
  EXPECT_FLOAT_EQ(w.time().deltaTime, 0.01f);
  EXPECT_EQ(w.time().frameCount, 4u);
}

TEST(Random, SequenceIsPinned) {
  // Changing the generator changes every seeded tower: these values must never move.
  Random r(42);
  // Braced initializers run left to right, so the array holds the draws in order.
  const uint32_t expected[] = {r.nextU32(), r.nextU32(), r.nextU32()};
  Random again(42);
  for (uint32_t e : expected) EXPECT_EQ(again.nextU32(), e);
  Random pinned(12345);
  EXPECT_EQ(pinned.nextU32(), 518667457u);
  EXPECT_EQ(pinned.nextU32(), 440444462u);
  EXPECT_EQ(pinned.rangeInt(0, 99), 98);  // also checked against a reference xoshiro128**
}

TEST(Random, RangesIncludeBothEnds) {
  Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int k = r.rangeInt(-2, 2);
    ASSERT_GE(k, -2);
    ASSERT_LE(k, 2);
    seen.insert(k);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(r.rangeInt(3, 3), 3);
  EXPECT_EQ(r.rangeInt(5, 1) >= 1, true);
  for (int i = 0; i < 1000; ++i) {
    float v = r.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    ASSERT_LE(r.insideUnitCircle().length(), 1.0f + 1e-6f);
    ASSERT_LE(r.insideUnitSphere().length(), 1.0f + 1e-6f);
  }
}

TEST(Random, ShuffleIsTheFisherYatesOfSingleDraws) {
  // Short lists, lengths on either side of a power of two, and a high floor's list.
  for (size_t n : {0u, 1u, 2u, 100u, 8192u, 8193u, 8194u, 3u * 4096u + 5u, 32629u}) {
    SCOPED_TRACE(testing::Message() << n << " entries");
    Random bulk(31), single(31);
    std::vector<uint32_t> a(n), b(n);
    for (size_t i = 0; i < n; ++i) a[i] = b[i] = static_cast<uint32_t>(i * 7 % 13);
    bulk.shuffle(a.data(), n);
    // The reference shuffle: top walks from n down to 2, and entry top - 1 swaps with one drawn
    // from 0 to top - 1, itself included. Lengths 0 and 1 draw nothing.
    for (size_t top = n; top > 1; --top) std::swap(b[top - 1], b[static_cast<size_t>(single.rangeInt(0, static_cast<int32_t>(top) - 1))]);
    EXPECT_EQ(a, b);
    // The values repeat every 13 entries, so equal lists alone could hide a different swap; equal
    // states show that both sides used up the same draws.
    EXPECT_EQ(bulk.state(), single.state());
  }
}

TEST(Random, StateCanBeSavedAndRestored) {
  Random r(99);
  // One draw first, so the saved state is not simply that of a new seed.
  r.value();
  auto s = r.state();
  float a = r.value();
  r.setState(s);
  EXPECT_EQ(r.value(), a);
}

TEST(Math, SmoothDampWorkedNumbers) {
  float v = 0;
  // With smoothTime 1 the rate is 2, and over 0.1 s the decay factor is 0.818947. So out = 10 - 12
  // * 0.818947 = 0.172636 and v = 4 * 0.818947 = 3.275788. The negative max speed sets no limit.
  float out = mathf::smoothDamp(0.0f, 10.0f, v, 1.0f, -1.0f, 0.1f);
  EXPECT_NEAR(out, 0.172636f, 1e-5);
  EXPECT_NEAR(v, 3.275788f, 1e-5);
  // A max speed clamps the distance it tries to cover: 1 unit/s over smoothTime 1 s -> change 1.
  float v2 = 0;
  float out2 = mathf::smoothDamp(0.0f, 10.0f, v2, 1.0f, 1.0f, 0.1f);
  EXPECT_NEAR(out2, 1.0f - 1.2f * 0.818947f, 1e-5);
  // No overshoot: a big step lands exactly on the target.
  float v3 = 0;
  EXPECT_FLOAT_EQ(mathf::smoothDamp(9.99f, 10.0f, v3, 0.01f, -1.0f, 1.0f), 10.0f);
  Vec2 vv{};
  Vec2 o = mathf::smoothDamp(Vec2{0, 0}, Vec2{10, 0}, vv, 1.0f, -1.0f, 0.1f);
  EXPECT_NEAR(o.x, 0.172636f, 1e-5);
}

TEST(Math, CurvesAgainstClosedForms) {
  AnimationCurve fade{{0, 0, 0, 2}, {1, 1, 0, 0}};  // 2t - t^2
  AnimationCurve ease = AnimationCurve::easeInOut(0, 0, 1, 1);  // 3t^2 - 2t^3
  for (float t : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
    EXPECT_NEAR(fade.evaluate(t), 2 * t - t * t, 1e-5) << t;
    EXPECT_NEAR(ease.evaluate(t), 3 * t * t - 2 * t * t * t, 1e-5) << t;
  }
  EXPECT_EQ(fade.evaluate(-1), 0.0f);  // held outside the keys
  EXPECT_EQ(fade.evaluate(3), 1.0f);
  EXPECT_EQ(AnimationCurve().evaluate(0.5f), 0.0f);
}

TEST(Math, RoundingAndRemainder) {
  const std::pair<float, float> halves[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {0.5f, 0}, {1.5f, 2}, {-0.4f, 0}, {2.6f, 3}};
  // -0.4 may round to negative zero, which still compares equal to 0.
  for (auto [in, out] : halves) EXPECT_EQ(mathf::roundHalfEven(in), out) << in;
  // The result takes the sign of the first argument, whatever the sign of the divisor.
  EXPECT_FLOAT_EQ(mathf::signedRemainder(-3.0f, 2.0f), -1.0f);
  EXPECT_FLOAT_EQ(mathf::signedRemainder(3.0f, -2.0f), 1.0f);
  EXPECT_FLOAT_EQ(mathf::moveTowards(0.0f, 1.0f, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(mathf::moveTowards(0.9f, 1.0f, 0.3f), 1.0f);
  EXPECT_FLOAT_EQ(mathf::lerp(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_FLOAT_EQ(mathf::lerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
  EXPECT_NEAR(mathf::atan2XFirstDeg(1, 0), 90, 1e-4);
  EXPECT_NEAR(mathf::atan2XFirstDeg(0, 1), 0, 1e-4);
}

TEST(Math, EulerRoundTrip) {
  for (Vec3 e : {Vec3{0, 0, 90}, Vec3{30, 45, 60}, Vec3{10, 200, 350}}) {
    Quat q = Quat::euler(e);
    Quat back = Quat::euler(q.eulerAngles());
    // Compares rotations, not angles, since different Euler triples can describe the same
    // rotation.
    EXPECT_LT(Quat::angle(q, back), 0.05f);
  }
  Vec3 r = Quat::euler(0, 0, 90) * Vec3{1, 0, 0};
  EXPECT_NEAR(r.y, 1, 1e-5);
}

}  // namespace
}  // namespace spire
