#include "audio/volume_setting.h"

#include "audio/audio_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/ui/selectable.h"

namespace spire {

void volumeSetting::start() { listen(); }

void volumeSetting::listen() {
  auto* s = slider.get();
  if (!s) {
    debugLog::error("volumeSetting: no slider");
    return;
  }
  s->onValueChanged.add(this, [me = Ref<volumeSetting>(this)](float) {
    if (auto* v = me.get()) v->updateAudioManager();
  });
}

void volumeSetting::onDestroy() {
  if (auto* s = slider.get()) s->onValueChanged.remove(this);
}

void volumeSetting::init() {
  // The options may load before this component's first frame; the listener must hear this change.
  listen();
  auto* s = slider.get();
  if (!s) return;
  const float before = s->value();
  s->setValue(saveGameManager::getValue(volumeType));
  // An unchanged slider fires no change, yet the desk may play at an unsaved volume: set it, quietly.
  if (s->value() == before) audioManager::setVolumeSetting(volumeType, s->value());
}

void volumeSetting::save() {
  if (auto* s = slider.get()) saveGameManager::setValue(volumeType, s->value());
}

void volumeSetting::updateAudioManager() {
  auto* s = slider.get();
  if (!s) return;
  audioManager::setVolumeSetting(volumeType, s->value());
  if (auto* sample = onChange.get()) {
    sample->setVolume(s->value());
    if (!sample->isPlaying()) sample->play();
  }
}

}  // namespace spire
