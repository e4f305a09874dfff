#include "ui/menu_links.h"

#include "platform/core/world.h"

namespace spire::menuLinks {

void playSound(const std::string&) {}
void stopStateSound() {}
void playMusic(bool) {}
void blackout() {}

void loadScene(World& world, const std::string& scene) { world.loadScene(scene); }

void reloadScene(World& world) { world.loadScene(world.activeSceneName()); }

finalFigures readFinalFigures() { return {}; }

}  // namespace spire::menuLinks
