#pragma once
// The world map's registry of locations, which outlives the map's scene (per world session).
// It is keyed by the locations themselves: a map whose list differs in any scene name or place
// replaces the records, whatever their count. Completion is not kept here but in
// completedLocations (stored beside the save record), and laid over the records on every sync,
// so it survives a restart and a level won before the map was ever shown.
#include <string>
#include <vector>

#include "platform/core/session.h"
#include "worldmap/map_location.h"

namespace spire {

class World;

class locationRegistry : public SessionPart<locationRegistry> {
 public:
  std::vector<mapLocation> allLocations;  // play order

  // Takes the map's list (when it differs from the records) and lays the stored marks over it.
  void sync(World& world, const std::vector<mapLocation>& locations);
  mapLocation* find(const std::string& sceneName);
  // True when registered; else logs "location hasn't been properly registered on the worldmap".
  bool exists(const std::string& sceneName);
  // How many of allLocations the map shows: the completed ones up to and including the first
  // open one (all of them when all are completed).
  int shownCount() const;

  // The level rules' report: marks the location completed and broken, and stores the mark even
  // when it is not registered yet (logged), so the map shows it once it registers the location.
  static void locationCompleted(World& world, const std::string& sceneName);

  // The scene to play next in a list of locations: the first one not completed (by the stored
  // marks, so it works before the map was ever shown), the last when all are; "" for no list.
  static std::string nextLocation(World& world, const std::vector<mapLocation>& locations);
};

}  // namespace spire
