#pragma once
// The GL side of the renderer: shader programs by name, batched and mesh drawing, full-screen
// passes and temporary render targets. Internal to the render module.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/cylinder_bend.h"
#include "platform/render/material.h"
#include "platform/render/matrix.h"
#include "platform/render/rect.h"
#include "platform/render/renderer.h"

namespace spire {

class RenderTexture;
struct RenderStats;

struct FrameUniforms {
  Matrix4x4 viewProj;
  Vec3 cameraPos;
  Vec2 targetSize{1, 1};
  float time = 0, unscaledTime = 0;
};

class GlBackend {
 public:
  GlBackend();
  ~GlBackend();

  struct Uniform {
    std::string name;  // array names without "[0]"; a chained effect's without its stage prefix
    unsigned type;
    int location;
    int size;
    int unit = -1;
    int stage = -1;  // in a chain of effects: whose parameter it is (-1: shared, as _MainTex)
  };
  struct Program {
    unsigned id = 0;
    std::vector<Uniform> uniforms;
    ShaderProperties defaults;  // from "#pragma default" lines
    std::vector<ShaderProperties> stageDefaults;  // a chain's: each effect's defaults
    bool pointwise = false;     // a per-pixel post effect ("#pragma pointwise")
    bool bends = false;         // bends around the tower and discards what turns past a quarter
  };
  // Compiled on first use; a shader that cannot be found or built is logged once and drawn
  // with a plain magenta stand-in.
  Program* program(const std::string& name);
  bool built(const std::string& name) { return program(name) != fallback_.get(); }
  // The bend `material`'s shader will apply, its parameters looked up as the draw binds them
  // (the material, then the globals, then the shader's defaults); off for shaders that do not bend.
  CylinderBend bendOf(const Material* material);

  // Draws items of `list` in the given order, merging neighbours that share material and texture
  // (their indices are laid out in drawing order, so neighbours join wherever they were emitted).
  void drawList(const DrawList& list, const std::vector<uint32_t>& order, const FrameUniforms& frame,
                RenderStats& stats);
  // One full-screen triangle from `source` into the bound framebuffer's viewport.
  void blit(const Material& sheet, Texture* source, const FrameUniforms& frame, RenderStats& stats);
  // Whether the post effect reads only its own pixel of the source ("#pragma pointwise").
  bool pointwise(const std::string& shader);
  // Several pointwise effects in a row as one full-screen pass, each applied to what the one
  // before made of the pixel, each with its own sheet: one pass and no render target between
  // them instead of one of each per effect (a tower frame's edge desaturation and paper grain:
  // 12 -> 6 ms on llvmpipe). Null when the joined shader cannot be built (logged once); then
  // blitChain draws nothing and the effects are drawn one by one.
  Program* chain(const std::vector<const Material*>& sheets);
  void blitChain(const std::vector<const Material*>& sheets, Texture* source, const FrameUniforms& frame,
                 RenderStats& stats);
  // A pooled render target (slot tells two live ones of the same size apart).
  // Scratch targets by size and slot; `sampledDepth` ones keep depth readable by post effects.
  RenderTexture* temporary(int width, int height, int slot, bool sampledDepth = false);

 private:
  void applyState(const Material& m);
  void bindUniforms(Program& p, const Material* m, Texture* mainTex, const Matrix4x4& model,
                    const FrameUniforms& frame, RenderStats& stats,
                    const std::vector<const Material*>* stages = nullptr);
  struct Parsed {
    std::string body;  // the source with the pragmas taken out
    bool fullscreen = false, pointwise = false;
    ShaderProperties defaults;
  };
  static Parsed parse(const std::string& source);
  Program* compile(const std::string& name, const std::string& source);
  bool link(Program& prog, const std::string& name, const std::string& vertex, const std::string& fragment);
  std::map<std::string, std::unique_ptr<Program>> programs_;
  std::unique_ptr<Program> fallback_;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, emptyVao_ = 0;
  size_t vboBytes_ = 0, iboBytes_ = 0;
  std::vector<uint32_t> sortedIndices_, sortedFirst_;
  std::map<std::tuple<int, int, int, bool>, std::shared_ptr<RenderTexture>> temps_;
};

}  // namespace spire
