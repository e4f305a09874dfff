/*
 * Produces the camera offsets of two shakes, one that swings between random targets and one that
 * follows smooth noise under an envelope. Each update writes the offset for its moment into
 * current_, which the rig reads back. A finished shake ignores further updates and leaves current_
 * at zero, so the rig ends exactly where its own placement puts it.
 */
#include "platform/render/camera_shake.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"

namespace spire {

// Keeps a pointer to rng for the later bounces, so the generator must outlive the shake.
BounceShake::BounceShake(const Params& p, Random& rng) : p_(p), rng_(&rng) {
  p_.numBounces = std::max(1, p_.numBounces);
  p_.frequency = std::max(0.001f, p_.frequency);
  Vec2 d = rng.insideUnitCircle().normalized();
  direction_ = d == Vec2{} ? Vec2{1, 0} : d;
  nextBounce();
}

void BounceShake::nextBounce() {
  from_ = current_;
  if (bounce_ >= p_.numBounces) {
    to_ = {};  // the last leg brings the rig home
    return;
  }
  // Each bounce reverses, turned by up to randomness x 180 degrees, and loses strength evenly.
  float turn = (rng_->value() * 2 - 1) * p_.randomness * mathf::kPi;
  float c = std::cos(turn), s = std::sin(turn);
  Vec2 r{-direction_.x, -direction_.y};
  direction_ = bounce_ == 0 ? direction_ : Vec2{r.x * c - r.y * s, r.x * s + r.y * c};
  float strength = 1 - float(bounce_) / float(p_.numBounces);
  to_.position = Vec3{direction_ * (p_.positionStrength * strength), 0};
  to_.eulerAngles = {0, 0, direction_.x * p_.rotationStrength * strength};
}

void BounceShake::update(float dt, Vec3, Quat) {
  if (finished_) return;
  t_ += dt * p_.frequency;
  // A long frame may complete several legs: 0.1 s at 25 per second advances 2.5, so two finish and
  // the third is half done.
  while (t_ >= 1 && !finished_) {
    t_ -= 1;
    current_ = to_;
    if (bounce_ >= p_.numBounces) {
      finished_ = true;
      current_ = {};
      return;
    }
    ++bounce_;
    nextBounce();
  }
  float e = t_ * t_ * (3 - 2 * t_);
  current_.position = mathf::lerpUnclamped(from_.position, to_.position, e);
  current_.eulerAngles = mathf::lerpUnclamped(from_.eulerAngles, to_.eulerAngles, e);
}

namespace {
// Hashes a lattice point to 24 bits and maps them to -1..1; the same point and seed give the same
// value.
float lattice(int32_t i, uint32_t seed) {
  uint32_t h = uint32_t(i) * 0x9E3779B1u ^ seed * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return float(h & 0xffffff) / float(0xffffff) * 2 - 1;
}
}  // namespace

float shakeNoise(float t, uint32_t seed) {
  // floor, unlike a cast, keeps u in 0..1 for negative t too.
  float f = std::floor(t);
  float u = t - f;
  u = u * u * (3 - 2 * u);
  int32_t i = int32_t(f);
  return lattice(i, seed) + (lattice(i + 1, seed) - lattice(i, seed)) * u;
}

NoiseShake::NoiseShake(const Params& p, Random& rng) : p_(p) {
  for (uint32_t& s : seeds_) s = rng.nextU32();
  if (p_.envelope.attack <= 0) {
    amplitude_ = p_.envelope.maxAmplitude;
    stage_ = Stage::Sustain;
  }
}

void NoiseShake::update(float dt, Vec3, Quat) {
  if (finished_) return;
  const Envelope& e = p_.envelope;
  if (stage_ == Stage::Attack) {
    amplitude_ = std::min(e.maxAmplitude, amplitude_ + e.attack * dt);
    if (amplitude_ >= e.maxAmplitude) stage_ = Stage::Sustain;
  } else if (stage_ == Stage::Sustain) {
    held_ += dt;
    if (held_ >= e.sustain) stage_ = Stage::Decay;
  }
  // No sustain: the envelope falls from the first update on.
  if (stage_ == Stage::Decay) amplitude_ = std::max(0.0f, amplitude_ - std::max(e.decay, 1e-4f) * dt);
  time_ += dt;
  if (amplitude_ <= 0) {
    finished_ = true;
    current_ = {};
    return;
  }
  float n[6] = {};
  for (const NoiseMode& m : p_.modes)
    for (int a = 0; a < 6; ++a) n[a] += shakeNoise(time_ * m.frequency, seeds_[a]) * m.amplitude;
  // Squared, so the fade-out reads as a settling rather than a linear ramp.
  float k = amplitude_ * amplitude_;
  current_.position = Vec3{n[0] * p_.positionStrength.x, n[1] * p_.positionStrength.y, n[2] * p_.positionStrength.z} * k;
  current_.eulerAngles =
      Vec3{n[3] * p_.rotationStrength.x, n[4] * p_.rotationStrength.y, n[5] * p_.rotationStrength.z} * k;
}

}  // namespace spire
