// The audio manager in a running world, heard through the silent output's recording: which clip
// plays, how loud, how states start and stop, the music fade and the volume settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "audio/audio_manager.h"
#include "audio/sound_choice.h"
#include "core/game_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace spire {
namespace {

constexpr int kRate = 1000;     // one sample a millisecond keeps the arithmetic by hand
constexpr float kDt = 0.05f;    // 50 samples a frame

// A flat clip: every sample at `level`, so the mix's peak is its volume times that.
std::shared_ptr<AudioClip> flat(const std::string& name, float seconds, float level = 0.5f) {
  return AudioClip::fromSamples(name, kRate, 1, std::vector<float>(size_t(seconds * kRate), level));
}

struct AudioManagerTest : ::testing::Test {
  World world;
  AudioSystem& audio = world.addSystem<AudioSystem>(AudioSystem::Output::Silent, kRate);
  SceneObject& desk = world.createObject("Audio Manager");
  AudioSource& music = desk.addComponent<AudioSource>();
  AudioSource& state = desk.addComponent<AudioSource>();
  audioManager* manager = nullptr;

  void SetUp() override {
    audioManager::musicVolumeSetting = 0;
    audioManager::sfxVolumeSetting = 0;
    audioManager::waterSounds = false;
    audioManager::originalMusicVolume = 0;
    audioManager::savedVolumesLoaded = false;
    music.clip = flat("tune", 4, 1.f);
    music.loop = true;
    music.volume = 0.8f;
    music.play();
    state.loop = true;
    manager = &desk.addComponent<audioManager>();
    manager->musicSource = Ref<AudioSource>(music);
    manager->stateSource = Ref<AudioSource>(state);
    manager->sounds.push_back({"jump", 1, {flat("jump0", 0.3f), flat("jump1", 0.3f), flat("jump2", 0.3f)}});
    manager->sounds.push_back({"land", 0.5f, {flat("thud", 0.2f)}});
    manager->sounds.push_back({"splash enter", 1, {flat("splash-in", 0.3f)}});
    manager->sounds.push_back({"splash exit", 1, {flat("splash-out", 0.3f)}});
    manager->stateSounds.push_back({"walk", 0.6f, flat("steps", 2), 1, {}});
    manager->stateSounds.push_back({"tick", 1, nullptr, 0.5f, {flat("t0", 0.1f), flat("t1", 0.1f)}});
    manager->stateSounds.push_back({"water", 1, flat("bubbles", 2), 1, {}});
    audio.setCapture(true);
    frames(1);  // start(): the manager takes the role and applies the music setting
  }

  void frames(int n) { for (int i = 0; i < n; ++i) world.frame(kDt); }
  // The loudest sample of the last frame's mix.
  float lastFramePeak() {
    const auto& s = audio.captured();
    size_t n = size_t(kDt * kRate) * 2;
    float peak = 0;
    for (size_t i = s.size() - std::min(n, s.size()); i < s.size(); ++i) peak = std::max(peak, std::abs(s[i]));
    return peak;
  }
  // Level rules with no player: the height stays 0, so the water line is set by waterHeight.
  gameManager& addLevelRules() {
    SceneObject& rig = world.createObject("Rig");
    rig.setActive(false);
    gameManager& g = rig.addComponent<gameManager>();
    g.temporarySkip = true;
    rig.setActive(true);
    return g;
  }
  AudioSource* newestSound() const {
    SceneObject* o = desk.childCount() ? desk.child(desk.childCount() - 1) : nullptr;
    return o ? o->getComponent<AudioSource>() : nullptr;
  }
  size_t soundObjects() const {
    size_t n = 0;
    for (size_t i = 0; i < desk.childCount(); ++i) n += desk.child(i)->name().rfind("Sound: ", 0) == 0;
    return n;
  }
};

TEST_F(AudioManagerTest, NamedSoundNeverRepeatsItsLastClipAndUsesTheWholePool) {
  audioManager::sfxVolumeSetting = 1;
  std::set<std::string> heard;
  std::string last;
  for (int i = 0; i < 200; ++i) {
    AudioSource* s = nullptr;
    audioManager::playSound("jump");
    // The newest child is the one just made.
    s = desk.child(desk.childCount() - 1)->getComponent<AudioSource>();
    ASSERT_TRUE(s);
    SCOPED_TRACE(i);
    EXPECT_NE(s->clip->name(), last);
    EXPECT_GE(s->priority, 100);
    EXPECT_LE(s->priority, 149);
    last = s->clip->name();
    heard.insert(last);
    if (i % 20 == 0) frames(25);  // let old sound objects go
  }
  EXPECT_EQ(heard.size(), 3u);

  // A pool of one plays its only clip every time.
  for (int i = 0; i < 3; ++i) {
    audioManager::playSound("land");
    EXPECT_EQ(desk.child(desk.childCount() - 1)->getComponent<AudioSource>()->clip->name(), "thud");
  }
}

TEST_F(AudioManagerTest, NamedSoundVolumeIsBaseTimesMasterEntryAndSetting) {
  // land: entry volume 0.5; clip level 0.5.
  struct Case { float base, master, sfx, expectedPeak; } cases[] = {
      {1.f, 1.f, 1.f, 0.25f},
      {0.8f, 0.5f, 1.f, 0.1f},
      {1.f, 1.f, 0.5f, 0.125f},
      {1.f, 1.f, 0.f, 0.f},  // the sound-effect setting 0 silences every named sound
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expectedPeak);
    manager->masterVolume = c.master;
    audioManager::sfxVolumeSetting = c.sfx;
    audioManager::playSound("land", c.base, 1);
    frames(1);
    EXPECT_NEAR(lastFramePeak(), c.expectedPeak, 1e-5f);
    frames(25);
  }
}

