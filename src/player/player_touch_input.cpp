/*
 * Keeps a list of the fingers that pressed a side and turns its changes into playerButtonDown and
 * playerButtonUp calls. Each update drops lifted fingers, then adds new ones; disabling releases
 * those still held.
 */
#include "player/player_touch_input.h"

#include <algorithm>

#include "core/game_manager.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"

namespace spire {

void playerTouchInput::release(const Finger& f) {
  if (auto* g = gameManager::self.get()) g->playerButtonUp(f.right);
}

void playerTouchInput::update(float) {
  InputSystem& input = InputSystem::of(world());
  const Camera* cam = Camera::main(world());
  float middle = cam ? float(cam->pixelWidth()) / 2 : 0;
  // Lifted fingers first, so a quick re-touch in the same frame is a fresh press.
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    auto t = std::find_if(input.touches().begin(), input.touches().end(),
                          [&](const PointerState& p) { return p.id == it->id; });
    // A touch missing from the input list counts as lifted too. The release uses the side stored
    // at the press, not where the finger is now.
    if (t == input.touches().end() || !t->held || t->released) {
      release(*it);
      it = fingers_.erase(it);
    } else {
      ++it;
    }
  }
  // Without a camera there is no middle to compare with, so only lifts are handled.
  if (!cam) return;
  for (const PointerState& t : input.touches()) {
    if (!t.pressed) continue;
    bool known = std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == t.id; });
    if (known) continue;
    Finger f{t.id, t.position.x >= middle};
    fingers_.push_back(f);
    if (auto* g = gameManager::self.get()) g->playerButtonDown(f.right);
  }
}

void playerTouchInput::onDisable() {
  for (const Finger& f : fingers_) release(f);
  fingers_.clear();
}

}  // namespace spire
