#pragma once
// What the platform says about the app itself: its window losing or gaining focus, a phone
// sending it to the background or bringing it back. The input system turns the window's and the
// task switcher's events into these (InputSystem::onLifecycle), so game code never reads SDL's
// raw events; tools and the control port raise them the same way.
namespace spire {

enum class AppLifecycle { FocusLost, FocusGained, WillEnterBackground, DidEnterForeground };

// "focus-lost", "focus-gained", "background", "foreground".
const char* appLifecycleName(AppLifecycle e);
// The value with that name; false for an unknown one.
bool parseAppLifecycle(const char* name, AppLifecycle& out);

}  // namespace spire
