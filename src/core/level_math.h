#pragma once
// The arithmetic of a level's rules, apart from the component so that it can be checked on its
// own: the climbable height, the clamped height, the rising water's step and the final score.
namespace spire::levelRules {

// Water starts rising once the height passes this.
inline constexpr float waterStartsAbove = 700;
// A player this close above the water line still counts as under water.
inline constexpr float underWaterMargin = 7;
// The start height lies this far above the player's start, and the height is read from the
// player's y plus the same amount, so a level starts at height 0 and the height is the player's
// own climb, whatever the camera rig's framing (its lead differs between portrait and landscape).
inline constexpr float startAboveThePlayer = 20;

// The climbable height: the difference rounded down to a multiple of 10, never negative, so a
// level whose top lies below its start keeps its height at 0.
float levelHeight(float topHeight, float startingHeight);

// A reference y's height above the start, held inside 0..levelHeight.
float clampedHeight(float y, float startingHeight, float levelHeight);

bool belowWater(float height, float waterHeight);

// One frame of rising water: the base rise, faster the higher the player, then two catch-up
// steps so a fast climber cannot leave the water far behind. Both may apply in one frame.
float risenWater(float waterHeight, float height, float waterSpeed, float dt);

// Points plus the greatest height, truncated toward zero.
int finalScore(int score, float maxHeight);

}  // namespace spire::levelRules
