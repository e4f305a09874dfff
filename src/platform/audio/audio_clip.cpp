/*
 * Turns encoded sound bytes into AudioClip objects and writes clips back out as WAV. load() finds
 * and reads a file, then hands its bytes and extension to decode(), which picks the WAV or OGG
 * decoder. Both decoders reduce their input to at most two channels of floats and finish in
 * fromSamples(), the gate that checks rate and channel count. Failures are logged and come back as
 * null, or as false from writeWav().
 */
#include "platform/audio/audio_clip.h"

#include <SDL.h>
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/core/asset_paths.h"
#include "platform/core/log.h"

namespace spire {
namespace {

std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::shared_ptr<AudioClip> decodeWav(const std::string& name, const void* bytes, size_t size) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(size));
  SDL_AudioSpec wavFormat{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  // The 1 hands rw to SDL, which closes it whether or not the load succeeds, so it must not be
  // closed again here.
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &wavFormat, &buf, &len)) {
    debugLog::error("Audio: could not decode WAV " + name + ": " + SDL_GetError());
    return nullptr;
  }
  // More than two channels are folded down to stereo by SDL's converter.
  int outChannels = std::min<int>(wavFormat.channels, 2);
  SDL_AudioCVT cvt;
  // The source rate is passed as the target rate too, so only sample format and channel count
  // change; the mixer resamples while playing.
  if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, Uint8(outChannels),
                        wavFormat.freq) < 0) {
    debugLog::error("Audio: unsupported WAV format in " + name + ": " + SDL_GetError());
    SDL_FreeWAV(buf);
    return nullptr;
  }
  // SDL converts in place and the data can grow on the way, so the buffer needs len_mult times the
  // input. 1000 bytes of 16-bit mono, for instance, become 2000 bytes of float.
  std::vector<Uint8> work(size_t(len) * size_t(std::max(cvt.len_mult, 1)));
  std::memcpy(work.data(), buf, len);
  SDL_FreeWAV(buf);
  cvt.buf = work.data();
  cvt.len = int(len);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    debugLog::error("Audio: could not convert WAV " + name + ": " + SDL_GetError());
    return nullptr;
  }
  // SDL_ConvertAudio is what fills in len_cvt; when no conversion was needed, the loaded length is
  // already the result.
  size_t outBytes = cvt.needed ? size_t(cvt.len_cvt) : size_t(len);
  std::vector<float> samples(outBytes / sizeof(float));
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
  return AudioClip::fromSamples(name, wavFormat.freq, outChannels, std::move(samples));
}

// stb_vorbis allocates the output with malloc, so both the failure path and the normal one release
// it with free. The returned count is frames, not individual samples.
std::shared_ptr<AudioClip> decodeOgg(const std::string& name, const void* bytes, size_t size) {
  int channels = 0, rate = 0;
  short* out = nullptr;
  int frames = stb_vorbis_decode_memory(static_cast<const unsigned char*>(bytes), int(size), &channels,
                                        &rate, &out);
  if (frames < 0 || channels <= 0 || rate <= 0) {
    if (out) std::free(out);
    debugLog::error("Audio: could not decode OGG " + name);
    return nullptr;
  }
  // Channels beyond the first two are dropped here, not folded down as for WAV. With six channels,
  // frame 10 is read from out + 60 and lands in samples[20] and samples[21].
  int outChannels = std::min(channels, 2);
  std::vector<float> samples(size_t(frames) * size_t(outChannels));
  for (int f = 0; f < frames; ++f) {
    const short* in = out + size_t(f) * size_t(channels);
    for (int c = 0; c < outChannels; ++c) samples[size_t(f) * outChannels + c] = float(in[c]) / 32768.f;
  }
  std::free(out);
  return AudioClip::fromSamples(name, rate, outChannels, std::move(samples));
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<float> interleaved) {
  if (sampleRate <= 0 || (channels != 1 && channels != 2)) {
    debugLog::error("Audio: clip " + name + " needs a positive rate and one or two channels");
    return nullptr;
  }
  // A trailing partial frame is cut off: 7 floats of stereo become 6. The channel check above must
  // come first, since it also rules out a modulo by zero.
  interleaved.resize(interleaved.size() - interleaved.size() % size_t(channels));
  // The constructor is private, so std::make_shared could not reach it.
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), sampleRate, channels, std::move(interleaved)));
}

std::shared_ptr<AudioClip> AudioClip::decode(const std::string& name, const std::string& format,
                                             const void* bytes, size_t size) {
  std::string f = lower(format);
  if (f == "wav") return decodeWav(name, bytes, size);
  if (f == "ogg") return decodeOgg(name, bytes, size);
  debugLog::error("Audio: unknown sound format '" + format + "' for " + name);
  return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::load(const std::filesystem::path& path) {
  std::filesystem::path p = path;
  std::error_code ec;
  // A file in the working folder wins over an asset of the same relative path. The error_code
  // overload keeps a failed lookup from throwing.
  if (p.is_relative() && !std::filesystem::exists(p, ec)) p = std::filesystem::path(assets::directory()) / path;
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    debugLog::error("Audio: could not open sound file " + path.string());
    return nullptr;
  }
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // "Boom.WAV" yields the format "wav" and the clip name "Boom". A file without an extension
  // passes an empty format, which decode() rejects.
  std::string ext = lower(p.extension().string());
  if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
  auto clip = decode(p.stem().string(), ext, bytes.data(), bytes.size());
  if (!clip) debugLog::error("Audio: could not load sound file " + p.string());
  return clip;
}

bool writeWav(const std::filesystem::path& path, const AudioClip& clip) {
  std::ofstream out(path, std::ios::binary);
  if (!out) {
    debugLog::error("Audio: could not write " + path.string());
    return false;
  }
  // Bytes go out lowest first, because WAV is little-endian whatever the host is.
  auto u32 = [&](uint32_t v) { char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; out.write(b, 4); };
  auto u16 = [&](uint16_t v) { char b[2] = {char(v), char(v >> 8)}; out.write(b, 2); };
  // Two bytes per sample. One second of 48 kHz stereo is 96000 samples, so 192000 data bytes and a
  // RIFF size of 192036; the 36 covers "WAVE", the 24-byte fmt chunk and the data chunk's header.
  uint32_t data = uint32_t(clip.samples().size() * 2);
  out.write("RIFF", 4); u32(36 + data); out.write("WAVE", 4);
  out.write("fmt ", 4); u32(16); u16(1); u16(uint16_t(clip.channels())); u32(uint32_t(clip.sampleRate()));
  u32(uint32_t(clip.sampleRate() * clip.channels() * 2)); u16(uint16_t(clip.channels() * 2)); u16(16);
  out.write("data", 4); u32(data);
  for (float s : clip.samples()) {
    // Without the clamp, a sample beyond full scale would wrap round in the 16-bit cast. 0.5 is
    // stored as 16384, and -1 as -32767.
    float c = std::clamp(s, -1.f, 1.f);
    u16(uint16_t(int16_t(std::lround(c * 32767.f))));
  }
  return bool(out);
}

}  // namespace spire
