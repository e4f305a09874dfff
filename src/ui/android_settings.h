#pragma once
// The game's entry in Android's task list (recent apps): its label, icon and colour. Only an
// Android build has a task list; everywhere else it logs once that there is none and does
// nothing, so the same scene runs on every platform.
// Runs: start() sets the entry once.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace spire {

// A colour as Android's Color.argb takes it: each channel 0..255. The colour's channels are
// fractions (0..1), so they are scaled, not truncated (truncating made every channel below 1
// black); out-of-range and non-finite channels are clamped.
struct argbColor {
  int a = 0, r = 0, g = 0, b = 0;
  bool operator==(const argbColor&) const = default;
};
argbColor toArgb(Rgba c);

class androidSettings : public Behaviour<androidSettings> {
 public:
  Rgba col{0.07f, 0.06f, 0.09f, 1};  // the task colour

  void start() override;
  // What start() handed the platform (for tests and the control port); a=0 before start.
  argbColor applied() const { return applied_; }

 private:
  argbColor applied_;
};

}  // namespace spire
