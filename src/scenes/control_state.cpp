#include "scenes/control_state.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "core/level_rules_session.h"
#include "generation/level_generator.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/state_block.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "player/player_movement.h"
#include "ui/menu_manager.h"

namespace spire {

namespace {

using nlohmann::json;

// JSON has no NaN or infinity; a broken value reads as null rather than breaking the line.
json num(float v) { return std::isfinite(v) ? json(v) : json(nullptr); }

json playerState(World& world) {
  SceneObject* o = world.findWithTag("Player");
  PlayerMovement* m = o ? o->getComponent<PlayerMovement>() : nullptr;
  if (!m) return nullptr;
  Vec3 p = o->transform().position();
  Vec2 v;
  if (auto* body = m->m_Body2D.get()) v = body->velocity();
  return json{{"x", num(p.x)},
              {"y", num(p.y)},
              {"vx", num(v.x)},
              {"vy", num(v.y)},
              {"grounded", m->isGrounded},
              {"facingRight", m->facingRight},
              {"wallPerched", m->wallPerched},
              {"superCharging", m->superCharging},
              {"bouncing", m->bouncing},
              {"noMovement", m->noMovement},
              {"scripted", m->scripted.active}};
}

// The asked world's hearts, whichever world ran the last frame (a bot's rehearsal may have).
int healthIn(World& world) {
  if (auto* part = world.system<levelRulesSession>()) return part->health;
  return gameManager::health.get();
}

json levelState(World& world) {
  gameManager* g = gameManager::self.in(world);
  if (!g) return nullptr;
  return json{{"height", num(g->height)},
              {"maxHeight", num(g->maxHeight)},
              {"levelHeight", num(g->levelHeight)},
              {"topHeight", num(g->topHeight)},
              {"waterHeight", num(g->waterHeight)},
              {"risingWater", g->risingWater},
              {"score", g->score},
              {"health", healthIn(world)},
              {"ended", g->levelHasEnded},
              // The rules switch themselves off when the run is lost; a won level stays on.
              {"gameOver", !g->enabled() && !g->levelHasEnded}};
}

// Every loaded scene in load order: an additive side level shows after its host.
json scenesState(World& world) {
  json list = json::array();
  for (Scene* sc : world.loadedScenes()) list.push_back(sc->name());
  return list;
}

json cameraState(World& world) {
  Camera* cam = Camera::main(world);
  if (!cam) return nullptr;
  const Transform& t = cam->object().transform();
  Vec3 p = t.position();
  Vec3 r = t.eulerAngles();
  return json{{"x", num(p.x)},
              {"y", num(p.y)},
              {"z", num(p.z)},
              {"orthographic", cam->orthographic},
              {"orthographicSize", cam->orthographic ? num(cam->orthographicSize) : json(nullptr)},
              {"fieldOfView", cam->orthographic ? json(nullptr) : num(cam->fieldOfView)},
              {"rotation", {{"x", num(r.x)}, {"y", num(r.y)}, {"z", num(r.z)}}}};
}

json towerState(World& world) {
  levelGenerator* gen = levelGenerator::self.in(world);
  if (!gen) return nullptr;
  return json{{"mapOffset", gen->mapOffset}, {"floor", gen->currentFloorIndex}};
}

// Each registered block under its name. A name taken twice, or one of the fields above, is a
// mistake in the code: the fields above stay, a doubled block reads as null, and the log says so
// rather than one block silently hiding the other.
void addStateBlocks(World& world, json& s) {
  std::vector<StateBlock::Entry> blocks = StateBlock::registered();
  const json core = s;
  for (size_t i = 0; i < blocks.size(); ++i) {
    const StateBlock::Entry& b = blocks[i];
    bool first = i == 0 || blocks[i - 1].name != b.name;
    bool twice = !first || (i + 1 < blocks.size() && blocks[i + 1].name == b.name);
    if (core.contains(b.name) || twice) {
      if (first) debugLog::error("control state block named twice: " + b.name);
      if (!core.contains(b.name)) s[b.name] = nullptr;
      continue;
    }
    try {
      s[b.name] = b.fn(world);
    } catch (const std::exception&) {
      // A block that cannot describe itself must not take the whole answer with it.
      debugLog::error("control state block failed: " + b.name);
      s[b.name] = nullptr;
    }
  }
}

}  // namespace

json controlState(World& world, long long frame) {
  json s;
  s["frame"] = frame;
  s["scene"] = world.activeSceneName();
  s["timeScale"] = num(world.timeScale());
  menuManager* menus = menuManager::self.in(world);
  s["menuOpen"] = menus != nullptr && !menus->playing();
  s["player"] = playerState(world);
  s["level"] = levelState(world);
  s["tower"] = towerState(world);
  s["scenes"] = scenesState(world);
  s["camera"] = cameraState(world);
  addStateBlocks(world, s);
  return s;
}

std::string controlStateJson(World& world, long long frame) {
  // Invalid UTF-8 in a name (an object's, a label's) is replaced rather than thrown on.
  return controlState(world, frame).dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace spire
