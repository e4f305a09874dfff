#pragma once
// The synthesiser's building blocks: one configurable voice (oscillator or noise, pitch glide,
// vibrato, FM, envelope, resonant filter), a few effects (echo, reverb) and mono/stereo tracks.
// Everything is plain double arithmetic on fixed seeds, so a run writes the same samples on
// every machine.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kRate = 48000;  // the mixer's own rate: no resampling at play time
constexpr double kPi = 3.14159265358979323846;

inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// xorshift32: cheap, seeded, identical everywhere.
struct Noise {
  uint32_t s;
  explicit Noise(uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
  double next() {
    s ^= s << 13; s ^= s >> 17; s ^= s << 5;
    return double(s) / 2147483648.0 - 1.0;
  }
};

// A stereo buffer; sound effects only use the left side and are written mono.
struct Track {
  std::vector<double> l, r;
  explicit Track(double seconds = 0) { resize(size_t(seconds * kRate)); }
  size_t size() const { return l.size(); }
  void resize(size_t n) { l.resize(n, 0.0); r.resize(n, 0.0); }
  void add(size_t i, double v, double pan) {
    if (i >= l.size()) resize(i + 1);
    // Constant-power pan keeps a voice as loud wherever it sits.
    double a = (pan + 1) * kPi / 4;
    l[i] += v * std::cos(a) * std::sqrt(2.0);
    r[i] += v * std::sin(a) * std::sqrt(2.0);
  }
  void mix(const Track& o, double gain = 1) {
    if (o.size() > size()) resize(o.size());
    for (size_t i = 0; i < o.size(); ++i) { l[i] += o.l[i] * gain; r[i] += o.r[i] * gain; }
  }
};

// Chamberlin state-variable low-pass, stable up to a sixth of the rate, which is all we ask.
struct Svf {
  double low = 0, band = 0;
  double step(double x, double cutoff, double q) {
    double f = 2 * std::sin(kPi * std::min(cutoff, kRate / 6.0) / kRate);
    double damp = 1 / std::max(q, 0.5);
    low += f * band;
    double high = x - low - damp * band;
    band += f * high;
    return low;
  }
};

struct Voice {
  enum Wave { Sine, Triangle, Pulse, Saw, NoiseWave };
  Wave wave = Sine;
  double hz = 440;          // start pitch; for noise, the sample-and-hold rate (0: white)
  double toHz = 0;          // > 0: exponential glide to this pitch over `glide` seconds
  double glide = 0;
  double duty = 0.5;
  double attack = 0.004, decay = 0.2, sustain = 0, hold = 0.2, release = 0.05;
  double gain = 0.5;
  double vibratoHz = 0, vibratoSemis = 0, vibratoDelay = 0;
  double cutoff = 0, toCutoff = 0, cutoffTime = 0.2, q = 0.7;  // low-pass; 0: open
  double highPass = 0;      // one-pole high-pass, Hz
  double fmRatio = 0, fmIndex = 0, fmDecay = 1;  // sine modulator on the carrier's phase
  double pan = 0;
  uint32_t seed = 1;
};

inline double envelope(const Voice& v, double t) {
  double e;
  if (t < v.attack) e = t / v.attack;
  else e = v.sustain + (1 - v.sustain) * std::exp(-(t - v.attack) / std::max(v.decay, 1e-4));
  if (t > v.hold) {
    double at = v.hold < v.attack ? v.hold / v.attack
                                  : v.sustain + (1 - v.sustain) * std::exp(-(v.hold - v.attack) / std::max(v.decay, 1e-4));
    e = std::min(e, at * std::exp(-(t - v.hold) / std::max(v.release, 1e-4)));
  }
  return e;
}

inline double polyBlep(double t, double dt) {
  if (t < dt) { t /= dt; return t + t - t * t - 1; }
  if (t > 1 - dt) { t = (t - 1) / dt; return t * t + t + t + 1; }
  return 0;
}

// Adds one voice to the track, starting at `at` seconds.
inline void play(Track& out, double at, const Voice& v) {
  const double end = v.hold + v.release * 7;
  const size_t n = size_t(end * kRate), start = size_t(at * kRate);
  Noise noise(v.seed);
  Svf filter;
  double phase = 0, modPhase = 0, held = 0, holdPhase = 1, hpPrev = 0, hpOut = 0;
  const double hpA = v.highPass > 0 ? std::exp(-2 * kPi * v.highPass / kRate) : 0;
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    double hz = v.hz;
    if (v.toHz > 0 && v.glide > 0) hz = v.hz * std::pow(v.toHz / v.hz, std::min(t / v.glide, 1.0));
    if (v.vibratoSemis > 0 && t > v.vibratoDelay)
      hz *= std::pow(2.0, v.vibratoSemis / 12 * std::sin(2 * kPi * v.vibratoHz * (t - v.vibratoDelay)));
    double dt = hz / kRate;
    double s = 0;
    switch (v.wave) {
      case Voice::Sine: {
        double mod = 0;
        if (v.fmRatio > 0) {
          mod = v.fmIndex * std::exp(-t / v.fmDecay) * std::sin(2 * kPi * modPhase);
          modPhase += dt * v.fmRatio;
          modPhase -= std::floor(modPhase);
        }
        s = std::sin(2 * kPi * phase + mod);
        break;
      }
      case Voice::Triangle: s = 4 * std::abs(phase - 0.5) - 1; break;
      case Voice::Saw: s = 2 * phase - 1 - polyBlep(phase, dt); break;
      case Voice::Pulse: {
        s = phase < v.duty ? 1 : -1;
        s += polyBlep(phase, dt);
        double p2 = phase - v.duty + (phase < v.duty ? 1 : 0);
        s -= polyBlep(p2, dt);
        s -= 2 * v.duty - 1;  // a narrow pulse sits off centre; keep the wave on zero
        break;
      }
      case Voice::NoiseWave:
        if (v.hz <= 0) s = noise.next();
        else {
          holdPhase += hz / kRate;
          if (holdPhase >= 1) { holdPhase -= 1; held = noise.next(); }
          s = held;
        }
        break;
    }
    phase += dt;
    phase -= std::floor(phase);
    if (v.cutoff > 0) {
      double c = v.cutoff;
      if (v.toCutoff > 0) c = v.cutoff * std::pow(v.toCutoff / v.cutoff, std::min(t / v.cutoffTime, 1.0));
      s = filter.step(s, c, v.q);
    }
    if (v.highPass > 0) {
      hpOut = hpA * (hpOut + s - hpPrev);
      hpPrev = s;
      s = hpOut;
    }
    out.add(start + i, s * envelope(v, t) * v.gain, v.pan);
  }
}

