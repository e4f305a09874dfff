#pragma once
// One input happening, as the input system applies it and as a recording stores it.
namespace spire {

// Positions are screen pixels, bottom-left origin.
struct RawInput {
  enum class Kind { Key, PadAdded, PadRemoved, PadButton, PadAxis, PointerDown, PointerUp, PointerMove };
  Kind kind = Kind::Key;
  int device = 0;   // pad instance id, or pointer id (-1 mouse, 0.. touches)
  int code = 0;     // scancode, pad button or axis, pointer button
  bool down = false;
  float x = 0, y = 0;  // axis value in x; pointer position
  bool operator==(const RawInput&) const = default;
};

}  // namespace spire
