/*
 * Keeps each image as RGBA8 bytes on the CPU and copies it to GL only when its GL name is asked
 * for. Every pixel write raises a version number, and glTexture() uploads again when that differs
 * from the version it last sent. GL names are remembered with the context generation that made
 * them, so names from a lost context are forgotten instead of deleted. Render textures follow the
 * same lazy pattern: changing size or depth kind only records the wish, and ensure() rebuilds the
 * framebuffer and its attachments on next use.
 */
#include "platform/render/texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>

#include "platform/core/log.h"
#include "platform/core/quote.h"
#include "platform/render/gl.h"

namespace spire {

namespace {
// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, while 1 becomes
// 255.5 and is cut to 255.
uint8_t toByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba) {
  setPixels(width, height, std::move(rgba));
}

Texture::~Texture() { releaseGL(); }

void Texture::releaseGL() {
  // A name may only be deleted in the context that made it; in a newer one the same number could
  // belong to another texture.
  if (gl_ && gl::loaded() && glGeneration_ == gl::contextGeneration()) gl::DeleteTextures(1, &gl_);
  gl_ = 0;
}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) {
    debugLog::error("Texture: cannot load \"" + escape(path, 256) + "\": " + escape(IMG_GetError(), 300));
    return nullptr;
  }
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!c) {
    debugLog::error("Texture: cannot convert \"" + escape(path, 256) + "\": " + escape(SDL_GetError(), 300));
    return nullptr;
  }
  std::vector<uint8_t> px(size_t(c->w) * c->h * 4);
  SDL_LockSurface(c);
  // Copied row by row because SDL may pad its rows, so pitch can exceed width * 4, while pixels_
  // is tightly packed.
  for (int y = 0; y < c->h; ++y)
    std::memcpy(px.data() + size_t(y) * c->w * 4, static_cast<uint8_t*>(c->pixels) + size_t(y) * c->pitch,
                size_t(c->w) * 4);
  SDL_UnlockSurface(c);
  auto t = std::make_shared<Texture>(c->w, c->h, std::move(px));
  SDL_FreeSurface(c);
  size_t slash = path.find_last_of('/');
  t->name = slash == std::string::npos ? path : path.substr(slash + 1);
  return t;
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<uint8_t> rgba) {
  return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::solid(Rgba color, int width, int height) {
  // Negative sizes count as 0 here just as in setPixels, so the buffer length matches what it
  // expects.
  std::vector<uint8_t> px(size_t(std::max(width, 0)) * std::max(height, 0) * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = toByte(color.r);
    px[i + 1] = toByte(color.g);
    px[i + 2] = toByte(color.b);
    px[i + 3] = toByte(color.a);
  }
  return fromPixels(width, height, std::move(px));
}

const std::shared_ptr<Texture>& Texture::white() {
  // Built on the first call and shared by all callers, so a change to its pixels or filter shows
  // wherever it is used.
  static std::shared_ptr<Texture> w = [] {
    auto t = solid(Rgba::white());
    t->name = "white";
    t->filter = FilterMode::Point;
    return t;
  }();
  return w;
}

Rgba Texture::getPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Rgba::clear();
  // Four bytes per pixel, rows top first: in an image 4 wide, (1, 2) starts at byte (2 * 4 + 1) *
  // 4 = 36.
  const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::setPixel(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
  p[0] = toByte(c.r);
  p[1] = toByte(c.g);
  p[2] = toByte(c.b);
  p[3] = toByte(c.a);
  // Only marks the GPU copy stale; many calls before the next draw cost a single upload of the
  // whole image.
  ++version_;
}

void Texture::setPixels(int width, int height, std::vector<uint8_t> rgba) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  size_t need = size_t(width) * height * 4;
  // pixels_ must hold exactly width * height * 4 bytes, since getPixel and the upload index it
  // unchecked. A short buffer is filled up with transparent black, a long one is cut.
  if (rgba.size() != need) {
    debugLog::error("Texture: pixel buffer of " + std::to_string(rgba.size()) + " bytes for a " +
                    std::to_string(width) + "x" + std::to_string(height) + " image; padded");
    rgba.resize(need, 0);
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  ++version_;
}

unsigned Texture::glTexture() {
  if (!gl::loaded()) return 0;
  if (gl_ && glGeneration_ != gl::contextGeneration()) gl_ = 0;  // the old context took it
  bool fresh = false;
  if (!gl_) {
    gl::GenTextures(1, &gl_);
    glGeneration_ = gl::contextGeneration();
    fresh = true;
  }
  gl::BindTexture(GL_TEXTURE_2D, gl_);
  // The fresh test matters after a context change: the version may still match what was sent to
  // the old texture, though the new one is empty.
  if (fresh || glVersion_ != version_) {
    // GL wants the bottom row first.
    std::vector<uint8_t> flipped(pixels_.size());
    size_t row = size_t(width_) * 4;
    for (int y = 0; y < height_; ++y)
      std::memcpy(flipped.data() + size_t(height_ - 1 - y) * row, pixels_.data() + size_t(y) * row, row);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // An image with a zero side still gets storage of at least one pixel each way, with no data
    // sent.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, std::max(width_, 1), std::max(height_, 1), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, flipped.empty() ? nullptr : flipped.data());
    glVersion_ = version_;
  }
  // A new texture starts with GL's own defaults, so the remembered values don't describe it and
  // must be sent even if equal.
  if (fresh || glFilter_ != filter || glWrap_ != wrap) applySampling(filter, wrap);
  return gl_;
}

// Sampling state of the bound texture, remembered so it is only sent when it changes.
void Texture::applySampling(FilterMode f, WrapMode w) {
  GLint gf = f == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  GLint gw = w == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  // Neither filter uses mipmaps, as only level 0 is ever uploaded; GL's default minifying filter
  // would leave the texture incomplete.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, gf);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, gf);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, gw);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, gw);
  glFilter_ = f;
  glWrap_ = w;
}

RenderTexture::RenderTexture(int width, int height, bool depth) : depth_(depth) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  filter = FilterMode::Bilinear;
}

