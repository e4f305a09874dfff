// The boot scene as the game ships it: where it goes, and when it may go there.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/cloud_save_manager.h"
#include "core/init_scene.h"
#include "core/save_game_manager.h"
#include "effects/pulsating_sprite.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/cloud_saves.h"
#include "platform/storage/settings_store.h"
#include "scenes/boot_scene.h"
#include "scenes/introduction_scene.h"
#include "scenes/main_menu_scene.h"

using namespace spire;
namespace fs = std::filesystem;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class BootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("spire_boot_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    store_ = std::make_shared<SettingsStore>(dir_);
    saveGameManager::useStore(store_);
    saveGameManager::currentSave.reset();
    cloudSaveManager::savedGameReference.reset();
    cloudSaves::reset();
    cloudSaves::setService(std::make_unique<NoCloudSaves>());
    auto reg = std::make_shared<SceneRegistry>();
    registerBootScene(*reg);
    registerIntroductionScene(*reg);
    registerMainMenuScene(*reg);
    world_ = std::make_unique<World>(reg);
  }
  void TearDown() override {
    world_.reset();
    saveGameManager::currentSave.reset();
    saveGameManager::useStore(nullptr);
    cloudSaves::reset();
    fs::remove_all(dir_);
  }
  pulsatingSprite& logo() { return *world_->findObjectOfType<pulsatingSprite>(); }
  // Runs frames until the scene changes or the time runs out; returns the game time of the frame
  // that asked for the new scene (negative when none did).
  double runUntilSceneChange(double maxSeconds) {
    while (world_->time().time < maxSeconds) {
      double t = world_->time().time + kDt;
      world_->frame(kDt);
      if (world_->activeSceneName() != "boot") return t;
    }
    return -1;
  }
  fs::path dir_;
  std::shared_ptr<SettingsStore> store_;
  std::unique_ptr<World> world_;
};

}  // namespace

TEST_F(BootTest, FirstStartGoesToTheIntroductionAfterTheLogoFades) {
  RenderSystem::globals().setColor("_transitionColor", Rgba(0, 0, 0, 0));
  LogCapture log;
  world_->loadSceneNow("boot");
  EXPECT_EQ(RenderSystem::globals().getColor("_transitionColor"), Rgba(1, 1, 1, 1));
  double t = runUntilSceneChange(10);
  EXPECT_EQ(world_->activeSceneName(), "introduction");
  EXPECT_GT(t, 1.0);
  EXPECT_LT(t, 2.0);
  world_->frame(kDt);
  EXPECT_TRUE(log.contains("scene \"introduction\""));
  EXPECT_TRUE(log.contains("Open saved game failed with error: "));
  EXPECT_FALSE(store_->has("save"));  // booting alone writes nothing
}

TEST_F(BootTest, FinishedIntroductionGoesToTheMainMenu) {
  store_->set("save", R"({"name":"","story":1,"settings":0})");
  world_->loadSceneNow("boot");
  runUntilSceneChange(10);
  EXPECT_EQ(world_->activeSceneName(), "mainMenu");
}

TEST_F(BootTest, NeverLoadsWithinTheFirstSecondEvenWhenTheLogoIsGone) {
  world_->loadSceneNow("boot");
  logo().amplitude = {1, 0};  // the pulse factor never drops below 1: transparent throughout
  double t = runUntilSceneChange(10);
  EXPECT_GT(t, 1.0);
  EXPECT_LE(t, 1.0 + 1.5 * kDt);  // and goes as soon as the second has passed
}

TEST_F(BootTest, ALogoThatNeverFadesKeepsTheBootOpen) {
  world_->loadSceneNow("boot");
  logo().amplitude = {-2, 0};
  EXPECT_LT(runUntilSceneChange(20), 0);
  EXPECT_EQ(world_->activeSceneName(), "boot");
  EXPECT_FALSE(world_->findObjectOfType<initScene>()->isLoading);
}

TEST(PulsatingSprite, FadesByTheClampedSineOfGameTime) {
  World world;
  SceneObject& o = world.createObject("logo");
  auto& sr = o.addComponent<SpriteRenderer>();
  sr.color = Rgba(1, 0.5f, 0.25f, 0.8f);
  auto& pulse = o.addComponent<pulsatingSprite>();
  pulse.spriteRenderer = Ref<SpriteRenderer>(sr);
  int own = 0, faded = 0;
  for (int i = 0; i < 400; ++i) {
    world.frame(kDt);
    double t = world.time().time;
    float f = std::clamp(float(std::sin(t * 2.0)), 0.0f, 1.0f);
    EXPECT_NEAR(sr.color.a, 0.8f * (1 - f), 1e-4) << "t=" << t;
    EXPECT_EQ(sr.color.r, 1.0f);
    EXPECT_EQ(sr.color.b, 0.25f);
    own += sr.color.a == 0.8f;
    faded += sr.color.a < 0.01f;
  }
  // Over a little more than two cycles: its own colour half the time, and gone once per cycle.
  EXPECT_NEAR(own / 400.0, 0.5, 0.05);
  EXPECT_GT(faded, 0);
  EXPECT_EQ(pulse.spriteColor, Rgba(1, 0.5f, 0.25f, 0.8f));
  EXPECT_EQ(pulse.spriteTransparent, Rgba(1, 0.5f, 0.25f, 0));
}
