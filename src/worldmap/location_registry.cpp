/*
 * Keeps the session's location records in step with the stored completion marks. sync takes in a
 * list and then copies the marks onto it, while locationCompleted updates both the record and the
 * store. nextLocation uses only the store and the list it is given, so it needs no sync first.
 */
#include "worldmap/location_registry.h"

#include "core/completed_locations.h"
#include "platform/core/log.h"

namespace spire {

namespace {
bool samePlaces(const std::vector<mapLocation>& a, const std::vector<mapLocation>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    mapLocation x = a[i], y = b[i];
    // The flags are blanked on copies because sync sets them on the records; otherwise a win alone
    // would make the lists differ.
    x.completed = y.completed = x.destroyed = y.destroyed = false;
    if (!(x == y)) return false;
  }
  return true;
}
}  // namespace

void locationRegistry::sync(World& world, const std::vector<mapLocation>& locations) {
  if (!samePlaces(allLocations, locations)) {
    allLocations.clear();
    for (const mapLocation& l : locations) {
      bool doubled = false;
      for (const mapLocation& k : allLocations) doubled = doubled || k.sceneName == l.sceneName;
      if (doubled) {
        debugLog::error("worldMap: location scene \"" + l.sceneName + "\" is listed twice; keeping the first");
        continue;
      }
      allLocations.push_back(l);
    }
  }
  completedLocations& done = completedLocations::of(world);
  for (mapLocation& l : allLocations)
    if (done.isCompleted(l.sceneName)) l.completed = l.destroyed = true;
}

// The pointer leads into allLocations, so a sync that replaces the records leaves it dangling.
mapLocation* locationRegistry::find(const std::string& sceneName) {
  for (mapLocation& l : allLocations)
    if (l.sceneName == sceneName) return &l;
  return nullptr;
}

bool locationRegistry::exists(const std::string& sceneName) {
  if (find(sceneName)) return true;
  debugLog::info("location hasn't been properly registered on the worldmap");
  return false;
}

int locationRegistry::shownCount() const {
  int n = 0;
  for (const mapLocation& l : allLocations) {
    ++n;
    // The first open location is counted before the loop stops: completed, completed, open, open
    // gives 3.
    if (!l.completed) break;
  }
  return n;
}

void locationRegistry::locationCompleted(World& world, const std::string& sceneName) {
  if (mapLocation* l = of(world).exists(sceneName) ? of(world).find(sceneName) : nullptr)
    l->completed = l->destroyed = true;
  completedLocations::of(world).markCompleted(sceneName);
}

std::string locationRegistry::nextLocation(World& world, const std::vector<mapLocation>& locations) {
  completedLocations& done = completedLocations::of(world);
  for (const mapLocation& l : locations)
    if (!done.isCompleted(l.sceneName)) return l.sceneName;
  return locations.empty() ? std::string() : locations.back().sceneName;
}

}  // namespace spire
