// Side levels from "field0-0", headless: in through a portal and back out, and the ways the
// change can fail without leaving the game frozen or a side level stacked on for good.
#include <gtest/gtest.h>

#include <map>

#include "core/circle_wipe.h"
#include "core/field_exit.h"
#include "core/level_manager.h"
#include "core/player_start_location.h"
#include "core/random_scene_switcher.h"
#include "core/scene_loader.h"
#include "core/side_level_entrance.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "scenes/control_port.h"
#include "scenes/scene_list.h"
#include "scenes/scene_parts.h"
#include "generation/treasure_item.h"
#include "story/dialogue_trigger.h"

namespace spire {
namespace {

// One frame at 60 a second. Dividing seconds by it gives a frame count, so 1.8 s is about 108
// frames.
constexpr float kFrame = 1.0f / 60;

// Runs "field0-0" with the game's scenes plus two made for these tests, and offers the moves the
// tests share: stepping frames, waiting for a condition, placing the player and finding a portal.
// The log capture is the first member, so it is there before the world loads anything, and the
// port comes after the world because it holds on to it and has to be destroyed first.
struct SideLevelRun {
  LogCapture log;
  std::shared_ptr<SceneRegistry> registry = std::make_shared<SceneRegistry>();
  std::unique_ptr<World> world;
  std::unique_ptr<ControlPort> port;

