#pragma once
// The last window size and fullscreen state, kept in the settings store under "window" as
// "WxH" or "WxH fullscreen", so the game reopens as the player left it.
#include <optional>

namespace spire {

struct WindowOptions;

struct WindowShape {
  int width = 0, height = 0;
  bool fullscreen = false;
  bool operator==(const WindowShape&) const = default;
};

// "WxH" with both sides in kMinSide..kMaxSide, optionally followed by " fullscreen".
std::optional<WindowShape> parseWindowShape(const char* text);
constexpr int kMinWindowSide = 64, kMaxWindowSide = 16384;

// Applies the remembered shape to `options` (nothing when none is stored or it is malformed).
void applyRememberedWindow(WindowOptions& options);
// Stores the shape; logged and ignored when the store cannot be written.
void rememberWindow(const WindowShape& shape);

}  // namespace spire
