/*
 * Builds the JSON listings of objects, UI widgets and scene names, and maps world points to window
 * pixels. listObjects() walks the loaded scenes from their roots through collect(), which shares
 * one list and one match counter over the whole walk. Screen points come from the canvas for
 * screen-space UI and from the main camera otherwise, both flipped to count y from the top.
 */
#include "scenes/control_objects.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "scenes/control_ui.h"

namespace spire {

namespace {

using nlohmann::json;

json num(float v) { return std::isfinite(v) ? json(v) : json(nullptr); }

// A UI element's world position is already in screen pixels (a screen-space canvas), or the
// canvas knows how it is seen; anything else is where the main camera shows it.
std::optional<Vec2> screenPointOfObject(World& world, const SceneObject& o) {
  const RectTransform* rt = o.getComponent<RectTransform>();
  const Canvas* canvas = rt ? rt->canvas() : nullptr;
  if (!canvas || canvas->renderMode != Canvas::RenderMode::ScreenSpace) return screenPointOf(world, o.transform().position());
  Vec2 screen = controlScreenSize(world);
  Vec2 s = canvas->worldToScreen(o.transform().position());
  // Written as a negated range test so that a NaN coordinate fails it as well. The upper edges are
  // outside: on a screen 1280 wide, x 1280 gives no point.
  if (!(s.x >= 0 && s.x < screen.x && s.y >= 0 && s.y < screen.y)) return std::nullopt;
  return Vec2{s.x, screen.y - s.y};
}

// Depth first in child order, so a listing reads like the scene's tree.
void collect(SceneObject& o, const std::string& prefix, World& world, json& list, size_t& matched) {
  if (o.name().compare(0, prefix.size(), prefix) == 0) {
    // Counting goes on past the limit, because listObjects() compares the total with it: 2000
    // matches are a full listing, and a 2001st is left out but makes it truncated.
    if (++matched <= kMaxListedObjects) {
      Vec3 p = o.transform().position();
      json screen = nullptr;
      // An inactive object keeps its world position in the listing but has a null screen point.
      if (o.activeInHierarchy())
        if (auto s = screenPointOfObject(world, o)) screen = {{"x", num(s->x)}, {"y", num(s->y)}};
      list.push_back({{"name", o.name()},
                      {"active", o.activeInHierarchy()},
                      {"x", num(p.x)},
                      {"y", num(p.y)},
                      {"z", num(p.z)},
                      {"screen", screen}});
    }
  }
  // Children are visited even when their parent's name does not match.
  for (const auto& child : o.children()) collect(*child, prefix, world, list, matched);
}

}  // namespace

std::optional<Vec2> screenPointOf(World& world, Vec3 point) {
  Camera* cam = Camera::main(world);
  if (!cam) return std::nullopt;
  Vec3 s = cam->worldToScreenPoint(point);
  Rect view = cam->pixelRect();
  // A depth of zero or less is at or behind the camera, where x and y could still fall inside the
  // view.
  if (!std::isfinite(s.x) || !std::isfinite(s.y) || s.z <= 0 || !view.contains({s.x, s.y})) return std::nullopt;
  return Vec2{s.x, cam->targetSize().y - s.y};
}

json listObjects(World& world, const std::string& prefix) {
  json list = json::array();
  size_t matched = 0;
  for (Scene* scene : world.loadedScenes())
    for (SceneObject* root : scene->rootObjects()) collect(*root, prefix, world, list, matched);
  return {{"objects", std::move(list)}, {"truncated", matched > kMaxListedObjects}};
}

json listUi(World& world) {
  json list = json::array();
  for (const UiElement& e : listUiElements(world))
    list.push_back({{"kind", e.kind},
                    {"label", e.label},
                    {"name", e.name},
                    {"rect", {{"x", num(e.screen.x)}, {"y", num(e.screen.y)}, {"w", num(e.screen.width)}, {"h", num(e.screen.height)}}},
                    {"value", e.value ? num(*e.value) : json(nullptr)},
                    {"interactable", e.interactable},
                    {"selected", e.selected}});
  return {{"ui", std::move(list)}};
}

json listSceneNames(World& world) { return {{"names", world.sceneRegistry().names()}}; }

}  // namespace spire
