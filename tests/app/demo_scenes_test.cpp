/*
 * Builds a world from the registered game scenes, steps it by hand and checks that input on one
 * widget reaches the components of others.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/ui/graphics.h"
#include "platform/ui/selectable.h"
#include "scenes/scene_list.h"

namespace spire {
namespace {

// The UI demo, headless: a click plays its sound and the slider drives the meter's fill.
TEST(DemoScenes, UiDemoClickPlaysASoundAndTheSliderFillsTheMeter) {
  auto registry = std::make_shared<SceneRegistry>();
  registerGameScenes(*registry);
  World world(registry);
  world.loadSceneNow("uiDemo");
  world.frame(1.0f / 60);

  Button* button = world.findObjectOfType<Button>();
  Slider* slider = world.findObjectOfType<Slider>();
  SceneObject* meter = world.find("meter fill");
  // Stops the test on a missing object, since the pointers are dereferenced below.
  ASSERT_TRUE(button && slider && meter);
  AudioSource* speaker = button->object().getComponent<AudioSource>();
  ASSERT_NE(speaker, nullptr);
  ASSERT_NE(speaker->clip, nullptr) << "the click sound is shipped in assets/sounds";
  // Silence before the click shows that the click itself starts the sound.
  EXPECT_FALSE(speaker->isPlaying());

  button->click();
  world.frame(1.0f / 60);
  EXPECT_TRUE(speaker->isPlaying());

  // No frame runs before the check, so the fill must change within this call.
  slider->setValue(0.25f);
  EXPECT_FLOAT_EQ(meter->getComponent<Image>()->fillAmount, 0.25f);
}

}  // namespace
}  // namespace spire
