// The one-shot sounds and the state loops. Each design is a handful of voices; variants of one
// name differ in pitch, colour and timing so the pool's no-repeat pick is heard.
#include "sounds.h"
#include "voices.h"

namespace soundgen {

namespace {

using W = Voice::Wave;

// The part a phone's small speaker plays: a short click of noise banded around `hz` (1-4 kHz)
// with a pitched tick at its centre, so a thump or a step is heard where the low end is lost.
void snap(Track& t, double at, double hz, double gain, uint32_t seed, double length = 0.02) {
  // The band runs from 0.6 to 1.7 times `hz`, so 1500 gives noise between 900 and 2550 Hz. Decay
  // and release scale with `length`, which keeps the envelope's shape when a caller asks for a
  // longer snap.
  Voice click = voice(W::NoiseWave, 0, length, gain);
  click.highPass = hz * 0.6; click.cutoff = hz * 1.7; click.q = 1.2;
  click.decay = length * 0.6; click.release = length * 0.5; click.seed = seed;
  play(t, at, click);
  // The tick starts on `hz`, inside the click's band, and drops to 0.7 of it. With the default
  // length, 2000 Hz falls to 1400 in 12 ms, at half the click's gain.
  Voice tick = voice(W::Triangle, hz, length * 0.6, gain * 0.5);
  tick.toHz = hz * 0.7; tick.glide = length * 0.6; tick.release = length * 0.4;
  play(t, at, tick);
}

// `k` indexes three-entry tables unchecked, so it must be 0 to 2. In each variant the pitch climbs
// to about three times its start, an octave and a fifth, so the takes differ in key but keep the
// same gesture.
Track jump(int k) {
  static const double from[] = {196, 220, 185}, to[] = {587, 659, 554}, duty[] = {0.25, 0.3, 0.2};
  Track t;
  Voice body = voice(W::Pulse, from[k], 0.11, 0.45);
  body.toHz = to[k]; body.glide = 0.11; body.duty = duty[k];
  body.cutoff = 5000; body.decay = 0.1; body.sustain = 0.3; body.release = 0.04;
  play(t, 0, body);
  // Both ends of the sweep are halved, which puts the sub an octave under the body at start and
  // finish. Its glide is shorter, 0.08 s against 0.11, so it gets to its top first.
  Voice sub = voice(W::Sine, from[k] / 2, 0.08, 0.2);
  sub.toHz = to[k] / 2; sub.glide = 0.08; sub.release = 0.03;
  play(t, 0, sub);
  Voice puff = voice(W::NoiseWave, 0, 0.05, 0.3);
  // Adding `k` gives every take its own noise (seeds 11, 12, 13), while a fixed base keeps each
  // take the same from run to run.
  puff.highPass = 1800; puff.cutoff = 7000; puff.decay = 0.03; puff.release = 0.02; puff.seed = 11 + k;
  play(t, 0, puff);
  return finish(t, 0.7);
}

Track airjump() {
  Track t;
  Voice rise = voice(W::Triangle, 440, 0.14, 0.4);
  rise.toHz = 1320; rise.glide = 0.14; rise.release = 0.05;
  play(t, 0, rise);
  int notes[] = {88, 95, 100};  // E6 B6 E7
  for (int i = 0; i < 3; ++i) {
    Voice bell = voice(W::Sine, midiHz(notes[i]), 0.04, 0.22);
    bell.fmRatio = 3.5; bell.fmIndex = 1.4; bell.fmDecay = 0.08; bell.decay = 0.18; bell.release = 0.15;
    // The three bells move across the stereo field as they climb: -0.3, 0, then 0.3, starting 45
    // ms apart.
    bell.pan = -0.3 + 0.3 * i;
    play(t, 0.03 + i * 0.045, bell);
  }
  Voice air = voice(W::NoiseWave, 0, 0.12, 0.1);
  air.cutoff = 1500; air.toCutoff = 8000; air.cutoffTime = 0.12; air.attack = 0.03; air.release = 0.06; air.seed = 21;
  play(t, 0, air);
  // The echo works on the whole track, so it comes after the last play(); a voice added below it
  // would stay dry.
  echo(t, 0.09, 0.35, 0.35);
  return finish(t, 0.7);
}

Track wallflip() {
  Track t;
  Voice whoosh = voice(W::NoiseWave, 0, 0.22, 0.6);
  // The filter opens tenfold over the noise's 0.22 s, and that sweep, not a change of pitch, is
  // what makes the whoosh.
  whoosh.cutoff = 500; whoosh.toCutoff = 5000; whoosh.cutoffTime = 0.22; whoosh.q = 2.5;
  whoosh.attack = 0.06; whoosh.decay = 0.5; whoosh.sustain = 0.6; whoosh.release = 0.07; whoosh.seed = 5;
  play(t, 0, whoosh);
  Voice chirp = voice(W::Pulse, 330, 0.1, 0.25);
  chirp.toHz = 990; chirp.glide = 0.1; chirp.duty = 0.25; chirp.cutoff = 4000; chirp.release = 0.04;
  // The chirp waits 80 ms, until the whoosh's 60 ms attack is over, so the two are heard one after
  // the other.
  play(t, 0.08, chirp);
  return finish(t, 0.7);
}

Track groundpound() {
  Track t;
  Voice fall = voice(W::Pulse, 700, 0.12, 0.25);
  // The fall glides for 0.12 s while the impact lands at 0.1, so the last 20 ms overlap and no gap
  // opens before the hit.
  fall.toHz = 120; fall.glide = 0.12; fall.duty = 0.4; fall.cutoff = 3000; fall.release = 0.03;
  play(t, 0, fall);
  Voice boom = voice(W::Sine, 130, 0.35, 0.45);
  boom.toHz = 38; boom.glide = 0.25; boom.decay = 0.25; boom.release = 0.12;
  // Boom, dust, grit and the first snap all start at 0.1 s. Move them together, or the impact
  // splits into separate sounds.
  play(t, 0.1, boom);
  Voice dust = voice(W::NoiseWave, 0, 0.3, 0.5);
  dust.cutoff = 2500; dust.toCutoff = 200; dust.cutoffTime = 0.3; dust.decay = 0.12; dust.release = 0.1; dust.seed = 9;
  play(t, 0.1, dust);
  Voice grit = voice(W::NoiseWave, 3000, 0.1, 0.4);
  grit.cutoff = 5000; grit.highPass = 1200; grit.decay = 0.06; grit.seed = 10;
  play(t, 0.1, grit);
  snap(t, 0.1, 1500, 1.3, 12, 0.05);
  // A higher, quieter snap 20 ms after the first roughens the hit.
  snap(t, 0.12, 2600, 0.6, 13, 0.03);
  return finish(t, 0.85);
}

// `k` must be 0 to 2, the size of both tables. It picks the weight of the thump and the brightness
// of the dust, and also offsets the seeds.
Track land(int k) {
  static const double thump[] = {95, 82, 108}, colour[] = {900, 700, 1200};
  Track t;
  Voice body = voice(W::Sine, thump[k], 0.07, 0.35);
  // The pitch drops to 0.55 of its start, so variant 0 falls from 95 to about 52 Hz within 60 ms.
  body.toHz = thump[k] * 0.55; body.glide = 0.06; body.decay = 0.05; body.release = 0.03;
  play(t, 0, body);
  Voice dust = voice(W::NoiseWave, 0, 0.05, 0.4);
  dust.cutoff = colour[k] * 2; dust.highPass = 300; dust.decay = 0.03; dust.release = 0.02; dust.seed = 31 + k;
  play(t, 0, dust);
  Voice grit = voice(W::NoiseWave, 2500 + 400 * k, 0.03, 0.3);
  grit.cutoff = 5000; grit.highPass = 1500; grit.decay = 0.02; grit.seed = 41 + k;
  play(t, 0.004, grit);
  // The snap's centre follows the variant too: 1800, 2150 and 2500 Hz.
  snap(t, 0, 1800 + 350 * k, 0.7, 45 + k, 0.025);
  return finish(t, 0.65);
}

Track crouch() {
  Track t;
  Voice squish = voice(W::Triangle, 320, 0.07, 0.3);
  // The pitch falls by more than half, the downward counterpart of the jump's rise.
  squish.toHz = 150; squish.glide = 0.07; squish.release = 0.03;
  play(t, 0, squish);
  Voice cloth = voice(W::NoiseWave, 0, 0.05, 0.35);
  cloth.cutoff = 4500; cloth.highPass = 1200; cloth.decay = 0.03; cloth.seed = 51;
  play(t, 0, cloth);
  snap(t, 0, 2200, 0.5, 52, 0.02);
  return finish(t, 0.5);
}

Track menuOpen() {
  Track t;
  Voice swoosh = voice(W::NoiseWave, 0, 0.16, 0.25);
  swoosh.cutoff = 700; swoosh.toCutoff = 6000; swoosh.cutoffTime = 0.16; swoosh.q = 1.5;
  // The attack takes half of the 0.16 s sweep, and a sustain of 1 leaves the level up afterwards,
  // so the noise swells in instead of striking.
  swoosh.attack = 0.08; swoosh.decay = 1; swoosh.sustain = 1; swoosh.release = 0.05; swoosh.seed = 61;
  play(t, 0, swoosh);
  int notes[] = {72, 79, 84};  // C5 G5 C6
  for (int i = 0; i < 3; ++i) {
    Voice bell = voice(W::Sine, midiHz(notes[i]), 0.05, 0.3);
    bell.fmRatio = 2; bell.fmIndex = 1.2; bell.fmDecay = 0.1; bell.decay = 0.3; bell.release = 0.25;
    bell.pan = -0.25 + 0.25 * i;
    // The bells enter at 0.05, 0.11 and 0.17 s; the first two sound within the swoosh and the last
    // just after its filter has finished opening.
    play(t, 0.05 + 0.06 * i, bell);
  }
  reverb(t, 0.7, 0.4, 0.25);
  return finish(t, 0.6);
}

Track menuClick() {
  Track t;
  Voice tick = voice(W::Sine, 1900, 0.012, 0.6);
  tick.toHz = 1400; tick.glide = 0.012; tick.release = 0.01;
  play(t, 0, tick);
  Voice tock = voice(W::Triangle, 620, 0.03, 0.4);
  tock.release = 0.02;
  play(t, 0, tock);
  // No echo or reverb here, unlike menuOpen(): a click that may be repeated quickly stays short
  // and dry.
  return finish(t, 0.55);
}

Track pickup() {
  Track t;
  int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) {
    Voice n = voice(W::Pulse, midiHz(notes[i]), 0.05, 0.3);
    n.duty = 0.25; n.cutoff = 4500; n.decay = 0.08; n.sustain = 0.4; n.release = 0.05;
    play(t, 0.05 * i, n);
    // Twelve semitones up doubles the frequency, so each pulse note gets a soft bell an octave
    // above, started at the same moment.
    Voice top = voice(W::Sine, midiHz(notes[i] + 12), 0.03, 0.15);
    top.fmRatio = 3; top.fmIndex = 0.8; top.fmDecay = 0.05; top.decay = 0.1; top.release = 0.1;
    play(t, 0.05 * i, top);
  }
  echo(t, 0.11, 0.3, 0.3);
  return finish(t, 0.65);
}

Track hurt() {
  Track t;
  Voice buzz = voice(W::Pulse, 620, 0.26, 0.5);
  buzz.toHz = 140; buzz.glide = 0.26; buzz.duty = 0.3; buzz.cutoff = 6000;
  // The vibrato is far faster than a musical one: 28 Hz makes about seven wobbles during the 0.26
  // s fall, which turns the slide into a rattle.
  buzz.vibratoHz = 28; buzz.vibratoSemis = 1.2; buzz.decay = 0.2; buzz.sustain = 0.4; buzz.release = 0.06;
  play(t, 0, buzz);
  Voice hit = voice(W::NoiseWave, 0, 0.08, 0.5);
  hit.cutoff = 2500; hit.decay = 0.04; hit.seed = 71;
  play(t, 0, hit);
  Voice thud = voice(W::Sine, 110, 0.1, 0.35);
  thud.toHz = 50; thud.glide = 0.1; thud.release = 0.04;
  play(t, 0, thud);
  snap(t, 0, 2400, 0.6, 72, 0.03);
  return finish(t, 0.75);
}

Track coin(int k) {
  static const int shift[] = {0, 2, -1};
  static const double duty[] = {0.5, 0.25, 0.35};
  Track t;
  // `shift` moves all three voices by the same number of semitones, so the leap of a fourth
  // survives in every variant. The note names here hold for `k` = 0; `k` = 1 plays C#6 to F#6, and
  // `k` = 2 Bb5 to Eb6.
  Voice a = voice(W::Pulse, midiHz(83 + shift[k]), 0.06, 0.3);  // B5
  // With a sustain of 1 and a 5 ms release the first note stays level and then stops short,
  // leaving room for the second at 0.06 s.
  a.duty = duty[k]; a.cutoff = 6000; a.decay = 1; a.sustain = 1; a.release = 0.005;
  play(t, 0, a);
  Voice b = voice(W::Pulse, midiHz(88 + shift[k]), 0.05, 0.3);  // E6
  // `hold` is set again, past the length passed to voice(), so the 0.22 s decay down to a sustain
  // of 0 has room to ring out.
  b.duty = duty[k]; b.cutoff = 6000; b.decay = 0.22; b.sustain = 0; b.hold = 0.3; b.release = 0.1;
  play(t, 0.06, b);
  Voice shine = voice(W::Sine, midiHz(100 + shift[k]), 0.02, 0.08);
  shine.decay = 0.12; shine.release = 0.1;
  play(t, 0.06, shine);
  return finish(t, 0.6);
}

Track treasure() {
  Track t;
  int notes[] = {79, 83, 86, 91, 95, 98};  // G5 B5 D6 G6 B6 D7
  for (int i = 0; i < 6; ++i) {
    Voice bell = voice(W::Sine, midiHz(notes[i]), 0.05, 0.28);
    bell.fmRatio = 3.01; bell.fmIndex = 1.6; bell.fmDecay = 0.12; bell.decay = 0.5; bell.release = 0.4;
    // Odd notes go right and even ones left, so the run bounces between the sides.
    bell.pan = (i % 2 ? 0.35 : -0.35);
    play(t, 0.055 * i, bell);
    Voice pl = voice(W::Pulse, midiHz(notes[i] - 12), 0.05, 0.14);
    pl.duty = 0.125; pl.cutoff = 3500; pl.decay = 0.1; pl.release = 0.05;
    play(t, 0.055 * i, pl);
  }
  Voice chord = voice(W::Triangle, midiHz(67), 0.5, 0.2);  // G4 under it all
  chord.attack = 0.02; chord.decay = 0.6; chord.release = 0.3;
  // 0.33 s is six steps of 0.055, the place where a seventh note would fall, so the chord answers
  // the run in time.
  play(t, 0.33, chord);
  Noise sparkle(81);
  for (int i = 0; i < 10; ++i) {
    // With next() between -1 and 1 this spans 3000 to 9000 Hz. Each sparkle takes its draws in the
    // order pitch, pan, time; an extra draw would change every sparkle after it.
    Voice s = voice(W::Sine, 3000 + 3000 * (sparkle.next() + 1), 0.01, 0.06);
    s.decay = 0.05; s.release = 0.05; s.pan = sparkle.next() * 0.8;
    // The jitter is at most 20 ms either way on a 60 ms grid, so sparkles never swap places.
    play(t, 0.3 + i * 0.06 + 0.02 * sparkle.next(), s);
  }
  reverb(t, 0.75, 0.35, 0.3);
  return finish(t, 0.7);
}

// The level's end: a quick rising run into a held major chord with bells over it, brass-bright
// for a phone's speaker.
Track fanfare() {
  Track t;
  const int run[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) {
    Voice n = voice(W::Pulse, midiHz(run[i]), 0.07, 0.32);
    n.duty = 0.25; n.cutoff = 6000; n.decay = 0.1; n.sustain = 0.5; n.release = 0.04;
    // The run walks from left to right: -0.3, -0.1, 0.1, 0.3.
    n.pan = -0.3 + 0.2 * i;
    play(t, 0.08 * i, n);
  }
  const int chord[] = {72, 76, 79, 84, 88};  // C major, E6 on top
  for (int i = 0; i < 5; ++i) {
    Voice c = voice(W::Pulse, midiHz(chord[i]), 0.9, 0.16);
    c.duty = 0.3; c.cutoff = 5000; c.attack = 0.01; c.decay = 0.9; c.sustain = 0.6; c.release = 0.3;
    c.vibratoHz = 5.5; c.vibratoSemis = 0.12; c.vibratoDelay = 0.3; c.pan = (i - 2) * 0.25;
    // The run's last note starts at 0.24 s; the chord comes 0.1 s later, slightly more than the
    // 0.08 step, a small breath before the downbeat. Bass and snap share the 0.34 and must move
    // with it.
    play(t, 0.34, c);
    Voice bell = voice(W::Sine, midiHz(chord[i] + 12), 0.05, 0.12);
    bell.fmRatio = 3.01; bell.fmIndex = 1.5; bell.fmDecay = 0.15; bell.decay = 0.6; bell.release = 0.4;
    // The bells are panned the opposite way to the chord: the lowest tone has its pulse at -0.5
    // and its bell at 0.6.
    bell.pan = (2 - i) * 0.3;
    play(t, 0.34 + 0.05 * i, bell);
  }
  Voice bass = voice(W::Triangle, midiHz(48), 0.9, 0.3);
  bass.decay = 0.9; bass.sustain = 0.6; bass.release = 0.3;
  play(t, 0.34, bass);
  snap(t, 0.34, 2500, 0.4, 201, 0.03);
  reverb(t, 0.7, 0.35, 0.25);
  return finish(t, 0.75);
}

Track defeat() {
  Track t;
  int notes[] = {72, 71, 70, 69};  // C5 B4 Bb4 A4: the classic slide down
  for (int i = 0; i < 4; ++i) {
    bool last = i == 3;
    // The first three notes last 0.26 s on a 0.3 s grid, so only their release fills the 40 ms
    // before the next. The last is held for 0.9 s and alone gets vibrato.
    Voice lead = voice(W::Pulse, midiHz(notes[i]), last ? 0.9 : 0.26, 0.3);
    lead.duty = 0.25; lead.cutoff = 5200; lead.decay = last ? 0.9 : 0.3; lead.sustain = 0.5; lead.release = 0.12;
    if (last) { lead.vibratoHz = 5; lead.vibratoSemis = 0.35; lead.vibratoDelay = 0.15; }
    play(t, 0.3 * i, lead);
    // Minus 24 puts the triangle two octaves under the lead.
    Voice under = voice(W::Triangle, midiHz(notes[i] - 24), last ? 0.9 : 0.26, 0.2);
    under.decay = 0.8; under.sustain = 0.6; under.release = 0.15;
    play(t, 0.3 * i, under);
  }
  reverb(t, 0.7, 0.4, 0.2);
  return finish(t, 0.7);
}

// Scatters `count` short rising chirps over the track. The caller owns `rnd`, and each bubble
// takes four draws from it in the order time, pitch, gain, pan, so changing that order or the
// count alters what follows from the same seed.
void bubbles(Track& t, Noise& rnd, int count, double from, double span, double lo, double hi, double gain) {
  for (int i = 0; i < count; ++i) {
    // (next() + 1) / 2 turns -1..1 into 0..1, so starts fall between `from` and `from + span`. A
    // bubble starting near the end sounds past it; a loop has to fold that tail back.
    double at = from + span * (rnd.next() + 1) / 2;
    double hz = lo + (hi - lo) * (rnd.next() + 1) / 2;
    // The random factor runs from 0.2 to 1, so no bubble is silent or inverted.
    Voice b = voice(W::Sine, hz, 0.03, gain * (0.6 + 0.4 * rnd.next()));
    b.toHz = hz * 1.9; b.glide = 0.035; b.release = 0.015; b.pan = rnd.next() * 0.6;
    play(t, at, b);
  }
}

Track splashEnter() {
  Track t;
  Voice burst = voice(W::NoiseWave, 0, 0.3, 0.6);
  // The filter closes from 5000 to 400 Hz, as if the water shuts over the listener; splashExit()
  // stops at 1800 and stays brighter.
  burst.cutoff = 5000; burst.toCutoff = 400; burst.cutoffTime = 0.35; burst.decay = 0.18; burst.release = 0.15; burst.seed = 91;
  play(t, 0, burst);
  Voice plunge = voice(W::Sine, 420, 0.16, 0.45);
  plunge.toHz = 110; plunge.glide = 0.16; plunge.release = 0.06;
  play(t, 0, plunge);
  Voice spray = voice(W::NoiseWave, 0, 0.12, 0.45);
  spray.highPass = 1500; spray.cutoff = 6000; spray.decay = 0.08; spray.release = 0.06; spray.seed = 94;
  play(t, 0, spray);
  Noise rnd(92);
  // Nine bubbles start between 0.1 and 0.6 s, after the first slap of the burst.
  bubbles(t, rnd, 9, 0.1, 0.5, 400, 1100, 0.25);
  return finish(t, 0.75);
}

Track splashExit() {
  Track t;
  Voice burst = voice(W::NoiseWave, 0, 0.18, 0.55);
  burst.cutoff = 7000; burst.toCutoff = 1800; burst.cutoffTime = 0.2; burst.highPass = 500; burst.decay = 0.1; burst.release = 0.1; burst.seed = 93;
  play(t, 0, burst);
  Noise rnd(94);
  for (int i = 0; i < 6; ++i) {  // droplets falling back
    double hz = 1200 + 1000 * (rnd.next() + 1) / 2;
    Voice d = voice(W::Sine, hz, 0.02, 0.22);
    d.toHz = hz * 1.6; d.glide = 0.02; d.release = 0.02; d.pan = rnd.next() * 0.7;
    // Droplets sit 80 ms apart with up to 30 ms of jitter either way, so neighbours keep at least
    // 20 ms between them and stay in order.
    play(t, 0.12 + 0.08 * i + 0.03 * rnd.next(), d);
  }
  return finish(t, 0.7);
}

Track crumble() {
  Track t;
  Noise rnd(101);
  for (int i = 0; i < 16; ++i) {
    // The gain fades from 0.5 to 0.125 at the sixteenth grain; dividing by 20, not 16, keeps the
    // last ones audible. The divisor must stay a floating value, since i / 20 in integers would be
    // 0 throughout.
    Voice g = voice(W::NoiseWave, 1500 + 2500 * (rnd.next() + 1) / 2, 0.03 + 0.04 * (rnd.next() + 1) / 2, 0.5 * (1 - i / 20.0));
    g.cutoff = 2800; g.decay = 0.03; g.release = 0.02; g.seed = 200 + i; g.pan = rnd.next() * 0.5;
    play(t, i * 0.028 + 0.01 * rnd.next(), g);
  }
  Voice rumble = voice(W::NoiseWave, 0, 0.35, 0.5);
  rumble.cutoff = 300; rumble.q = 1.2; rumble.decay = 0.25; rumble.release = 0.1; rumble.seed = 102;
  play(t, 0, rumble);
  Voice crack = voice(W::Sine, 160, 0.06, 0.5);
  crack.toHz = 70; crack.glide = 0.06;
  play(t, 0, crack);
  return finish(t, 0.75);
}

Track crusher() {
  Track t;
  Voice clank = voice(W::Sine, 180, 0.4, 0.5);
  // A modulator ratio that is not a whole number gives overtones outside the harmonic series,
  // which the ear takes for struck metal. The modulation decays in 0.12 s, sooner than the tone,
  // so the clang is harsh at first and then clears.
  clank.fmRatio = 1.41; clank.fmIndex = 5; clank.fmDecay = 0.12; clank.decay = 0.3; clank.release = 0.2;
  play(t, 0, clank);
  Voice ring = voice(W::Sine, 523, 0.3, 0.2);
  ring.fmRatio = 2.76; ring.fmIndex = 3; ring.fmDecay = 0.08; ring.decay = 0.35; ring.release = 0.2;
  play(t, 0, ring);
  Voice thud = voice(W::Sine, 110, 0.25, 0.5);
  thud.toHz = 35; thud.glide = 0.18; thud.decay = 0.18; thud.release = 0.1;
  play(t, 0, thud);
  Voice hit = voice(W::NoiseWave, 0, 0.06, 0.5);
  hit.cutoff = 3500; hit.decay = 0.03; hit.seed = 111;
  play(t, 0, hit);
  snap(t, 0, 1300, 1.4, 112, 0.06);
  snap(t, 0.01, 2900, 0.7, 113, 0.04);
  reverb(t, 0.65, 0.5, 0.15);
  return finish(t, 0.85);
}

Track construction() {
  Track t;
  for (int i = 0; i < 3; ++i) {
    // The knocks step down from 640 to 600 to 560 Hz, 0.17 s apart, so they do not sound like one
    // sample repeated.
    Voice knock = voice(W::Sine, 640 - 40 * i, 0.08, 0.4);
    knock.fmRatio = 1.73; knock.fmIndex = 3; knock.fmDecay = 0.03; knock.decay = 0.06; knock.release = 0.05;
    play(t, 0.17 * i, knock);
    Voice wood = voice(W::Triangle, 260, 0.04, 0.4);
    wood.toHz = 180; wood.glide = 0.04;
    play(t, 0.17 * i, wood);
    Voice chip = voice(W::NoiseWave, 0, 0.03, 0.25);
    chip.cutoff = 4000; chip.decay = 0.015; chip.seed = 121 + i;
    play(t, 0.17 * i, chip);
  }
  int notes[] = {84, 91};  // C6 then G6: done
  for (int i = 0; i < 2; ++i) {
    Voice bell = voice(W::Sine, midiHz(notes[i]), 0.05, 0.3);
    bell.fmRatio = 3.5; bell.fmIndex = 1; bell.fmDecay = 0.1; bell.decay = 0.35; bell.release = 0.3;
    // The bells come at 0.55 and 0.64 s, after the last knock at 0.34.
    play(t, 0.55 + 0.09 * i, bell);
  }
  reverb(t, 0.6, 0.4, 0.15);
  return finish(t, 0.75);
}

Track enter() {
  Track t;
  for (double detune : {-0.07, 0.07}) {
    // Two saws 0.14 semitones apart beat slowly against each other. The same detune is used at
    // both ends of the glide, so that interval holds all the way up the octave.
    Voice pad = voice(W::Saw, midiHz(55 + detune), 0.5, 0.25);
    pad.toHz = midiHz(67 + detune); pad.glide = 0.5; pad.cutoff = 400; pad.toCutoff = 4000; pad.cutoffTime = 0.5;
    // The detune also sets the side: 0.07 * 5 puts the saws at -0.35 and 0.35.
    pad.attack = 0.15; pad.decay = 1; pad.sustain = 1; pad.release = 0.25; pad.pan = detune * 5;
    play(t, 0, pad);
  }
  int notes[] = {79, 83, 86, 91};
  for (int i = 0; i < 4; ++i) {
    Voice bell = voice(W::Sine, midiHz(notes[i]), 0.04, 0.18);
    bell.fmRatio = 3; bell.fmIndex = 1.2; bell.fmDecay = 0.1; bell.decay = 0.3; bell.release = 0.25;
    bell.pan = i % 2 ? 0.4 : -0.4;
    play(t, 0.2 + 0.08 * i, bell);
  }
  reverb(t, 0.8, 0.3, 0.3);
  return finish(t, 0.7);
}

// A loop rendered `fade` seconds long past its end; the overrun is blended into the start, so
// the last sample leads into the first.
Track crossfadeLoop(Track t, double seconds, double fade) {
  // The track should hold at least `seconds + fade` of sound, or the blend has nothing real to
  // draw on. noiseBed() renders 0.5 s extra, so fades on its beds must stay within that.
  size_t n = size_t(seconds * kRate), x = size_t(fade * kRate);
  t.resize(n + x);
  for (size_t i = 0; i < x; ++i) {
    // Sine and cosine weights keep the summed power constant, since their squares add up to 1; at
    // the middle both are about 0.707, which holds unrelated noise level. At i = 0 the weights are
    // 0 and 1, so the loop opens with sample n itself, the one that naturally follows the last
    // sample, n - 1.
    double w = std::sin(kPi / 2 * double(i) / x);
    t.l[i] = t.l[i] * w + t.l[n + i] * std::cos(kPi / 2 * double(i) / x);
    t.r[i] = t.r[i] * w + t.r[n + i] * std::cos(kPi / 2 * double(i) / x);
  }
  t.resize(n);
  return t;
}

// Filtered noise whose cutoff and level follow periodic curves of the loop's own length.
template <class Cutoff, class Level>
Track noiseBed(double seconds, uint32_t seed, double q, Cutoff cutoff, Level level) {
  // The extra half second is the overrun that crossfadeLoop() blends into the start.
  Track t(seconds + 0.5);
  Noise n(seed);
  Svf f;
  for (size_t i = 0; i < t.size(); ++i) {
    // In the overrun `ph` goes past 1, so the curves must make whole cycles per loop: then 1.1
    // gives the same cutoff and level as 0.1, and both halves of the blend agree.
    double ph = double(i) / kRate / seconds;  // 0..1 over the loop
    t.l[i] = f.step(n.next(), cutoff(ph), q) * level(ph);
  }
  // Both sides are identical here; a caller that wants width changes the right one afterwards.
  t.r = t.l;
  return t;
}

}  // namespace

