/*
 * Turns the level rules' state into HUD output on each physics step; with neither `manager` nor a
 * live gameManager the step does nothing. Counters, meters, hearts and opacity go through
 * differsFromCache and are written only on a change, while the marker, the water and the wobble
 * vector are set on every step. The event handlers are added in onCreate and removed in onDestroy
 * under the same key, `this`. The static calls act on the HUD held in `self`, which start claims.
 * update separately follows the menus' GAME group.
 */
#include "ui/game_state_visuals.h"

#include <algorithm>
#include <cmath>

#include "core/circle_wipe.h"
#include "core/level_events.h"
#include "core/side_level_events.h"
#include "core/sound_cues.h"
#include "core/game_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/singleton.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "platform/render/text.h"
#include "platform/ui/graphics.h"
#include "ui/health_display.h"
#include "ui/menu_manager.h"

namespace spire {

// 30 of 120 gives 0.25. The quotient is tested as well as the total, so a NaN or infinite value
// also falls back to `whenEmpty`. The result is not clamped: a value above the total gives more
// than 1.
float meterFraction(float value, float total, float whenEmpty) {
  if (total == 0 || !std::isfinite(total)) return whenEmpty;
  float f = value / total;
  return std::isfinite(f) ? f : whenEmpty;
}

gameManager* gameStateVisuals::rules() const {
  if (auto* m = manager.get()) return m;
  return gameManager::self.get();
}

// Stores the new value as a side effect, so a caller must act on a true result; asking again with
// the same value gives false. The first use of a key counts as a change. Object names share the
// map with "health" and "UIOpacity", so each cached element needs a name of its own.
bool gameStateVisuals::differsFromCache(const std::string& s, float f) {
  auto [it, added] = cache.try_emplace(s, f);
  if (added) return true;
  if (it->second == f) return false;
  it->second = f;
  return true;
}

float gameStateVisuals::smoothstep(float edge0, float edge1, float x) {
  float c = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return c * c * (3 - 2 * c);
}

void gameStateVisuals::updateUI(UiText& text, float value, int zerosAmount) {
  // The cache compares the truncated number, so the text is rebuilt only when the whole number
  // changes: 37.2 and 37.9 both show "0037" with four digits. Negative values show as 0, and
  // numbers longer than `zerosAmount` keep all their digits.
  int n = std::max(static_cast<int>(std::trunc(value)), 0);
  if (!differsFromCache(text.object().name(), float(n))) return;
  std::string digits = std::to_string(n);
  if (int(digits.size()) < zerosAmount) digits.insert(0, size_t(zerosAmount) - digits.size(), '0');
  text.text = digits;
}

void gameStateVisuals::updateUI(Image& image, float value) {
  if (differsFromCache(image.object().name(), value)) image.fillAmount = value;
}

void gameStateVisuals::onCreate() {
  Ref<gameStateVisuals> me(this);
  levelEvents& events = levelEvents::of(world());
  // Score popups go to the `self` HUD; the level-complete text to the HUD the rules name.
  events.scoreAdded.add(this, [me](int score, Vec2 pos) {
    if (gameStateVisuals* hud = me.get(); hud && self.get() == hud) displayScore(score, pos);
  });
  events.levelComplete.add(this, [me](SceneObject& player) {
    gameStateVisuals* hud = me.get();
    gameManager* gm = gameManager::self.get();
    if (!hud || !gm || gm->visuals.get() != hud) return;
    if (SceneObject* text = hud->levelCompleteText.get()) hud->world().instantiate(*text, &player);
  });
  events.towerHeightSet.add(this, [](float height) { maxHeight = height; });
  sideLevelEvents::of(world()).sideLevelOpened.add(this, [me](bool open) {
    if (gameStateVisuals* hud = me.get(); hud && self.get() == hud) showCylinder(!open);
  });
}

void gameStateVisuals::onDestroy() {
  if (auto* events = world().system<levelEvents>()) {
    events->scoreAdded.remove(this);
    events->levelComplete.remove(this);
    events->towerHeightSet.remove(this);
  }
  if (auto* side = world().system<sideLevelEvents>()) side->sideLevelOpened.remove(this);
}

void gameStateVisuals::start() {
  claimFirst(self, this);
  // The marker's initial depth is kept because fixedUpdate rewrites its whole local position.
  if (auto* c = cylinder.get()) cylinderOffset = c->transform().localPosition().z;
  if (auto* h = healthDisplay.get())
    if (auto* gm = gameManager::self.get()) h->init(0, gm->maxHealth);
}

void gameStateVisuals::fixedUpdate(float dt) {
  gameManager* gm = rules();
  if (!gm) return;
  const int hearts = levelRulesSession::of(world()).health;
  if (differsFromCache("health", float(hearts)))
    if (auto* h = healthDisplay.get()) h->updateHealth(hearts);

  // The HUD fades in over part of the wipe: radius 0.35 or less gives 0, 0.6 gives 0.5, and 0.85
  // or more gives 1.
  float o = std::clamp(circleWipeRenderer::_radius * 2 - 0.7f, 0.0f, 1.0f);
  if (differsFromCache("UIOpacity", o))
    if (auto* g = UIGroup.get()) g->alpha = o;

  if (auto* t = heightCounter.get()) updateUI(*t, gm->height, 4);
  if (auto* t = topHeightCounter.get()) updateUI(*t, gm->levelHeight, 4);
  Image* meter = heightMeter.get();
  if (meter) updateUI(*meter, meterFraction(gm->height, gm->levelHeight));
  if (Image* slow = slowHeightMeter.get()) {
    // Read after the main meter's update above, so the trailing meter compares itself with this
    // step's fill. Without a main meter it sinks towards 0.
    float now = meter ? meter->fillAmount : 0;
    float diff = now - slow->fillAmount;
    // Sinks at 0.05 a second after a fall; follows a rise at once.
    float trailing = diff < 0 ? slow->fillAmount - 0.05f * dt : now;
    updateUI(*slow, trailing);
  }
  // Full while drowning has begun in a level with no drowning time, empty otherwise.
  if (auto* d = drownMeter.get()) updateUI(*d, meterFraction(gm->drownTimer, gm->drownTime, gm->drownTimer > 0 ? 1 : 0));

  const float hudY = transform().position().y;
  // Subtracting the HUD's own height turns a world height into a local one: a top at 300 with the
  // HUD at 250 puts the marker at 50, and with the HUD at 120 the 180 is capped to 100.
  if (auto* c = cylinder.get()) c->transform().setLocalPosition({0, std::min(gm->topHeight - hudY, 100.0f), cylinderOffset});
  if (auto* w = waterObject.get()) {
    Vec3 p = w->transform().localPosition();
    w->transform().setLocalPosition({0, gm->waterSurfaceY() - hudY, p.z});
  }
  // Grows over the last 200 units of the level: with levelHeight 500 and height 400 the ratio is
  // 0.5 and `wob` is 0.5. It scales only x and w of the settings; y and z pass through unchanged.
  float wob = smoothstep(gm->levelHeight - 200, gm->levelHeight, gm->height);
  Vec4 v = wobbleEnabled ? Vec4{wob * wobbleSettings.x, wobbleSettings.y, wobbleSettings.z, wob * wobbleSettings.w}
                         : Vec4{0, 0, 0, 0};
  // Also sent when the wobble is disabled, since a global shader value would otherwise keep its
  // last setting.
  RenderSystem::globals().setVector("_wobbleSettings", v);
}

void gameStateVisuals::update(float) {
  CanvasGroup* group = UIGroup.get();
  if (!group) return;
  // Without a menu manager or a GAME group the HUD counts as playing and stays shown.
  bool playing = true;
  if (auto* menus = menuManager::self.get())
    if (auto* game = menus->GAME.get()) playing = game->activeSelf();
  if (group->object().activeSelf() != playing) group->object().setActive(playing);
}

void gameStateVisuals::displayScore(int score, Vec2 pos) {
  gameStateVisuals* hud = self.get();
  if (!hud) return;
  // Played before the template is looked up, so a pickup is heard even when no popup can be made.
  // A score of 1 gets the money sound, 2 or more the treasure sound.
  soundCues::playSound(hud->world(), score < 2 ? "pickup money" : "pickup treasure");
  SceneObject* tmpl = hud->scoreObject.get();
  if (!tmpl) return;
  SceneObject& copy = hud->world().instantiate(*tmpl, Vec3{pos.x, pos.y, 0}, Quat::identity());
  copy.setActive(true);
  if (auto* t = copy.getComponent<Text>()) t->text = std::to_string(score);
}

void gameStateVisuals::showMiniMap(bool on) {
  if (auto* h = self.get())
    if (auto* m = h->minimap.get()) m->setActive(on);
}

void gameStateVisuals::showCylinder(bool on) {
  if (auto* h = self.get())
    if (auto* c = h->cylinder.get()) c->setActive(on);
}

}  // namespace spire
