// What reaches the device: SDL's disk driver writes every mixed block to a file, so these tests
// hear exactly what a player would.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"

namespace spire {
namespace {

namespace fs = std::filesystem;

// Runs `play` against a device on the disk driver and returns the left channel of the file.
template <class F>
std::vector<float> recordDisk(const std::string& tag, int voices, F play) {
  fs::path file = fs::temp_directory_path() / ("spire_disk_" + tag + "_" + std::to_string(::getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    AudioSystem sys(AudioSystem::Output::Device, 48000, voices);
    if (!sys.hasDevice()) {
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      ADD_FAILURE() << "the disk driver did not open: " << SDL_GetError();
      return {};
    }
    play(sys.mixer());
    // The disk driver runs in real time; wait for the voices, then a few blocks more.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (sys.mixer().playingVoices() > 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::ifstream in(file, std::ios::binary);
  std::vector<float> raw;
  float pair[2];
  std::vector<float> left;
  while (in.read(reinterpret_cast<char*>(pair), sizeof pair)) left.push_back(pair[0]);
  fs::remove(file);
  return left;
}

// [first, last] frames that carry sound.
std::pair<size_t, size_t> span(const std::vector<float>& s) {
  size_t first = s.size(), last = 0;
  for (size_t i = 0; i < s.size(); ++i)
    if (std::abs(s[i]) > 1e-6f) { first = std::min(first, i); last = i; }
  return {first, last};
}

TEST(AudioDevice, HalfVolumePeaksAtHalfAndHalfPitchDoublesTheLength) {
  auto clip = AudioClip::fromSamples("dc", 48000, 1, std::vector<float>(2400, 1.f));
  auto out = recordDisk("level", 4, [&](Mixer& m) { m.play({clip, 0.5f, 0.5f}); });
  ASSERT_FALSE(out.empty());
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::abs(s));
  EXPECT_NEAR(peak, 0.5f, 1e-6f);
  auto [first, last] = span(out);
  EXPECT_EQ(last - first + 1, 4800u) << "2400 frames at pitch 0.5";
}

TEST(AudioDevice, AStolenVoiceFallsSilent) {
  // One voice: a quiet unimportant drone, then an important louder sound steals it; after
  // that ends nothing plays, and a sound less important than a playing one is never heard.
  auto drone = AudioClip::fromSamples("drone", 48000, 1, std::vector<float>(48000, 0.25f));
  auto alarm = AudioClip::fromSamples("alarm", 48000, 1, std::vector<float>(4800, 0.5f));
  auto hum = AudioClip::fromSamples("hum", 48000, 1, std::vector<float>(4800, 0.125f));
  auto out = recordDisk("steal", 1, [&](Mixer& m) {
    m.play({drone, 1, 1, false, 0, 149});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_NE(m.play({alarm, 1, 1, false, 0, 100}), 0u);
    EXPECT_EQ(m.play({hum, 1, 1, false, 0, 120}), 0u);
  });
  ASSERT_FALSE(out.empty());
  auto [first, last] = span(out);
  size_t loud = 0, other = 0;
  for (size_t i = first; i <= last; ++i) {
    if (out[i] == 0.5f) ++loud;
    else if (out[i] != 0.25f) ++other;
  }
  EXPECT_EQ(loud, 4800u);
  EXPECT_EQ(out[last], 0.5f) << "the drone did not come back after the alarm";
  EXPECT_EQ(other, 0u) << "the less important hum was never mixed";
  EXPECT_LT(last - first + 1, 48000u);
}

TEST(AudioDevice, NoDeviceFallsBackToSilenceAndSaysSo) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  {
    AudioSystem sys(AudioSystem::Output::Auto);
    EXPECT_FALSE(sys.hasDevice());
    // The silent output still plays voices to their end.
    auto clip = AudioClip::fromSamples("dc", 48000, 1, std::vector<float>(10, 1.f));
    EXPECT_NE(sys.mixer().play({clip}), 0u);
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_TRUE(log.contains("Audio: no audio device")) << (log.lines().empty() ? "" : log.lines()[0]);
}

}  // namespace
}  // namespace spire
