/*
 * Sums active voices into stereo blocks, resampling each clip to the output rate as it goes.
 * play() claims a slot and returns an id; the other per-voice calls look that id up through find()
 * and do nothing, or answer a neutral value, once it is stale. A single mutex guards voices,
 * master volume and limiter, so control calls and mix() may come from different threads. mix()
 * advances positions, frees voices that reach their end, then limits and clamps the sum.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace spire {

Mixer::Mixer(int sampleRate, int voiceCount)
    : sampleRate_(sampleRate > 0 ? sampleRate : 48000), voices_(size_t(std::max(voiceCount, 1))), limiter_(sampleRate_) {}

// The low 32 bits hold the slot number plus one and the high 32 the generation, so slot index 2 in
// generation 5 is 0x500000003. Callers must already hold mutex_, which is not recursive.
Mixer::Voice* Mixer::find(VoiceId id) {
  size_t slot = size_t(id & 0xffffffffu);
  if (slot == 0 || slot > voices_.size()) return nullptr;
  Voice& v = voices_[slot - 1];
  return v.active && v.generation == uint32_t(id >> 32) ? &v : nullptr;
}
const Mixer::Voice* Mixer::find(VoiceId id) const { return const_cast<Mixer*>(this)->find(id); }

VoiceId Mixer::play(const VoiceParams& p) {
  if (!p.clip || p.clip->frames() == 0) return 0;
  std::lock_guard lock(mutex_);
  Voice* slot = nullptr;
  for (Voice& v : voices_)
    if (!v.active) { slot = &v; break; }
  if (!slot) {
    // The victim has the highest priority number, and the lowest serial among equals. If it is at
    // 128, a new sound at 100 or 128 takes its slot, while one at 200 is dropped.
    Voice* victim = nullptr;
    for (Voice& v : voices_)
      if (!victim || v.p.priority > victim->p.priority ||
          (v.p.priority == victim->p.priority && v.serial < victim->serial))
        victim = &v;
    if (victim->p.priority < p.priority) return 0;  // everything playing matters more
    slot = victim;
  }
  slot->p = p;
  slot->p.pitch = std::max(p.pitch, 0.f);
  double frames = double(p.clip->frames());
  slot->pos = std::clamp(p.startFrame, 0.0, frames);
  if (slot->pos >= frames) {
    if (!p.loop) { slot->active = false; return 0; }
    slot->pos = 0;
  }
  slot->active = true;
  slot->paused = false;
  // The slot may have held another sound, whose filter state must not leak into this one.
  slot->filterPrimed = false;
  slot->serial = ++serial_;
  // A new generation makes ids from the slot's earlier sounds stale, so their owners cannot touch
  // this voice.
  ++slot->generation;
  return makeId(size_t(slot - voices_.data()), slot->generation);
}

// Dropping the clip reference lets the samples be freed as soon as nobody else shares them.
void Mixer::stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(id)) { v->active = false; v->p.clip.reset(); }
}

void Mixer::stopAll() {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) { v.active = false; v.p.clip.reset(); }
}

// True for a paused voice too, since pausing leaves it active.
bool Mixer::isPlaying(VoiceId id) const {
  std::lock_guard lock(mutex_);
  return find(id) != nullptr;
}

void Mixer::setVolume(VoiceId id, float volume) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(id)) v->p.volume = volume;
}
void Mixer::setPitch(VoiceId id, float pitch) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(id)) v->p.pitch = std::max(pitch, 0.f);
}
void Mixer::setLoop(VoiceId id, bool loop) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(id)) v->p.loop = loop;
}
void Mixer::setLowPass(VoiceId id, float hz) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(id)) {
    // Forces the filter to be seeded afresh when a cutoff is next set.
    if (hz <= 0) v->filterPrimed = false;
    v->p.lowPassHz = std::max(hz, 0.f);
  }
}
void Mixer::setPaused(VoiceId id, bool paused) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(id)) v->paused = paused;
}
double Mixer::position(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = find(id);
  return v ? v->pos : 0.0;
}
void Mixer::setPosition(VoiceId id, double frame) {
  std::lock_guard lock(mutex_);
  // An active voice has a non-empty clip, as play() refuses others, so the upper bound stays
  // positive. It sits just short of the end so that a seek there still leaves something to play.
  if (Voice* v = find(id)) v->pos = std::clamp(frame, 0.0, double(v->p.clip->frames()) - 1e-9);
}
void Mixer::setMasterVolume(float v) {
  std::lock_guard lock(mutex_);
  master_ = std::max(v, 0.f);
}
float Mixer::masterVolume() const {
  std::lock_guard lock(mutex_);
  return master_;
}
int Mixer::playingVoices() const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const Voice& v : voices_) n += v.active;
  return n;
}

void Mixer::setLimiting(bool on) {
  std::lock_guard lock(mutex_);
  limiting_ = on;
}

bool Mixer::limiting() const {
  std::lock_guard lock(mutex_);
  return limiting_;
}

void Mixer::mix(float* out, int frames) {
  if (frames <= 0) return;
  if (out) std::memset(out, 0, sizeof(float) * size_t(frames) * 2);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (!v.active || v.paused) continue;
    const AudioClip& c = *v.p.clip;
    const float* s = c.samples().data();
    const size_t n = c.frames();
    const bool stereo = c.channels() == 2;
    // Clip frames advanced per output frame: a 22050 Hz clip at pitch 1 into 48000 Hz moves
    // 0.459375. Pitch 0 holds the voice in place.
    const double step = double(v.p.pitch) * double(c.sampleRate()) / double(sampleRate_);
    // Equal-power would colour plain stereo; a linear balance keeps pan 0 at full level.
    const float gain = v.p.volume * master_;
    // Panning lowers the opposite side and never raises the near one: pan 0.5 gives left 0.5 and
    // right 1.
    const float gl = gain * std::min(1.f, 1.f - v.p.pan), gr = gain * std::min(1.f, 1.f + v.p.pan);
    // One-pole coefficient for the cutoff, used twice over for a gentler 12 dB slope.
    const bool filtered = v.p.lowPassHz > 0;
    // A 1000 Hz cutoff at 48000 Hz gives about 0.123, the share of the remaining distance each
    // stage covers per frame.
    const float a = filtered ? float(1.0 - std::exp(-2.0 * 3.14159265358979 * v.p.lowPassHz / sampleRate_)) : 0.f;
    double pos = v.pos;
    for (int f = 0; f < frames; ++f) {
      if (pos >= double(n)) {
        if (!v.p.loop) { v.active = false; v.p.clip.reset(); break; }
        // A high pitch can overshoot by more than one length, hence fmod and not a single
        // subtraction: position 250 in 100 frames becomes 50.
        pos = std::fmod(pos, double(n));
      }
      // With no output buffer, positions still advance by the same steps, so voices end at the
      // same time as when heard.
      if (out) {
        // Linear interpolation between neighbouring frames; the last frame holds (or wraps when
        // looping) so a constant signal stays constant to the end.
        size_t i = size_t(pos);
        // In a 4-frame clip, position 3.25 blends frame 3 with frame 0 when looping, or with
        // itself when not.
        size_t j = i + 1 < n ? i + 1 : (v.p.loop ? 0 : i);
        float t = float(pos - double(i));
        float l, r;
        if (stereo) {
          l = s[2 * i] + (s[2 * j] - s[2 * i]) * t;
          r = s[2 * i + 1] + (s[2 * j + 1] - s[2 * i + 1]) * t;
        } else {
          l = r = s[i] + (s[j] - s[i]) * t;
        }
        if (filtered) {
          float* z = v.lp;
          // Seeding every stage with the current sample avoids a ramp up from zero, which would be
          // heard as a click.
          if (!v.filterPrimed) { z[0] = z[1] = l; z[2] = z[3] = r; v.filterPrimed = true; }
          z[0] += a * (l - z[0]); z[1] += a * (z[0] - z[1]); l = z[1];
          z[2] += a * (r - z[2]); z[3] += a * (z[2] - z[3]); r = z[3];
        }
        out[2 * f] += l * gl;
        out[2 * f + 1] += r * gr;
      }
      pos += step;
    }
    // The voice ended inside the loop and its clip reference is already gone.
    if (!v.active) continue;
    v.pos = pos;
    // A voice that reached its end is free now, not one block later.
    if (pos >= double(n) && !v.p.loop) { v.active = false; v.p.clip.reset(); }
  }
  if (out) {
    // The limiter runs on the full sum, before the clamp; with limiting off, the clamp alone
    // bounds the output.
    if (limiting_) limiter_.process(out, frames);
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
  }
}

}  // namespace spire
