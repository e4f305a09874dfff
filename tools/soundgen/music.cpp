// The two music loops: a calm one for the menus and a driving one for the tower. Each tune is
// written note by note below (the menu's sixteen bars, the tower's 44 in sections), played by a
// small band of synth voices, with the tails folded over the start so the loop never seams.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>

#include "sounds.h"

namespace soundgen {

namespace {

using W = Voice::Wave;

struct Note {
  int midi;  // -1: rest
  int at;    // in sixteenths from the start of the tune
  int len;
};

// "E5 4 A5 2 R 4": a note (letter, # or b, octave) or R, then its length in sixteenths.
std::vector<Note> score(const char* text) {
  static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  std::vector<Note> out;
  int at = 0;
  const char* p = text;
  while (*p) {
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    if (!*p) break;
    int midi = -1;
    if (*p == 'R') {
      ++p;
    } else {
      int n = semis[*p - 'A'];
      ++p;
      if (*p == '#') { ++n; ++p; }
      if (*p == 'b') { --n; ++p; }
      int octave = int(std::strtol(p, const_cast<char**>(&p), 10));
      midi = 12 * (octave + 1) + n;
    }
    int len = int(std::strtol(p, const_cast<char**>(&p), 10));
    if (midi >= 0) out.push_back({midi, at, len});
    at += len;
  }
  return out;
}

struct Song {
  double bpm;
  int bars;
  double sixteenth() const { return 60.0 / bpm / 4; }
  double at(int sixteenths) const { return sixteenths * sixteenth(); }
  double length() const { return at(bars * 16); }
};

// Drum voices, shared by both tunes.
void kick(Track& t, double at, double gain) {
  Voice k;
  k.wave = W::Sine; k.hz = 150; k.toHz = 45; k.glide = 0.09;
  k.hold = 0.18; k.decay = 0.18; k.release = 0.06; k.gain = gain;
  play(t, at, k);
  Voice click;
  click.wave = W::NoiseWave; click.hold = 0.006; click.decay = 0.004; click.cutoff = 3000; click.gain = gain * 0.3; click.seed = 7;
  play(t, at, click);
}
void snare(Track& t, double at, double gain, uint32_t seed) {
  // Its rattle is two noises of their own, one each side: a wide snare rather than a point.
  for (int side : {-1, 1}) {
    Voice n;
    n.wave = W::NoiseWave; n.cutoff = 7000; n.highPass = 900; n.hold = 0.14; n.decay = 0.09; n.release = 0.05;
    n.gain = gain * 0.72; n.seed = seed + (side > 0 ? 1000 : 0); n.pan = 0.6 * side;
    play(t, at, n);
  }
  Voice body;
  body.wave = W::Triangle; body.hz = 210; body.toHz = 160; body.glide = 0.05; body.hold = 0.06; body.decay = 0.05;
  body.gain = gain * 0.7;
  play(t, at, body);
}
void hat(Track& t, double at, double gain, bool open, uint32_t seed, double pan) {
  Voice h;
  h.wave = W::NoiseWave; h.highPass = 7000; h.hold = open ? 0.18 : 0.03; h.decay = open ? 0.12 : 0.02;
  h.release = 0.03; h.gain = gain; h.seed = seed; h.pan = pan;
  play(t, at, h);
}

void crash(Track& t, double at, double gain, uint32_t seed) {
  for (int side : {-1, 1}) {  // a pair of noises, wide
    Voice c;
    c.wave = W::NoiseWave; c.highPass = 4500; c.attack = 0.002; c.hold = 0.06; c.decay = 0.7; c.release = 0.5;
    c.gain = gain * (side < 0 ? 0.8 : 0.6); c.seed = seed + (side > 0 ? 1000 : 0); c.pan = 0.7 * side;
    play(t, at, c);
  }
}

// The tower's tune, 44 bars (82 s) in five sections so a long climb does not hear it turn over
// every half minute: an intro that builds on drums, bass and a filter opening on the arpeggio;
// the hook (A); its brighter answer (B); a half-time bridge on new chords with a sparser melody
// (C); the hook again with the arpeggio an octave up and a second voice (A'); the answer (B'),
// whose last bar rolls back into the intro.
Track towerTune() {
  const Song song{128, 44};
  Track drums, bass, arp, lead, pad;

  // Chords, one a bar: bass root and the arpeggio's three tones.
  struct Chord { int root; int tones[3]; };
  const Chord Am{45, {69, 72, 76}}, F{41, {65, 69, 72}}, C{48, {67, 72, 76}}, G{43, {67, 71, 74}},
      E{40, {68, 71, 76}}, Em{40, {67, 71, 76}}, Dm{38, {62, 65, 69}}, Bb{46, {62, 65, 70}};
  enum Section { Intro, A, B, Bridge, A2, B2 };
  struct Bar { Chord chord; Section section; };
  std::vector<Bar> bars;
  for (const Chord& c : {Am, F, C, G}) bars.push_back({c, Intro});
  for (Section s : {A, B, Bridge, A2, B2}) {
    const Chord hook[8] = {Am, F, C, G, Am, F, G, E}, answer[8] = {F, G, Em, Am, F, G, E, E},
                bridge[8] = {Dm, Am, Bb, F, Dm, Am, E, E};
    const Chord* set = s == A || s == A2 ? hook : s == Bridge ? bridge : answer;
    for (int i = 0; i < 8; ++i) bars.push_back({set[i], s});
  }

  // A: the hook, twice, the second time climbing to the high C.
  const std::string hook =
      "E5 4 A5 2 G5 2 E5 4 C5 2 D5 2   C5 4 A4 2 C5 2 F5 6 E5 2   E5 4 G5 2 E5 2 C5 4 D5 2 E5 2   D5 6 B4 2 G4 4 R 4 "
      "E5 4 A5 2 B5 2 C6 4 B5 2 A5 2   A5 4 F5 2 A5 2 C6 4 A5 4   B5 4 G5 2 D5 2 G5 4 F5 2 E5 2   E5 6 D5 2 B4 4 G#4 4 ";
  // B: a brighter answer that turns on E to lead back to the top.
  const std::string answer =
      "A5 2 C6 2 A5 2 F5 2 A5 4 G5 4   G5 2 B5 2 G5 2 D5 2 G5 4 F5 4   E5 2 G5 2 B5 2 G5 2 E5 4 D5 4   C5 4 E5 4 A5 8 "
      "F5 4 A5 2 C6 2 D6 4 C6 4   B5 4 G5 2 B5 2 D6 4 B5 4   G#5 4 B5 4 E6 4 D6 2 B5 2   G#5 8 E5 4 R 4 ";
  // C: long notes over the new chords, climbing to the E that opens the hook again.
  const std::string bridge =
      "D5 8 F5 4 E5 4   C5 8 E5 4 A4 4   D5 6 F5 2 Bb5 4 A5 4   A5 8 F5 4 C5 4 "
      "D5 8 F5 4 A5 4   E5 8 C5 4 A4 4   B4 4 E5 4 G#5 4 B5 4   E6 8 D6 4 B5 4 ";
  const std::string melody = "R 64 " + hook + answer + bridge + hook + answer;

  for (size_t b = 0; b < bars.size(); ++b) {
    const Chord& ch = bars[b].chord;
    const Section sec = bars[b].section;
    const int base = int(b) * 16;
    const bool half = sec == Bridge;
    // Bass: driving eighths, root-octave-fifth; in the bridge, long roots on the half bars.
    static const int steps[8] = {0, 0, 12, 0, 7, 0, 12, 7};
    for (int e = 0; e < 8; ++e) {
      if (half && e % 4) continue;
      Voice n;
      n.wave = W::Pulse; n.duty = 0.5; n.hz = midiHz(ch.root + (half ? 0 : steps[e]));
      n.cutoff = 1400; n.toCutoff = 500; n.cutoffTime = half ? 0.5 : 0.12; n.q = 1.3;
      n.hold = song.at(half ? 8 : 2) * 0.85; n.decay = 0.12; n.sustain = 0.55; n.release = 0.03; n.gain = 0.26;
      play(bass, song.at(base + 2 * e), n);
    }
    // Arpeggio: sixteenths up and down the chord, left and right; the intro opens its filter bar
    // by bar, the bridge leaves it out, the hook's return lifts it an octave.
    static const int order[4] = {0, 1, 2, 1};
    if (!half)
      for (int s = 0; s < 16; ++s) {
        Voice n;
        n.wave = W::Pulse; n.duty = 0.125;
        n.hz = midiHz(ch.tones[order[s % 4]] + (s >= 8 ? 12 : 0) + (sec == A2 ? 12 : 0));
        n.cutoff = sec == Intro ? 700 + 650 * (double(b) + s / 16.0) : 3000;
        n.hold = song.at(1) * 0.6; n.decay = 0.06; n.release = 0.03;
        n.gain = sec == A ? 0.06 : sec == A2 ? 0.05 : 0.08; n.pan = s % 2 ? 0.65 : -0.65;
        play(arp, song.at(base + s), n);
      }
    // Drums: four on the floor feel, with a little push before beat three in every other bar;
    // the bridge in half time; the intro without its snare until the roll into the hook.
    const bool last = b + 1 == bars.size() || bars[b + 1].section != sec;
    const bool fill = last;
    kick(drums, song.at(base), 0.7);
    if (!half) kick(drums, song.at(base + 8), 0.65);
    if (b % 2 && !half) kick(drums, song.at(base + 6), 0.45);
    if (b > 0 && bars[b - 1].section != sec && sec != Intro) crash(drums, song.at(base), 0.22, 500 + uint32_t(b));
    if (half) {
      if (!fill) snare(drums, song.at(base + 8), 0.4, 300 + uint32_t(b));
      else
        for (int s = 8; s < 16; ++s) snare(drums, song.at(base + s), 0.18 + 0.04 * (s - 8), 380 + uint32_t(s + b));
    } else if (sec != Intro || fill) {
      if (sec != Intro) snare(drums, song.at(base + 4), 0.45, 300 + uint32_t(b));
      if (!fill) snare(drums, song.at(base + 12), 0.45, 340 + uint32_t(b));
      else
        for (int s = 12; s < 16; ++s) snare(drums, song.at(base + s), 0.25 + 0.07 * (s - 12), 380 + uint32_t(s + b));
    }
    for (int s = 0; s < 16; s += half ? 4 : 2) {
      bool open = s == 14 && b % 2 == 0 && !fill;
      hat(drums, song.at(base + s), s % 4 ? 0.16 : 0.1, open, 400 + uint32_t(b * 16 + s), b % 2 ? 0.5 : 0.35);
    }
    // Pad under the answers and the bridge, wide: each tone's two detuned saws sit apart.
    if (sec == B || sec == B2 || half) {
      for (int i = 0; i < 3; ++i)
        for (double detune : {-0.08, 0.08}) {
          Voice n;
          n.wave = W::Saw; n.hz = midiHz(ch.tones[i] - 12 + detune);
          n.cutoff = half ? 1500 : 1100; n.attack = 0.25; n.decay = 1; n.sustain = 0.9; n.hold = song.at(16) - 0.05;
          n.release = 0.3; n.gain = half ? 0.045 : 0.035; n.pan = detune * 9;
          play(pad, song.at(base), n);
        }
    }
  }

  const int bridgeFrom = 20 * 16, bridgeTo = 28 * 16, secondHook = 28 * 16, secondHookTo = 36 * 16;
  for (const Note& n : score(melody.c_str())) {
    const bool soft = n.at >= bridgeFrom && n.at < bridgeTo;
    Voice v;
    v.wave = W::Pulse; v.duty = soft ? 0.5 : 0.25; v.hz = midiHz(n.midi);
    v.cutoff = soft ? 2600 : 3800; v.q = 0.9;
    v.hold = song.at(n.len) * 0.92; v.decay = 0.25; v.sustain = 0.6; v.release = soft ? 0.2 : 0.07;
    v.vibratoHz = 5.5; v.vibratoSemis = n.len >= 4 ? 0.18 : 0; v.vibratoDelay = 0.15;
    v.gain = soft ? 0.18 : 0.24; v.pan = -0.25;
    play(lead, song.at(n.at), v);
    Voice body = v;  // a triangle an octave down rounds the lead out
    body.wave = W::Triangle; body.hz = midiHz(n.midi - 12); body.cutoff = 0; body.gain = 0.12; body.pan = 0.3;
    play(lead, song.at(n.at), body);
    if (n.at >= secondHook && n.at < secondHookTo) {
      // The hook's return: a thin second voice a sixth below, across on the right.
      Voice second = v;
      second.duty = 0.125; second.hz = midiHz(n.midi - 9); second.gain = 0.09; second.pan = 0.55;
      play(lead, song.at(n.at), second);
    }
  }

  // Room for the tails before the effects, then everything folded back into one loop.
  for (Track* t : {&drums, &bass, &arp, &lead, &pad}) t->resize(size_t((song.length() + 3) * kRate));
  echo(arp, song.at(3), 0.35, 0.4);
  echo(lead, song.at(6), 0.25, 0.18);
  Track room;
  room.mix(lead, 0.6);
  room.mix(pad, 1);
  room.mix(drums, 0.25);
  reverb(room, 0.78, 0.4, 1);
  Track mixdown;
  mixdown.mix(drums, 1);
  mixdown.mix(bass, 1);
  mixdown.mix(arp, 1);
  mixdown.mix(lead, 1);
  mixdown.mix(pad, 1);
  mixdown.mix(room, 0.22);
  foldLoop(mixdown, song.length());
  widen(mixdown, 0.8);
  master(mixdown, 0.7, true);
  return mixdown;
}

Track menuTune() {
  const Song song{92, 16};
  Track keys, bell, bass, perc, pad;

  struct Chord { int root; int tones[4]; };
  const Chord Cmaj7{48, {60, 64, 67, 71}}, Am7{45, {57, 60, 64, 67}}, Fmaj7{41, {53, 57, 60, 64}},
      G6{43, {55, 59, 62, 64}}, G{43, {55, 59, 62, 67}}, Dm7{50, {53, 57, 60, 62}}, Em7{52, {55, 59, 62, 64}};
  const Chord bars[16] = {Cmaj7, Am7, Fmaj7, G6, Cmaj7, Am7, Fmaj7, G,
                          Dm7, Em7, Fmaj7, G, Am7, Dm7, Fmaj7, G};
  const char* melody =
      "E5 6 D5 2 C5 4 G4 4   A4 6 C5 2 E5 8   F5 6 E5 2 C5 4 A4 4   B4 4 D5 4 G5 8 "
      "E5 6 G5 2 B5 4 G5 4   A5 6 G5 2 E5 8   F5 4 A5 4 C6 4 A5 4   G5 12 R 4 "
      "F5 4 E5 2 D5 2 A4 8   G5 4 E5 2 D5 2 B4 8   A5 4 G5 2 F5 2 E5 4 C5 4   D5 12 R 4 "
      "C6 4 B5 2 A5 2 E5 8   F5 4 E5 2 D5 2 C5 4 A4 4   C5 4 F5 4 A5 4 G5 4   G5 8 D5 4 B4 4";

  for (int b = 0; b < song.bars; ++b) {
    const Chord& ch = bars[b];
    const int base = b * 16;
    // Electric piano: a chord on the one and a lighter one pushed ahead of beat three.
    for (auto [at, len, gain] : {std::tuple{0, 9, 0.11}, std::tuple{10, 6, 0.07}}) {
      for (int i = 0; i < 4; ++i) {
        Voice n;
        n.wave = W::Sine; n.hz = midiHz(ch.tones[i]);
        n.fmRatio = 1; n.fmIndex = 1.6; n.fmDecay = 0.35;
        n.attack = 0.004; n.decay = 0.9; n.sustain = 0.25; n.hold = song.at(len) * 0.95; n.release = 0.25;
        n.gain = gain; n.pan = -0.3 + 0.2 * i;
        play(keys, song.at(base + at) + 0.006 * i, n);  // a slight strum
      }
    }
    // Round bass.
    for (auto [at, len, step] : {std::tuple{0, 6, 0}, std::tuple{6, 2, 7}, std::tuple{8, 6, 0}, std::tuple{14, 2, 12}}) {
      Voice n;
      n.wave = W::Triangle; n.hz = midiHz(ch.root + step);
      n.hold = song.at(len) * 0.9; n.decay = 0.4; n.sustain = 0.6; n.release = 0.06; n.gain = 0.3;
      play(bass, song.at(base + at), n);
      Voice sub = n;
      sub.wave = W::Sine; sub.gain = 0.25;
      play(bass, song.at(base + at), sub);
    }
    // Shaker on the eighths, soft kick and rim.
    for (int s = 0; s < 16; s += 2) hat(perc, song.at(base + s), s % 4 ? 0.07 : 0.04, false, 600 + b * 16 + s, -0.25);
    kick(perc, song.at(base), 0.45);
    if (b % 2) kick(perc, song.at(base + 10), 0.3);
    for (int s : {4, 12}) {
      Voice rim;
      rim.wave = W::Triangle; rim.hz = 820; rim.hold = 0.02; rim.decay = 0.015; rim.gain = 0.12; rim.pan = 0.2;
      play(perc, song.at(base + s), rim);
    }
    if (b >= 8) {
      for (int i = 0; i < 4; ++i) {
        Voice n;
        n.wave = W::Triangle; n.hz = midiHz(ch.tones[i] + 12);
        n.attack = 0.6; n.decay = 1; n.sustain = 1; n.hold = song.at(16) - 0.1; n.release = 0.5;
        n.gain = 0.025; n.pan = -0.5 + 0.33 * i;
        n.vibratoHz = 4; n.vibratoSemis = 0.05;
        play(pad, song.at(base), n);
      }
    }
  }

  for (const Note& n : score(melody)) {
    Voice v;
    v.wave = W::Sine; v.hz = midiHz(n.midi);
    v.fmRatio = 3.5; v.fmIndex = 1.1; v.fmDecay = 0.15;
    v.attack = 0.003; v.decay = 0.7; v.sustain = 0.15; v.hold = song.at(n.len) * 0.95; v.release = 0.3;
    v.gain = 0.2; v.pan = 0.05;
    play(bell, song.at(n.at), v);
    Voice soft = v;  // a sine under the bell carries the long notes
    soft.fmRatio = 0; soft.decay = 1.2; soft.sustain = 0.4; soft.gain = 0.09;
    soft.vibratoHz = 5; soft.vibratoSemis = n.len >= 6 ? 0.12 : 0; soft.vibratoDelay = 0.25;
    play(bell, song.at(n.at), soft);
  }

  for (Track* t : {&keys, &bell, &bass, &perc, &pad}) t->resize(size_t((song.length() + 4) * kRate));
  echo(bell, song.at(6), 0.3, 0.3);
  Track room;
  room.mix(bell, 1);
  room.mix(keys, 0.8);
  room.mix(pad, 1);
  reverb(room, 0.84, 0.35, 1);
  Track mixdown;
  for (Track* t : {&keys, &bell, &bass, &perc, &pad}) mixdown.mix(*t, 1);
  mixdown.mix(room, 0.3);
  foldLoop(mixdown, song.length());
  widen(mixdown, 0.4);
  master(mixdown, 0.65, true);
  return mixdown;
}

}  // namespace

std::vector<NamedClip> musicLoops() {
  return {{"music-menu", menuTune()}, {"music-tower", towerTune()}};
}

}  // namespace soundgen
