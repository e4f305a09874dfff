#pragma once
// A speech bubble in the level: types its line (by default the glyph translation of it) letter
// by letter on scaled time, a colour tag at a time, into a background that grows with the text
// up to a set width, and leans sideways toward the camera every frame so that it stays readable
// near the screen's edge. Its trigger creates it before the first frame and opens and closes it.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace spire {

class RectTransform;
class UiText;

class dialogueBox : public Behaviour<dialogueBox> {
 public:
  // ---- scene data
  std::string line;
  bool translated = true;
  Ref<RectTransform> canvas;   // the background, resized with the text
  Ref<UiText> tm;              // the text
  float textDelay = 0.1f;      // scaled seconds between letters
  float maxDistance = 10;      // world units the bubble leans toward the camera
  float maxWidth = 250;        // canvas units
  Vec2 padding{60, 20};        // around the text

  // ---- run time
  size_t currentChar = 0;
  Vec2 size{0, 0};
  float originalX = 0;
  float distance = 0;
  Vec3 pos;
  std::string translatedLine;

  // The trigger's set-up: the resting x and the text to type.
  void begin();
  // Restarts the typing from the first letter and shows the bubble.
  void init();
  void nextLetter();
  bool typing() const { return currentChar < translatedLine.size(); }
  std::string shownText() const;
  void update(float dt) override;
  void onDisable() override;  // a closed bubble stops typing
};

}  // namespace spire
