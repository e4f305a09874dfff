#pragma once
// The menus' calls into the level rules, the scene loader, the audio and the lighting, in one
// place: each is one call to its owner's static operation.
#include <string>

namespace spire {

class World;

namespace menuLinks {

void playSound(const std::string& name);
void stopStateSound();
void playMusic(bool on);
void blackout();
// Replaces the running scene through the wipe; `world` serves when no loader runs.
void loadScene(World& world, const std::string& scene);
void reloadScene(World& world);

// The figures of the game-over text, read in the order the text needs them: the final score
// may raise the high score, so the high score is read after it.
struct finalFigures {
  float maxHeight = 0;
  int score = 0;
  int finalScore = 0;
  int hiScore = 0;
};
finalFigures readFinalFigures();

}  // namespace menuLinks
}  // namespace spire