  SideLevelRun() {
    registerGameScenes(*registry);
    // A side level that never gets any objects, and one whose start marker sits on the root
    // object that holds the rest of it.
    registry->add("emptySide", [](Scene&) {});
    // The marker is a component of the root itself, so removing the marker's whole object would
    // take the floor with it.
    registry->add("rootMarkerSide", [](Scene& scene) {
      SceneObject& island = scene.createObject("island");
      island.addComponent<playerStartLocation>();
      SceneObject& floor = scene.createObject("island floor", &island);
      floor.transform().setLocalPosition({0, -2, 0});
      floor.addComponent<BoxCollider2D>().setSize({10, 1});
    });
    // The flag is static and outlives a World, so one left set by an earlier test would make this
    // run look busy; the destructor clears it again for the next test.
    sceneLoader::loading = false;
    world = std::make_unique<World>(registry);
    world->random().reseed(3);
    world->loadSceneNow("field0-0");
    port = std::make_unique<ControlPort>(*world);
    frames(30);
  }
  ~SideLevelRun() { sceneLoader::loading = false; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->frame(kFrame);
  }
  // Checks the condition before each frame, so one that already holds costs no frame, and once
  // more after the last. The condition is evaluated repeatedly and must not change anything. The
  // default of 900 frames is 15 s of game time.
  template <class F>
  bool until(F&& done, int most = 900) {
    for (int i = 0; i < most && !done(); ++i) world->frame(kFrame);
    return done();
  }
  // Moves the player through the control port's text command, which takes x and y only; the z of
  // the given point is dropped. A failed ASSERT here leaves just this helper, so the test itself
  // carries on.
  void place(Vec3 p) { ASSERT_NE(port->handle("place " + std::to_string(p.x) + " " + std::to_string(p.y)).find("\"ok\":true"), std::string::npos); }
  SceneObject& player() { return *world->findWithTag("Player"); }
  // Returns the first match or null. An entrance without a level name is skipped as a template,
  // while an exit is accepted whether or not it has one.
  sideLevelEntrance* portal(bool exit) {
    for (sideLevelEntrance* e : world->findObjectsOfType<sideLevelEntrance>())
      if (e->isExit == exit && (exit || !e->levelName.empty())) return e;
    return nullptr;
  }
  SceneObject& content() { return levelManager::self->object(); }
  // Null while the main level's content is switched off, which the tests use as the sign that the
  // player is in a side level.
  SceneObject* generatorObject() { return world->find("Field Generator"); }
  bool settled() { return !levelManager::changing(); }
  // Opens a side level through the manager directly and waits until it stands.
  void enter(const std::string& name) {
    levelManager::loadLevel(name);
    // Being settled is not enough, because a change that was given up settles too; the level's
    // name tells the two apart.
    ASSERT_TRUE(until([&] { return settled() && !levelManager::loadedLevel->empty(); }));
  }
};

TEST(SideLevels, InThroughAPortalAndBackToTheSameSpot) {
  SideLevelRun run;
  sideLevelEntrance* entry = run.portal(false);
  ASSERT_NE(entry, nullptr) << "the field streams a portal near its start";
  const std::string level = entry->levelName;
  EXPECT_EQ(run.world->loadedScenes().size(), 1u);
  run.place(entry->transform().position());
  ASSERT_TRUE(run.until([&] { return !levelManager::loadedLevel->empty() && run.settled(); }));
  EXPECT_EQ(levelManager::loadedLevel.get(), level);
  EXPECT_EQ(run.world->loadedScenes().size(), 2u);
  EXPECT_EQ(run.world->find("Field Generator"), nullptr) << "the main level's content is off";
  EXPECT_EQ(run.world->timeScale(), 1);
  // Copied while inside, to be compared with the player's position after the way back.
  const Vec3 entered = levelManager::originalPos;

  sideLevelEntrance* exit = run.portal(true);
  ASSERT_NE(exit, nullptr);
  EXPECT_FALSE(exit->open());
  // Shut for its first 2 s: touching it at 1.8 s does nothing.
  run.frames(int(1.8f / kFrame));
  EXPECT_FALSE(exit->open());
  run.place(exit->transform().position());
  run.frames(5);
  EXPECT_EQ(levelManager::loadedLevel.get(), level);
  // Takes the player off the exit while the rest of the 2 s runs out: 108 + 5 + 24 frames are
  // about 2.3 s. This way open() can be checked before the touch that leaves the level.
  run.place(exit->transform().position() + Vec3{-8, 0, 0});
  run.frames(int(0.4f / kFrame));
  EXPECT_TRUE(exit->open());
  run.place(exit->transform().position());
  ASSERT_TRUE(run.until([&] { return levelManager::loadedLevel->empty() && run.settled(); }));

  EXPECT_EQ(run.world->loadedScenes().size(), 1u);
  ASSERT_NE(run.generatorObject(), nullptr);
  EXPECT_LT(Vec3::distance(run.player().transform().position(), entered), 0.01f);
  EXPECT_EQ(run.world->find("Templates"), nullptr) << "inactive templates stay inactive";
  EXPECT_EQ(run.world->timeScale(), 1);
  EXPECT_GE(circleWipeRenderer::_targetRadius, 1);
}

TEST(SideLevels, AnEmptySideLevelIsGivenUpAndTheGameRunsOn) {
  SideLevelRun run;
  const Vec3 before = run.player().transform().position();
  levelManager::loadLevel("emptySide");
  EXPECT_TRUE(levelManager::changing());
  // The manager has to give up by itself within 600 frames, 10 s of game time.
  ASSERT_TRUE(run.until([&] { return run.settled(); }, 600));
  EXPECT_TRUE(run.log.contains("never appeared"));
  EXPECT_TRUE(levelManager::loadedLevel->empty());
  EXPECT_EQ(run.world->timeScale(), 1);
  EXPECT_GE(circleWipeRenderer::_targetRadius, 1);
  ASSERT_NE(run.generatorObject(), nullptr);
  // The abandoned scene may still be loaded when the change ends, so a few frames pass before it
  // is looked for.
  run.frames(3);
  EXPECT_EQ(run.world->getSceneByName("emptySide"), nullptr);
  // The tolerance is wide because the player is live again and may have moved since.
  EXPECT_LT(Vec3::distance(run.player().transform().position(), before), 3.0f);
}

TEST(SideLevels, ARequestDuringAnotherChangeIsRefusedWithoutFreezing) {
  SideLevelRun run;
  // Setting the flag by hand stands in for another scene change in progress.
  sceneLoader::loading = true;
  levelManager::loadLevel("crystalCave");
  run.frames(10);
  // No frame runs after this, so the checks see what the refused request left behind, not a late
  // start of it.
  sceneLoader::loading = false;
  EXPECT_FALSE(levelManager::changing());
  EXPECT_TRUE(levelManager::loadedLevel->empty());
  EXPECT_EQ(run.world->timeScale(), 1);
  EXPECT_EQ(run.world->getSceneByName("crystalCave"), nullptr);
}

TEST(SideLevels, ADroppedUnloadIsAskedAgainOrReported) {
  // With false, the loader is freed after 30 frames and the repeated request must get through.
  // With true, it stays busy until the manager gives up, which must leave the player in a working
  // side level.
  for (bool busyForGood : {false, true}) {
    SCOPED_TRACE(busyForGood ? "never unloadable" : "busy for half a second");
    SideLevelRun run;
    run.enter("sunkenGarden");
    sceneLoader::loading = true;  // another change holds the loader
    levelManager::resumeLevel();
    run.frames(30);
    EXPECT_TRUE(levelManager::changing());
    EXPECT_NE(run.world->getSceneByName("sunkenGarden"), nullptr);
    if (!busyForGood) sceneLoader::loading = false;
    ASSERT_TRUE(run.until([&] { return run.settled(); }, 600));
    // Has to be clear before the second resumeLevel() below, which would otherwise meet the same
    // busy loader.
    sceneLoader::loading = false;
    EXPECT_EQ(run.world->timeScale(), 1);
    if (busyForGood) {
      // Reported, and the player stays in a side level that still works.
      EXPECT_TRUE(run.log.contains("could not be unloaded"));
      EXPECT_EQ(levelManager::loadedLevel.get(), "sunkenGarden");
      EXPECT_EQ(run.generatorObject(), nullptr);
      EXPECT_GE(circleWipeRenderer::_targetRadius, 1);
      // A second attempt with the loader free shows that the failed one left the manager's state
      // usable.
      levelManager::resumeLevel();
      ASSERT_TRUE(run.until([&] { return run.settled() && levelManager::loadedLevel->empty(); }));
    }
    run.frames(2);
    EXPECT_EQ(run.world->getSceneByName("sunkenGarden"), nullptr);
    EXPECT_TRUE(levelManager::loadedLevel->empty());
    EXPECT_NE(run.generatorObject(), nullptr);
  }
}

TEST(SideLevels, OnlyTheStartMarkerGoesWhenItSitsOnARootObject) {
  SideLevelRun run;
  run.enter("rootMarkerSide");
  const Vec3 at = run.player().transform().position();
  SceneObject* island = run.world->find("island");
  ASSERT_NE(island, nullptr);
  // Only the component is gone; the object that carried it, and the floor under it, must survive.
  EXPECT_EQ(island->getComponent<playerStartLocation>(), nullptr);
  ASSERT_NE(run.world->find("island floor"), nullptr);
  // The side level was moved so that its marker lies under the player (who may have taken a
  // step since the wipe opened).
  EXPECT_LT(Vec2::distance(island->transform().position().xy(), at.xy()), 0.5f);
}

// Each side level is loaded as the main scene here, with no field beneath it, so it has to supply
// its own player and camera.
TEST(SideLevels, EachRunsOnItsOwnWithItsPieces) {
  for (const char* name : {"crystalCave", "sunkenGarden", "clockworkHall"}) {
    SCOPED_TRACE(name);
    LogCapture log;
    auto registry = std::make_shared<SceneRegistry>();
    registerGameScenes(*registry);
    World world(registry);
    world.loadSceneNow(name);
    for (int i = 0; i < 30; ++i) world.frame(kFrame);
    EXPECT_FALSE(log.contains("could not be read"));
    EXPECT_EQ(world.findAllWithTag("Player").size(), 1u) << "the start marker makes the player";
    EXPECT_NE(Camera::main(world), nullptr);
    int exits = 0;
    for (sideLevelEntrance* e : world.findObjectsOfType<sideLevelEntrance>()) exits += e->isExit ? 1 : 0;
    EXPECT_EQ(exits, 1);
    EXPECT_GE(world.findObjectsOfType<treasureItem>().size(), 5u);
    EXPECT_EQ(world.findObjectsOfType<dialogueTrigger>().size(), 1u);
    // The player runs about inside the map (its top-left corner at the origin, 1.28 a tile)
    // rather than falling out of it.
    for (int i = 0; i < 240; ++i) world.frame(kFrame);
    const Vec3 p = world.findWithTag("Player")->transform().position();
    // For a map of 41 by 22 tiles, x must lie between 0 and 52.48 and y between -28.16 and 0, as y
    // runs downwards from the top-left corner.
    EXPECT_TRUE(p.x > 0 && p.x < 41 * 1.28f && p.y < 0 && p.y > -22 * 1.28f) << p.x << ", " << p.y;
  }
}

TEST(LevelExits, RandomSwitcherAndFieldExit) {
  LogCapture log;
  auto registry = std::make_shared<SceneRegistry>();
  // Counts how often each scene's builder runs. The builders hold it by reference, so it is
  // declared before the world that calls them.
  std::map<std::string, int> built;
  for (const char* n : {"a", "b", "c", "home"})
    registry->add(n, [n, &built](Scene& scene) {
      ++built[n];
      if (std::string(n) == "home") addMainCamera(scene, 5, Rgba(0, 0, 0, 1));
    });
  World world(registry);
  world.loadSceneNow("home");
  // Each switch replaces the scene holding the switcher, so each draw gets a fresh one.
  std::map<std::string, int> drawn;
  for (int i = 0; i < 3000; ++i) {
    auto& sw = world.createObject("switch").addComponent<randomSceneSwitcher>();
    sw.scenes = {"a", "b", "c"};
    // The name is kept as a copy because the next frame replaces the scene, and the switcher with
    // it.
    const std::string s = sw.switchScene();
    ++drawn[s];
    world.frame(kFrame);
    ASSERT_EQ(world.activeSceneName(), s);
  }
  for (const char* n : {"a", "b", "c"}) {
    SCOPED_TRACE(n);
    EXPECT_NEAR(drawn[n], 1000, 100);  // about 5 standard deviations
    // Equal counts show that each draw loaded its scene exactly once.
    EXPECT_EQ(built[n], drawn[n]);
  }
  auto& lost = world.createObject("switch").addComponent<randomSceneSwitcher>();
  lost.scenes = {"nowhere"};
  EXPECT_EQ(lost.switchScene(), "");
  EXPECT_TRUE(log.contains("no scene named \"nowhere\""));

  // The field's bottom: a camera at y = 0 exactly asks for the target scene.
  world.loadSceneNow("home");
  // Cleared so that the flag can only be set by the field exit in the frames below.
  sceneLoader::loading = false;
  Camera* cam = Camera::main(world);
  ASSERT_NE(cam, nullptr);
  // Half a unit above the limit nothing may happen; the move to exactly 0 then shows that the
  // limit itself counts.
  cam->transform().setPosition({0, 0.5f, -10});
  SceneObject& bottom = world.createObject("bottom");
  bottom.addComponent<fieldExit>().targetScene = "b";
  world.frame(kFrame);
  EXPECT_FALSE(sceneLoader::loading);
  cam->transform().setPosition({0, 0, -10});
  world.frame(kFrame);
  EXPECT_TRUE(sceneLoader::loading);
  // Unlike the random switcher's change, this one may take many frames, so it is given up to 200
  // and stops as soon as the target scene is active.
  for (int i = 0; i < 200 && world.activeSceneName() != "b"; ++i) world.frame(kFrame);
  EXPECT_EQ(world.activeSceneName(), "b");
  // This test does not use SideLevelRun, whose destructor would reset the static flag, so it does
  // so itself.
  sceneLoader::loading = false;
}

}  // namespace
}  // namespace spire
