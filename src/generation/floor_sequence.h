#pragma once
// Floors planned one after another the way the tower plans them during play: the first floor
// with the start tile in its bottom-left cell, then each next floor joined to the previous
// floor's top row, with the window offset each floor is planned at. Used by tools and tests;
// the level generator component runs the same steps around its streaming.
#include <string>
#include <vector>

#include "generation/floor_planner.h"
#include "generation/tile_sets.h"

namespace spire {

class floorSequence {
 public:
  using tileGrid = floorPlanner::tileGrid;
  floorSequence(floorPlanner& planner, tileSetLists& lists) : planner_(planner), lists_(lists) {}

  // Plans the next floor and makes it the row below the one after.
  const tileGrid& next();
  // Floor k plays by floors[k mod count], as a level with different floors does; the list must
  // outlive the sequence, as its rate bags carry on from floor to floor.
  void setFloors(std::vector<levelGeneratorHelper::floorSettings>* floors) { floorList_ = floors; }
  const std::vector<tileGrid>& floors() const { return floors_; }

 private:
  floorPlanner& planner_;
  tileSetLists& lists_;
  std::vector<tileGrid> floors_;
  std::vector<levelGeneratorHelper::floorSettings>* floorList_ = nullptr;
};

// Whether the tower can be climbed from the start cell (0, 0) to the top row of the last floor,
// stepping between cells whose chosen openings match on both sides of every step (room cells
// count as open inside): the joins the tiles really make, the main path, the joined bottom rows
// and any branch alike.
struct mainPathCheck {
  bool ok = false;
  int highestRow = -1;  // absolute row reached
  std::string message;
};
mainPathCheck checkMainPath(const std::vector<floorPlanner::tileGrid>& floors);

}  // namespace spire
