#include "scenes/screen_look.h"

#include <memory>

#include "core/circle_wipe.h"
#include "effects/desaturate_edges.h"
#include "effects/paper_effect.h"
#include "effects/paper_effect_lite.h"
#include "platform/render/camera.h"

namespace spire {

namespace {

template <class E>
std::shared_ptr<E> effect() {
  return std::make_shared<E>();
}

}  // namespace

void addScreenLook(Camera& camera, screenLook look) {
  auto edges = effect<desaturateRenderer>();
  auto paper = effect<paperEffectLiteRenderer>();
  paper->settings.paperTexture = defaultPaperTexture();
  if (look == screenLook::tower) {
    // The climb: a wide clear middle around the player, corners fading to a cold grey.
    edges->settings.radius = 0.62f;
    edges->settings.smoothness = 0.12f;
    edges->settings.color = Rgba{0.1f, 0.12f, 0.2f, 0.7f};
    edges->settings.rounded = true;
    paper->settings.Opacity = 0.35f;
    paper->settings.value = 0.55f;
    paper->settings.Size = 0.6f;
  } else {
    edges->settings.radius = 0.75f;
    edges->settings.smoothness = 0.2f;
    edges->settings.color = Rgba{0.2f, 0.16f, 0.12f, 0.5f};
    edges->settings.rounded = true;
    paper->settings.Opacity = 0.5f;
    paper->settings.value = 0.4f;
    paper->settings.Size = 0.5f;
  }
  // Ahead of the wipe: the wipe closes over the finished picture.
  auto& stack = camera.postEffects;
  auto wipe = stack.begin();
  while (wipe != stack.end() && !dynamic_cast<circleWipe*>(wipe->get())) ++wipe;
  wipe = stack.insert(wipe, edges);
  stack.insert(wipe + 1, paper);
}

}  // namespace spire
