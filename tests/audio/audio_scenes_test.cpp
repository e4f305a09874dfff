// The audio managers the scenes carry: the boot brings the saved volumes in, so the first menu
// is heard at the player's own level, and every name the game plays has clips behind it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "audio/audio_manager.h"
#include "core/cloud_save_manager.h"
#include "core/save_game_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/storage/cloud_saves.h"
#include "platform/storage/settings_store.h"
#include "scenes/audio_parts.h"
#include "scenes/boot_scene.h"
#include "scenes/introduction_scene.h"
#include "scenes/main_menu_scene.h"

namespace spire {
namespace {

namespace fs = std::filesystem;
constexpr float kDt = 1.0f / 60.0f;

void resetAudioStatics() {
  audioManager::musicVolumeSetting = 0;
  audioManager::sfxVolumeSetting = 0;
  audioManager::waterSounds = false;
  audioManager::originalMusicVolume = 0;
  audioManager::savedVolumesLoaded = false;
}

float peak(const std::vector<float>& s, size_t from) {
  float p = 0;
  for (size_t i = from; i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

TEST(AudioScenes, BootAppliesTheSavedVolumesBeforeTheFirstMenu) {
  fs::path dir = fs::temp_directory_path() / ("spire_audio_boot_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  saveGameManager::useStore(std::make_shared<SettingsStore>(dir));
  saveGameManager::currentSave.reset();
  cloudSaves::reset();
  cloudSaves::setService(std::make_unique<NoCloudSaves>());
  saveGameManager::setValue(settingValues::musicVolume, 0.5f);
  saveGameManager::setValue(settingValues::sfxVolume, 0.25f);
  saveGameManager::currentSave.reset();  // a new start reads them back from the store
  resetAudioStatics();

  auto reg = std::make_shared<SceneRegistry>();
  registerBootScene(*reg);
  registerIntroductionScene(*reg);
  registerMainMenuScene(*reg);
  {
    World world(reg);
    AudioSystem& audio = world.addSystem<AudioSystem>(AudioSystem::Output::Silent);
    audio.setCapture(true);
    world.loadSceneNow("boot");
    for (int i = 0; i < 240 && world.activeSceneName() == "boot"; ++i) world.frame(kDt);
    ASSERT_EQ(world.activeSceneName(), "introduction");
    EXPECT_FLOAT_EQ(audioManager::musicVolumeSetting, 0.5f);
    EXPECT_FLOAT_EQ(audioManager::sfxVolumeSetting, 0.25f);

    // The menu's music starts at its own level times the player's setting, and is heard.
    for (int i = 0; i < 30; ++i) world.frame(kDt);
    audioManager* m = audioManager::self.get();
    ASSERT_TRUE(m);
    ASSERT_TRUE(m->musicSource);
    EXPECT_FLOAT_EQ(m->musicSource->volume, audioManager::originalMusicVolume * 0.5f);
    EXPECT_GT(audioManager::originalMusicVolume, 0.f);
    size_t half = audio.captured().size() / 2;
    EXPECT_GT(peak(audio.captured(), half), 0.05f);

    // What the options set later is not overwritten by the next scene's manager.
    audioManager::setVolumeSetting(settingValues::musicVolume, 0.2f);
    world.loadScene("mainMenu");
    for (int i = 0; i < 3; ++i) world.frame(kDt);
    ASSERT_EQ(world.activeSceneName(), "mainMenu");
    EXPECT_FLOAT_EQ(audioManager::musicVolumeSetting, 0.2f);
  }
  saveGameManager::currentSave.reset();
  saveGameManager::useStore(nullptr);
  cloudSaves::reset();
  fs::remove_all(dir);
}

TEST(AudioScenes, EveryNameTheGamePlaysHasClips) {
  resetAudioStatics();
  World world;
  world.addSystem<AudioSystem>(AudioSystem::Output::Silent);
  Scene& scene = world.createScene("sounds");
  LogCapture log;
  audioManager& m = addAudioManager(scene, sceneMusic::tower);
  EXPECT_FALSE(log.contains("sounds/")) << "a sound file failed to load";

  const char* named[] = {"jump", "airjump", "wallflip", "groundpound", "land", "crouch", "menu open",
                         "menu click", "pickup", "hurt", "pickup money", "pickup treasure", "defeat",
                         "splash enter", "splash exit", "crumble block", "crusher", "construction", "enter"};
  for (const char* name : named) {
    SCOPED_TRACE(name);
    auto it = std::find_if(m.sounds.begin(), m.sounds.end(), [&](const auto& s) { return s.name == name; });
    ASSERT_NE(it, m.sounds.end());
    EXPECT_FALSE(it->files.empty());
    for (const auto& c : it->files) EXPECT_TRUE(c);
  }
  // The sounds heard most have several takes, so the no-repeat pick is heard.
  for (const char* name : {"jump", "land", "pickup money"}) {
    SCOPED_TRACE(name);
    auto it = std::find_if(m.sounds.begin(), m.sounds.end(), [&](const auto& s) { return s.name == name; });
    EXPECT_GE(it->files.size(), 3u);
  }
  for (const char* state : {"walk", "slide", "glide", "water"}) {
    SCOPED_TRACE(state);
    auto it = std::find_if(m.stateSounds.begin(), m.stateSounds.end(), [&](const auto& s) { return s.name == state; });
    ASSERT_NE(it, m.stateSounds.end());
    ASSERT_TRUE(it->loop);
    // A loop must join without a click: its last sample leads into its first.
    const AudioClip& c = *it->loop;
    float seam = std::abs(c.sample(c.frames() - 1, 0) - c.sample(0, 0));
    EXPECT_LT(seam, 0.05f);
  }
  EXPECT_GE(m.stateSounds[0].sounds.size(), 2u) << "walk steps";
  ASSERT_TRUE(m.musicSource && m.musicSource->clip);
  EXPECT_GT(m.musicSource->clip->length(), 20.f);
}

}  // namespace
}  // namespace spire
