#include "hazards/creature_roster.h"

#include "hazards/enemy_base.h"
#include "hazards/enemy_origin.h"
#include "hazards/sand_bird_controller.h"

namespace spire {

void creatureRoster::add(Component& c) {
  creatures_.add(c);
  spawners_.add(c);
  birds_.add(c);
}

void creatureRoster::remove(Component& c) {
  creatures_.remove(c);
  spawners_.remove(c);
  birds_.remove(c);
}

}  // namespace spire
