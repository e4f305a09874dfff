/*
 * Builds a one-screen demo in which a slider drives a meter and a sound's volume, and a button
 * plays that sound. The widgets hang in a vertical column under one canvas, and two listeners
 * joined to them at the end do the work. The slider's listener is the link between the parts: it
 * passes each new value to the meter image and the audio source. The starting value is set last,
 * so it takes the same path as a change by the player.
 */
#include "scenes/ui_demo.h"

#include <cstdio>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "scenes/scene_parts.h"

namespace spire {
namespace {

// Stretches the text over its parent, so the parent's rect decides the label's area; the returned
// reference lets a caller replace the black default, as the title does.
UiText& label(Scene& scene, SceneObject& parent, const std::string& text, int size) {
  SceneObject& o = scene.createObject("label", &parent);
  placeRect(o, {0, 0}).stretch();
  auto& t = o.addComponent<UiText>();
  t.text = text;
  t.fontSize = size;
  t.color = Rgba::black();
  return t;
}

void build(Scene& scene) {
  World& world = scene.world();
  InputSystem::of(world);  // the demo is played with the pointer and the keys

  SceneObject& root = scene.createObject("canvas");
  placeRect(root, {});
  root.addComponent<Canvas>();
  SceneObject& bg = scene.createObject("background", &root);
  placeRect(bg, {}).stretch();
  bg.addComponent<Image>().color = {0.16f, 0.18f, 0.24f, 1};

  SceneObject& column = scene.createObject("column", &root);
  placeRect(column, {420, 600});
  auto& layout = column.addComponent<VerticalLayoutGroup>();
  // The column's content is 390 units high, within its 600: 40 padding, items of 60, 40, 40 and
  // 90, and three gaps of 40.
  layout.spacing = 40;
  layout.paddingTop = 40;

  SceneObject& title = scene.createObject("title", &column);
  placeRect(title, {420, 60});
  label(scene, title, "<b>uiDemo</b>", 40).color = Rgba::white();

  // The meter: an image whose fill follows the slider.
  SceneObject& meterBack = scene.createObject("meter", &column);
  placeRect(meterBack, {400, 40});
  meterBack.addComponent<Image>().color = {0.05f, 0.05f, 0.08f, 1};
  SceneObject& meterFill = scene.createObject("meter fill", &meterBack);
  placeRect(meterFill, {}).stretch();
  auto& meter = meterFill.addComponent<Image>();
  meter.color = {0.95f, 0.75f, 0.2f, 1};
  // The meter only displays a value, so its fill is kept out of pointer hits.
  meter.raycastTarget = false;

  // The slider: a track, a fill inside it and a handle.
  SceneObject& sliderObj = scene.createObject("slider", &column);
  placeRect(sliderObj, {400, 40});
  sliderObj.addComponent<Image>().color = {0.3f, 0.3f, 0.36f, 1};
  auto& slider = sliderObj.addComponent<Slider>();
  SceneObject& sliderFill = scene.createObject("slider fill", &sliderObj);
  placeRect(sliderFill, {});
  sliderFill.addComponent<Image>().color = {0.45f, 0.65f, 0.95f, 1};
  slider.fillRect = Ref<RectTransform>(sliderFill.getComponent<RectTransform>());
  SceneObject& handle = scene.createObject("slider handle", &sliderObj);
  placeRect(handle, {24, 8});
  handle.addComponent<Image>().color = Rgba::white();
  slider.handleRect = Ref<RectTransform>(handle.getComponent<RectTransform>());

  // The button, with the sound it plays.
  SceneObject& buttonObj = scene.createObject("button", &column);
  placeRect(buttonObj, {300, 90});
  buttonObj.addComponent<Image>().color = {0.9f, 0.9f, 0.92f, 1};
  auto& button = buttonObj.addComponent<Button>();
  label(scene, buttonObj, "Play sound", 30);
  auto& speaker = buttonObj.addComponent<AudioSource>();
  speaker.clip = AudioClip::load("sounds/click.wav");
  speaker.priority = 64;

  // The listeners outlive this function's locals, so they hold Refs and test them on each call
  // instead of keeping plain references to the components.
  Ref<Image> meterRef(meter);
  Ref<AudioSource> speakerRef(speaker);
  slider.onValueChanged.add([meterRef, speakerRef](float v) {
    if (Image* m = meterRef.get()) m->setFillAmount(v);
    // Maps 0..1 to a volume of 0.25..1, so the click stays audible with the slider at its lowest;
    // 0.6 gives 0.7.
    if (AudioSource* s = speakerRef.get()) s->volume = 0.25f + 0.75f * v;
    char text[48];
    std::snprintf(text, sizeof text, "uiDemo: slider %.2f", double(v));
    debugLog::info(text);
  });
  button.onClick.add([speakerRef] {
    if (AudioSource* s = speakerRef.get()) s->playOneShot(s->clip);
    debugLog::info("uiDemo: click");
  });
  // Must follow the listener's registration, or the meter and volume would miss this first value.
  slider.setValue(0.6f);  // the change event fills the meter and sets the volume
  debugLog::info("uiDemo: ready");
}

}  // namespace

void registerUiDemoScene(SceneRegistry& registry) { registry.add("uiDemo", build); }

}  // namespace spire
