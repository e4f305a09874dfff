// Clips from files and the sound source component inside a running world.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace spire {
namespace {

namespace fs = std::filesystem;

TEST(AudioClip, DecodesWavAndOggAndReportsBadFiles) {
  // WAV through a round trip of our own writer (16-bit, so a step of 1/32767).
  auto made = AudioClip::fromSamples("ramp", 22050, 2, {0.f, -0.5f, 0.25f, 1.f});
  fs::path wav = fs::temp_directory_path() / "spire_ramp_test.wav";
  ASSERT_TRUE(writeWav(wav, *made));
  auto back = AudioClip::load(wav);
  ASSERT_TRUE(back);
  // The name comes from the file's stem, not from the "ramp" given to fromSamples, so it does not
  // survive the round trip.
  EXPECT_EQ(back->name(), "spire_ramp_test");
  EXPECT_EQ(back->channels(), 2);
  EXPECT_EQ(back->sampleRate(), 22050);
  // Samples are interleaved: four values over two channels make two frames. sample() takes the
  // frame first and then the channel, so (0, 1) is the second value, -0.5.
  ASSERT_EQ(back->frames(), 2u);
  EXPECT_NEAR(back->sample(0, 1), -0.5f, 1e-4f);
  EXPECT_NEAR(back->sample(1, 1), 1.f, 1e-4f);
  fs::remove(wav);

  // tone.ogg: 0.25 s of a 440 Hz sine at half scale, mono, 22050 Hz.
  auto ogg = AudioClip::load(fs::path(SPIRE_TEST_DATA) / "tone.ogg");
  ASSERT_TRUE(ogg);
  EXPECT_EQ(ogg->channels(), 1);
  EXPECT_EQ(ogg->sampleRate(), 22050);
  EXPECT_NEAR(ogg->length(), 0.25f, 0.01f);
  float peak = 0;
  for (float s : ogg->samples()) peak = std::max(peak, std::abs(s));
  // Vorbis is lossy, so the peak gets a far wider tolerance than the WAV samples above.
  EXPECT_NEAR(peak, 0.5f, 0.08f);

  LogCapture log;
  EXPECT_FALSE(AudioClip::load("no/such/sound.wav"));
  const char junk[] = "RIFF....WAVEjunk";
  EXPECT_FALSE(AudioClip::decode("junk", "wav", junk, sizeof junk));
  EXPECT_FALSE(AudioClip::decode("junk", "ogg", junk, sizeof junk));
  EXPECT_TRUE(log.contains("no/such/sound.wav"));
  EXPECT_EQ(log.count("junk"), 2u);
}

// Members initialise in declaration order, so the world and its audio system exist before the
// source is created. At 1000 Hz one mixed frame is a millisecond, which makes the 500-sample clip
// half a second long.
struct SourceWorld : ::testing::Test {
  World world;
  AudioSystem& audio = world.addSystem<AudioSystem>(AudioSystem::Output::Silent, 1000);
  std::shared_ptr<AudioClip> clip = AudioClip::fromSamples("beep", 1000, 1, std::vector<float>(500, 1.f));
  AudioSource& source = world.createObject("speaker").addComponent<AudioSource>();
  void frames(int n) { for (int i = 0; i < n; ++i) world.frame(0.1f); }
  // Reads the left channel of one stereo frame. Mixing it also moves the voices on by a
  // millisecond, so this is not a passive look.
  float level() {
    float buf[2];
    audio.mixer().mix(buf, 1);
    return buf[0];
  }
};

TEST_F(SourceWorld, PlaysForTheClipLengthScaledByPitch) {
  source.clip = clip;
  source.pitch = 0.5f;  // 0.5 s clip lasts 1 s
  source.play();
  EXPECT_TRUE(source.isPlaying());
  frames(9);
  EXPECT_TRUE(source.isPlaying());
  // time() counts seconds of the clip, not of the world: 9 frames * 0.1 s * pitch 0.5 = 0.45. The
  // tenth frame brings it to 0.5, the clip's end.
  EXPECT_NEAR(source.time(), 0.45f, 1e-3f);
  frames(1);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(SourceWorld, PlayPositionSetBeforePlayIsWhereItStarts) {
  source.clip = clip;
  source.loop = true;
  source.setTime(0.3f);
  EXPECT_FLOAT_EQ(source.time(), 0.3f);
  source.play();
  frames(1);
  EXPECT_NEAR(source.time(), 0.4f, 1e-3f);
  frames(2);
  // 0.4 + 2 * 0.1 = 0.6, less the clip's 0.5 s, leaves 0.1.
  EXPECT_NEAR(source.time(), 0.1f, 1e-3f) << "a loop wraps";
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(SourceWorld, FieldChangesReachThePlayingVoice) {
  source.clip = clip;
  source.volume = 0.8f;
  source.play();
  // No frame has run yet, so play() itself must hand the volume to the voice.
  EXPECT_FLOAT_EQ(level(), 0.8f);
  source.volume = 0.25f;  // a fade writes the field each frame
  frames(1);
  EXPECT_FLOAT_EQ(level(), 0.25f);
  source.mute = true;
  frames(1);
  EXPECT_FLOAT_EQ(level(), 0.f);
}

TEST_F(SourceWorld, OneShotsOverlapAndStopEndsAll) {
  source.clip = clip;
  source.volume = 0.5f;
  source.playOneShot(clip);
  source.playOneShot(clip, 0.5f);
  EXPECT_TRUE(source.isPlaying());
  // The second shot's scale multiplies the source's volume: 0.5 + 0.5 * 0.5 = 0.75.
  EXPECT_FLOAT_EQ(level(), 0.75f);
  source.stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FLOAT_EQ(level(), 0.f);
}

TEST_F(SourceWorld, DisablingOrDestroyingSilencesTheSource) {
  source.clip = clip;
  source.loop = true;
  source.play();
  source.setEnabled(false);
  EXPECT_FALSE(source.isPlaying());
  // A looping voice never ends by itself, so a count of zero means that disabling stopped it.
  EXPECT_EQ(audio.mixer().playingVoices(), 0);
  source.setEnabled(true);
  source.play();
  SceneObject& copy = world.instantiate(source.object());
  EXPECT_FALSE(copy.getComponent<AudioSource>()->isPlaying()) << "a copy takes fields, not voices";
  EXPECT_EQ(copy.getComponent<AudioSource>()->clip, clip);
  world.destroy(source.object());
  frames(1);
  // Counted after a further frame. A voice started by the copy would show up here too, since the
  // copy is still alive.
  EXPECT_EQ(audio.mixer().playingVoices(), 0);
}

}  // namespace
}  // namespace spire