Track walkStep(int k) {
  // Four entries each, so `k` must be 0 to 3, one more variant than the jumps and landings have.
  static const double colour[] = {1300, 1000, 1600, 1150}, thump[] = {140, 120, 155, 130};
  Track t;
  Voice scuff = voice(W::NoiseWave, 0, 0.04, 0.5);
  scuff.cutoff = colour[k] * 2; scuff.highPass = 400; scuff.decay = 0.025; scuff.release = 0.02; scuff.seed = 131 + k;
  play(t, 0, scuff);
  Voice tap = voice(W::Sine, thump[k], 0.03, 0.3);
  tap.toHz = thump[k] * 0.7; tap.glide = 0.03; tap.release = 0.02;
  play(t, 0, tap);
  Voice grit = voice(W::NoiseWave, 2200 + 300 * k, 0.02, 0.3);
  grit.cutoff = 5500; grit.highPass = 1500; grit.decay = 0.012; grit.seed = 141 + k;
  // The grit trails the scuff by 6 ms, so a step has a little texture and not a single edge.
  play(t, 0.006, grit);
  snap(t, 0, 2000 + 250 * k, 0.45, 145 + k, 0.015);
  return finish(t, 0.5);
}

Track walkLoop() {
  // A soft shuffle under the steps, swelling with the 0.28 s stride (four strides a loop).
  const double len = 1.12;
  // The squared sine is never negative and peaks four times per loop, at an eighth, three eighths
  // and so on. The level therefore swells from 0.25 to 0.45, first at 0.14 s.
  Track t = noiseBed(len, 151, 0.8, [](double) { return 900.0; },
                     [](double ph) { return 0.25 + 0.2 * std::pow(std::sin(kPi * 4 * ph), 2); });
  t = crossfadeLoop(t, len, 0.1);
  master(t, 0.15, true);  // a bed under the steps, never a hiss of its own
  return t;
}

