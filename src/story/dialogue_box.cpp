/*
 * Types a bubble's text through a chain of timed calls and slides the bubble sideways with the
 * camera. begin() must run first: it records the resting x and the text, then init() starts the
 * chain, in which each nextLetter() books the next. update() works apart from the typing and only
 * moves the transform. A state block lists the bubbles of the enabled triggers.
 */
#include "story/dialogue_box.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/state_block.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "story/dialogue_trigger.h"
#include "story/glyph_translator.h"

namespace spire {

namespace {
// The bubble of every speech trigger in the running scenes, open or not, in the order the triggers
// were enabled: read from the world's registry, since a bot asks for the state every frame.
const StateBlock kBubblesBlock("bubbles", [](World& w) -> nlohmann::json {
  nlohmann::json list = nlohmann::json::array();
  for (auto* t : w.enabled<dialogueTrigger>().list()) {
    auto* b = t->box.get();
    if (!b) continue;
    const Vec3 p = b->transform().position();
    list.push_back({{"open", b->object().activeInHierarchy()}, {"typing", b->object().activeInHierarchy() && b->typing()}, {"text", b->shownText()},
                    {"line", b->line}, {"x", p.x}, {"y", p.y}});
  }
  return list;
});
}  // namespace

void dialogueBox::begin() {
  originalX = transform().position().x;
  translatedLine = translated ? glyphTranslator::translateStringHighlighted(world(), line) : line;
  init();
}

void dialogueBox::init() {
  // Drops the letter still booked from an earlier run; otherwise two chains would type into the
  // same text.
  cancelInvoke();
  currentChar = 0;
  if (auto* t = tm.get()) t->text.clear();
  nextLetter();
  // The first letter has just sized the background, so this sets it back to nothing; the next
  // letter gives it its text size.
  size = {0, 0};
  if (auto* c = canvas.get()) c->setSize(size);
  object().setActive(true);
}

void dialogueBox::nextLetter() {
  if (currentChar >= translatedLine.size()) return;
  auto* t = tm.get();
  std::string shown = t ? t->text : std::string();
  const char c = translatedLine[currentChar++];
  shown += c;
  bool tag = false;
  if (c == '<') {
    // Colour tags arrive whole so the bubble never shows half a tag.
    tag = true;
    while (currentChar < translatedLine.size() && shown.back() != '>') shown += translatedLine[currentChar++];
  }
  if (t) {
    t->text = shown;
    const Vec2 textSize = t->renderedSize();
    // Only the width is capped: with the default padding and maxWidth, text 100 wide gives 160 and
    // text 300 wide gives 250.
    size = {std::min(textSize.x + padding.x, maxWidth), textSize.y + padding.y};
    if (auto* bg = canvas.get()) bg->setSize(size);
  }
  if (tag) {
    // A tag costs no wait; the letter after it appears in the same call.
    nextLetter();
    return;
  }
  // The timer holds a Ref and checks it, so a box that is gone by then is left alone.
  Ref<dialogueBox> me(this);
  invoke("nextLetter", textDelay, [me] {
    if (auto* b = me.get()) b->nextLetter();
  });
}

void dialogueBox::onDisable() { cancelInvoke(); }

std::string dialogueBox::shownText() const {
  auto* t = tm.get();
  return t ? t->text : std::string();
}

void dialogueBox::update(float dt) {
  const Camera* cam = Camera::main(world());
  if (!cam || maxDistance == 0) return;
  // Maps the camera's offset from -maxDistance..maxDistance to 0..1, then smooths it. With
  // maxDistance 10 and the camera 5 to the right, t is 0.75 and distance is 6.875; at the resting
  // x it is 0. A maxDistance of 0 returned above, which also avoids dividing by it.
  const float r = (cam->transform().position().x - originalX) / maxDistance + 1;
  const float t = mathf::clamp01(r * 0.5f);
  distance = -maxDistance + 2 * maxDistance * (3 * t * t - 2 * t * t * t);
  pos = transform().position();
  // Eases from the present x but aims from originalX, so the lean does not build up from frame to
  // frame.
  pos.x = mathf::lerp(pos.x, originalX + distance, mathf::clamp01(dt * 3));
  transform().setPosition(pos);
}

}  // namespace spire
