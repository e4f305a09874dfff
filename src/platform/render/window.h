#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context (GLES 3.0 on phones), resizable,
// F11 or Alt+Enter for fullscreen, vsync, high-DPI aware. The orientation the game asks for is
// derived from it: portrait when taller than wide. Focus changes are reported as they happen.
// Works with SDL_VIDEODRIVER=offscreen (real GL on llvmpipe, no display) for screenshots.
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/math/vec.h"
#include "platform/render/render_scale.h"

struct SDL_Window;
union SDL_Event;

namespace spire {

class World;
class Window;
class RenderTexture;

struct WindowOptions {
  std::string title = "spire";
  int width = 540, height = 960;
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;
  // Ask for an OpenGL ES 3.0 context even on desktop (phones always get one).
  bool gles = false;
  // The most pixels per screen point the game draws (render_scale.h); a denser screen gets the
  // picture scaled up with nearest filtering.
  float maxPixelRatio = kDefaultMaxPixelRatio;
  // runWindowed: stop after this many frames (< 0: until the window is closed).
  int frames = -1;
  // runWindowed: seconds per frame; 0 uses the real clock.
  float fixedDeltaTime = 0;
  // runWindowed: when set and it answers, its step wins (a replayed run repeats its recording).
  std::function<std::optional<float>()> frameDeltaOverride;
  // runWindowed: after the last frame, write the picture here as a PNG.
  std::string screenshotPath;
  // runWindowed: called once the loop ends, while the window still exists (to remember its shape).
  std::function<void(const Window&)> beforeClose;
};

enum class ScreenOrientation { Portrait, Landscape };

class Window {
 public:
  // Null, with the reason logged, when no window or GL context can be made.
  static std::unique_ptr<Window> create(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  Vec2 size() const;          // in screen points
  Vec2 drawableSize() const;  // in pixels (larger on high-DPI screens)
  // What the game draws at: the drawable size under the pixel-ratio cap. Smaller than the
  // drawable only on a screen denser than the cap, where swap() scales it up.
  Vec2 renderSize() const;
  float maxPixelRatio() const { return maxPixelRatio_; }
  // Takes effect on the next sync (on the canvas size in the browser, at its next resize).
  void setMaxPixelRatio(float ratio) { maxPixelRatio_ = ratio; }
  bool fullscreen() const { return fullscreen_; }
  void setFullscreen(bool on);
  void toggleFullscreen() { setFullscreen(!fullscreen_); }
  ScreenOrientation orientation() const;
  bool focused() const { return focused_; }
  bool quitRequested() const { return quit_; }
  void requestQuit() { quit_ = true; }
  // Called with false when the window loses focus and true when it gets it back.
  Event<bool> focusChanged;

  // Makes the world's RenderSystem draw through this window's context.
  void attach(World& world);
  // Applies pending window requests and passes the drawable size to the world's renderer.
  void sync(World& world);
  // Shows the frame; a capped picture is first scaled up into the window (present()).
  void swap();
  // Copies the capped picture, scaled up with nearest filtering, into the window's back buffer;
  // nothing when the game draws into the window itself.
  void present();
  SDL_Window* sdl() const { return window_; }

  // The SDL window data key under which a float* says which part of the drawable the game draws
  // (renderSize / drawableSize, 1 unless capped), for the input system's pointer positions.
  static constexpr const char* kRenderScaleKey = "spire.renderScale";

 private:
  Window() = default;
  // Points the renderer at the scaled picture (or the window itself when none is needed).
  void useRenderTarget(World& world);
  float maxPixelRatio_ = kDefaultMaxPixelRatio;
  float renderScale_ = 1;
  std::shared_ptr<RenderTexture> scaled_;
  static int eventWatch(void* self, SDL_Event* e);
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false, focused_ = true, quit_ = false, toggleRequested_ = false;
  bool focusPending_ = false;
};

// Runs the world in a window until it is closed (or for options.frames frames), writing the
// screenshot after the last frame when asked, then calls `finished` with the run's exit code and
// returns it. In the browser it returns 0 at once and the page runs the frames from its animation
// frames: the world is shared so that it lives on until the run is over.
int runWindowed(std::shared_ptr<World> world, const WindowOptions& options,
                std::function<void(int)> finished = {});

// Writes what the world's renderer last drew to a PNG, whole or not at all. False (logged, the
// reason in `error`) on failure.
bool captureScreenshot(World& world, const std::string& path, std::string* error = nullptr);
// RGBA8, top row first; the same guarantees.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error = nullptr);

}  // namespace spire
