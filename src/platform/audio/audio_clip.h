#pragma once
// A decoded sound: float samples, interleaved, at the clip's own rate. Clips are immutable once
// made and shared between sources and the mixer's voices.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace spire {

class AudioClip {
 public:
  // Decodes a WAV (through SDL) or an OGG Vorbis file (through stb_vorbis). A relative path that
  // does not exist from the working folder is looked up under the asset folder. Returns null and
  // logs the reason when the file is missing or cannot be decoded.
  static std::shared_ptr<AudioClip> load(const std::filesystem::path& path);
  // Decodes from memory; `format` is "wav" or "ogg". `name` is what the clip is called.
  static std::shared_ptr<AudioClip> decode(const std::string& name, const std::string& format,
                                           const void* bytes, size_t size);
  // A clip from samples already in memory (generated sounds, tests). Channels 1 or 2.
  static std::shared_ptr<AudioClip> fromSamples(std::string name, int sampleRate, int channels,
                                                std::vector<float> interleaved);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  size_t frames() const { return channels_ ? samples_.size() / size_t(channels_) : 0; }
  float length() const { return sampleRate_ ? float(double(frames()) / sampleRate_) : 0.f; }
  const std::vector<float>& samples() const { return samples_; }
  // One channel of one frame; a mono clip answers the same for both channels.
  float sample(size_t frame, int channel) const {
    return samples_[frame * size_t(channels_) + size_t(channels_ == 1 ? 0 : channel)];
  }

 private:
  AudioClip(std::string name, int rate, int channels, std::vector<float> s)
      : name_(std::move(name)), sampleRate_(rate), channels_(channels), samples_(std::move(s)) {}
  std::string name_;
  int sampleRate_ = 0;
  int channels_ = 0;
  std::vector<float> samples_;
};

// Writes a clip as a 16-bit PCM WAV file (tools and tests make sounds with it).
bool writeWav(const std::filesystem::path& path, const AudioClip& clip);

}  // namespace spire
