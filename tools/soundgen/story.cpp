// The story's sounds: the narrator's talking blip and the picture book's music, a slow music-box
// tune over a soft pad, folded into a seamless loop like the other music.
#include <string>
#include <vector>

#include "sounds.h"

namespace soundgen {

namespace {

using W = Voice::Wave;

// A short round blip, pitched in the range a phone speaker carries well, so a line of
// narration patters along under the text without a thump.
Track blip(double note, uint32_t seed) {
  Track t(0.12);
  Voice v;
  v.wave = W::Pulse; v.duty = 0.35; v.hz = midiHz(note); v.toHz = midiHz(note - 2); v.glide = 0.05;
  v.attack = 0.002; v.hold = 0.035; v.decay = 0.03; v.release = 0.02; v.cutoff = 4200; v.gain = 0.35;
  v.seed = seed;
  play(t, 0, v);
  Voice air;
  air.wave = W::Sine; air.hz = midiHz(note + 12); air.hold = 0.02; air.decay = 0.015; air.release = 0.01; air.gain = 0.12;
  play(t, 0, air);
  trimTail(t);
  trimFades(t);
  master(t, 0.5);
  return t;
}

// Eight bars at 80 beats a minute: a music-box melody on FM bells, a low pad on the chords.
Track bookTune() {
  const double bpm = 80, beat = 60 / bpm, bars = 8, length = bars * 4 * beat;
  // Melody in quarter beats: MIDI note, start (in eighths), length (in eighths).
  struct N { int midi, at, len; };
  const N melody[] = {
      {76, 0, 2},  {79, 2, 2},  {81, 4, 4},  {79, 8, 2},  {76, 10, 2}, {74, 12, 4},
      {72, 16, 2}, {74, 18, 2}, {76, 20, 4}, {79, 24, 4}, {76, 28, 4},
      {81, 32, 2}, {84, 34, 2}, {83, 36, 4}, {81, 40, 2}, {79, 42, 2}, {76, 44, 4},
      {74, 48, 2}, {76, 50, 2}, {72, 52, 4}, {71, 56, 4}, {72, 60, 4},
  };
  const int chords[8][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62},
                            {57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {48, 52, 55}};
  Track bells, pad;
  for (Track* t : {&bells, &pad}) t->resize(size_t((length + 4) * kRate));
  const double eighth = beat / 2;
  uint32_t seed = 3;
  for (const N& n : melody) {
    Voice b;
    b.wave = W::Sine; b.hz = midiHz(n.midi); b.fmRatio = 3.5; b.fmIndex = 1.6; b.fmDecay = 0.25;
    b.attack = 0.003; b.decay = 0.9; b.hold = n.len * eighth; b.release = 0.5; b.gain = 0.22;
    b.pan = (n.midi % 5 - 2) * 0.12; b.seed = seed++;
    play(bells, n.at * eighth, b);
  }
  for (int bar = 0; bar < 8; ++bar)
    for (int k = 0; k < 3; ++k) {
      Voice p;
      p.wave = W::Triangle; p.hz = midiHz(chords[bar][k]); p.attack = 0.6; p.decay = 2; p.sustain = 0.7;
      p.hold = 4 * beat; p.release = 0.8; p.cutoff = 1400; p.gain = 0.07;
      p.vibratoHz = 0.3 + 0.1 * k; p.vibratoSemis = 0.05; p.pan = (k - 1) * 0.5;
      play(pad, bar * 4 * beat, p);
    }
  echo(bells, beat * 0.75, 0.3, 0.25);
  Track room;
  room.mix(bells, 0.7);
  room.mix(pad, 1);
  reverb(room, 0.84, 0.35, 1);
  Track mixdown;
  mixdown.mix(bells, 1);
  mixdown.mix(pad, 1);
  mixdown.mix(room, 0.35);
  foldLoop(mixdown, length);
  master(mixdown, 0.6, true);
  return mixdown;
}

}  // namespace

std::vector<NamedClip> storySounds() { return {{"story-blip", blip(79, 11)}}; }

std::vector<NamedClip> storyMusic() { return {{"music-book", bookTune()}}; }

}  // namespace soundgen