// A ping-pong echo: the left repeat comes back on the right.
inline void echo(Track& t, double seconds, double feedback, double wet) {
  size_t d = size_t(seconds * kRate);
  std::vector<double> bl(d, 0), br(d, 0);
  for (size_t i = 0, k = 0; i < t.size(); ++i, k = (k + 1) % d) {
    double ol = bl[k], orr = br[k];
    bl[k] = t.r[i] + orr * feedback;
    br[k] = t.l[i] + ol * feedback;
    t.l[i] += ol * wet;
    t.r[i] += orr * wet;
  }
}

// A small room: four damped combs and two all-passes a side (Schroeder), with the right side's
// delays a little longer for width.
inline void reverb(Track& t, double size, double damping, double wet) {
  static const int combs[4] = {1557, 1617, 1491, 1422};
  static const int passes[2] = {556, 441};
  for (int side = 0; side < 2; ++side) {
    std::vector<double>& x = side ? t.r : t.l;
    std::vector<double> y(x.size(), 0);
    for (int c = 0; c < 4; ++c) {
      size_t d = size_t((combs[c] + side * 23) * kRate / 44100.0);
      std::vector<double> buf(d, 0);
      double lp = 0;
      for (size_t i = 0, k = 0; i < x.size(); ++i, k = (k + 1) % d) {
        double o = buf[k];
        lp = o * (1 - damping) + lp * damping;
        buf[k] = x[i] + lp * size;
        y[i] += o * 0.25;
      }
    }
    for (int a = 0; a < 2; ++a) {
      size_t d = size_t((passes[a] + side * 23) * kRate / 44100.0);
      std::vector<double> buf(d, 0);
      for (size_t i = 0, k = 0; i < y.size(); ++i, k = (k + 1) % d) {
        double b = buf[k];
        double o = -y[i] + b;
        buf[k] = y[i] + b * 0.5;
        y[i] = o;
      }
    }
    for (size_t i = 0; i < x.size(); ++i) x[i] += y[i] * wet;
  }
}

