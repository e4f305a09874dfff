#pragma once
// One volume slider of the options screen (music or sound effects). Moving it sets the audio
// manager's volume at once and, with a sample sound, plays that sample at the new volume; the
// save record only takes the value when the options are saved.
// Runs: start() (or the first init()) subscribes to the slider; the rest is called by the options.
#include "core/save_game_manager.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace spire {

class AudioSource;
class Slider;

class volumeSetting : public Behaviour<volumeSetting> {
 public:
  Ref<Slider> slider;  // 0 .. 1
  settingValues volumeType = settingValues::musicVolume;
  Ref<AudioSource> onChange;  // optional sample played while sliding

  void start() override;
  void onDestroy() override;
  // The slider shows the stored volume; a change of value applies it to the audio manager too.
  void init();
  void save();
  void updateAudioManager();

 private:
  void listen();
};

}  // namespace spire
