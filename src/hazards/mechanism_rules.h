#pragma once
// The arithmetic of the mechanisms, apart from their components so tests can pin it: the
// crusher's speed and its stop on the way up, the cannon's aim, the treadmill's drag on a runner
// and its energy, and cycling a list of sprites.
#include <optional>

#include "platform/math/vec.h"

namespace spire::mechanismRules {

// The crusher's speed one step on: `smoothing` is the share of the old speed kept.
Vec2 approachSpeed(Vec2 moveSpeed, Vec2 targetSpeed, float smoothing);

// A rising crusher stops once it is nearer its stopping point than it would be after another
// second at the rise speed. The stopping point lies half a second's rise above the start, so it
// stops as it passes the start.
bool riseEnds(Vec2 originalPos, Vec2 position, Vec2 riseSpeed);

// Where a crusher placed at `start` stops on its way back up.
Vec2 riseStop(Vec2 start, Vec2 fallSpeed, float slowRise);

// The cannon's turn this frame, in degrees, while exactly one input is held; nothing with none or
// both. Holding left turns one way, right the other; rotateDir flips both for a cannon upside down.
std::optional<float> aimTurn(float dt, float rotationSpeed, bool leftHeld, bool rightHeld, int rotateDir);
// +1 when the cannon's z angle (degrees, any turn) points its barrel into the lower half.
int rotateDirFor(float zAngleDeg);
// Which aiming arrows show: 0 none, 1 clockwise, 2 counter-clockwise, 3 both.
inline bool showsClockwise(int a) { return a == 1 || a == 3; }
inline bool showsCounterClockwise(int a) { return a == 2 || a == 3; }

// The factor a treadmill puts on the run speed of a player on it, 0.0001..1. Running against
// the belt's direction leaves the speed alone (1). Running with it, the player keeps full speed
// at the belt's back end and slows to nothing at its middle and beyond. Distances are measured
// in the world, so a scaled treadmill drags over its whole drawn length.
float treadmillFactor(float playerX, float playerScaleX, float millX, float millScaleX, float halfWidth);
// Energy after dt: gained at `speed` x speedToEnergy per second, lost at `decay` per second,
// kept within 0..maxEnergy.
float treadmillEnergy(float energy, float speed, float speedToEnergy, float decay, float maxEnergy, float dt);

// The next index of a cyclic list of `count` entries; 0 for an empty list.
int nextIndex(int index, int count);

}  // namespace spire::mechanismRules
