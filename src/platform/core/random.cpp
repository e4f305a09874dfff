/*
 * Seeds the generator and builds the bulk shuffle and the float, disc and ball draws on the
 * header's nextU32 and value. All of them advance the same state, so adding, dropping or
 * reordering a draw changes what a seed produces afterwards.
 */
#include "platform/core/random.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace spire {

namespace {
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

void Random::shuffle(uint32_t* a, size_t n) {
  if (n < 2) return;
  size_t top = n;
  Random local = *this;  // a local copy keeps the state in registers while a is written
  while (top > 1) {
    const auto k = static_cast<size_t>((static_cast<uint64_t>(local.nextU32()) * top) >> 32);  // rangeInt(0, top - 1)
    // k was drawn below the old top, so it may equal the new one: top 5 gives k in 0..4, then a[4]
    // trades places with a[k], possibly itself.
    --top;
    const uint32_t x = a[top];
    a[top] = a[k];
    a[k] = x;
  }
  // Without this the next draw would repeat the shuffle's numbers.
  s_ = local.s_;
}

float Random::rangeFloat(float a, float b) { return a + (b - a) * value(); }

Vec2 Random::insideUnitCircle() {
  float angle = value() * 2.0f * mathf::kPi;
  // Area grows with the square of the radius, so the root keeps points from crowding the centre: a
  // draw of 0.25 gives radius 0.5, which encloses a quarter of the disc.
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