Track slideLoop() {
  // The cutoff wavers three times and the level five times per loop. Both are whole numbers, so
  // the ends match, and they share no factor, so the combined pattern does not repeat inside the
  // loop.
  const double len = 1.5;
  Track t = noiseBed(len, 161, 3.5, [](double ph) { return 1700 + 300 * std::sin(2 * kPi * 3 * ph); },
                     [](double ph) { return 0.8 + 0.2 * std::sin(2 * kPi * 5 * ph); });
  Track grit = noiseBed(len, 162, 0.7, [](double) { return 5000.0; }, [](double) { return 0.15; });
  // The grit is mixed in before the crossfade, so its overrun is blended along with the main
  // bed's.
  t.mix(grit);
  t = crossfadeLoop(t, len, 0.15);
  master(t, 0.45, true);
  return t;
}

Track glideLoop() {
  const double len = 3;
  Track t = noiseBed(len, 171, 0.9, [](double ph) { return 650 + 250 * std::sin(2 * kPi * ph); },
                     [](double ph) { return 0.7 + 0.3 * std::sin(2 * kPi * 2 * ph + 1); });
  // The high q of 7 narrows the noise to a near-pitch that drifts between 970 and 1330 Hz. The
  // constants added inside the sines only shift their phase, so the curves still close on
  // themselves.
  Track whistle = noiseBed(len, 172, 7, [](double ph) { return 1150 + 180 * std::sin(2 * kPi * ph + 2); },
                           [](double ph) { return 0.12 + 0.06 * std::sin(2 * kPi * 3 * ph); });
  t.mix(whistle);
  // Wind is wide: the right side runs a few milliseconds behind.
  size_t lag = size_t(0.011 * kRate);
  // The copy runs backwards because it is in place: going forwards, it would read samples already
  // overwritten and repeat the first 11 ms. The last index is `lag`, which reads sample 0, so the
  // subtraction cannot wrap.
  for (size_t i = t.size(); i-- > lag;) t.r[i] = t.r[i - lag];
  // The delay has to come first. The first 11 ms on the right are left undelayed, but the blend
  // gives them almost no weight, and the overrun that replaces them is delayed like the rest.
  t = crossfadeLoop(t, len, 0.3);
  master(t, 0.45, true);
  return t;
}

