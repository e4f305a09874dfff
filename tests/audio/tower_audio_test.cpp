// The tower level as it is heard. A run is deterministic, so running it again with one part
// silenced (the music setting at 0, the state source muted, the sound-effect setting at 0) and
// subtracting shows exactly what that part put into the mix. The game itself, run headless with
// SDL's disk driver, must write that same mix to its file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "audio/audio_manager.h"
#include "core/save_game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/storage/cloud_saves.h"
#include "platform/storage/settings_store.h"
#include "scenes/scene_list.h"

namespace spire {
namespace {

namespace fs = std::filesystem;
constexpr int kFrames = 600;

enum class Silenced { nothing, music, stateLoop, soundEffects };

struct Heard {
  std::vector<float> mix;  // interleaved stereo
  bool player = false;
};

// tower0 for kFrames frames of 1/60 s, set up as the headless game sets up its world.
Heard playTower(Silenced part) {
  fs::path dir = fs::temp_directory_path() / ("spire_tower_audio_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  saveGameManager::useStore(std::make_shared<SettingsStore>(dir));
  saveGameManager::currentSave.reset();
  cloudSaves::reset();
  cloudSaves::setService(std::make_unique<NoCloudSaves>());
  // The parts silenced through the settings are silenced the way a player would: in the save.
  if (part == Silenced::music) saveGameManager::setValue(settingValues::musicVolume, 0);
  if (part == Silenced::soundEffects) saveGameManager::setValue(settingValues::sfxVolume, 0);
  saveGameManager::currentSave.reset();
  audioManager::musicVolumeSetting = audioManager::sfxVolumeSetting = 0;
  audioManager::waterSounds = false;
  audioManager::savedVolumesLoaded = false;

  Heard heard;
  {
    auto reg = std::make_shared<SceneRegistry>();
    registerGameScenes(*reg);
    World world(reg);
    world.getOrAddSystem<CloudSavesPump>();
    InputSystem::Options input;
    input.pollSdl = false;
    world.addSystem<InputSystem>(std::move(input));
    AudioSystem& audio = world.addSystem<AudioSystem>(AudioSystem::Output::Silent);
    audio.setCapture(true);
    world.loadSceneNow("tower0");
    if (part == Silenced::stateLoop)
      if (auto* m = world.findObjectOfType<audioManager>())
        if (auto* s = m->stateSource.get()) s->mute = true;
    heard.player = world.findWithTag("Player") != nullptr;
    for (int i = 0; i < kFrames; ++i) world.frame(1.0f / 60.0f);
    heard.mix = audio.captured();
  }
  saveGameManager::currentSave.reset();
  saveGameManager::useStore(nullptr);
  cloudSaves::reset();
  fs::remove_all(dir);
  return heard;
}

float rmsOfDifference(const std::vector<float>& a, const std::vector<float>& b) {
  double sum = 0;
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) sum += double(a[i] - b[i]) * double(a[i] - b[i]);
  return n ? float(std::sqrt(sum / double(n))) : 0.f;
}

// How many of the reference's stereo frames the device file holds in order. The device may
// write silence before the first frame's samples arrive, and again whenever it ran ahead of
// the frames; those runs of exact zeros are skipped.
size_t framesMatched(const std::vector<float>& ref, const std::vector<float>& file) {
  auto same = [&](size_t i, size_t j) {
    return std::abs(ref[2 * i] - file[2 * j]) < 1e-6f && std::abs(ref[2 * i + 1] - file[2 * j + 1]) < 1e-6f;
  };
  auto silent = [&](size_t j) { return file[2 * j] == 0.f && file[2 * j + 1] == 0.f; };
  const size_t nr = ref.size() / 2, nf = file.size() / 2;
  size_t i = 0, j = 0, matched = 0;
  while (i < nr && j < nf) {
    if (same(i, j)) { ++i; ++j; ++matched; continue; }
    if (silent(j)) { ++j; continue; }
    ++i;  // a frame the file lacks
  }
  return matched;
}

TEST(TowerAudio, MusicWalkLoopAndOneShotsAreInTheMixAndTheGameWritesIt) {
  Heard full = playTower(Silenced::nothing);
  ASSERT_EQ(full.mix.size(), size_t(kFrames) * 800 * 2) << "ten seconds at 48 kHz";

  Heard noMusic = playTower(Silenced::music);
  EXPECT_GT(rmsOfDifference(full.mix, noMusic.mix), 0.05f) << "the tower's music";
  ASSERT_TRUE(full.player) << "nothing walks or lands without the player";
  Heard noLoop = playTower(Silenced::stateLoop);
  EXPECT_GT(rmsOfDifference(full.mix, noLoop.mix), 0.005f) << "the walk loop";
  Heard noEffects = playTower(Silenced::soundEffects);
  EXPECT_GT(rmsOfDifference(full.mix, noEffects.mix), 0.01f) << "the player's one-shots";

  // The executable under SDL's disk driver: the file holds the same mix, float stereo.
  fs::path out = fs::temp_directory_path() / ("spire_tower_audio_" + std::to_string(::getpid()) + ".raw");
  fs::path data = fs::temp_directory_path() / ("spire_tower_audio_data_" + std::to_string(::getpid()));
  fs::remove(out);
  fs::remove_all(data);
  fs::create_directories(data);
  // 5 ms a device buffer: the disk writes about four times faster than real time.
  std::string cmd = "SDL_AUDIODRIVER=disk SDL_DISKAUDIODELAY=5 SDL_DISKAUDIOFILE='" + out.string() +
                    "' SPIRE_DATA_DIR='" + data.string() + "' '" SPIRE_EXE "' --headless --scene tower0 --frames " +
                    std::to_string(kFrames) + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream f(out, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::vector<float> file(bytes.size() / sizeof(float));
  std::memcpy(file.data(), bytes.data(), file.size() * sizeof(float));
  EXPECT_GE(framesMatched(full.mix, file), full.mix.size() / 2 * 99 / 100)
      << "the file is not the run's mix (or the headless game no longer sets its world up as playTower does)";
  fs::remove(out);
  fs::remove_all(data);
}

}  // namespace
}  // namespace spire
