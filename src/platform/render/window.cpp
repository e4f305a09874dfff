#include "platform/render/window.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/gl.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/web/browser.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/core/file_write.h"
#include "platform/core/quote.h"

namespace spire {

std::unique_ptr<Window> Window::create(const WindowOptions& o) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    debugLog::error(std::string("Window: SDL video init failed: ") + SDL_GetError());
    return nullptr;
  }
  // With no display SDL falls back to its offscreen driver: the game would run unseen and exit 0.
  // A window meant to be looked at needs a display; hidden ones (screenshots, control sessions)
  // and an offscreen driver asked for by name do not.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const bool unseen = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
  if (unseen && !o.hidden && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
    debugLog::error("Window: no display to show the game on (no DISPLAY or WAYLAND_DISPLAY); "
                    "use --headless, or SDL_VIDEODRIVER=offscreen to draw without one");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
#if defined(__ANDROID__)
  const bool es = true;
#else
  const bool es = o.gles || browser::kInBrowser;  // WebGL 2 is GLES 3.0
#endif
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // The browser sizes its canvas under the cap itself, so its picture needs no scaling here.
  browser::setMaxPixelRatio(cappedPixelRatio(kMaxPixelRatioCap, o.maxPixelRatio));
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                o.width > 0 ? o.width : 540, o.height > 0 ? o.height : 960, flags);
  if (!w->window_) {
    debugLog::error(std::string("Window: cannot create a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    debugLog::error(std::string("Window: cannot create an OpenGL ") + (es ? "ES 3.0" : "3.3") + " context: " + SDL_GetError());
    return nullptr;  // the destructor closes the window
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  if (SDL_GL_SetSwapInterval(o.vsync ? 1 : 0) != 0 && o.vsync) SDL_GL_SetSwapInterval(0);
  if (!gl::load()) return nullptr;
  w->fullscreen_ = o.fullscreen;
  w->maxPixelRatio_ = o.maxPixelRatio;
  SDL_SetWindowData(w->window_, kRenderScaleKey, &w->renderScale_);
  SDL_AddEventWatch(&Window::eventWatch, w.get());
  return w;
}

Window::~Window() {
  if (window_) SDL_DelEventWatch(&Window::eventWatch, this);
  if (context_) {
    scaled_.reset();  // its framebuffer belongs to this context
    gl::unload();
    SDL_GL_DeleteContext(context_);
  }
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

// Sees every event as it is queued, whoever polls the queue (the input system does).
int Window::eventWatch(void* self, SDL_Event* e) {
  auto* w = static_cast<Window*>(self);
  switch (e->type) {
    case SDL_QUIT: w->quit_ = true; break;
    case SDL_WINDOWEVENT:
      if (e->window.windowID != SDL_GetWindowID(w->window_)) break;
      if (e->window.event == SDL_WINDOWEVENT_FOCUS_LOST || e->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        bool on = e->window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        if (on != w->focused_) {
          w->focused_ = on;
          w->focusPending_ = true;
        }
      } else if (e->window.event == SDL_WINDOWEVENT_CLOSE) {
        w->quit_ = true;
      }
      break;
    case SDL_KEYDOWN:
      if (e->key.repeat) break;
      if (e->key.keysym.sym == SDLK_F11 ||
          ((e->key.keysym.sym == SDLK_RETURN || e->key.keysym.sym == SDLK_KP_ENTER) && (e->key.keysym.mod & KMOD_ALT)))
        w->toggleRequested_ = true;
      break;
    default: break;
  }
  return 1;
}

Vec2 Window::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {float(w), float(h)};
}

Vec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  if (w <= 0 || h <= 0) return size();
  return {float(w), float(h)};
}

Vec2 Window::renderSize() const { return renderPixels(size(), drawableSize(), maxPixelRatio_); }

void Window::setFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    debugLog::warning(std::string("Window: fullscreen switch failed: ") + SDL_GetError());
    return;
  }
  fullscreen_ = on;
}

ScreenOrientation Window::orientation() const {
  Vec2 s = size();
  return s.y > s.x ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
}

void Window::attach(World& world) {
  auto& rs = world.getOrAddSystem<RenderSystem>();
  rs.attachGL();
  useRenderTarget(world);
}

void Window::useRenderTarget(World& world) {
  const Vec2 drawable = drawableSize(), pixels = renderSize();
  renderScale_ = drawable.x > 0 ? pixels.x / drawable.x : 1;
  auto* rs = world.system<RenderSystem>();
  if (pixels.x >= drawable.x && pixels.y >= drawable.y) {
    scaled_.reset();
  } else {
    if (!scaled_) {
      scaled_ = RenderTexture::create(int(pixels.x), int(pixels.y));
      scaled_->filter = FilterMode::Point;
    } else if (scaled_->width() != int(pixels.x) || scaled_->height() != int(pixels.y)) {
      scaled_->resize(int(pixels.x), int(pixels.y));
    }
  }
  if (!rs) return;
  rs->setScreenFramebuffer(scaled_ && rs->hasGL() ? scaled_->glFramebuffer() : 0);
  rs->setScreenSize(pixels);
}

