/*
 * Simulates particles on the CPU and draws them as quads facing the camera. play() resets the
 * clock and fires the opening bursts; update() then ages and moves the live particles, drops the
 * dead ones, and adds new ones from bursts and the steady rate, all through spawn(). Two flags
 * steer this: emitting_ allows new particles, while playing_ keeps the clock running. Live
 * particles are moved whatever the flags say, so they can finish after a stop.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"

namespace spire {

namespace {
// Particles draw from their own generators so effects never disturb the game's shared one.
std::atomic<int32_t> gSeed{1};

// Built on first use and then shared. The pixels are white throughout and alpha alone carries the
// shape: halfway to the edge a is 0.5, so alpha is 0.25 * 255, stored as 63.
const std::shared_ptr<Texture>& softDot() {
  static std::shared_ptr<Texture> t = [] {
    const int n = 32;
    std::vector<uint8_t> px(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float a = mathf::clamp01(1 - std::sqrt(dx * dx + dy * dy));
        uint8_t* p = &px[(size_t(y) * n + x) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = uint8_t(a * a * 255);
      }
    auto tex = Texture::fromPixels(n, n, std::move(px));
    tex->name = "particle";
    return tex;
  }();
  return t;
}
}  // namespace

MinMaxCurve MinMaxCurve::twoConstants(float a, float b) {
  MinMaxCurve c;
  c.mode = Mode::TwoConstants;
  c.constantMin = a;
  c.constantMax = b;
  return c;
}
MinMaxCurve MinMaxCurve::curve(AnimationCurve k, float m) {
  MinMaxCurve c;
  c.mode = Mode::Curve;
  c.curveMax = std::move(k);
  c.multiplier = m;
  return c;
}
MinMaxCurve MinMaxCurve::twoCurves(AnimationCurve lo, AnimationCurve hi, float m) {
  MinMaxCurve c;
  c.mode = Mode::TwoCurves;
  c.curveMin = std::move(lo);
  c.curveMax = std::move(hi);
  c.multiplier = m;
  return c;
}

// t is the position along a curve and blend picks between the low and high values: twoConstants(2,
// 6) at blend 0.25 gives 3. The multiplier applies to the curve modes only.
float MinMaxCurve::evaluate(float t, float blend) const {
  switch (mode) {
    case Mode::Constant: return constantMax;
    case Mode::TwoConstants: return mathf::lerpUnclamped(constantMin, constantMax, blend);
    case Mode::Curve: return curveMax.evaluate(t) * multiplier;
    case Mode::TwoCurves:
      return mathf::lerpUnclamped(curveMin.evaluate(t), curveMax.evaluate(t), blend) * multiplier;
  }
  return 0;
}

// Times outside the keys hold the nearest end colour. With keys at 0.2 and 0.6, t = 0.3 blends a
// quarter of the way. Two keys at the same time make a hard step.
Rgba ColorGradient::evaluate(float t) const {
  if (keys.empty()) return Rgba::white();
  if (t <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].first) {
      float span = keys[i].first - keys[i - 1].first;
      return mathf::lerp(keys[i - 1].second, keys[i].second, span > 0 ? (t - keys[i - 1].first) / span : 1);
    }
  return keys.back().second;
}

ParticleSystem::ParticleSystem() : rng_(gSeed++) {}

// Copies the settings but not the live particles, clock or flags, and takes a fresh seed so that a
// copy does not repeat the original's pattern. A new setting must be added to this list or copies
// will silently lose it.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Behaviour<ParticleSystem, Renderer>(o),
      duration(o.duration), looping(o.looping), playOnAwake(o.playOnAwake), startLifetime(o.startLifetime),
      startSpeed(o.startSpeed), startSize(o.startSize), startColor(o.startColor),
      gravityModifier(o.gravityModifier), maxParticles(o.maxParticles), emissionEnabled(o.emissionEnabled),
      rateOverTime(o.rateOverTime), rateMultiplier(o.rateMultiplier), bursts(o.bursts), shape(o.shape),
      shapeAngle(o.shapeAngle), shapeRadius(o.shapeRadius), colorOverLifetimeEnabled(o.colorOverLifetimeEnabled),
      colorOverLifetime(o.colorOverLifetime), sizeOverLifetimeEnabled(o.sizeOverLifetimeEnabled),
      sizeOverLifetime(o.sizeOverLifetime), texture(o.texture), rng_(gSeed++) {}

// play() sets started_ too, so a system that was played and then stopped before start() is not set
// going again.
void ParticleSystem::start() {
  if (playOnAwake && !started_) play();
  started_ = true;
}

void ParticleSystem::play() {
  started_ = true;
  // Does nothing while already emitting. A one-shot whose emission has ended but whose particles
  // still live does restart, and keeps those particles.
  if (playing_ && emitting_) return;
  playing_ = emitting_ = true;
  time_ = 0;
  emitAccumulator_ = 0;
  for (const Burst& b : bursts)
    if (b.time <= 0) spawn(b.count);
}

void ParticleSystem::stop(bool clearParticles) {
  emitting_ = false;
  playing_ = false;
  if (clearParticles) particles_.clear();
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int count) { spawn(count); }

void ParticleSystem::spawn(int count) {
  const Transform& t = transform();
  Vec3 origin = t.position();
  // The cap is tested per particle; the excess is dropped, not saved for later.
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
    float phase = duration > 0 ? mathf::clamp01(time_ / duration) : 0;
    Vec3 dir{0, 1, 0}, offset{};
    if (shape == Shape::Circle) {
      float a = rng_.rangeFloat(0, 2 * mathf::kPi);
      dir = {std::cos(a), std::sin(a), 0};
      // The square root spreads particles evenly over the disc: a draw of 0.25 gives half the
      // radius, which encloses a quarter of the area.
      offset = dir * (shapeRadius * std::sqrt(rng_.value()));
    } else if (shape == Shape::Cone) {
      float a = rng_.rangeFloat(-shapeAngle, shapeAngle) * mathf::kDeg2Rad;
      // The angle is measured from the up axis, so 0 gives (0, 1, 0), and shapeAngle = 25 spans 50
      // degrees in total.
      dir = {-std::sin(a), std::cos(a), 0};
      offset = Vec3{rng_.rangeFloat(-1, 1) * shapeRadius, 0, 0};
    }
    Particle p;
    p.position = origin + t.rotation() * offset;
    p.velocity = t.rotation() * dir * startSpeed.evaluate(phase, rng_.value());
    p.age = 0;
    // The floor keeps the lifetime above zero, because draw() divides by it. The random draws are
    // taken in the order speed, lifetime, size, so reordering these lines changes what a given
    // seed produces.
    p.lifetime = std::max(startLifetime.evaluate(phase, rng_.value()), 1e-4f);
    p.size = startSize.evaluate(phase, rng_.value());
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::update(float dt) {
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so this step's gravity already affects this step's move.
    p.velocity.y -= 9.81f * gravityModifier * dt;
    p.position += p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (!playing_) return;
  float prev = time_;
  time_ += dt;
  if (emitting_) {
    // Bursts whose time falls in this step, in every cycle it crosses.
    for (const Burst& b : bursts) {
      if (b.time <= 0 && !looping) continue;  // fired by play()
      float bt = b.time;
      if (duration > 0 && looping) {
        // With duration 5, a burst at 1 and a step from 4.9 to 6.1, cycles 0 and 1 are tried: 1 is
        // already past, while 5 + 1 = 6 fires. Excluding prev and including time_ keeps a burst on
        // a step boundary from firing twice.
        float c0 = std::floor(prev / duration), c1 = std::floor(time_ / duration);
        for (float c = c0; c <= c1; ++c) {
          float at = c * duration + bt;
          if (at > prev && at <= time_) spawn(b.count);
        }
      } else if (bt > prev && bt <= time_) {
        spawn(b.count);
      }
    }
    if (emissionEnabled) {
      float phase = duration > 0 ? std::fmod(time_, duration) / duration : 0;
      // Fractions carry over between steps, so low rates still emit: at rate 10 and dt 0.25, 2.5
      // is added, 2 spawn and 0.5 remains.
      emitAccumulator_ += std::max(rateOverTime.evaluate(phase, rng_.value()), 0.0f) * rateMultiplier * dt;
      int n = int(emitAccumulator_);
      emitAccumulator_ -= float(n);
      spawn(n);
    }
  }
  // A one-shot stops emitting at its duration but counts as playing until its last particle dies.
  // The clock runs on, so later updates come back here to check.
  if (!looping && time_ >= duration) {
    emitting_ = false;
    if (particles_.empty()) playing_ = false;
  }
}

void ParticleSystem::draw(DrawList& out, const Camera& camera) {
  if (particles_.empty()) return;
  Texture* tex = texture ? texture.get() : softDot().get();
  const Transform& ct = camera.transform();
  Vec3 right = ct.right(), up = ct.up();
  // The whole system sorts at one depth, taken from its object's position and not from individual
  // particles.
  out.begin(&effectiveMaterial(), tex, sortingLayer, sortingOrder, cameraDepth(camera, transform().position()));
  for (const Particle& p : particles_) {
    // Stays below 1, since update() removes particles that have reached their lifetime.
    float life = p.age / p.lifetime;
    float size = p.size * (sizeOverLifetimeEnabled ? sizeOverLifetime.evaluate(life) : 1);
    Rgba c = p.color;
    if (colorOverLifetimeEnabled) {
      Rgba g = colorOverLifetime.evaluate(life);
      c = {c.r * g.r, c.g * g.g, c.b * g.b, c.a * g.a};
    }
    // Half the size each way along the camera's axes, so size is the full width of the quad.
    Vec3 r = right * (size * 0.5f), u = up * (size * 0.5f);
    out.quad(p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, {0, 0}, {1, 0}, {1, 1},
             {0, 1}, c);
  }
  out.end();
}

}  // namespace spire
