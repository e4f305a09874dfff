// Run by hand for the art review's pictures of a climb: the bot plays tower0 in a hidden window
// and writes PNGs at the moments a player notices (the start, a pickup, spikes in view, the HUD
// after damage, the water, game over, level complete), upright and on a wide screen:
//   SPIRE_SHOTS=/tmp/shots build/release/tests/bot/test_bot --gtest_also_run_disabled_tests \
//       --gtest_filter='*LookShots*'
// The water is started early and the top is brought down to the player's reach, so that one
// short climb shows every moment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/game_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/window.h"
#include "scenes/control_port.h"
#include "scenes/scene_list.h"
#include "support/climb_bot.h"
#include "support/headless_world.h"

namespace spire {
namespace {

struct shotRun {
  std::string dir, tag;
  std::unique_ptr<Window> window;
  World world;
  explicit shotRun(std::shared_ptr<SceneRegistry> registry, std::string d, int w, int h)
      : dir(std::move(d)), tag(std::to_string(w) + "x" + std::to_string(h)), world(std::move(registry)) {
    WindowOptions o;
    o.width = w;
    o.height = h;
    o.hidden = true;
    o.vsync = false;
    window = Window::create(o);
    if (window) window->attach(world);
  }
  void frame() {
    world.frame(ControlPort::kFrameStep);
    window->sync(world);
    window->swap();
  }
  void shot(const std::string& name) {
    const std::string path = dir + "/" + name + "_" + tag + ".png";
    if (captureScreenshot(world, path)) std::fprintf(stderr, "wrote %s\n", path.c_str());
  }
};

bool spikesInView(World& world) {
  Camera* cam = Camera::main(world);
  if (!cam) return false;
  const Vec3 c = cam->transform().position();
  const float h = cam->orthographicSize, w = h * cam->aspect();
  for (BoxCollider2D* b : world.findObjectsOfType<BoxCollider2D>()) {
    if (b->object().name() != "spikes") continue;
    const Vec3 p = b->transform().position();
    if (std::abs(p.x - c.x) < w * 0.7f && std::abs(p.y - c.y) < h * 0.7f) return true;
  }
  return false;
}

void playForShots(shotRun& r, int32_t seed, bool toTheTop) {
  loadHeadlessTower(r.world, seed);
  ControlPort port(r.world);
  climbBot bot(seed);
  bool pickup = false, spikes = false, damage = false, water = false, end = false;
  int lastScore = 0, lastHealth = gameManager::health, pending = -1;
  std::string pendingName;
  for (int i = 0; i < 60 * 150; ++i) {
    if (auto v = viewPlayer(r.world))
      for (const std::string& c : bot.decide(*v)) port.handle(c);
    r.frame();
    gameManager* gm = gameManager::self.get();
    if (!gm) continue;
    if (i == 40 && !toTheTop) r.shot("start");
    if (i == 60 && toTheTop) gm->topHeight = r.world.findWithTag("Player")->transform().position().y + 40;
    if (pending >= 0 && --pending == 0) {
      r.shot(pendingName);
      pending = -1;
    }
    if (toTheTop) {
      if (gm->levelHasEnded && !end) pending = 45, pendingName = "level_complete", end = true;
      if (end && pending < 0) return;
      continue;
    }
    if (!pickup && gm->score > lastScore && pending < 0) pending = 8, pendingName = "pickup", pickup = true;
    lastScore = gm->score;
    if (!damage && gameManager::health < lastHealth && pending < 0) pending = 20, pendingName = "damage", damage = true;
    lastHealth = gameManager::health;
    if (!spikes && pending < 0 && spikesInView(r.world)) r.shot("spikes"), spikes = true;
    if (i == 60 * 25 && !water) {
      // Bring the water up to just under the player, rising.
      gameManager::startRisingWater();
      gm->waterHeight = gm->height - 4;
    }
    if (i > 60 * 25 && !water && gm->waterSurfaceY() > r.world.findWithTag("Player")->transform().position().y - 1.5f)
      r.shot("water"), water = true;
    if (!gm->enabled() && !gm->levelHasEnded && !end) pending = 120, pendingName = "game_over", end = true;
    if (end && pending < 0) return;
  }
}

TEST(LookShots, DISABLED_AClimbInPortraitAndLandscape) {
  const char* dir = std::getenv("SPIRE_SHOTS");
  if (!dir) GTEST_SKIP() << "set SPIRE_SHOTS to a folder";
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  auto registry = std::make_shared<SceneRegistry>();
  registerGameScenes(*registry);
  const int32_t seed = std::getenv("SPIRE_SHOTS_SEED") ? std::atoi(std::getenv("SPIRE_SHOTS_SEED")) : 3;
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1280, 720}})
    for (bool top : {false, true}) {
      LogCapture quiet;
      shotRun r(registry, dir, w, h);
      ASSERT_TRUE(r.window);
      playForShots(r, seed, top);
    }
}

}  // namespace
}  // namespace spire
