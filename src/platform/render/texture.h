#pragma once
// Images. A Texture decodes its file on the CPU when loaded, so its size and pixels are known
// without a GL context (importers and logic tests run headless); the GPU copy is made the first
// time it is drawn, and again after pixels change or the context is recreated.
// Pixels are RGBA8 with rows stored top row first, as in image files. Texture coordinates
// follow GL: (0, 0) is the bottom-left corner of the image.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vec.h"

namespace spire {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture {
 public:
  Texture(int width, int height, std::vector<uint8_t> rgba);
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // A PNG (or anything SDL_image reads). Null, with a logged error naming the file, on failure.
  static std::shared_ptr<Texture> load(const std::string& path);
  static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<uint8_t> rgba);
  static std::shared_ptr<Texture> solid(Rgba color, int width = 1, int height = 1);
  // A shared opaque white pixel (untextured drawing).
  static const std::shared_ptr<Texture>& white();

  int width() const { return width_; }
  int height() const { return height_; }
  Vec2 size() const { return {float(width_), float(height_)}; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // (x, y) with y counted from the top row; out of range reads transparent black.
  Rgba getPixel(int x, int y) const;
  void setPixel(int x, int y, Rgba c);
  // Replaces the whole image (same or new size); uploaded again on next use.
  void setPixels(int width, int height, std::vector<uint8_t> rgba);
  // Changes to the CPU pixels since creation; the GPU copy follows it.
  uint64_t version() const { return version_; }

  std::string name;
  FilterMode filter = FilterMode::Bilinear;
  WrapMode wrap = WrapMode::Clamp;

  // GL name for the current context, uploading first if needed (0 without a context).
  virtual unsigned glTexture();

 protected:
  Texture() = default;
  void releaseGL();
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 0;
  unsigned gl_ = 0;
  unsigned glGeneration_ = 0;
  uint64_t glVersion_ = ~0ull;
  void applySampling(FilterMode f, WrapMode w);
  FilterMode glFilter_ = FilterMode::Bilinear;
  WrapMode glWrap_ = WrapMode::Clamp;
};

// A texture that cameras (and post effects) draw into. Its pixels live only on the GPU; read
// them back with readPixels().
class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, bool depth = true);
  ~RenderTexture() override;
  static std::shared_ptr<RenderTexture> create(int width, int height, bool depth = true) {
    return std::make_shared<RenderTexture>(width, height, depth);
  }
  void resize(int width, int height);
  bool hasDepth() const { return depth_; }
  unsigned glTexture() override;
  unsigned glFramebuffer();
  // RGBA8, top row first. Empty without a context.
  std::vector<uint8_t> readPixels();
  // Keeps depth in a texture that shaders can sample (through depthTexture()) instead of a
  // renderbuffer. Set before first use.
  void setSampledDepth(bool on);
  bool sampledDepth() const { return sampledDepth_; }
  // The depth attachment as a texture (values 0 near .. 1 far); null unless sampled depth is on.
  std::shared_ptr<Texture> depthTexture();

 private:
  class DepthView;
  void ensure();
  bool depth_;
  bool sampledDepth_ = false;
  unsigned fbo_ = 0, rbo_ = 0, depthTex_ = 0;
  int glW_ = 0, glH_ = 0;
  std::shared_ptr<Texture> depthView_;
};

}  // namespace spire
