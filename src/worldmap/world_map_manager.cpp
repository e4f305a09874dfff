/*
 * Keeps the panel, the blinking tower and the line between them in step with one optional chosen
 * location. A choice arrives in setLocation, which gives the previous tower its material back,
 * notes the new tower's, and has updateDisplay restart the blink and the wait for the line. From
 * then on fixedUpdate swaps the material and lateUpdate redraws the curve, both working from
 * activeRenderer.
 */
#include "worldmap/world_map_manager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/scene_loader.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "worldmap/world_map.h"

namespace spire {

namespace {
std::string upper(std::string s) {
  // std::toupper is undefined for negative values, which a plain char can hold, hence the unsigned
  // parameter.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return s;
}
constexpr float kBlinkRate = 6;  // sin(timer * 6): a blink of about 1.05 s
constexpr int kBendyPoints = 16;
}  // namespace

void worldMapManager::onCreate() { claimLatest(self, this); }

void worldMapManager::start() {
  // The panel's own texts are saved before updateDisplay below writes over them; they come back
  // whenever the choice is cleared.
  if (UiText* h = header.get()) noLocation.name = h->text;
  if (UiText* b = body.get()) noLocation.description = b->text;
  // The handler holds a Ref and checks it, so a click after the panel is gone does nothing.
  if (Button* p = playButton.get())
    p->onClick.add([me = Ref<worldMapManager>(this)] {
      if (auto* m = me.get()) m->enterLocation();
    });
  updateDisplay();
}

void worldMapManager::setActiveLocation(World& world, const std::optional<mapLocation>& loc, Ref<MeshRenderer> render) {
  if (worldMapManager* m = self.in(world)) m->setLocation(loc, render);
}

void worldMapManager::setLocation(const std::optional<mapLocation>& loc, Ref<MeshRenderer> render) {
  currentLocation = loc;
  // The old material goes back before the new tower's is read. If the same tower is chosen again
  // during its lit half, reading first would save the highlight as its normal material and it
  // would stay lit for good.
  if (MeshRenderer* old = activeRenderer.get(); old && oldMaterial && !old->sharedMaterials.empty())
    old->sharedMaterials[0] = oldMaterial;
  activeRenderer = render;
  oldMaterial = nullptr;
  if (MeshRenderer* r = activeRenderer.get()) {
    // The blink swaps slot 0, so a renderer without materials is given one.
    if (r->sharedMaterials.empty()) r->sharedMaterials.push_back(MeshRenderer::defaultLitMaterial());
    oldMaterial = r->sharedMaterials[0];
  }
  if (loc)
    if (worldMap* map = worldMap::self.in(world())) map->highLightLocation(*loc);
  updateDisplay();
}

std::string worldMapManager::shownTitle() const {
  return upper(currentLocation ? currentLocation->name : noLocation.name);
}

void worldMapManager::updateDisplay() {
  const bool chosen = currentLocation.has_value();
  for (auto& o : highlight)
    if (SceneObject* h = o.get()) h->setActive(chosen);
  for (auto& o : noHighlight)
    if (SceneObject* h = o.get()) h->setActive(!chosen);
  const mapLocation& shown = chosen ? *currentLocation : noLocation;
  if (UiText* h = header.get()) h->text = shownTitle();
  if (UiText* b = body.get()) b->text = shown.description;
  // sin(0) is 0, which counts as lit, so a newly chosen tower lights up at once.
  timer = 0;
  if (SceneObject* line = bendyLine.get()) line->setActive(false);
  // A call still waiting from an earlier choice would show the line too soon: with taps at 0 s and
  // 1.5 s it would appear at 2 s instead of 3.5 s.
  cancelInvoke("showBendyLine");
  if (chosen)
    invoke("showBendyLine", kLineDelay, [me = Ref<worldMapManager>(this)] {
      if (auto* m = me.get()) m->showBendyLine();
    });
}

void worldMapManager::showBendyLine() {
  if (SceneObject* line = bendyLine.get()) line->setActive(true);
  // Fits the curve right away, so the line does not appear with the points of an earlier choice.
  lateUpdate(0);
}

bool worldMapManager::blinkLit() const {
  return activeRenderer.get() && highlightMaterial && std::sin(timer * kBlinkRate) >= 0;
}

void worldMapManager::fixedUpdate(float dt) {
  timer += dt;
  MeshRenderer* r = activeRenderer.get();
  if (!r || !highlightMaterial || !oldMaterial || r->sharedMaterials.empty()) return;
  r->sharedMaterials[0] = blinkLit() ? highlightMaterial : oldMaterial;
}

// The line bends from above the panel up to the chosen tower, wherever the globe has turned it.
void worldMapManager::lateUpdate(float) {
  SceneObject* obj = bendyLine.get();
  MeshRenderer* r = activeRenderer.get();
  if (!obj || !obj->activeInHierarchy() || !r) return;
  auto* line = obj->getComponent<LineRenderer>();
  if (!line) return;
  Camera* cam = Camera::main(world());
  if (!cam) return;
  // From the panel wherever the window's shape has put it; without one, that point of the view.
  Vec3 a = cam->viewportToWorldPoint(bendyLineFrom);
  if (RectTransform* anchor = bendyLineAnchor.get()) {
    const Rect r = anchor->screenRect();
    // For a rect starting at x 100 and 200 wide, a fraction of 0.8 puts the start at x 260.
    a = cam->screenToWorldPoint({r.x + r.width * bendyLineFrom.x, r.y + r.height * bendyLineFrom.y, bendyLineFrom.z});
  }
  // To the tower's top, which stays in sight as the globe turns it.
  const Transform& t = r->transform();
  const Vec3 b = t.position() + t.up() * t.lossyScale().y;
  // This is the control point of a quadratic curve, which the line approaches but does not touch:
  // halfway along, the curve is displaced from the straight line by half this shift, (0.25, 0,
  // -0.25).
  const Vec3 bend = (a + b) * 0.5f + Vec3{0.5f, 0, -0.5f};
  std::vector<Vec3> pts;
  pts.reserve(kBendyPoints);
  for (int i = 0; i < kBendyPoints; ++i) {
    // Dividing by one less than the count makes t run from exactly 0 to exactly 1, so the curve
    // meets both ends.
    const float t = float(i) / float(kBendyPoints - 1), u = 1 - t;
    pts.push_back(a * (u * u) + bend * (2 * u * t) + b * (t * t));
  }
  line->useWorldSpace = true;
  line->setPositions(std::move(pts));
}

void worldMapManager::enterLocation() {
  if (!currentLocation) return;
  debugLog::info("worldMap: entering \"" + currentLocation->sceneName + "\"");
  // The map is recorded before the load is requested, while it is still the scene being played.
  sceneLoader::setPreviousScene(world());
  sceneLoader::loadScene(world(), currentLocation->sceneName);
}

}  // namespace spire
