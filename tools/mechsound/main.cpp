// Writes the mechanisms' one-shot sounds as Ogg Vorbis, with the sound generator's voices: the
// bell cannon taking the player in ("cannon-load") and firing ("cannon-fire"), a bumper's throw
// ("bumper"), a key door bursting open ("door-open") and a torch catching ("torch"). The crusher
// and the crumbling block have theirs from soundgen. Deterministic.
//
//   mechsound OUTPUT_DIR        (the game's files live in assets/sounds)
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/command_line.h"
#include "soundgen/ogg_writer.h"
#include "soundgen/voices.h"

namespace fs = std::filesystem;
using namespace soundgen;

namespace {

using W = Voice::Wave;

// A hollow brass clonk as the bell swallows the player, and a low hum of it settling.
Track cannonLoad() {
  Track t;
  Voice bell = voice(W::Sine, 220, 0.25, 0.5);
  bell.fmRatio = 2.4; bell.fmIndex = 2.5; bell.fmDecay = 0.1; bell.decay = 0.35; bell.release = 0.3;
  play(t, 0, bell);
  Voice thump = voice(W::Sine, 140, 0.08, 0.6);
  thump.toHz = 70; thump.glide = 0.08; thump.release = 0.05;
  play(t, 0, thump);
  reverb(t, 0.5, 0.5, 0.2);
  return finish(t, 0.75);
}

// A boom with a rising whoosh.
Track cannonFire() {
  Track t;
  Voice boom = voice(W::Sine, 120, 0.2, 0.9);
  boom.toHz = 40; boom.glide = 0.2; boom.decay = 0.15; boom.release = 0.15;
  play(t, 0, boom);
  Voice crack = voice(W::NoiseWave, 0, 0.05, 0.6);
  crack.cutoff = 5000; crack.decay = 0.03; crack.seed = 301;
  play(t, 0, crack);
  Voice whoosh = voice(W::NoiseWave, 0, 0.35, 0.3);
  whoosh.cutoff = 600; whoosh.toCutoff = 4000; whoosh.cutoffTime = 0.35; whoosh.attack = 0.05;
  whoosh.sustain = 0.6; whoosh.release = 0.15; whoosh.seed = 302;
  play(t, 0.02, whoosh);
  Voice ring = voice(W::Sine, 440, 0.3, 0.2);
  ring.fmRatio = 2.4; ring.fmIndex = 1.5; ring.fmDecay = 0.2; ring.decay = 0.4; ring.release = 0.3;
  play(t, 0, ring);
  reverb(t, 0.55, 0.5, 0.2);
  return finish(t, 0.85);
}

// A springy pinball "boing": a quick upward pitch bend with a bright click.
Track bumper() {
  Track t;
  Voice boing = voice(W::Triangle, 330, 0.18, 0.6);
  boing.toHz = 880; boing.glide = 0.06; boing.vibratoHz = 28; boing.vibratoSemis = 0.6;
  boing.decay = 0.12; boing.release = 0.08;
  play(t, 0, boing);
  Voice click = voice(W::Pulse, 1760, 0.02, 0.25);
  click.duty = 0.3; click.decay = 0.015; click.release = 0.01;
  play(t, 0, click);
  return finish(t, 0.8);
}

// A lock clacks, then the door bursts in a thump of rubble and a bright chime.
Track doorOpen() {
  Track t;
  Voice clack = voice(W::Pulse, 900, 0.03, 0.35);
  clack.duty = 0.2; clack.decay = 0.02; clack.release = 0.02;
  play(t, 0, clack);
  play(t, 0.07, clack);
  Voice burst = voice(W::NoiseWave, 0, 0.3, 0.6);
  burst.cutoff = 2500; burst.toCutoff = 400; burst.cutoffTime = 0.3; burst.decay = 0.18; burst.seed = 311;
  play(t, 0.14, burst);
  Voice thud = voice(W::Sine, 100, 0.2, 0.7);
  thud.toHz = 45; thud.glide = 0.2; thud.release = 0.1;
  play(t, 0.14, thud);
  const double notes[] = {76, 83};
  for (int i = 0; i < 2; ++i) {
    Voice chime = voice(W::Sine, midiHz(notes[i]), 0.05, 0.25);
    chime.fmRatio = 3.5; chime.fmIndex = 1.2; chime.fmDecay = 0.1; chime.decay = 0.3; chime.release = 0.25;
    play(t, 0.2 + 0.07 * i, chime);
  }
  reverb(t, 0.6, 0.5, 0.2);
  return finish(t, 0.85);
}

// A whump of catching flame and a short crackle.
Track torchCatch() {
  Track t;
  Voice whump = voice(W::NoiseWave, 0, 0.25, 0.6);
  whump.cutoff = 300; whump.toCutoff = 2000; whump.cutoffTime = 0.15; whump.attack = 0.02;
  whump.decay = 0.2; whump.release = 0.1; whump.seed = 321;
  play(t, 0, whump);
  for (int i = 0; i < 5; ++i) {
    Voice crackle = voice(W::NoiseWave, 0, 0.01, 0.25);
    crackle.highPass = 2000; crackle.cutoff = 8000; crackle.decay = 0.006; crackle.release = 0.005;
    crackle.seed = 330 + uint32_t(i);
    play(t, 0.12 + 0.045 * i + 0.013 * (i % 2), crackle);
  }
  return finish(t, 0.7);
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  spire::CommandLine cli("mechsound", "Writes the mechanisms' sounds into a folder.");
  cli.positional("OUTPUT_DIR", out, "folder to write into");
  if (auto rc = cli.parseMain(argc, argv)) return *rc;
  std::error_code ec;
  fs::create_directories(out, ec);
  struct Clip {
    const char* file;
    Track track;
  } clips[] = {{"cannon-load", cannonLoad()}, {"cannon-fire", cannonFire()}, {"bumper", bumper()},
               {"door-open", doorOpen()},     {"torch", torchCatch()}};
  for (const Clip& c : clips) {
    fs::path path = fs::path(out) / (std::string(c.file) + ".ogg");
    if (!writeOgg(path, c.track, false, 0.4f, c.file)) return 1;
    std::printf("%-14s %5.2f s %7ju bytes\n", c.file, double(c.track.size()) / kRate, fs::file_size(path));
  }
  return 0;
}
