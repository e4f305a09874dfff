/*
 * Builds a JSON array with one object per enabled mechanism, grouped by kind in the order of the
 * calls below. For each component a small function returns the fields peculiar to its kind, and
 * the shared template then adds the kind's name and the world position. Nothing is kept between
 * calls, so a report shows the state at the moment it is asked for.
 */
#include "hazards/mechanism_state.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "hazards/bell_cannon.h"
#include "hazards/conveyor_belt.h"
#include "hazards/crumble_block.h"
#include "hazards/crusher_controller.h"
#include "hazards/key_door.h"
#include "hazards/pinball_bumper.h"
#include "hazards/powered_door.h"
#include "hazards/quick_checkpoint.h"
#include "hazards/switchable_tile.h"
#include "hazards/tile_switch.h"
#include "hazards/torch.h"
#include "hazards/tread_mill.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "player/player_movement.h"

namespace spire {

namespace {

using nlohmann::json;

// JSON has no NaN or infinity, so such a value goes out as null and a reader must accept null in a
// number field.
json num(float v) { return std::isfinite(v) ? json(v) : json(nullptr); }

// `state` is a plain function pointer, so the lambdas passed in cannot capture, and T has to be
// named at the call because it cannot be deduced from a lambda.
template <class T>
void each(World& w, json& list, const char* kind, json (*state)(T&)) {
  w.enabled<T>().each([&](T& m) {
    const Vec3 p = m.transform().position();
    json e = state(m);
    // These keys are written last and would replace fields of the same name returned by `state`.
    e["kind"] = kind;
    e["x"] = num(p.x);
    e["y"] = num(p.y);
    list.push_back(std::move(e));
  });
}

}  // namespace

json describeMechanisms(World& w) {
  json list = json::array();
  each<crusherController>(w, list, "crusher", [](crusherController& c) -> json {
    // The double braces make an object out of key and value pairs; a single pair in single braces
    // would become an array, on which the string keys added by each() throw.
    return {{"falling", c.falling}, {"resting", c.resting()}, {"vy", num(c.moveSpeed.y)}};
  });
  each<crumbleBlock>(w, list, "crumbleBlock", [](crumbleBlock& c) -> json {
    return {{"crumbling", c.crumbling}, {"timer", num(c.timer)}, {"gone", c.gone()}};
  });
  each<bellCannon>(w, list, "bellCannon", [](bellCannon& c) -> json {
    return {{"angle", num(c.transform().eulerAngles().z)}, {"charge", num(c.chargeTimer)},
            {"holding", bool(c.player)}, {"flying", c.flying()}, {"arrows", c.shownArrows}};
  });
  each<pinballBumper>(w, list, "pinballBumper", [](pinballBumper& b) -> json {
    // Tells of the x mirroring only: a bumper mirrored just in y reports false.
    return {{"hits", b.hits}, {"mirrored", b.dir.x < 0}};
  });
  each<keyDoor>(w, list, "keyDoor", [](keyDoor& d) -> json { return {{"opened", d.opened}}; });
  each<torch>(w, list, "torch", [](torch& t) -> json {
    return {{"lit", t.isLit}, {"lighting", t.isLighting}, {"flameSize", num(t.flameSize)}};
  });
  each<quickCheckpoint>(w, list, "quickCheckpoint", [](quickCheckpoint& q) -> json { return {{"uses", q.uses}}; });
  each<tileSwitch>(w, list, "tileSwitch", [](tileSwitch& s) -> json {
    return {{"presses", s.presses}, {"spriteIndex", s.tile ? s.tile->spriteIndex : 0}};
  });
  each<conveyorBelt>(w, list, "conveyorBelt", [](conveyorBelt& b) -> json {
    return {{"speed", num(b.speed)}, {"carrying", bool(b.player)}};
  });
  each<treadMill>(w, list, "treadMill", [](treadMill& m) -> json {
    return {{"energy", num(m.energy)}, {"charge", num(m.charge())}, {"speed", num(m.speed)}, {"running", bool(m.player)}};
  });
  each<poweredDoor>(w, list, "poweredDoor", [](poweredDoor& d) -> json { return {{"openness", num(d.openness)}}; });
  return list.empty() ? json(nullptr) : list;
}

}  // namespace spire
