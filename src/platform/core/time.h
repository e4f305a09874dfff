#pragma once
// The clocks of one world. Scaled values stand still at time scale 0; unscaled ones do not.
#include <cstdint>

namespace spire {

struct Time {
  double time = 0;              // scaled game time since start (the physics clock inside a step)
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  float deltaTime = 0;          // scaled frame step; equals fixedDeltaTime inside a physics step
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float fixedUnscaledDeltaTime = 0.02f;
  float timeScale = 1;
  float maximumDeltaTime = 0.1f;  // a long frame runs at most this much scaled time (5 steps)
  uint64_t frameCount = 0;
  uint64_t fixedStepCount = 0;
  int targetFrameRate = 60;
  bool inFixedStep = false;
  double fixedTime = 0;         // scaled time of the last physics step
  double frameTime = 0;         // scaled time of the current frame
};

// The number of fixed steps a frame runs, carrying the remainder in `accumulator`.
int fixedStepsFor(double& accumulator, float scaledDelta, float fixedStep, int maxSteps);

}  // namespace spire
