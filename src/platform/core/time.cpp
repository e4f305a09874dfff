#include "platform/core/time.h"

namespace spire {

int fixedStepsFor(double& accumulator, float scaledDelta, float fixedStep, int maxSteps) {
  if (fixedStep <= 0) return 0;
  accumulator += scaledDelta;
  // A small tolerance keeps 0.02 + 0.02 + ... from missing a step to float rounding.
  const double eps = 1e-7;
  int steps = 0;
  while (accumulator + eps >= fixedStep && steps < maxSteps) {
    accumulator -= fixedStep;
    ++steps;
  }
  if (steps == maxSteps && accumulator >= fixedStep) accumulator = 0;  // drop what a slow frame cannot catch up
  if (accumulator < 0) accumulator = 0;
  return steps;
}

}  // namespace spire
