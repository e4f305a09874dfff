// The level designer's proof that generated towers are climbable with the real player: the bot
// plays "tower0" on a few seeds and must reach a height within a frame budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/game_manager.h"
#include "core/level_math.h"
#include "platform/core/log.h"
#include "core/scene_loader.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "scenes/control_port.h"
#include "scenes/scene_list.h"
#include "support/climb_bot.h"
#include "support/headless_world.h"

namespace spire {
namespace {

struct climbResult {
  float climbed = 0;    // the player's best height above where it first stood
  float maxHeight = 0;  // the level's own measure (from 20 above the start)
  bool gameOver = false;
};

// `enough`: a climb may stop once this high (every bar below is met by then).
climbResult climbTower(int32_t seed, int frames, float enough = 1e30f) {
  auto registry = std::make_shared<SceneRegistry>();
  registerGameScenes(*registry);
  World world(registry);
  loadHeadlessTower(world, seed);
  ControlPort port(world);
  climbBot bot(seed);
  if (const char* t = std::getenv("SPIRE_BOT_TUNING"))
    std::sscanf(t, "%d %f %d %d %d %f %d %d", &bot.giveUpFrames, &bot.jumpChance, &bot.wallCrouch, &bot.maxCrouch,
                &bot.perchWait, &bot.superShare, &bot.minCrouch, &bot.releaseGap);
  // SPIRE_BOT_ROUTE=0 plays without reading the plan, for comparing heights.
  if (const char* r = std::getenv("SPIRE_BOT_ROUTE")) bot.routeAware = std::atoi(r) != 0;
  // SPIRE_BOT_PLAN=0 plays without rehearsing moves (the ledge-route rules alone).
  if (const char* r = std::getenv("SPIRE_BOT_PLAN")) bot.planAhead = std::atoi(r) != 0;
  if (const char* r = std::getenv("SPIRE_BOT_ROUTE_TUNING")) std::sscanf(r, "%d %f", &bot.headEvery, &bot.takeOffSlack);
  // The player drops in; the climb counts from where it lands.
  float floorY = 0;
  for (int i = 0; i < 120; ++i) {
    port.handle("step 1");
    if (auto v = viewPlayer(world); v && v->grounded) {
      floorY = v->y;
      break;
    }
  }
  climbResult r;
  r.climbed = playWithBot(world, port, bot, frames, enough) - floorY;
  if (gameManager* g = gameManager::self.get()) {
    r.maxHeight = g->maxHeight;
    r.gameOver = !g->enabled() && !g->levelHasEnded;
  }
  return r;
}

int budget() { const char* b = std::getenv("SPIRE_BOT_FRAMES"); return b ? std::atoi(b) : 60 * 60; }  // one minute of play

// On every tower the bot climbs past the top of its second cell (a cell is 25.6 units high)
// within a minute, and on one it gets four cells up. A climb stops once it is above what the bars
// still ask of it, which keeps the test short.
TEST(ClimbBot, ClimbsTheTowerWithinAMinuteOnSeveralSeeds) {
  constexpr float kEach = 51.2f, kBest = 102.4f;
  float best = 0;
  for (int32_t seed : {1, 2, 3, 4}) {
    SCOPED_TRACE(seed);
    climbResult r = climbTower(seed, budget(), best >= kBest ? kEach + 1 : kBest + 1);
    EXPECT_GE(r.climbed, kEach) << "the bot did not get out of its second cell";
    EXPECT_FALSE(r.gameOver);
    best = std::max(best, r.climbed);
  }
  EXPECT_GE(best, kBest);
}

// Run by hand for the heights on many seeds:
//   build/release/tests/bot/test_bot --gtest_also_run_disabled_tests --gtest_filter='*HeightsOnFiftySeeds'
TEST(ClimbBot, DISABLED_HeightsOnFiftySeeds) {
  // SPIRE_BOT_FIRST=N starts at seed N (to split the run).
  for (int32_t seed = std::getenv("SPIRE_BOT_FIRST") ? std::atoi(std::getenv("SPIRE_BOT_FIRST")) : 1; seed <= (std::getenv("SPIRE_BOT_SEEDS") ? std::atoi(std::getenv("SPIRE_BOT_SEEDS")) : 50); ++seed) {
    climbResult r = climbTower(seed, budget());
    std::printf("seed %2d: climbed %6.1f max height %6.1f%s\n", seed, r.climbed, r.maxHeight, r.gameOver ? " (game over)" : "");
    std::fflush(stdout);
  }
}

// Run by hand for the level's pacing (SPIRE_BOT_FRAMES, default 15 minutes of play, and the seed
// range as above): per seed, whether the bot completes "tower0", is caught by the water or falls
// to something else, when the water starts rising, and the seconds each floor (409.6 units) took;
// then the totals and the median seconds a floor.
//   build/release/tests/bot/test_bot --gtest_also_run_disabled_tests --gtest_filter='*TowerZeroToItsTop'
TEST(ClimbBot, DISABLED_TowerZeroToItsTop) {
  const int first = std::getenv("SPIRE_BOT_FIRST") ? std::atoi(std::getenv("SPIRE_BOT_FIRST")) : 1;
  const int last = std::getenv("SPIRE_BOT_SEEDS") ? std::atoi(std::getenv("SPIRE_BOT_SEEDS")) : 50;
  const int frames = std::getenv("SPIRE_BOT_FRAMES") ? std::atoi(std::getenv("SPIRE_BOT_FRAMES")) : 15 * 60 * 60;
  constexpr float kFloor = 409.6f;
  for (int32_t seed = first; seed <= last; ++seed) {
    auto registry = std::make_shared<SceneRegistry>();
    registerGameScenes(*registry);
    World world(registry);
    LogCapture log;
    loadHeadlessTower(world, seed);
    ControlPort port(world);
    climbBot bot(seed);
    // SPIRE_BOT_SEARCH="landings worth": the search's budget and how much it prefers quick ways.
    if (const char* t = std::getenv("SPIRE_BOT_SEARCH")) std::sscanf(t, "%d %f %f %f", &bot.searchExpansions, &bot.secondWorth, &bot.goalSlack, &bot.moverSpread);
    // SPIRE_BOT_PACING="floors waterSpeed": tries other pacing values on the loaded level.
    if (const char* t = std::getenv("SPIRE_BOT_PACING"))
      if (gameManager* g = gameManager::self.get()) {
        float floors = 12, speed = 1;
        std::sscanf(t, "%f %f", &floors, &speed);
        g->topHeight = floors * kFloor;
        g->levelHeight = levelRules::levelHeight(g->topHeight, g->startingHeight);
        g->waterSpeed = speed;
        g->waterRises = speed > 0;
      }
    // SPIRE_BOT_HEIGHTS=FILE writes the height every tenth of a second (to try water rules on).
    FILE* heights = std::getenv("SPIRE_BOT_HEIGHTS") ? std::fopen(std::getenv("SPIRE_BOT_HEIGHTS"), "w") : nullptr;
    int lastHealth = int(gameManager::health);
    int waterAt = -1, f = 0, floorsDone = 0, lastFloorFrame = 0;
    std::string floorTimes;
    bool ended = false, over = false;
    for (; f < frames; ++f) {
      if (auto v = viewPlayer(world))
        for (const std::string& c : bot.decide(*v)) port.handle(c);
      port.handle("step 1");
      gameManager* g = gameManager::self.get();
      if (!g) break;
      if (waterAt < 0 && g->risingWater) waterAt = f;
      if (std::getenv("SPIRE_BOT_HURT") && int(gameManager::health) != lastHealth) {
        lastHealth = int(gameManager::health);
        if (SceneObject* p = world.findWithTag("Player")) {
          const Vec2 at = p->transform().position().xy();
          std::fprintf(stderr, "HURT frame %d health %d at %.1f %.1f:", f, lastHealth, at.x, at.y);
          for (Collider2D* c : physics2D::overlapCircleAll(world, at, 3.0f))
            if (c->layer() == gameLayers::kHazard) std::fprintf(stderr, " %s%s", c->object().name().c_str(), c->attachedRigidbody() ? "(moving)" : "");
          std::fprintf(stderr, "\n");
        }
      }
      while (g->maxHeight >= kFloor * float(floorsDone + 1)) {
        ++floorsDone;
        floorTimes += " " + std::to_string((f - lastFloorFrame) / 60);
        lastFloorFrame = f;
      }
      if (heights && f % 6 == 0) std::fprintf(heights, "%.2f\n", g->height);
      ended = g->levelHasEnded;
      over = !g->enabled() && !ended;
      if (ended || over) break;
    }
    if (heights) std::fclose(heights);
    gameManager* g = gameManager::self.get();
    const char* how = ended ? "complete" : !over ? "out of time" : log.contains("drowned") ? "drowned" : "defeated";
    std::printf("seed %2d: %s after %d s, max height %6.1f, top %.0f, water rising from %d s, s/floor:%s\n", seed, how, f / 60,
                g ? g->maxHeight : 0.0f, g ? g->topHeight : 0.0f, waterAt < 0 ? -1 : waterAt / 60, floorTimes.c_str());
    std::fflush(stdout);
  }
}

}  // namespace
}  // namespace spire