void Window::sync(World& world) {
  if (toggleRequested_) {
    toggleRequested_ = false;
    toggleFullscreen();
  }
  if (focusPending_) {
    focusPending_ = false;
    debugLog::info(focused_ ? "Window focus gained" : "Window focus lost");
    focusChanged.invoke(focused_);
  }
  useRenderTarget(world);
}

void Window::swap() {
  present();
  SDL_GL_SwapWindow(window_);
}

void Window::present() {
  if (scaled_) {
    // The smaller picture fills the window pixel for pixel-block: nearest keeps pixel art sharp.
    const Vec2 d = drawableSize();
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, scaled_->glFramebuffer());
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl::BlitFramebuffer(0, 0, scaled_->width(), scaled_->height(), 0, 0, GLint(d.x), GLint(d.y), GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  }
}

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string* error) {
  auto fail = [&](const std::string& why) {
    debugLog::error("Screenshot: cannot write " + quote(path, 256) + " (" + why + ")");
    if (error) *error = why;
    return false;
  };
  if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * height * 4) return fail("nothing drawn");
  // Encoded in memory and written whole: stb's own file writer does not check its writes, so a
  // full disk left a truncated picture and reported success.
  int len = 0;
  unsigned char* png = stbi_write_png_to_mem(rgba.data(), width * 4, width, height, 4, &len);
  if (!png) return fail("could not encode");
  std::string why;
  bool ok = writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(png), size_t(len)), &why);
  STBIW_FREE(png);
  return ok || fail(why);
}

bool captureScreenshot(World& world, const std::string& path, std::string* error) {
  auto* rs = world.system<RenderSystem>();
  if (!rs || !rs->hasGL()) {
    debugLog::error("Screenshot: no GL renderer; " + quote(path, 256) + " not written");
    if (error) *error = "no GL renderer";
    return false;
  }
  Vec2 s = rs->screenSize();
  if (!writePng(path, int(s.x), int(s.y), rs->readScreenPixels(), error)) return false;
  debugLog::info("Screenshot written to " + path);
  return true;
}

namespace {

// One windowed run: what every frame needs, on the heap, so that the browser can call step()
// from its animation frames after the call that started the run has returned.
struct WindowedRun {
  std::shared_ptr<World> world;
  std::unique_ptr<Window> window;
  WindowOptions options;
  std::function<void(int)> finished;
  std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
  int frame = 0;
  int code = 0;

  // One frame; false once the run is over.
  bool step() {
    using Clock = std::chrono::steady_clock;
    if (window->quitRequested() || (options.frames >= 0 && frame >= options.frames)) return false;
    World& w = *world;
    SDL_PumpEvents();
    window->sync(w);
    float dt = options.fixedDeltaTime;
    auto now = Clock::now();
    if (dt <= 0) dt = std::chrono::duration<float>(now - last).count();
    last = now;
    if (options.frameDeltaOverride)
      if (auto d = options.frameDeltaOverride()) dt = *d;
    w.frame(dt);
    ++frame;
    if (frame == options.frames && !options.screenshotPath.empty() && !captureScreenshot(w, options.screenshotPath))
      code = 1;
    window->swap();
    // Without vsync (or where the driver ignores it) hold the game's target frame rate rather
    // than spinning a core; screenshot and fixed-step runs go as fast as they can. A page waits
    // for the browser's next animation frame between calls instead.
    if (!browser::kInBrowser && options.fixedDeltaTime <= 0 && w.time().targetFrameRate > 0) {
      auto budget = std::chrono::duration<double>(1.0 / w.time().targetFrameRate);
      auto spent = Clock::now() - now;
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
    // Nobody else may be reading the queue (no input system): keep it from filling up.
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 4096)
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return true;
  }

  void finish() {
    if (options.beforeClose) options.beforeClose(*window);
    if (auto* rs = world->system<RenderSystem>()) {
      rs->setScreenFramebuffer(0);
      rs->detachGL();
    }
    window.reset();
    if (finished) finished(code);
  }
};

}  // namespace

int runWindowed(std::shared_ptr<World> world, const WindowOptions& options, std::function<void(int)> finished) {
  auto run = std::make_shared<WindowedRun>();
  run->window = Window::create(options);
  if (!run->window) {
    if (finished) finished(1);
    return 1;
  }
  run->world = std::move(world);
  run->options = options;
  run->finished = std::move(finished);
  run->window->attach(*run->world);
  if (browser::kInBrowser) {
    // The page gets nothing drawn, nor any input, until its script returns: the browser calls
    // each frame from its animation frames from here on.
    browser::runFrameLoop([run] {
      if (run->step()) return true;
      run->finish();
      return false;
    });
    return 0;
  }
  while (run->step()) {
  }
  run->finish();
  return run->code;
}

}  // namespace spire