Track waterLoop() {
  const double len = 4;
  // A bed of its own noise a side: the water is all around the player, not in one spot.
  Track t = noiseBed(len, 181, 1.1, [](double ph) { return 220 + 60 * std::sin(2 * kPi * ph); },
                     [](double ph) { return 0.8 + 0.2 * std::sin(2 * kPi * 2 * ph); });
  Track right = noiseBed(len, 183, 1.1, [](double ph) { return 240 + 60 * std::sin(2 * kPi * ph + 1.3); },
                         [](double ph) { return 0.8 + 0.2 * std::sin(2 * kPi * 2 * ph + 2.1); });
  // Both beds are rendered with the same `len`, so the two sides have equal length; the different
  // seeds keep them unrelated.
  t.r = right.l;
  t = crossfadeLoop(t, len, 0.25);
  // The hum goes on after the crossfade: whole cycles in the loop, it joins by itself, where
  // crossfaded its two in-phase halves would swell the join by 3 dB.
  for (double hz : {55.0, 82.5}) {
    // In 4 s, 55 Hz makes 220 cycles and 82.5 Hz makes 330. A `len` of 3 would give 247.5 of the
    // latter and a click at the join, so change length and pitches together.
    for (size_t i = 0; i < t.size(); ++i) {
      double s = 0.05 * std::sin(2 * kPi * hz * double(i) / kRate);
      t.l[i] += s;
      t.r[i] += s;
    }
  }
  // The bubbles get their own track because `t` is already cut to the loop and foldLoop() should
  // act on their tails alone.
  Track b(len);
  Noise rnd(182);
  bubbles(b, rnd, 14, 0, len, 250, 800, 0.12);
  foldLoop(b, len);  // a bubble over the end finishes at the start
  t.mix(b);
  // Mastering comes last, so the level is set on noise, hum and bubbles together.
  master(t, 0.5, true);
  return t;
}

