#include "ui/android_settings.h"

#include <cmath>

#include "platform/core/log.h"

namespace spire {

namespace {
int channel(float f) {
  if (!std::isfinite(f) || f <= 0) return 0;
  if (f >= 1) return 255;
  return int(std::lround(f * 255.f));
}
}  // namespace

argbColor toArgb(Rgba c) { return {channel(c.a), channel(c.r), channel(c.g), channel(c.b)}; }

void androidSettings::start() {
  applied_ = toArgb(col);
  // The engine has no bridge to Android's Java classes yet: the entry keeps the platform's default
  // there too. The colour is still worked out, so what the entry would show can be checked.
  debugLog::info("androidSettings: no Android task list here; entry left as the platform made it");
}

}  // namespace spire
