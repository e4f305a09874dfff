/*
 * Draws a frame in two stages: render() runs the cameras in depth order, then endFrame() lays the
 * queued overlay and the screen effects over the result. For each camera the renderers fill a
 * DrawList, which is sorted through an array of indices and handed to the backend. Quads and texts
 * wait in overlay_, and over-the-screen effects in screenEffects_, until endFrame() draws and
 * clears them. Counts gather in building_ and are published as stats_ at the end of the frame.
 * Without a backend the camera loop still fires its events and runs the effects' prepare step.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/asset_paths.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl.h"
#include "platform/render/gl_backend.h"
#include "platform/render/mesh.h"
#include "platform/render/post_effect.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"

namespace spire {

RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

ShaderGlobals& RenderSystem::globals() {
  static ShaderGlobals g;
  return g;
}

std::string& RenderSystem::shaderDirectory() {
  static std::string dir = assets::path("shaders");
  return dir;
}

bool RenderSystem::attachGL() {
  if (backend_) return true;
  if (!gl::loaded() && !gl::load()) {
    debugLog::warning("RenderSystem: no GL context; drawing nothing");
    return false;
  }
  backend_ = std::make_unique<GlBackend>();
  return true;
}

// endFrame() tests gpuQuery_ as well as gpuCounting_, so detaching between render() and endFrame()
// drops that frame's count and leaves the previous figures in place.
void RenderSystem::detachGL() {
  gpuQuery_.reset();  // its query names belong to the context going away
  backend_.reset();
}

bool RenderSystem::warmShader(const std::string& name) { return backend_ && backend_->built(name); }

void RenderSystem::drawScreenQuad(const ScreenQuad& q) {
  OverlayItem it;
  it.quad = q;
  if (q.sprite) {
    it.sprite = *q.sprite;
    it.hasSprite = true;
  }
  if (q.material) it.material = q.material->clone();
  // Drawing happens in endFrame(), when the caller's sprite and material may be gone. The item
  // holds its own copies by now, so the borrowed pointers are cleared rather than left to dangle.
  it.quad.sprite = nullptr;
  it.quad.material = nullptr;
  overlay_.push_back(std::move(it));
}

void RenderSystem::drawScreenText(const ScreenText& t) {
  OverlayItem it;
  it.isText = true;
  it.text = t;
  overlay_.push_back(std::move(it));
}

void RenderSystem::attached(World& world) {
  // Those enabled before the system came: found once, then kept up by the notices.
  for (Renderer* r : world.findObjectsOfType<Renderer>())
    if (r->isActiveAndEnabled()) renderers_.add(*r);
  for (Camera* c : world.findObjectsOfType<Camera>())
    if (c->isActiveAndEnabled()) cameras_.add(*c);
}

void RenderSystem::componentEnabled(Component& c) {
  renderers_.add(c);
  cameras_.add(c);
}

void RenderSystem::componentDisabled(Component& c) {
  // render() resets the flag on listed renderers, so one leaving the list has to be reset here or
  // it would keep its last answer.
  if (auto* r = dynamic_cast<Renderer*>(&c)) r->visible_ = false;
  renderers_.remove(c);
  cameras_.remove(c);
}

namespace {
double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void RenderSystem::render(World& world) {
  building_ = {};
  gpuCounting_ = false;
  if (countGpuWork && backend_) {
    if (!gpuQuery_) gpuQuery_ = std::make_unique<GpuWorkQuery>();
    gpuCounting_ = gpuQuery_->begin();
    gpuFrameStart_ = steadySeconds();
  }
  // Screen-space texts join the overlay (drawn at the end of the frame).
  renderers_.each([&](Renderer& r) {
    // Queued here, these texts lie over whatever was submitted during update and under what later
    // systems submit in their own render step.
    auto* t = dynamic_cast<Text*>(&r);
    if (!t || t->space != TextSpace::Screen || t->text.empty()) return;
    ScreenText st(t->style());
    st.text = t->text;
    Vec3 p = t->transform().position();
    // The transform marks the middle of the text box: position (100, 50) with a rectSize of 80 x
    // 20 gives a rect starting at (60, 40).
    st.rect = {p.x - t->rectSize.x * 0.5f, p.y - t->rectSize.y * 0.5f, t->rectSize.x, t->rectSize.y};
    drawScreenText(st);
  });
  // A separate list taken before the events fire, so a listener that switches a camera off does
  // not disturb the loop over it.
  std::vector<Camera*> cams = activeCameras(world);
  // Reset once for the whole frame, not per camera: collect() sets the flag and does not clear it,
  // so a renderer counts as visible when at least one camera sees it.
  renderers_.each([](Renderer& r) { r.visible_ = false; });
  if (!backend_) {
    // The null renderer still works out what each camera would see, and runs each post effect's
    // per-render step (the wipe's radius moves there), so a run without a window keeps the state
    // a windowed one has.
    DrawList list;
    for (Camera* c : cams) {
      beginCameraRendering.invoke(*c);
      Rect pr = c->pixelRect();
      // The same size test as in renderCamera(), so prepare() runs under the same condition with
      // and without GL.
      if (pr.width >= 1 && pr.height >= 1)
        for (auto& e : c->postEffects)
          if (e && e->enabled) e->prepare(*c, world);
      if (nullRendererCulls) {
        list.clear();
        collect(world, *c, list);
      }
      endCameraRendering.invoke(*c);
    }
    return;
  }
  gl::BindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
  gl::Viewport(0, 0, GLsizei(screen_.x), GLsizei(screen_.y));
  // glClear obeys the scissor box and the write masks, so both are opened first. Clearing the
  // whole screen keeps the last frame from showing where no camera's viewport reaches.
  gl::Disable(GL_SCISSOR_TEST);
  gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl::DepthMask(GL_TRUE);
  gl::ClearColor(0, 0, 0, 1);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (Camera* c : cams) {
    beginCameraRendering.invoke(*c);
    renderCamera(world, *c);
    endCameraRendering.invoke(*c);
  }
  building_.cameras = int(cams.size());
}

Camera* RenderSystem::mainCamera(const World& world) {
  Camera* found = nullptr;
  int count = 0;
  cameras_.each([&](Camera& c) {
    if (!c.object().compareTag(Camera::kMainCameraTag)) return;
    if (!found) found = &c;
    ++count;
  });
  // The tag search through the world is needed only to choose between several tagged cameras; with
  // none or one the listed cameras already give the answer.
  if (count < 2) return found;
  for (SceneObject* o : world.findAllWithTag(Camera::kMainCameraTag))
    if (auto* c = o->getComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
  return found;
}

std::vector<Camera*> RenderSystem::activeCameras(World& world) {
  std::vector<Camera*> cams;
  cameras_.each([&](Camera& c) { cams.push_back(&c); });
  // Lower depth draws first and so ends up underneath; the stable sort keeps cameras of equal
  // depth in listing order.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cams;
}

namespace {

Vec3 renderOffsetOf(const Transform& t) {
  Vec3 sum{};
  // Offsets add up along the parents, so a child follows its interpolated parent: (0.1, 0, 0) on
  // the parent and (0, 0.2, 0) on the child give (0.1, 0.2, 0).
  for (const Transform* p = &t; p; p = p->parent()) sum += p->renderOffset();
  return sum;
}

}  // namespace

// Geometry outside the view is not taken out of the list here; the view test only decides
// visible_. It uses cullingMatrix(), while renderCamera() draws with drawnViewProjection().
void RenderSystem::collect(World& world, Camera& cam, DrawList& list) {
  Matrix4x4 vpm = cam.cullingMatrix();
  auto inView = [&](Vec3 lo, Vec3 hi, const Matrix4x4& model) {
    // Clip-space bounds of the box's corners against the view volume.
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f, z0 = 1e30f, z1 = -1e30f;
    for (int i = 0; i < 8; ++i) {
      // The bits of i pick the corner: i = 5 (binary 101) takes hi.x, lo.y and hi.z. Testing the
      // bounds of all eight, not each corner, lets a box larger than the view pass although no
      // corner is inside.
      Vec3 p{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
      Vec4 c = vpm * (model * Vec4(p, 1));
      if (c.w <= 1e-6f) {  // behind a perspective camera: treat as spanning the view
        // z0 is left alone on purpose of the last test: with all eight corners behind it stays at
        // 1e30 and the box fails, while a box straddling the camera gets z0 from its front
        // corners.
        z1 = std::max(z1, 1.0f);
        x0 = y0 = -1;
        x1 = y1 = 1;
        continue;
      }
      Vec3 n{c.x / c.w, c.y / c.w, c.z / c.w};
      x0 = std::min(x0, n.x); x1 = std::max(x1, n.x);
      y0 = std::min(y0, n.y); y1 = std::max(y1, n.y);
      z0 = std::min(z0, n.z); z1 = std::max(z1, n.z);
    }
    return x1 >= -1 && x0 <= 1 && y1 >= -1 && y0 <= 1 && z1 >= -1 && z0 <= 1;
  };
  // With GL, wide geometry is sent only where the bending shaders show it (cylinder_bend.h).
  if (backend_) list.bendLookup = [this](const Material* m) { return backend_->bendOf(m); };
  std::vector<Renderer*>& drawn = drawScratch_;
  drawn.clear();
  // Copied out first, so a draw() that enables or disables renderers does not change the list
  // being walked; the check below skips those switched off meanwhile.
  renderers_.each([&](Renderer& r) { drawn.push_back(&r); });
  for (Renderer* r : drawn) {
    if (!r->isActiveAndEnabled()) continue;
    int layer = r->object().layer();
    // A layer outside 0..31 has no bit in the mask and is drawn by every camera. With a mask of
    // binary 101, layers 0 and 2 are drawn and layer 1 is skipped.
    if (layer >= 0 && layer < 32 && !((cam.cullingMask >> layer) & 1u)) continue;
    size_t items = list.items.size(), verts = list.vertices.size();
    r->draw(list, cam);
    // Interpolated bodies draw where they are in the picture, after visibility was decided on
    // where they are in the simulation (which culling-driven logic reads).
    struct Shift {
      DrawList& list;
      size_t items, verts;
      Vec3 by;
      // Runs when this turn of the loop ends, also through the continue below, so geometry is
      // shifted even if visibility was already settled. Loose vertices are in world space and take
      // the offset directly; for meshes the translation goes on the left, so their own rotation
      // and scale do not affect it.
      ~Shift() {
        if (by == Vec3{}) return;
        for (size_t v = verts; v < list.vertices.size(); ++v) list.vertices[v].position += by;
        for (size_t i = items; i < list.items.size(); ++i)
          if (list.items[i].mesh) list.items[i].model = Matrix4x4::translate(by) * list.items[i].model;
      }
    } shift{list, items, verts, renderOffsetOf(r->transform())};
    if (r->visible_ || list.items.size() == items) continue;
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (size_t v = verts; v < list.vertices.size(); ++v) {
      Vec3 p = list.vertices[v].position;
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    if (list.vertices.size() > verts && inView(lo, hi, Matrix4x4::identity())) r->visible_ = true;
    for (size_t i = items; i < list.items.size() && !r->visible_; ++i)
      if (Mesh* m = list.items[i].mesh) {
        // Zero extents are taken to mean that the bounds have not been computed yet.
        if (m->bounds.extents == Vec3{} && !m->vertices.empty()) m->recalculateBounds();
        if (inView(m->bounds.min(), m->bounds.max(), list.items[i].model)) r->visible_ = true;
      }
  }
}

void RenderSystem::renderCamera(World& world, Camera& cam) {
  Rect pr = cam.pixelRect();
  if (pr.width < 1 || pr.height < 1) return;
  GLuint targetFbo = cam.targetTexture ? cam.targetTexture->glFramebuffer() : screenFbo_;
  Vec2 tsize = cam.targetSize();

  std::vector<PostEffect*> effects;
  for (auto& e : cam.postEffects) {
    if (!e || !e->enabled) continue;
    const bool later = e->overScreen && !cam.targetTexture;
    if (!e->prepare(cam, world)) continue;
    // Kept as a shared_ptr because it is drawn in endFrame(), when the camera may have dropped it.
    // The stack's own effects are used within this call, so plain pointers do.
    if (later) screenEffects_.push_back(e);
    else effects.push_back(e.get());
  }

  int w = int(pr.width), h = int(pr.height);
  RenderTexture* scratch = effects.empty() ? nullptr : backend_->temporary(w, h, 0, cam.depthTextureMode);
  GLuint fbo = scratch ? scratch->glFramebuffer() : targetFbo;
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
  // The scratch image is just the size of the camera's viewport, so drawing starts at its origin;
  // the viewport's position on the target comes back in the last pass.
  Rect vp = scratch ? Rect{0, 0, float(w), float(h)} : pr;
  gl::Viewport(GLint(vp.x), GLint(vp.y), GLsizei(vp.width), GLsizei(vp.height));
  // The viewport does not limit glClear; the scissor box does, and so protects the pictures of
  // other cameras on the same target.
  gl::Enable(GL_SCISSOR_TEST);
  gl::Scissor(GLint(vp.x), GLint(vp.y), GLsizei(vp.width), GLsizei(vp.height));
  gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl::DepthMask(GL_TRUE);
  if (cam.clearFlags == ClearFlags::SolidColor) {
    Rgba b = cam.backgroundColor;
    gl::ClearColor(b.r, b.g, b.b, b.a);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (cam.clearFlags == ClearFlags::DepthOnly) {
    gl::Clear(GL_DEPTH_BUFFER_BIT);
  }
  gl::Disable(GL_SCISSOR_TEST);

  DrawList list;
  collect(world, cam, list);
  std::vector<uint32_t> order(list.items.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const auto &x = list.items[a], &y = list.items[b];
    // Queues below 2500 count as opaque and go first, nearest first, so the depth test can reject
    // hidden fragments. The rest blend over what is behind them: at equal queue, layer and order,
    // depth 5 draws before depth 2.
    bool ox = x.queue < 2500, oy = y.queue < 2500;
    if (ox != oy) return ox;
    if (x.queue != y.queue) return x.queue < y.queue;
    if (ox) return x.depth < y.depth;  // opaque: front to back
    if (x.sortingLayer != y.sortingLayer) return x.sortingLayer < y.sortingLayer;
    if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
    if (x.depth != y.depth) return x.depth > y.depth;  // farther first
    return x.sequence < y.sequence;
  });
  FrameUniforms fu;
  fu.viewProj = cam.drawnViewProjection();
  fu.cameraPos = cam.drawnPosition();
  fu.targetSize = {vp.width, vp.height};
  fu.time = float(world.time().time);
  fu.unscaledTime = float(world.time().unscaledTime);
  backend_->drawList(list, order, fu, building_);

  // The stack: each effect reads the previous picture; the last one writes the target. The
  // camera's depth stays readable by every effect of the stack when the camera keeps it.
  if (scratch && cam.depthTextureMode) globals().setTexture("_CameraDepthTexture", scratch->depthTexture());
  // Effects in a row that each read only their own pixel go in one pass.
  Texture* src = scratch;
  int pass = 0;
  for (size_t i = 0, j = 0; i < effects.size(); i = j, ++pass) {
    std::vector<const Material*> run{&effects[i]->sheet};
    j = i + 1;
    if (backend_->pointwise(effects[i]->sheet.shader))
      while (j < effects.size() && backend_->pointwise(effects[j]->sheet.shader)) run.push_back(&effects[j++]->sheet);
    // When the backend cannot chain the run, only its first effect is drawn in this pass and the
    // next turn starts again from the second.
    if (run.size() > 1 && !backend_->chain(run)) {
      run.resize(1);
      j = i + 1;
    }
    bool last = j == effects.size();
    // Intermediate passes alternate between images 1 and 2, so none writes the image it reads.
    // Three effects that cannot be chained go from 0 to 1, from 1 to 2, and from 2 to the target.
    RenderTexture* dst = last ? nullptr : backend_->temporary(w, h, pass % 2 + 1);
    gl::BindFramebuffer(GL_FRAMEBUFFER, dst ? dst->glFramebuffer() : targetFbo);
    if (dst) gl::Viewport(0, 0, w, h);
    else gl::Viewport(GLint(pr.x), GLint(pr.y), w, h);
    if (run.size() > 1) backend_->blitChain(run, src, fu, building_);
    else backend_->blit(effects[i]->sheet, src, fu, building_);
    building_.postEffects += int(run.size());
    src = dst;
  }
  (void)tsize;
  gl::BindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
}

namespace {
// The corners of r (bottom-left first, counter-clockwise), turned by angle about pivot.
void turnedCorners(const Rect& r, Vec2 pivot, float angle, Vec3 out[4]) {
  Vec2 p[4] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
  float cs = angle == 0 ? 1 : std::cos(angle), sn = angle == 0 ? 0 : std::sin(angle);
  for (int i = 0; i < 4; ++i) {
    // A corner 10 to the right of the pivot, turned by a quarter turn, lands 10 above it.
    Vec2 d = p[i] - pivot;
    out[i] = {pivot.x + d.x * cs - d.y * sn, pivot.y + d.x * sn + d.y * cs, 0};
  }
}
}  // namespace

void RenderSystem::drawOverlay(World& world) {
  if (overlay_.empty()) return;
  static const std::shared_ptr<Material> uiMat = [] {
    auto m = Material::create("UI/Default");
    m->zTest = false;
    return m;
  }();
  DrawList list;
  for (OverlayItem& it : overlay_) {
    if (it.isText) {
      const ScreenText& t = it.text;
      TextSettings st(t.style());
      st.rect = t.rect;
      st.sizeTagScale = t.sizeTagScale;
      TextLayoutResult r = text::layout(t.text, st);
      Texture* current = nullptr;
      for (const GlyphQuad& g : r.glyphs) {
        // An item has one texture, so a change of atlas starts a new one. Glyphs keep their order:
        // atlases A, A, B, A make three items.
        if (g.atlas.get() != current) {
          if (current) list.end();
          current = g.atlas.get();
          list.begin(uiMat.get(), current, 0, 0, 0);
        }
        Rect q = g.rect;
        Vec3 c[4];
        turnedCorners(q, t.rect.center(), t.angle, c);
        list.quad(c[0], c[1], c[2], c[3], g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax, {g.uvMin.x, g.uvMax.y}, g.color);
      }
      if (current) list.end();
      continue;
    }
    const ScreenQuad& q = it.quad;
    float fill = std::clamp(q.fillAmount, 0.0f, 1.0f);
    if (fill <= 0) continue;
    Rect r = q.rect;
    Vec2 uv0{0, 0}, uv1{1, 1};
    if (it.hasSprite && it.sprite.valid()) {
      uv0 = it.sprite.uvMin();
      uv1 = it.sprite.uvMax();
    }
    // Cut the rect and its texture coordinates to the filled part.
    if (fill < 1) {
      if (q.fillMethod == FillMethod::Horizontal) {
        // The picture is cropped, not squeezed. For a width of 200, a fill of 0.3 and texture
        // coordinates 0..1, 60 pixels show coordinates 0..0.3; with fillFromEnd the rect moves
        // right by 140 and shows 0.7..1.
        float cut = r.width * fill, ucut = (uv1.x - uv0.x) * fill;
        if (q.fillFromEnd) { r.x += r.width - cut; uv0.x = uv1.x - ucut; }
        else uv1.x = uv0.x + ucut;
        r.width = cut;
      } else {
        float cut = r.height * fill, vcut = (uv1.y - uv0.y) * fill;
        if (q.fillFromEnd) { r.y += r.height - cut; uv0.y = uv1.y - vcut; }
        else uv1.y = uv0.y + vcut;
        r.height = cut;
      }
    }
    Material* m = it.material ? it.material.get() : uiMat.get();
    m->zTest = false;
    list.begin(m, it.hasSprite && it.sprite.texture ? it.sprite.texture.get() : nullptr, 0, 0, 0);
    Vec3 c[4];
    // Turned about the centre of the uncut rect, so a rotated meter stays in place as its fill
    // changes.
    turnedCorners(r, q.rect.center(), q.angle, c);
    list.quad(c[0], c[1], c[2], c[3], uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}, q.color);
    list.end();
  }
  std::vector<uint32_t> order(list.items.size());
  // Left unsorted: with the depth test off, submission order alone decides what covers what.
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  FrameUniforms fu;
  // Moves the screen's centre to the origin, then scales by half its size: at 540 x 960, pixel (0,
  // 0) becomes (-1, -1) and (540, 960) becomes (1, 1).
  fu.viewProj = Matrix4x4::ortho(screen_.x * 0.5f, screen_.y * 0.5f, -1, 1) *
                Matrix4x4::translate({-screen_.x * 0.5f, -screen_.y * 0.5f, 0});
  fu.targetSize = screen_;
  fu.time = float(world.time().time);
  fu.unscaledTime = float(world.time().unscaledTime);
  gl::BindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
  gl::Viewport(0, 0, GLsizei(screen_.x), GLsizei(screen_.y));
  backend_->drawList(list, order, fu, building_);
}

// The finished screen (cameras and overlay) copied aside and drawn back through each effect.
void RenderSystem::drawScreenEffects(World& world) {
  const int w = int(screen_.x), h = int(screen_.y);
  for (const std::shared_ptr<PostEffect>& e : screenEffects_) {
    RenderTexture* copy = backend_->temporary(w, h, 3);
    if (!copy) continue;
    // An effect cannot sample the framebuffer it is drawing to, hence the copy. It is taken anew
    // for each effect, so each one sees the result of those before it.
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, screenFbo_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, copy->glFramebuffer());
    gl::BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
    gl::Viewport(0, 0, w, h);
    FrameUniforms fu;
    fu.targetSize = {float(w), float(h)};
    fu.time = float(world.time().time);
    fu.unscaledTime = float(world.time().unscaledTime);
    backend_->blit(e->sheet, copy, fu, building_);
    ++building_.postEffects;
  }
}

void RenderSystem::endFrame(World& world) {
  if (backend_) {
    drawOverlay(world);
    drawScreenEffects(world);
  }
  if (gpuCounting_ && gpuQuery_) {
    gpuWork_ = gpuQuery_->end();  // waits for the GPU
    gpuFrameMs_ = (steadySeconds() - gpuFrameStart_) * 1000;
    gpuCounting_ = false;
  }
  // Cleared without a backend too, or the queues would grow every frame in the null renderer.
  overlay_.clear();
  screenEffects_.clear();
  stats_ = building_;
}

std::vector<uint8_t> RenderSystem::readScreenPixels() const {
  std::vector<uint8_t> out;
  if (!backend_) return out;
  int w = int(screen_.x), h = int(screen_.y);
  std::vector<uint8_t> raw(size_t(w) * h * 4);
  gl::BindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  out.resize(raw.size());
  size_t row = size_t(w) * 4;
  // GL returns the bottom row first, so rows are copied in reverse: with a height of 3, output row
  // 0 comes from raw row 2.
  for (int y = 0; y < h; ++y)
    std::copy_n(raw.data() + size_t(h - 1 - y) * row, row, out.data() + size_t(y) * row);
  return out;
}

}  // namespace spire
