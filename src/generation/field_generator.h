#pragma once
// The generator of a field level: one floor that never grows (its window stays put), the base
// list taken twice, longer side paths, and portals into side levels at big-treasure markers.
// Runs as the tower generator does (set-up before the first frame, streaming every physics step).
//
// Which marker gets which portal is decided once the floor is planned, from the seed alone
// (portal_plan.h), so the streaming's order never changes where a side level's door stands.
#include <cstdint>
#include <string>
#include <vector>

#include "generation/level_generator.h"
#include "generation/portal_plan.h"

namespace spire {

class fieldGenerator : public Behaviour<fieldGenerator, levelGenerator> {
 public:
  // ---- settings
  std::vector<std::string> portalTargets;  // the scenes the portals lead to
  int32_t minPortalDistance = 3;           // least row distance between portals
  Ref<SceneObject> portalTemplate;                // carries a sideLevelEntrance

  // ---- run-time state
  int32_t lastPortalFloor = 0;
  std::vector<std::string> portals;  // names no marker has taken yet
  portalPlan plan;                   // the markers of the floor and what each gets
  std::vector<Ref<SceneObject>> spawnedPortals;

  void onStart() override;
  void onUpdate() override {}  // the field is one floor: the window never moves
  void onSpawnTile(tileInstance& t, int32_t x, int32_t y) override;
  tileGrid generateMap(Vec2i size, tileList& tiles) override;
  void routeSidePaths(planGrid& plannedMap) override;

  // Places a portal (or, for a marker the plan gives none, big treasure) on a spawned cell.
  void spawnPortal(tileInstance& t, int32_t x, int32_t y);
  // The cells of the planned floor whose template holds a big-treasure marker.
  std::vector<Vec2i> markerCells() const;

 private:
  void makePlan();
  bool planned_ = false;
  Random portalDraws_;  // seeded at set-up from the shared generator
};

}  // namespace spire
