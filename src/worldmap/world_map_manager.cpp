#include "worldmap/world_map_manager.h"

#include <algorithm>
#include <cctype>

#include "core/scene_loader.h"
#include "platform/core/log.h"
#include "platform/ui/graphics.h"
#include "platform/ui/selectable.h"
#include "worldmap/world_map.h"

namespace spire {

namespace {
std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return s;
}
}  // namespace

void worldMapManager::onCreate() { claimLatest(self, this); }

void worldMapManager::start() {
  if (UiText* h = header.get()) noLocation.name = h->text;
  if (UiText* b = body.get()) noLocation.description = b->text;
  if (Button* p = playButton.get())
    p->onClick.add([me = Ref<worldMapManager>(this)] {
      if (auto* m = me.get()) m->enterLocation();
    });
  updateDisplay();
}

void worldMapManager::setActiveLocation(World& world, const std::optional<mapLocation>& loc) {
  if (worldMapManager* m = self.in(world)) m->setLocation(loc);
}

void worldMapManager::setLocation(const std::optional<mapLocation>& loc) {
  currentLocation = loc;
  if (loc)
    if (worldMap* map = worldMap::self.in(world())) map->highLightLocation(*loc);
  updateDisplay();
}

std::string worldMapManager::shownTitle() const {
  return upper(currentLocation ? currentLocation->name : noLocation.name);
}

void worldMapManager::updateDisplay() {
  const mapLocation& shown = currentLocation ? *currentLocation : noLocation;
  if (UiText* h = header.get()) h->text = shownTitle();
  if (UiText* b = body.get()) b->text = shown.description;
  if (Button* p = playButton.get()) p->object().setActive(currentLocation.has_value());
}

void worldMapManager::enterLocation() {
  if (!currentLocation) return;
  debugLog::info("worldMap: entering \"" + currentLocation->sceneName + "\"");
  sceneLoader::setPreviousScene(world());
  sceneLoader::loadScene(world(), currentLocation->sceneName);
}

}  // namespace spire