TEST_F(AudioManagerTest, StateSoundPlaysWithSoundEffectsOffAndStartsOnlyOnce) {
  audioManager::sfxVolumeSetting = 0;
  for (int i = 0; i < 30; ++i) {
    audioManager::setState("walk");  // the animator asks every frame
    frames(1);
  }
  EXPECT_EQ(audioManager::currentState->name, "walk");
  // One fade of ten frames, not restarted: the loop holds 0.9 x its volume (0.6) x level 0.5.
  EXPECT_NEAR(state.volume, 0.54f, 1e-5f);
  EXPECT_NEAR(lastFramePeak(), 0.27f, 1e-5f);
  EXPECT_EQ(audio.mixer().playingVoices(), 1 + 1);  // music and the walk loop

  audioManager::setState("");
  frames(1);
  EXPECT_EQ(audioManager::currentState->name, "");
  EXPECT_FALSE(state.isPlaying());
}

TEST_F(AudioManagerTest, StateOneShotsRepeatAtTheirIntervalWithoutRepeatingAClip) {
  audioManager::setState("tick");
  std::vector<std::string> clips;
  std::set<std::pair<uint32_t, uint32_t>> seen;
  auto collect = [&] {
    for (size_t c = 0; c < desk.childCount(); ++c)
      if (seen.insert({desk.child(c)->handle().index, desk.child(c)->handle().generation}).second)
        clips.push_back(desk.child(c)->getComponent<AudioSource>()->clip->name());
  };
  // 2 s at an interval of 0.5 s: a one-shot every ten frames, alternating between the two clips.
  collect();
  for (int i = 0; i < 39; ++i) { frames(1); collect(); }
  ASSERT_GE(clips.size(), 4u);
  clips.resize(4);
  EXPECT_NE(clips[0], clips[1]);
  EXPECT_EQ(clips[0], clips[2]);
  EXPECT_EQ(clips[1], clips[3]);
}

