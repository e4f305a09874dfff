#pragma once
// Particle systems: emission over time and in bursts over a duration (looping or once), start
// lifetime, speed, size and colour as "min-max" values, gravity, colour and size over life.
// Particles are simulated in update() on scaled time, in world space, and drawn as camera-facing
// quads. Shapes emit in the object's x-y plane: a cone opens around the object's up axis.
#include <memory>
#include <vector>

#include "platform/core/random.h"
#include "platform/math/curve.h"
#include "platform/math/vec.h"
#include "platform/render/renderer.h"

namespace spire {

class Texture;

// A value given as a constant, a random value between two constants, a curve, or a random
// value between two curves (blend 0 = the lower one).
struct MinMaxCurve {
  enum class Mode { Constant, TwoConstants, Curve, TwoCurves };
  Mode mode = Mode::Constant;
  float constantMin = 0, constantMax = 0;
  AnimationCurve curveMin, curveMax;
  float multiplier = 1;

  MinMaxCurve(float c = 0) : constantMin(c), constantMax(c) {}
  static MinMaxCurve twoConstants(float a, float b);
  static MinMaxCurve curve(AnimationCurve c, float multiplier = 1);
  static MinMaxCurve twoCurves(AnimationCurve lo, AnimationCurve hi, float multiplier = 1);
  float evaluate(float t, float blend = 0) const;
};

struct ColorGradient {
  std::vector<std::pair<float, Rgba>> keys;  // (time 0..1, colour), sorted
  Rgba evaluate(float t) const;
};

class ParticleSystem : public Behaviour<ParticleSystem, Renderer> {
 public:
  ParticleSystem();
  ParticleSystem(const ParticleSystem& o);

  // Main.
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  MinMaxCurve startLifetime{5}, startSpeed{5}, startSize{1};
  Rgba startColor = Rgba::white();
  float gravityModifier = 0;  // times 9.81 down
  int maxParticles = 1000;
  // Emission.
  bool emissionEnabled = true;
  MinMaxCurve rateOverTime{10};  // evaluated over the duration (0..1)
  float rateMultiplier = 1;
  struct Burst {
    float time = 0;
    int count = 30;
  };
  std::vector<Burst> bursts;
  // Shape.
  enum class Shape { Point, Circle, Cone };
  Shape shape = Shape::Cone;
  float shapeAngle = 25;  // cone half-angle, degrees
  float shapeRadius = 0;
  // Over the life of each particle.
  bool colorOverLifetimeEnabled = false;
  ColorGradient colorOverLifetime;
  bool sizeOverLifetimeEnabled = false;
  AnimationCurve sizeOverLifetime;
  std::shared_ptr<Texture> texture;  // null: a soft round dot

  void play();
  void stop(bool clearParticles = false);  // stops emitting; live particles finish their life
  void clear();
  void emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  // Still playing or still showing particles.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return int(particles_.size()); }
  float time() const { return time_; }
  void setSeed(int32_t seed) { rng_.reseed(seed); }

  void start() override;
  void update(float dt) override;
  void draw(DrawList& out, const Camera& camera) override;

 private:
  struct Particle {
    Vec3 position, velocity;
    float age, lifetime, size;
    Rgba color;
  };
  void spawn(int count);
  std::vector<Particle> particles_;
  Random rng_;
  float time_ = 0, emitAccumulator_ = 0;
  bool playing_ = false, emitting_ = false, started_ = false;
};

}  // namespace spire
