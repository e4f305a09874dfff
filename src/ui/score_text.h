#pragma once
// The game-over score text: height and coins, the total, a blank line and the high score in
// smaller print (rich-text size 12).
#include <string>

namespace spire {

// Height is truncated toward zero, as the score counts whole units climbed.
std::string gameOverScoreText(float maxHeight, int coins, int totalScore, int hiScore);

}  // namespace spire