// The file name counts from 1 and the design from 0. The loop bounds must match the table sizes in
// jump(), land(), coin() and walkStep(), which do not check `k`. main() appends ".ogg" to each
// name and writes this group with its stereo flag off.
std::vector<NamedClip> oneShots() {
  std::vector<NamedClip> out;
  for (int k = 0; k < 3; ++k) out.push_back({"jump-" + std::to_string(k + 1), jump(k)});
  out.push_back({"airjump", airjump()});
  out.push_back({"wallflip", wallflip()});
  out.push_back({"groundpound", groundpound()});
  for (int k = 0; k < 3; ++k) out.push_back({"land-" + std::to_string(k + 1), land(k)});
  out.push_back({"crouch", crouch()});
  out.push_back({"menu-open", menuOpen()});
  out.push_back({"menu-click", menuClick()});
  out.push_back({"pickup", pickup()});
  out.push_back({"hurt", hurt()});
  for (int k = 0; k < 3; ++k) out.push_back({"pickup-money-" + std::to_string(k + 1), coin(k)});
  out.push_back({"pickup-treasure", treasure()});
  out.push_back({"defeat", defeat()});
  out.push_back({"level-complete", fanfare()});
  out.push_back({"splash-enter", splashEnter()});
  out.push_back({"splash-exit", splashExit()});
  out.push_back({"crumble-block", crumble()});
  out.push_back({"crusher", crusher()});
  out.push_back({"construction", construction()});
  out.push_back({"enter", enter()});
  for (int k = 0; k < 4; ++k) out.push_back({"walk-step-" + std::to_string(k + 1), walkStep(k)});
  return out;
}

std::vector<NamedClip> stateLoops() {
  // main() writes these with the stereo flag on, which keeps the two different sides made by
  // glideLoop() and waterLoop().
  return {{"walk-loop", walkLoop()}, {"slide-loop", slideLoop()}, {"glide-loop", glideLoop()},
          {"water-loop", waterLoop()}};
}

}  // namespace soundgen
