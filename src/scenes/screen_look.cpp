#include "scenes/screen_look.h"

#include <memory>

#include "core/circle_wipe.h"
#include "effects/desaturate_edges.h"
#include "effects/paper_effect.h"
#include "effects/paper_effect_lite.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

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
  // The scene change: one smooth close and open (the radius only ever shrinks while closing),
  // in the night blue of the tower's shadows, which suits the dark menus and the climb alike.
  for (auto& e : stack)
    if (auto* w = dynamic_cast<circleWipe*>(e.get())) w->spline = AnimationCurve::easeInOut(0, 0, 1, 1);
  RenderSystem::globals().setColor("_transitionColor", Rgba(0.09f, 0.08f, 0.16f, 1));
}

}  // namespace spire