// Mid/side width: the difference between the sides grows by `amount` (0 leaves the mix as it
// is) while their sum stays, so the mix folds down to mono (a phone's one speaker) unchanged.
inline void widen(Track& t, double amount) {
  for (size_t i = 0; i < t.size(); ++i) {
    const double m = (t.l[i] + t.r[i]) / 2, d = (t.l[i] - t.r[i]) / 2 * (1 + amount);
    t.l[i] = m + d;
    t.r[i] = m - d;
  }
}

// A loop of `seconds` whose tails (echo, reverb, held notes) spill past the end: the spill is
// laid over the start, so the loop joins without a seam.
inline void foldLoop(Track& t, double seconds) {
  size_t n = size_t(seconds * kRate);
  if (t.size() < n) t.resize(n);
  for (size_t i = n; i < t.size(); ++i) { t.l[i % n] += t.l[i]; t.r[i % n] += t.r[i]; }
  t.l.resize(n);
  t.r.resize(n);
}

// Peak normalisation with a gentle soft clip above it, so loud hits round off rather than crack.
// A loop's filter starts warmed up by one pass over the loop, so its end still meets its start.
inline void master(Track& t, double peak, bool loop = false) {
  // A 15 Hz high-pass first: no offset or rumble below hearing eats into the headroom.
  const double a = std::exp(-2 * kPi * 15.0 / kRate);
  for (std::vector<double>* side : {&t.l, &t.r}) {
    double prevIn = 0, prevOut = 0;
    if (loop)
      for (double x : *side) {
        prevOut = a * (prevOut + x - prevIn);
        prevIn = x;
      }
    for (double& x : *side) {
      double y = a * (prevOut + x - prevIn);
      prevIn = x;
      prevOut = y;
      x = y;
    }
  }
  double m = 1e-9;
  for (size_t i = 0; i < t.size(); ++i) m = std::max({m, std::abs(t.l[i]), std::abs(t.r[i])});
  double g = peak / m;
  for (size_t i = 0; i < t.size(); ++i) {
    t.l[i] = std::tanh(t.l[i] * g * 1.1) / std::tanh(1.1);
    t.r[i] = std::tanh(t.r[i] * g * 1.1) / std::tanh(1.1);
  }
}

// Short fades at both ends of a one-shot, so nothing starts or stops on a click.
inline void trimFades(Track& t, double in = 0.001, double out = 0.01) {
  size_t a = std::min(t.size(), size_t(in * kRate)), b = std::min(t.size(), size_t(out * kRate));
  for (size_t i = 0; i < a; ++i) { t.l[i] *= double(i) / a; t.r[i] *= double(i) / a; }
  for (size_t i = 0; i < b; ++i) {
    size_t j = t.size() - 1 - i;
    t.l[j] *= double(i) / b;
    t.r[j] *= double(i) / b;
  }
}

// Cuts trailing near-silence (below -60 dB) so a one-shot's length is what is heard.
inline void trimTail(Track& t) {
  size_t n = t.size();
  while (n > 1 && std::abs(t.l[n - 1]) < 1e-3 && std::abs(t.r[n - 1]) < 1e-3) --n;
  t.resize(n);
}

}  // namespace soundgen
