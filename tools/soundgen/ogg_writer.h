#pragma once
// Writes a track as Ogg Vorbis (libvorbisenc), mono or stereo, at a fixed stream serial so the
// same samples always give the same file.
#include <filesystem>
#include <string>

#include "dsp.h"

namespace soundgen {

// quality: libvorbis's -0.1..1 scale. Returns false (and says why on stderr) on failure.
bool writeOgg(const std::filesystem::path& path, const Track& track, bool stereo, float quality,
              const std::string& title);

}  // namespace soundgen
