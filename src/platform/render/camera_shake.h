#pragma once
// Camera shakes: short-lived displacements a camera rig adds on top of its own placement.
// A rig keeps a list of running shakes; every frame it updates each one with the frame step
// and its own pose, sums their displacements and drops the finished ones.
//
//   auto s = std::make_shared<BounceShake>(BounceShake::Params{.positionStrength = 0.1f}, rng);
//   s->initialize(rig.position(), rig.rotation());
//   ... each frame: s->update(dt, pos, rot); offset += s->displacement().position;
//
// Two kinds:
// - BounceShake: the rig is thrown in a random direction and bounces back and forth
//   `numBounces` times at `frequency` bounces per second, each bounce weaker than the last;
//   `randomness` (0..1) turns each bounce's direction away from a straight reversal.
// - NoiseShake: smooth value noise per axis, summed over noise modes (frequency, amplitude),
//   scaled by an envelope that rises at `attack`, holds for `sustain` seconds and falls at
//   `decay` per second; it is finished once the envelope is back at 0.
// Both draw their random choices from the Random handed in, so a seeded run shakes the same.
#include <memory>
#include <vector>

#include "platform/core/random.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace spire {

struct ShakeDisplacement {
  Vec3 position;
  Vec3 eulerAngles;  // degrees
  ShakeDisplacement operator+(const ShakeDisplacement& o) const {
    return {position + o.position, eulerAngles + o.eulerAngles};
  }
  ShakeDisplacement operator*(float s) const { return {position * s, eulerAngles * s}; }
};

class CameraShake {
 public:
  virtual ~CameraShake() = default;
  // The rig's pose when the shake starts.
  virtual void initialize(Vec3 cameraPosition, Quat cameraRotation) {}
  virtual void update(float dt, Vec3 cameraPosition, Quat cameraRotation) = 0;
  virtual bool isFinished() const = 0;
  const ShakeDisplacement& displacement() const { return current_; }

 protected:
  ShakeDisplacement current_;
};

class BounceShake : public CameraShake {
 public:
  struct Params {
    float positionStrength = 0.05f;
    float rotationStrength = 0.1f;  // degrees about the view axis at the first bounce
    float frequency = 25;           // bounces per second
    int numBounces = 5;
    float randomness = 0.5f;        // 0: straight back and forth, 1: any new direction
  };
  BounceShake(const Params& p, Random& rng);
  void update(float dt, Vec3 cameraPosition, Quat cameraRotation) override;
  bool isFinished() const override { return finished_; }

 private:
  void nextBounce();
  Params p_;
  Random* rng_;
  Vec2 direction_;
  ShakeDisplacement from_, to_;
  float t_ = 0;          // 0..1 through the current bounce
  int bounce_ = 0;
  bool finished_ = false;
};

// A smooth pseudo-random value in -1..1 along t (value noise with a smoothstep between lattice
// points), one independent stream per seed.
float shakeNoise(float t, uint32_t seed);

class NoiseShake : public CameraShake {
 public:
  struct NoiseMode {
    float frequency = 8;
    float amplitude = 1;
  };
  struct Envelope {
    float attack = 0;        // per second; 0 starts at full amplitude
    float sustain = 0;       // seconds held at full amplitude
    float decay = 1;         // per second
    float maxAmplitude = 1;
  };
  struct Params {
    Vec3 positionStrength{1, 1, 0};
    Vec3 rotationStrength{0, 0, 1};  // degrees per axis
    std::vector<NoiseMode> modes{{8, 1}, {20, 0.3f}};
    Envelope envelope;
  };
  NoiseShake(const Params& p, Random& rng);
  void update(float dt, Vec3 cameraPosition, Quat cameraRotation) override;
  bool isFinished() const override { return finished_; }
  float amplitude() const { return amplitude_; }

 private:
  Params p_;
  uint32_t seeds_[6];
  float time_ = 0;
  float amplitude_ = 0;
  float held_ = 0;
  enum class Stage { Attack, Sustain, Decay } stage_ = Stage::Attack;
  bool finished_ = false;
};

}  // namespace spire
