#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/storage/settings_store.h"

namespace spire {
namespace {

std::shared_ptr<SceneRegistry> registry() {
  auto r = std::make_shared<SceneRegistry>();
  r->add("menu", [](Scene& s) { s.createObject("menuRoot"); });
  r->add("level", [](Scene& s) {
    s.createObject("levelRoot");
    s.createObject("levelRoot2");
  });
  r->add("side", [](Scene& s) { s.createObject("sideRoot"); });
  return r;
}

TEST(Scenes, SingleLoadReplacesAndAdditiveAdds) {
  World w(registry());
  w.loadSceneNow("menu");
  EXPECT_EQ(w.activeSceneName(), "menu");
  w.loadScene("level");
  EXPECT_EQ(w.activeSceneName(), "menu");  // never inside the call
  w.frame(0.016f);
  EXPECT_EQ(w.activeSceneName(), "level");
  EXPECT_EQ(w.getSceneByName("menu"), nullptr);
  EXPECT_EQ(w.getSceneByName("level")->rootObjects().size(), 2u);

  auto op = w.loadSceneAsync("side", LoadMode::Additive);
  while (!op->isDone()) w.frame(0.016f);
  EXPECT_EQ(w.loadedScenes().size(), 2u);
  EXPECT_EQ(w.activeSceneName(), "level");
  ASSERT_NE(w.find("sideRoot"), nullptr);

  auto un = w.unloadSceneAsync("side");
  while (!un->isDone()) w.frame(0.016f);
  EXPECT_EQ(w.getSceneByName("side"), nullptr);
  EXPECT_EQ(w.find("sideRoot"), nullptr);
}

TEST(Scenes, HeldActivationStopsAtNinetyPercent) {
  World w(registry());
  w.loadSceneNow("menu");
  auto op = w.loadSceneAsync("level");
  op->allowSceneActivation = false;
  for (int i = 0; i < 10; ++i) w.frame(0.016f);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(w.activeSceneName(), "menu");
  op->allowSceneActivation = true;
  EXPECT_EQ(w.activeSceneName(), "menu");  // allowing does not swap scenes by itself
  w.frame(0.016f);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(w.activeSceneName(), "level");
}

TEST(Scenes, UnknownSceneIsLoggedAndIgnored) {
  World w(registry());
  LogCapture log;
  w.loadSceneNow("menu");
  EXPECT_EQ(w.loadSceneAsync("nowhere"), nullptr);
  w.loadScene("nowhere");
  w.frame(0.016f);
  EXPECT_EQ(w.activeSceneName(), "menu");
  EXPECT_TRUE(log.contains("nowhere"));
}

TEST(Scenes, ObjectsBelongToTheirSceneAndDieWithIt) {
  World w(registry());
  w.loadSceneNow("menu");
  Ref<SceneObject> m(w.find("menuRoot"));
  SceneObject& extra = w.createObject("extra", w.find("menuRoot"));
  Ref<SceneObject> e(extra);
  w.loadScene("level");
  w.frame(0.016f);
  EXPECT_FALSE(m.alive());
  EXPECT_FALSE(e.alive());
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("spire-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(SettingsStoreTest, RoundTripAndMissingReadsEmpty) {
  SettingsStore s(dir);
  EXPECT_FALSE(s.get("save").has_value());  // the folder does not even exist yet
  EXPECT_TRUE(s.set("save", "{\"a\":1}"));
  EXPECT_EQ(s.get("save").value(), "{\"a\":1}");
  SettingsStore again(dir);
  EXPECT_EQ(again.getString("save"), "{\"a\":1}");
}

TEST_F(SettingsStoreTest, InterruptedWriteLeavesTheOldValue) {
  SettingsStore s(dir);
  ASSERT_TRUE(s.set("save", "old value"));
  s.failWriteAfterBytes = 3;
  EXPECT_FALSE(s.set("save", "a much longer new value"));
  s.failWriteAfterBytes.reset();
  EXPECT_EQ(s.get("save").value(), "old value");
}

TEST_F(SettingsStoreTest, KeysCannotEscapeTheFolder) {
  SettingsStore s(dir);
  LogCapture log;
  for (const char* bad : {"../x", "a/b", "", "..", ".hidden", "x\\y"}) {
    EXPECT_FALSE(s.set(bad, "v")) << bad;
    EXPECT_FALSE(s.get(bad).has_value()) << bad;
  }
  EXPECT_TRUE(SettingsStore::validKey("save.volumes"));
}

TEST_F(SettingsStoreTest, UnreadableStoreIsLoggedNotFatal) {
  std::filesystem::create_directories(dir / "save.txt");  // a folder where the file should be
  SettingsStore s(dir);
  LogCapture log;
  EXPECT_FALSE(s.get("save").has_value());
  EXPECT_FALSE(s.set("save", "x"));
  EXPECT_FALSE(log.lines().empty());
}

TEST(SettingsFolder, EnvironmentOverride) {
  ::setenv("SPIRE_DATA_DIR", "/tmp/spire-portable", 1);
  EXPECT_EQ(SettingsStore::dataFolder(), std::filesystem::path("/tmp/spire-portable"));
  ::unsetenv("SPIRE_DATA_DIR");
}

}  // namespace
}  // namespace spire
