/*
 * Keeps the window's size and fullscreen state as one line of text in the settings store, written
 * by rememberWindow and checked by parseWindowShape before applyRememberedWindow uses it.
 */
#include "scenes/window_memory.h"

#include <charconv>
#include <cstring>
#include <string>

#include "platform/core/log.h"
#include "platform/render/window.h"
#include "platform/storage/settings_store.h"

namespace spire {

namespace {
constexpr const char* kKey = "window";

// Moves p past the number only on success, so the caller continues at the next character; out may
// already be overwritten when the range check fails.
bool side(const char*& p, const char* end, int& out) {
  auto [next, ec] = std::from_chars(p, end, out);
  if (ec != std::errc() || next == p || out < kMinWindowSide || out > kMaxWindowSide) return false;
  p = next;
  return true;
}
}  // namespace

std::optional<WindowShape> parseWindowShape(const char* text) {
  if (!text) return std::nullopt;
  const char* p = text;
  const char* end = text + std::strlen(text);
  WindowShape s;
  // For "1280x720", p stops at the 'x', steps over it, then reaches the end; testing for the end
  // first keeps "1280" from matching.
  if (!side(p, end, s.width) || p == end || *p++ != 'x' || !side(p, end, s.height)) return std::nullopt;
  if (p == end) return s;
  if (std::string(p) == " fullscreen") {
    s.fullscreen = true;
    return s;
  }
  return std::nullopt;
}

void applyRememberedWindow(WindowOptions& options) {
  SettingsStore store;
  auto text = store.get(kKey);
  if (!text) return;
  auto shape = parseWindowShape(text->c_str());
  if (!shape) {
    debugLog::warning("window: ignoring the stored window shape");
    return;
  }
  // Reached only with a fully parsed shape, so bad text leaves every option as it was.
  options.width = shape->width;
  options.height = shape->height;
  options.fullscreen = shape->fullscreen;
}

void rememberWindow(const WindowShape& shape) {
  std::string text = std::to_string(shape.width) + "x" + std::to_string(shape.height);
  if (shape.fullscreen) text += " fullscreen";
  SettingsStore store;
  if (!store.set(kKey, text)) debugLog::warning("window: could not keep the window shape");
}

}  // namespace spire