// The depth attachment seen as a texture: sampling it draws from its owner's depth.
class RenderTexture::DepthView : public Texture {
 public:
  // Holds a plain reference, so the owner must outlive any use of the view. Its own gl_ stays 0,
  // so destroying the view deletes nothing of the owner's.
  explicit DepthView(RenderTexture& owner) : owner_(owner) {
    width_ = owner.width();
    height_ = owner.height();
    filter = FilterMode::Point;  // depth is never blended between pixels
  }
  unsigned glTexture() override {
    // The owner may have been resized since the last use; ensuring first makes the name and the
    // size copied below belong together.
    owner_.ensure();
    width_ = owner_.width();
    height_ = owner_.height();
    return owner_.depthTex_;
  }

 private:
  RenderTexture& owner_;
};

// The colour texture is left to the base destructor, which runs next and makes the same generation
// check.
RenderTexture::~RenderTexture() {
  if (gl::loaded() && glGeneration_ == gl::contextGeneration()) {
    if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
    if (rbo_) gl::DeleteRenderbuffers(1, &rbo_);
    if (depthTex_) gl::DeleteTextures(1, &depthTex_);
  }
}

void RenderTexture::setSampledDepth(bool on) {
  if (sampledDepth_ == on) return;
  sampledDepth_ = on;
  // Sizes are at least 1, so -1 never matches and ensure() has to rebuild.
  glW_ = glH_ = -1;  // rebuilt with the other kind of attachment on next use
}

std::shared_ptr<Texture> RenderTexture::depthTexture() {
  if (!sampledDepth_ || !depth_) return nullptr;
  if (!depthView_) depthView_ = std::make_shared<DepthView>(*this);
  return depthView_;
}

// Records the size only. The next ensure() replaces the attachments, and what was drawn before is
// lost.
void RenderTexture::resize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

void RenderTexture::ensure() {
  if (!gl::loaded()) return;
  if (glGeneration_ != gl::contextGeneration()) gl_ = fbo_ = rbo_ = depthTex_ = 0;
  if (fbo_ && glW_ == width_ && glH_ == height_) return;
  if (fbo_) {
    gl::DeleteFramebuffers(1, &fbo_);
    if (rbo_) gl::DeleteRenderbuffers(1, &rbo_);
    if (depthTex_) gl::DeleteTextures(1, &depthTex_);
    gl::DeleteTextures(1, &gl_);
    fbo_ = rbo_ = gl_ = depthTex_ = 0;
  }
  glGeneration_ = gl::contextGeneration();
  GLint prev = 0;
  // A rebuild can happen while another framebuffer is being drawn to, so its binding is saved here
  // and put back at the end.
  gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
  gl::GenTextures(1, &gl_);
  gl::BindTexture(GL_TEXTURE_2D, gl_);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Remembers the opposite of the wanted filter, so the comparison in glTexture() or
  // glFramebuffer() fails and the new texture gets its sampling state.
  glFilter_ = filter == FilterMode::Point ? FilterMode::Bilinear : FilterMode::Point;  // force params
  gl::GenFramebuffers(1, &fbo_);
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl_, 0);
  if (depth_ && sampledDepth_) {
    gl::GenTextures(1, &depthTex_);
    gl::BindTexture(GL_TEXTURE_2D, depthTex_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, width_, height_, 0, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8,
                   nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depthTex_, 0);
    gl::BindTexture(GL_TEXTURE_2D, gl_);
  } else if (depth_) {
    gl::GenRenderbuffers(1, &rbo_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, rbo_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rbo_);
  }
  // Only logged: the size is still recorded below, so an incomplete framebuffer isn't rebuilt and
  // reported on every use.
  if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    debugLog::error("RenderTexture: framebuffer " + std::to_string(width_) + "x" + std::to_string(height_) +
                    " is incomplete");
  gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(prev));
  glW_ = width_;
  glH_ = height_;
}

unsigned RenderTexture::glTexture() {
  ensure();
  if (!gl_) return 0;
  gl::BindTexture(GL_TEXTURE_2D, gl_);
  if (glFilter_ != filter || glWrap_ != wrap) applySampling(filter, wrap);
  return gl_;
}

unsigned RenderTexture::glFramebuffer() {
  ensure();
  // Sends pending sampling changes through glTexture(), which leaves the colour texture bound.
  if (fbo_ && (glFilter_ != filter || glWrap_ != wrap)) glTexture();
  return fbo_;
}

std::vector<uint8_t> RenderTexture::readPixels() {
  std::vector<uint8_t> out;
  if (!glFramebuffer()) return out;
  GLint prev = 0;
  gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  std::vector<uint8_t> raw(size_t(width_) * height_ * 4);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(prev));
  out.resize(raw.size());
  size_t row = size_t(width_) * 4;
  // GL returns the bottom row first; with height 3, output row 0 comes from raw row 2.
  for (int y = 0; y < height_; ++y)
    std::memcpy(out.data() + size_t(y) * row, raw.data() + size_t(height_ - 1 - y) * row, row);
  return out;
}

}  // namespace spire
