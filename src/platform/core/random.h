#pragma once
// The shared random generator. Algorithm: xoshiro128** (Blackman and Vigna) over four 32-bit
// words, seeded by running splitmix32 over the seed. Every build produces the same sequence for
// a seed, which is what lets a seed reproduce a tower. Never use <random> distributions for game
// draws: their output differs between standard libraries.
#include <array>
#include <cstdint>

#include "platform/math/vec.h"

namespace spire {

class Random {
 public:
  using State = std::array<uint32_t, 4>;

  explicit Random(int32_t seed = 0) { reseed(seed); }
  void reseed(int32_t seed);
  State state() const { return s_; }
  void setState(const State& s) { s_ = s; }

  uint32_t nextU32();
  // Uniform in [0, 1], both ends possible (24-bit resolution).
  float value();
  // Uniform integer a <= k <= b, both ends included. With b < a the ends are swapped.
  int32_t rangeInt(int32_t a, int32_t b);
  // Uniform float in [a, b].
  float rangeFloat(float a, float b);
  // Uniform in the unit disc / ball.
  Vec2 insideUnitCircle();
  Vec3 insideUnitSphere();

 private:
  State s_{};
};

}  // namespace spire
