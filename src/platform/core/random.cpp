#include "platform/core/random.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace spire {

namespace {
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint32_t splitmix32(uint32_t& z) {
  z += 0x9E3779B9u;
  uint32_t r = z;
  r = (r ^ (r >> 16)) * 0x85EBCA6Bu;
  r = (r ^ (r >> 13)) * 0xC2B2AE35u;
  return r ^ (r >> 16);
}
}  // namespace

void Random::reseed(int32_t seed) {
  uint32_t z = static_cast<uint32_t>(seed);
  for (auto& w : s_) w = splitmix32(z);
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;  // the all-zero state is a fixed point
}

uint32_t Random::nextU32() {
  uint32_t result = rotl(s_[1] * 5u, 7) * 9u;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

float Random::value() {
  // 24 bits give exactly representable floats k / (2^24 - 1), 0 and 1 included.
  return static_cast<float>(nextU32() >> 8) / 16777215.0f;
}

int32_t Random::rangeInt(int32_t a, int32_t b) {
  if (b < a) { int32_t t = a; a = b; b = t; }
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
  // Multiply-shift maps 32 random bits onto [0, span) without a division.
  uint64_t k = (static_cast<uint64_t>(nextU32()) * span) >> 32;
  return static_cast<int32_t>(a + static_cast<int64_t>(k));
}

float Random::rangeFloat(float a, float b) { return a + (b - a) * value(); }

Vec2 Random::insideUnitCircle() {
  float angle = value() * 2.0f * mathf::kPi;
  float r = std::sqrt(value());
  return {r * std::cos(angle), r * std::sin(angle)};
}

Vec3 Random::insideUnitSphere() {
  float z = 2.0f * value() - 1.0f;
  float angle = value() * 2.0f * mathf::kPi;
  float r = std::cbrt(value());
  float xy = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * xy * std::cos(angle), r * xy * std::sin(angle), r * z};
}

}  // namespace spire
