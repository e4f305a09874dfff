#include "ui/menu_links.h"

#include "audio/audio_manager.h"
#include "platform/core/world.h"

namespace spire::menuLinks {

void playSound(const std::string& name) { audioManager::playSound(name); }
void stopStateSound() { audioManager::setState(""); }
void playMusic(bool on) { audioManager::playMusic(on); }
void blackout() {}

void loadScene(World& world, const std::string& scene) { world.loadScene(scene); }

void reloadScene(World& world) { world.loadScene(world.activeSceneName()); }

finalFigures readFinalFigures() { return {}; }

}  // namespace spire::menuLinks
