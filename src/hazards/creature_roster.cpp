#include "hazards/creature_roster.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "hazards/enemy_base.h"
#include "hazards/enemy_origin.h"
#include "hazards/sand_bird_controller.h"
#include "platform/core/scene_object.h"
#include "platform/core/state_block.h"
#include "platform/core/world.h"

namespace spire {

namespace {

// Every live creature, birds included: kind, place, facing in the world, speed of its last step
// (units per second), and whether it is flying off or tied to a spawner.
const StateBlock kCreaturesBlock("creatures", [](World& w) -> nlohmann::json {
  auto* roster = w.system<creatureRoster>();
  if (!roster) return nullptr;
  nlohmann::json list = nlohmann::json::array();
  roster->eachCreature([&](enemyBase& c) {
    const Vec3 p = c.transform().position();
    list.push_back({{"kind", c.kind()}, {"x", p.x}, {"y", p.y},
                    {"facing", c.transform().lossyScale().x < 0 ? "left" : "right"},
                    {"speed", c.currentSpeed}, {"launched", c.launched()}, {"tethered", c.tethered}});
  });
  roster->eachBird([&](sandBirdController& b) {
    const Vec3 p = b.transform().position();
    list.push_back({{"kind", "sandBird"}, {"x", p.x}, {"y", p.y}, {"facing", b.speed < 0 ? "left" : "right"},
                    {"speed", std::abs(b.speed)}, {"launched", false}, {"tethered", false}});
  });
  return list.empty() ? nlohmann::json(nullptr) : list;
});

const StateBlock kSpawnersBlock("spawners", [](World& w) -> nlohmann::json {
  auto* roster = w.system<creatureRoster>();
  if (!roster) return nullptr;
  nlohmann::json list = nlohmann::json::array();
  roster->eachSpawner([&](enemyOrigin& s) {
    const Vec3 p = s.transform().position();
    list.push_back({{"x", p.x}, {"y", p.y}, {"tethered", s.tetheredCount()}});
  });
  return list.empty() ? nlohmann::json(nullptr) : list;
});

}  // namespace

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
