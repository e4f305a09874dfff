#pragma once
// What the browser build (WebAssembly, scripts/web) does differently, behind plain calls that
// cost nothing in the desktop and phone builds. Every #if for the browser lives in this folder.
#include <functional>
#include <string>

namespace spire::browser {

#if defined(__EMSCRIPTEN__)
inline constexpr bool kInBrowser = true;
#else
inline constexpr bool kInBrowser = false;
#endif

// In the browser: calls frame() from every animation frame of the page until it returns false,
// and returns at once; what frame() uses must outlive this call (keep it on the heap). The page
// stays responsive and the frame rate follows the display. Outside the browser it does nothing:
// the desktop loops itself.
void runFrameLoop(std::function<bool()> frame);

// Copies the in-memory file system's persistent folders to IndexedDB, so what was just written
// survives a reload or a closed tab. Calls during a copy start one more copy after it.
void persistFiles();

// The most canvas pixels per CSS pixel: SDL sizes the canvas from the page's device pixel ratio,
// which the page then reports capped to this (the browser scales the canvas up, pixelated).
// Nothing outside the browser.
void setMaxPixelRatio(float ratio);

// Whether the page runs on a touch screen (a phone or tablet browser): its on-screen controls
// show from the start there. False outside the browser, where the platform says it instead.
bool touchScreen();

// What the page's spire_state() answers (the control port's JSON), for tests and tools in the
// page; the game sets it while it runs.
void setStateProvider(std::function<std::string()> provider);

}  // namespace spire::browser
