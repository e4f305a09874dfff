// Writes every sound of the game as Ogg Vorbis: the named one-shots (several takes of the ones
// heard most), the looping state sounds and the two music loops. Deterministic: the same build
// writes the same samples, so the committed files can be regenerated and compared.
//
//   soundgen OUTPUT_DIR        (the game's files live in assets/sounds)
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/command_line.h"
#include "ogg_writer.h"
#include "sounds.h"

namespace fs = std::filesystem;
using namespace soundgen;

int main(int argc, char** argv) {
  std::string out;
  spire::CommandLine cli("soundgen", "Writes the game's sounds and music into a folder.");
  cli.positional("OUTPUT_DIR", out, "folder to write into");
  if (auto rc = cli.parseMain(argc, argv)) return *rc;
  fs::path dir = out;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "soundgen: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
    return 1;
  }
  struct Group {
    std::vector<NamedClip> clips;
    bool stereo;
    float quality;
  };
  // Music is stereo and long, so it takes the lowest quality that still sounds clean (about
  // 80 kbit/s); the short one-shots can afford more. The state loops are stereo for the wind's
  // and the water's width.
  Group groups[] = {{oneShots(), false, 0.4f}, {stateLoops(), true, 0.3f}, {musicLoops(), true, 0.2f},
                    {storySounds(), false, 0.4f}, {storyMusic(), true, 0.2f}};
  uintmax_t total = 0;
  for (const Group& g : groups)
    for (const NamedClip& c : g.clips) {
      fs::path out = dir / (c.file + ".ogg");
      if (!writeOgg(out, c.track, g.stereo, g.quality, c.file)) return 1;
      uintmax_t size = fs::file_size(out);
      total += size;
      std::printf("%-22s %6.2f s %8ju bytes\n", c.file.c_str(), double(c.track.size()) / kRate, size);
    }
  std::printf("total %ju bytes\n", total);
  return 0;
}
