#pragma once
// How a text looks: one value, with one set of defaults, for texts in the world (Text), in a UI
// canvas (UiText) and on the screen overlay (ScreenText), so a style set up once reads the same
// wherever it is drawn.
#include <string>

#include "platform/math/vec.h"

namespace spire {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

struct TextStyle {
  std::string font = "DejaVuSans";  // file name in the font directory, without ".ttf"
  int fontSize = 24;                // pixels (canvas units for UI text)
  bool bold = false;
  Rgba color = Rgba::white();       // alpha fades the whole text
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;                 // break lines at spaces to fit the rect's width, if it has one
  float lineSpacing = 1;
  bool richText = true;             // read <b>, <i>, <color>, <size> tags

  bool operator==(const TextStyle&) const = default;
  TextStyle& style() { return *this; }
  const TextStyle& style() const { return *this; }
};

}  // namespace spire
