#pragma once
// Named buttons and axes and what drives them. The set is read from a small text file in the
// per-user data folder, one entry a line:
//   button "Press Left" = key:Left key:A pad:leftshoulder pad:dpleft
//   axis "Horizontal" = padaxis:leftx deadzone:0.1
//   axis "Mouse X" = pointer:x scale:0.1
//   axis "Vertical" = keys:Down,Up
// Key names are SDL's scancode names, pad names SDL's game controller names. '#' starts a comment.
#include <optional>
#include <string>
#include <vector>

namespace spire {

struct ButtonBinding {
  enum class Kind { Key, PadButton };
  Kind kind = Kind::Key;
  int code = 0;  // SDL scancode or SDL_GameControllerButton
  bool operator==(const ButtonBinding&) const = default;
};

struct ButtonDef {
  std::string name;
  std::vector<ButtonBinding> bindings;
  bool operator==(const ButtonDef&) const = default;
};

struct AxisSource {
  enum class Kind { PadAxis, Keys, PointerX, PointerY };
  Kind kind = Kind::PadAxis;
  int code = 0;                  // SDL_GameControllerAxis, or the negative key's scancode
  int code2 = 0;                 // Keys: the positive key's scancode
  bool invert = false;           // PadAxis written as padaxis:-lefty (SDL's stick y grows downward)
  bool operator==(const AxisSource&) const = default;
};

struct AxisDef {
  std::string name;
  std::vector<AxisSource> sources;
  float deadZone = 0.1f;  // stick values nearer 0 than this read 0
  float scale = 1;        // pointer axes: units per pixel of movement
  bool operator==(const AxisDef&) const = default;
};

struct InputBindings {
  std::vector<ButtonDef> buttons;
  std::vector<AxisDef> axes;
  const ButtonDef* button(const std::string& name) const;
  const AxisDef* axis(const std::string& name) const;
  bool operator==(const InputBindings&) const = default;

  // "Press Left", "Press Right", "Back", "Submit", "Up", "Down"; axes "Horizontal" (left stick
  // only, so a key never counts both as a button and as the axis), "Vertical", "Mouse X", "Mouse Y".
  static InputBindings defaults();
  // Every named button is checked each frame, so a file holds at most this many names, each with
  // at most kMaxSources keys or sources; the game itself names ten.
  static constexpr size_t kMaxEntries = 256, kMaxSources = 16;
  // Parses the file text; on any error returns nothing and sets `error` to "line N: reason".
  static std::optional<InputBindings> parse(const std::string& text, std::string* error);
  std::string serialize() const;
};

}  // namespace spire
