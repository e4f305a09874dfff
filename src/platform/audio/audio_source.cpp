/*
 * Drives mixer voices on behalf of a scene object. Enabling or playing registers the source with
 * the world's audio system, whose shared state it holds weakly, so that state may disappear first.
 * From then on the source keeps just voice ids: one for the main clip and a list for one-shots.
 * syncVoices() pushes changed fields to those voices, and unregister() stops them and takes the
 * source off the shared list.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace spire {

// A copy takes the fields; voices and registration belong to the original.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour<AudioSource>(o), clip(o.clip), volume(o.volume), pitch(o.pitch), loop(o.loop),
      mute(o.mute), playOnAwake(o.playOnAwake), priority(o.priority), spatialBlend(o.spatialBlend),
      lowPass(o.lowPass) {}

// The shared list holds raw pointers, so a source has to leave it before it dies.
AudioSource::~AudioSource() { unregister(); }

Mixer* AudioSource::mixer() const {
  auto s = shared_.lock();
  return s ? &s->mixer : nullptr;
}

// Runs on enable and again before each play, so it returns early when already registered;
// otherwise the list would hold the source twice.
void AudioSource::registerWith() {
  if (shared_.lock()) return;
  auto& sys = world().getOrAddSystem<AudioSystem>();
  shared_ = sys.shared();
  sys.shared()->sources.push_back(this);
}

// Voices are stopped while the mixer is still reachable, before the weak pointer is reset. A
// second call finds nothing to lock and returns, so disable, destroy and the destructor can follow
// one another.
void AudioSource::unregister() {
  auto s = shared_.lock();
  if (!s) return;
  s->mixer.stop(voice_);
  for (auto& o : oneShots_) s->mixer.stop(o.id);
  std::erase(s->sources, this);
  shared_.reset();
  voice_ = 0;
  oneShots_.clear();
}

void AudioSource::onEnable() {
  registerWith();
  if (playOnAwake) play();
}
void AudioSource::onDisable() { unregister(); paused_ = false; }
void AudioSource::onDestroy() { unregister(); }

// Restarts the main clip and leaves one-shots alone. The old voice is stopped before the clip is
// checked, so playing with no clip acts as a stop for it.
void AudioSource::play() {
  if (!isActiveAndEnabled()) return;
  registerWith();
  Mixer* m = mixer();
  if (!m) return;
  m->stop(voice_);
  voice_ = 0;
  paused_ = false;
  if (!clip) return;
  VoiceParams p;
  p.clip = clip;
  p.volume = effectiveVolume();
  p.pitch = pitch;
  p.loop = loop;
  p.priority = priority;
  p.lowPassHz = lowPass;
  // The start set by setTime() is used once; the next play() begins at 0 again.
  p.startFrame = pendingStart_;
  pendingStart_ = 0;
  voice_ = m->play(p);
}

void AudioSource::stop() {
  if (Mixer* m = mixer()) {
    m->stop(voice_);
    for (auto& o : oneShots_) m->stop(o.id);
  }
  voice_ = 0;
  oneShots_.clear();
  paused_ = false;
  pendingStart_ = 0;
}

// Pauses the main voice; one-shots keep sounding.
void AudioSource::pause() {
  if (Mixer* m = mixer()) m->setPaused(voice_, true);
  paused_ = voice_ != 0;
}
void AudioSource::unPause() {
  if (Mixer* m = mixer()) m->setPaused(voice_, false);
  paused_ = false;
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
  if (!c || !isActiveAndEnabled()) return;
  registerWith();
  Mixer* m = mixer();
  if (!m) return;
  VoiceParams p;
  p.clip = std::move(c);
  p.volume = effectiveVolume() * volumeScale;
  p.pitch = pitch;
  p.priority = priority;
  p.lowPassHz = lowPass;
  // The scale is kept so that syncVoices() can reapply it: at scale 0.8, a source volume of 0.5
  // gives 0.4, and raising it to 1 gives 0.8. An id of 0 means the mixer dropped the sound.
  if (VoiceId id = m->play(p)) oneShots_.push_back({id, volumeScale});
}

bool AudioSource::isPlaying() const {
  Mixer* m = mixer();
  if (!m) return false;
  // The mixer still counts a paused voice as playing, so paused_ has to be checked as well.
  if (!paused_ && m->isPlaying(voice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [m](const OneShot& o) { return m->isPlaying(o.id); });
}

float AudioSource::time() const {
  int rate = clip ? clip->sampleRate() : 0;
  if (!rate) return 0;
  Mixer* m = mixer();
  if (m && m->isPlaying(voice_)) return float(m->position(voice_) / rate);
  return float(pendingStart_ / rate);
}

void AudioSource::setTime(float seconds) {
  if (!clip) return;
  // Positions are in the clip's own frames: 0.5 s at 44100 Hz is frame 22050. A start clamped to
  // the very end plays nothing unless the source loops.
  double frame = std::clamp(double(seconds) * clip->sampleRate(), 0.0, double(clip->frames()));
  Mixer* m = mixer();
  if (m && m->isPlaying(voice_)) m->setPosition(voice_, frame);
  else pendingStart_ = frame;
}

// Finished one-shots are forgotten first. The main id may be stale, which the mixer's setters
// ignore. Clip and priority are not pushed, so changing them takes effect at the next play().
void AudioSource::syncVoices() {
  Mixer* m = mixer();
  if (!m) return;
  std::erase_if(oneShots_, [m](const OneShot& o) { return !m->isPlaying(o.id); });
  float v = effectiveVolume();
  if (voice_) {
    m->setVolume(voice_, v);
    m->setPitch(voice_, pitch);
    m->setLoop(voice_, loop);
    m->setLowPass(voice_, lowPass);
  }
  for (auto& o : oneShots_) {
    m->setVolume(o.id, v * o.scale);
    m->setPitch(o.id, pitch);
    m->setLowPass(o.id, lowPass);
  }
}

}  // namespace spire
