#pragma once
// The master bus's peak limiter, run by the mixer over every block it mixes: when a stereo frame
// would pass the ceiling the gain drops at once to hold it there, and it recovers smoothly
// (`releaseSeconds` to come most of the way back), so a pile-up of loud sounds never clips and a
// quiet mix passes untouched.
namespace spire {

class Limiter {
 public:
  explicit Limiter(int sampleRate, float ceiling = 0.891f /* -1 dBFS */, float releaseSeconds = 0.12f);

  // Limits `frames` interleaved stereo frames in place.
  void process(float* stereo, int frames);
  float gain() const { return gain_; }
  float ceiling() const { return ceiling_; }

 private:
  float ceiling_;
  float release_;  // per-frame share of the way back to unity gain
  float gain_ = 1;
};

}  // namespace spire
