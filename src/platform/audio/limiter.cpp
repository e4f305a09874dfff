/*
 * Scales both channels of a frame by one shared gain, which carries over between calls so recovery
 * continues across blocks.
 */
#include "platform/audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace spire {

Limiter::Limiter(int sampleRate, float ceiling, float releaseSeconds)
    : ceiling_(ceiling), release_(float(1.0 - std::exp(-1.0 / (std::max(1e-3f, releaseSeconds) * std::max(1, sampleRate))))) {}

void Limiter::process(float* s, int frames) {
  for (int f = 0; f < frames; ++f) {
    float& l = s[2 * f];
    float& r = s[2 * f + 1];
    const float peak = std::max(std::abs(l), std::abs(r));
    gain_ += (1 - gain_) * release_;
    // With a ceiling of 0.891, a peak of 2 sets the gain to 0.4455.
    if (peak * gain_ > ceiling_) gain_ = ceiling_ / peak;
    l *= gain_;
    r *= gain_;
  }
}

}  // namespace spire
