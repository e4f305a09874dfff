#pragma once
// The rendering service of a world (WorldSystem order 300). With a GL context attached it
// draws every enabled camera in depth order during the frame's render phase, runs each
// camera's post-processing stack, then draws the screen-space overlay (screen texts and the
// quads the UI submits). Without one it is the null renderer: every component still accepts
// every call, global parameters still hold their values, nothing is drawn.
//
// Screen-space drawing for UI canvases
// ------------------------------------
// Screen coordinates are pixels from the bottom-left of the window. Submit any time during the
// frame (update, lateUpdate, or a system's render with order > 300); the overlay is drawn in
// submission order at the end of the frame, over every camera's picture, and then forgotten:
// submit again every frame.
//   rs.drawScreenQuad({.rect = {10, 10, 200, 40}, .color = {0, 0, 0, 0.5f}});
//   rs.drawScreenQuad({.rect = r, .sprite = &icon, .fillAmount = 0.3f});  // a meter
//   ScreenText t(hudStyle);  // a TextStyle (text_style.h)
//   t.text = "<b>HEIGHT</b> 12";
//   t.rect = r;
//   rs.drawScreenText(t);
// Text measurement for layout lives in text.h (TextLayout::measure / preferredWidth).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/enabled_list.h"
#include "platform/core/event.h"
#include "platform/core/world_system.h"
#include "platform/math/vec.h"
#include "platform/render/gpu_work_query.h"
#include "platform/render/material.h"
#include "platform/render/rect.h"
#include "platform/render/text_style.h"
#include "platform/render/sprite.h"
#include "platform/render/text.h"

namespace spire {

class Camera;
class PostEffect;
class GlBackend;
class World;

struct RenderStats {
  int drawCalls = 0;
  int vertices = 0;
  int cameras = 0;
  int postEffects = 0;
  int textureBinds = 0;  // glBindTexture calls made for draws (one per sampler per call)
};

enum class FillMethod { Horizontal, Vertical };

struct ScreenQuad {
  Rect rect;                        // pixels, bottom-left origin
  const Sprite* sprite = nullptr;   // null: a plain colour
  Rgba color = Rgba::white();
  // Fraction shown from the fill origin (left or bottom; the right or top with fillFromEnd).
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
  bool fillFromEnd = false;
  const Material* material = nullptr;  // null: "UI/Default"; its "_MainTex" offset applies
  float angle = 0;  // radians, counter-clockwise about the rect's centre
};

struct ScreenText : TextStyle {
  ScreenText() = default;
  explicit ScreenText(const TextStyle& s) : TextStyle(s) {}
  std::string text;  // rich text: <color=..>, <size=..>, <b>
  Rect rect;         // pixels, bottom-left origin; the text is aligned and wrapped inside it
  float angle = 0;  // radians, counter-clockwise about the rect's centre
  float sizeTagScale = 1;  // multiplies <size=N> tags
};

class RenderSystem : public WorldSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;
  int order() const override { return 300; }
  void render(World& world) override;
  void endFrame(World& world) override;
  // Renderers and cameras are listed when enabled, so frames do not search the scene for them.
  void attached(World& world) override;
  void componentEnabled(Component& c) override;
  void componentDisabled(Component& c) override;

  // Uses the GL context current on this thread. False (null renderer kept) when it cannot.
  bool attachGL();
  void detachGL();
  bool hasGL() const { return backend_ != nullptr; }
  // Whether the null renderer works out what each camera sees (Renderer::isVisible). That walk
  // builds every draw list, about 1 ms of a tower frame; a headless session that only wants the
  // frame's camera events and post-effect steps switches it off.
  bool nullRendererCulls = true;

  // Shader parameters every shader reads (shared by every world in the process, like the GPU).
  static ShaderGlobals& globals();

  // The window's drawable size in pixels (kept up to date by the window).
  Vec2 screenSize() const { return screen_; }
  void setScreenSize(Vec2 s) { screen_ = {s.x < 1 ? 1 : s.x, s.y < 1 ? 1 : s.y}; }
  static Vec2 defaultScreenSize() { return {540, 960}; }
  // The GL framebuffer that stands for the screen: 0 (the window's own) unless the window draws
  // a smaller picture and scales it up (render_scale.h).
  void setScreenFramebuffer(unsigned fbo) { screenFbo_ = fbo; }
  unsigned screenFramebuffer() const { return screenFbo_; }

  // Around each camera's drawing (also with the null renderer, which only works out what each
  // camera sees): a listener may change the camera's culling matrix before it draws, or switch
  // a camera off once it has drawn.
  Event<Camera&> beginCameraRendering;
  Event<Camera&> endCameraRendering;

  // The enabled camera tagged "MainCamera" (the first in hierarchy order when there are more),
  // from the cameras this system lists; Camera::main asks here.
  Camera* mainCamera(const World& world);

  // Counts for the last rendered frame.
  const RenderStats& stats() const { return stats_; }
  // While on (a debug view asks for it), each drawn frame is also counted on the GPU: the
  // triangles and samples of the whole frame (GpuWorkQuery) and its time from the start of the
  // render phase until the GPU has finished it. Waits for the GPU at the end of every frame,
  // so it stays off in play.
  bool countGpuWork = false;
  // The last counted frame's (valid false when none was counted).
  const GpuWork& gpuWork() const { return gpuWork_; }
  double gpuFrameMs() const { return gpuFrameMs_; }

  void drawScreenQuad(const ScreenQuad& q);
  void drawScreenText(const ScreenText& t);

  // The window's pixels (RGBA8, top row first) as last drawn; empty without GL.
  std::vector<uint8_t> readScreenPixels() const;

  // Loads and builds a shader now (say, behind a loading screen). False when it cannot be
  // built here; drawing with it then uses a magenta stand-in. False without GL.
  bool warmShader(const std::string& name);

  // Where shaders are loaded from: <dir>/<shader name>.glsl.
  static std::string& shaderDirectory();

 private:
  void renderCamera(World& world, Camera& cam);
  // Asks every renderer the camera sees for geometry and marks those whose geometry falls
  // inside its view as visible.
  void collect(World& world, Camera& cam, DrawList& list);
  std::vector<Camera*> activeCameras(World& world);
  void drawOverlay(World& world);
  void drawScreenEffects(World& world);
  std::unique_ptr<GlBackend> backend_;
  EnabledList<Renderer> renderers_;
  EnabledList<Camera> cameras_;
  std::vector<Renderer*> drawScratch_;
  Vec2 screen_ = defaultScreenSize();
  unsigned screenFbo_ = 0;
  RenderStats stats_, building_;
  struct OverlayItem {
    bool isText = false;
    ScreenQuad quad;
    Sprite sprite;  // copied: the caller's sprite may not outlive the frame
    bool hasSprite = false;
    std::shared_ptr<Material> material;
    ScreenText text;
  };
  std::vector<OverlayItem> overlay_;
  std::vector<std::shared_ptr<PostEffect>> screenEffects_;  // this frame's over-the-screen effects
  std::unique_ptr<GpuWorkQuery> gpuQuery_;
  bool gpuCounting_ = false;
  GpuWork gpuWork_;
  double gpuFrameMs_ = 0;
  double gpuFrameStart_ = 0;  // seconds on the steady clock
  bool framePending_ = false;
};

}  // namespace spire
