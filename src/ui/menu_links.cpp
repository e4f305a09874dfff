/*
 * Forwards menu actions to the audio, lighting and scene loader, and gathers the game-over figures
 * from gameManager.
 */
#include "ui/menu_links.h"

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/scene_loader.h"
#include "platform/core/world.h"
#include "view/lighting_settings.h"

namespace spire::menuLinks {

void playSound(const std::string& name) { audioManager::playSound(name); }
void stopStateSound() { audioManager::setState(""); }
void playMusic(bool on) { audioManager::playMusic(on); }
void blackout() { lightingSettings::blackout(); }

void loadScene(World& world, const std::string& scene) { sceneLoader::loadScene(world, scene, false); }

void reloadScene(World& world) { sceneLoader::reloadScene(world); }

finalFigures readFinalFigures() {
  finalFigures f;
  // Without a live gameManager the height and score stay 0, while the final and high scores are
  // still read through its statics.
  if (gameManager* g = gameManager::self.get()) {
    f.maxHeight = g->maxHeight;
    f.score = g->score;
  }
  f.finalScore = gameManager::calculateFinalScore();
  f.hiScore = gameManager::hiScore;
  return f;
}

}  // namespace spire::menuLinks
