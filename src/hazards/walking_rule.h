#pragma once
// The walking rule every creature shares, apart from any component: how fast a creature walks
// some time after its last turn, and when it must turn. Called from the creatures' physics steps.
#include "platform/math/vec.h"

namespace spire::walkingRule {

// From speed.x (right after a turn) to speed.y (top speed) at 3 t^2, clamped: with (1, 7) the
// top speed comes 0.577 s after a turn.
float speedAfter(Vec2 speed, float timeSinceFlip);

// A wall ahead, or no floor ahead, turns a walker round.
constexpr bool mustTurn(bool wallAhead, bool floorAhead) { return wallAhead || !floorAhead; }

}  // namespace spire::walkingRule