TEST_F(AudioManagerTest, MusicFadesToNineTenthsOfItsSetVolume) {
  struct Case { float setting, before; bool on; float expected; } cases[] = {
      {1.f, 0.3f, true, 0.9f * 0.8f},
      {0.5f, 0.8f, true, 0.9f * 0.8f * 0.5f},
      {0.f, 0.8f, true, 0.f},  // the player's setting of 0 is kept
      {1.f, 0.8f, false, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    audioManager::setVolumeSetting(settingValues::musicVolume, c.setting);
    EXPECT_NEAR(music.volume, 0.8f * c.setting, 1e-6f);
    music.setVolume(c.before);
    audioManager::playMusic(c.on);
    EXPECT_EQ(music.volume, 0.f) << "every fade starts from silence";
    frames(1);
    float target = c.on ? 0.8f * c.setting : 0.f;
    EXPECT_NEAR(music.volume, 0.1f * target, 1e-6f);
    frames(20);
    EXPECT_NEAR(music.volume, c.expected, 1e-6f);
  }
}

TEST_F(AudioManagerTest, ChangingStateStopsAMusicFadeButNotTheStateLoop) {
  audioManager::setVolumeSetting(settingValues::musicVolume, 1);
  audioManager::setState("walk");
  audioManager::playMusic(true);  // also ends the walk loop's fade
  frames(3);
  EXPECT_EQ(state.volume, 0.f) << "the loop's fade ended at its first step";
  EXPECT_TRUE(state.isPlaying());
  audioManager::setState("tick");
  float musicAt = music.volume;
  frames(10);
  EXPECT_EQ(music.volume, musicAt) << "the music fade was stopped with the old state";
  EXPECT_LT(musicAt, 0.9f * 0.8f);
}

TEST_F(AudioManagerTest, ShortClipKeepsItsObjectForOneSecondAndLongOnesForTheirLength) {
  audioManager::sfxVolumeSetting = 1;
  audioManager::playClipAt(flat("blip", 0.2f), 1, 1, Vec3(0, 0, 0));
  audioManager::playClipAt(flat("long", 1.5f), 1, 1, Vec3(0, 0, 0));
  EXPECT_EQ(desk.child(0)->name(), "Sound: blip");
  frames(19);  // 0.95 s
  EXPECT_EQ(soundObjects(), 2u);
  frames(2);  // 1.05 s
  EXPECT_EQ(soundObjects(), 1u);
  frames(9);  // 1.5 s
  EXPECT_EQ(soundObjects(), 0u);
}

TEST_F(AudioManagerTest, UnknownNamesAreLoggedAndChangeNothing) {
  audioManager::sfxVolumeSetting = 1;
  audioManager::setState("walk");
  LogCapture log;
  audioManager::playSound("meow");
  EXPECT_TRUE(log.contains("Could not find sound: meow"));
  EXPECT_EQ(soundObjects(), 0u);
  EXPECT_EQ(audioManager::currentState->name, "walk");

  audioManager::setState("fly");
  EXPECT_TRUE(log.contains("Could not find soundState: fly"));
  EXPECT_EQ(audioManager::currentState->name, "");
  EXPECT_FALSE(state.isPlaying());
}

TEST_F(AudioManagerTest, WithoutALiveManagerNothingPlays) {
  audioManager::sfxVolumeSetting = 1;
  world.destroyImmediate(desk);
  EXPECT_FALSE(audioManager::self);
  audioManager::playSound("jump");
  audioManager::playMusic(true);
  EXPECT_EQ(audioManager::playClipAt(flat("x", 1), 1, 1, Vec3(0, 0, 0)), nullptr);
  EXPECT_EQ(audio.mixer().playingVoices(), 0);
}

TEST_F(AudioManagerTest, UnderWaterNamedSoundsAreMuffledAndTheMusicLowPassed) {
  gameManager& rules = addLevelRules();
  audioManager::sfxVolumeSetting = 1;
  rules.waterHeight = 100;  // height 0 is well under it
  audioManager::playSound("land", 0.8f, 0.9f);
  ASSERT_TRUE(newestSound());
  // A quarter of 0.8, times the entry's 0.5; two thirds of the pitch.
  EXPECT_FLOAT_EQ(newestSound()->volume, 0.1f);
  EXPECT_FLOAT_EQ(newestSound()->pitch, 0.6f);
  frames(1);
  EXPECT_NEAR(lastFramePeak(), 0.05f, 1e-5f);
  EXPECT_EQ(music.lowPass, manager->underwaterMusicCutoff);

  rules.waterHeight = -100;
  frames(1);
  EXPECT_EQ(music.lowPass, 0.f);
  audioManager::playSound("land", 0.8f, 0.9f);
  EXPECT_FLOAT_EQ(newestSound()->volume, 0.4f);
  EXPECT_FLOAT_EQ(newestSound()->pitch, 0.9f);
}

TEST_F(AudioManagerTest, CrossingTheWaterLineWhileWalkingSplashesAndSwapsTheState) {
  gameManager& rules = addLevelRules();
  audioManager::sfxVolumeSetting = 1;

  // Before the water rises the line means nothing to the states.
  rules.waterHeight = 100;
  audioManager::setState("walk");
  EXPECT_EQ(audioManager::currentState->name, "walk");
  EXPECT_EQ(soundObjects(), 0u);
  audioManager::setState("");

  audioManager::waterSounds = true;
  rules.waterHeight = -100;
  audioManager::setState("walk");
  EXPECT_EQ(audioManager::currentState->name, "walk");
  EXPECT_EQ(soundObjects(), 0u);

  rules.waterHeight = 100;
  audioManager::setState("walk");
  EXPECT_EQ(audioManager::currentState->name, "water");
  EXPECT_EQ(state.clip->name(), "bubbles");
  ASSERT_EQ(soundObjects(), 1u);
  EXPECT_EQ(newestSound()->clip->name(), "splash-in");
  audioManager::setState("glide");  // any request under water stays the water state
  EXPECT_EQ(soundObjects(), 1u);

  rules.waterHeight = -100;
  audioManager::setState("walk");
  EXPECT_EQ(audioManager::currentState->name, "walk");
  ASSERT_EQ(soundObjects(), 2u);
  EXPECT_EQ(newestSound()->clip->name(), "splash-out");
}

TEST(SoundChoice, UnderWaterAQuarterOfTheVolumeAndTwoThirdsOfThePitch) {
  soundLevel dry = muffle({0.8f, 0.9f}, false);
  EXPECT_FLOAT_EQ(dry.volume, 0.8f);
  EXPECT_FLOAT_EQ(dry.pitch, 0.9f);
  soundLevel wet = muffle({0.8f, 0.9f}, true);
  EXPECT_FLOAT_EQ(wet.volume, 0.2f);
  EXPECT_FLOAT_EQ(wet.pitch, 0.6f);
}

}  // namespace
}  // namespace spire
