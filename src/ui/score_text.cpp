#include "ui/score_text.h"

namespace spire {

std::string gameOverScoreText(float maxHeight, int coins, int totalScore, int hiScore) {
  return "HEIGHT:" + std::to_string(static_cast<int>(maxHeight)) + " COINS: " + std::to_string(coins) +
         "\n TOTAL SCORE: " + std::to_string(totalScore) + "\n\n<size='12'>HIGH SCORE: " + std::to_string(hiScore);
}

}  // namespace spire
