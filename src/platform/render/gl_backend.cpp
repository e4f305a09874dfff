#include "platform/render/gl_backend.h"

#include <cstddef>
#include <fstream>
#include <sstream>
#include <regex>
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/render/gl.h"
#include "platform/render/mesh.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"

namespace spire {

namespace {

// One triangle covers the target without any vertex buffer. Vertex ids 0, 1 and 2 give p = (0,0),
// (2,0) and (0,2), hence clip corners (-1,-1), (3,-1) and (-1,3); over the visible part v_uv runs
// 0..1.
const char* kFullscreenVertex = R"(
out vec2 v_uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Stands in for a shader that cannot be loaded: solid magenta, so the failure shows on screen.
// Like the shader files it holds both stages in one text, chosen by the VERTEX or FRAGMENT define.
const char* kFallback = R"(
#ifdef VERTEX
layout(location = 0) in vec3 a_position;
uniform mat4 _ViewProj;
uniform mat4 _Object;
void main() { gl_Position = _ViewProj * (_Object * vec4(a_position, 1.0)); }
#endif
#ifdef FRAGMENT
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
)";

// Shader names come from scene data: keep them to plain relative names inside the folder.
bool safeShaderName(const std::string& n) {
  if (n.empty() || n.size() > 128 || n[0] == '/' || n.find("..") != std::string::npos) return false;
  // The cast matters because isalnum is undefined for negative char values. '+' is refused, which
  // keeps the joined keys of chain() apart from single shader names in the shared cache.
  for (char c : n)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' || c == ' ' || c == '.'))
      return false;
  return true;
}

// Returns 0 after logging the compiler's message; GL never hands out 0 as a shader name, so
// callers can test for it. On success the caller owns the shader and must delete it.
unsigned compileStage(GLenum stage, const std::string& src, const std::string& name) {
  GLuint s = gl::CreateShader(stage);
  const char* p = src.c_str();
  gl::ShaderSource(s, 1, &p, nullptr);
  gl::CompileShader(s);
  GLint ok = 0;
  gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    gl::GetShaderInfoLog(s, sizeof log, nullptr, log);
    debugLog::error("Shader \"" + name + "\" (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                    ") does not compile: " + log);
    gl::DeleteShader(s);
    return 0;
  }
  return s;
}

// Falls back to the white texture both for null and for a texture that has no GL name, so a shader
// that multiplies by its sample keeps its colour.
GLuint textureOf(Texture* t) {
  if (!t) t = Texture::white().get();
  GLuint id = t->glTexture();
  return id ? id : Texture::white()->glTexture();
}

}  // namespace

// Sets up the vertex layout that batched geometry shares. The locations 0 to 3 (position, uv,
// colour, normal) are a contract with the shaders' layout qualifiers and are repeated for meshes
// in drawList().
GlBackend::GlBackend() {
  gl::GenVertexArrays(1, &vao_);
  gl::GenVertexArrays(1, &emptyVao_);
  gl::GenBuffers(1, &vbo_);
  gl::GenBuffers(1, &ibo_);
  // The vertex array has to be bound first: it records the index buffer binding and, with each
  // attribute pointer, the vertex buffer bound at that moment.
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  auto attrib = [](GLuint i, int n, size_t off) {
    gl::EnableVertexAttribArray(i);
    gl::VertexAttribPointer(i, n, GL_FLOAT, GL_FALSE, sizeof(RenderVertex), reinterpret_cast<void*>(off));
  };
  attrib(0, 3, offsetof(RenderVertex, position));
  attrib(1, 2, offsetof(RenderVertex, uv));
  attrib(2, 4, offsetof(RenderVertex, color));
  attrib(3, 3, offsetof(RenderVertex, normal));
  gl::BindVertexArray(0);
  fallback_.reset(compile("fallback", kFallback));
}

GlBackend::~GlBackend() {
  // Once the context is unloaded its objects are gone with it, and delete calls would have no
  // context to act on.
  if (!gl::loaded()) return;
  for (auto& [n, p] : programs_)
    if (p && p->id) gl::DeleteProgram(p->id);
  if (fallback_ && fallback_->id) gl::DeleteProgram(fallback_->id);
  gl::DeleteVertexArrays(1, &vao_);
  gl::DeleteVertexArrays(1, &emptyVao_);
  gl::DeleteBuffers(1, &vbo_);
  gl::DeleteBuffers(1, &ibo_);
}

GlBackend::Parsed GlBackend::parse(const std::string& source) {
  Parsed out;
  std::istringstream in(source);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("#pragma fullscreen", 0) == 0 || line.rfind("#pragma pointwise", 0) == 0) {
      (line[8] == 'f' ? out.fullscreen : out.pointwise) = true;
      out.body += "\n";
      continue;
    }
    if (line.rfind("#pragma default ", 0) == 0) {
      std::istringstream d(line.substr(16));
      std::string pname;
      float v[4] = {0, 0, 0, 0};
      int n = 0;
      d >> pname;
      while (n < 4 && d >> v[n]) ++n;
      if (n == 1) out.defaults.setFloat(pname, v[0]);
      else out.defaults.setVector(pname, {v[0], v[1], v[2], v[3]});
      out.body += "\n";
      continue;
    }
    out.body += line + "\n";
  }
  // Pointwise drawing relies on the v_uv that the built-in fullscreen vertex stage writes, so the
  // flag counts only together with fullscreen.
  out.pointwise = out.pointwise && out.fullscreen;
  return out;
}

namespace {

std::string shaderHeader() {
  // The version line must come first in the source, hence ahead of the stage defines. GLES
  // fragment shaders have no default float precision, so it is set here.
  return gl::isES() ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

// A per-pixel effect ("#pragma pointwise") defines vec4 pointwise(vec4 colour, vec2 uv): what it
// makes of the source's pixel at uv, reading no other pixel of the source. Alone it is drawn
// by this main; several in a row are drawn as one pass (GlBackend::chain).
const char* kPointwiseHead = "in vec2 v_uv;\nuniform sampler2D _MainTex;\nout vec4 fragColor;\n";

// In a chain each stage's own names (the uniforms and functions it declares at file level) get
// the prefix "st<k>x", so two effects may both have a "_Color"; the uniforms every stage reads
// alike (the source's size, the screen, the time) are declared once, before the stages.
struct ChainStage {
  std::string body;          // with the shared uniforms' declarations taken out
  std::vector<std::string> names;
};
// Collects the names that must be made unique before several effects can share one program, and
// moves shared uniforms into sharedDeclarations, which gathers them across all stages.
ChainStage chainStage(const std::string& body, std::vector<std::string>& sharedDeclarations) {
  // Group 1 catches a uniform, group 2 a function: "uniform vec4 _Color;" yields _Color and "float
  // noise(vec2 p)" yields noise. A declaration has to begin its line and a function return one of
  // the listed types to be found.
  static const std::regex decl(R"(^\s*(?:uniform\s+\w+\s+(\w+)|(?:void|float|int|bool|[bi]?vec[234]|mat[234])\s+(\w+)\s*\())");
  static const char* shared[] = {"_MainTex", "_MainTex_TexelSize", "_ScreenParams", "_Time", "main"};
  ChainStage out;
  std::istringstream in(body);
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m;
    if (std::regex_search(line, m, decl)) {
      std::string n = m[1].matched ? m[1].str() : m[2].str();
      if (std::find(std::begin(shared), std::end(shared), n) != std::end(shared)) {
        if (m[1].matched) {  // a shared uniform: declared once for all stages
          // Repeats are recognised by the exact text of the line, so effects should declare a
          // shared uniform in the same words.
          if (std::find(sharedDeclarations.begin(), sharedDeclarations.end(), line) == sharedDeclarations.end())
            sharedDeclarations.push_back(line);
          out.body += "\n";
          continue;
        }
      } else if (std::find(out.names.begin(), out.names.end(), n) == out.names.end()) {
        // pointwise itself is gathered here like any other function, which is what lets chain()
        // call each stage's own version.
        out.names.push_back(n);
      }
    }
    out.body += line + "\n";
  }
  return out;
}

}  // namespace

// Builds a program from one expanded source and returns it to the caller, who owns it, or null if
// a stage or the link fails. The same body serves both stages unless it is fullscreen, when the
// built-in vertex stage replaces it; a pointwise body also gets its inputs and a main added.
GlBackend::Program* GlBackend::compile(const std::string& name, const std::string& source) {
  auto prog = std::make_unique<Program>();
  Parsed parsed = parse(source);
  const std::string& body = parsed.body;
  prog->defaults = parsed.defaults;
  prog->pointwise = parsed.pointwise;
  const std::string header = shaderHeader();
  std::string vs = header + "#define VERTEX 1\n" + (parsed.fullscreen ? std::string(kFullscreenVertex) : body);
  std::string fs = header + "#define FRAGMENT 1\n" +
                   (parsed.pointwise ? std::string(kPointwiseHead) + body +
                                           "void main() { fragColor = pointwise(texture(_MainTex, v_uv), v_uv); }\n"
                                     : body);
  if (!link(*prog, name, vs, fs)) return nullptr;
  // Geometry may be cut to the bend's front half only for shaders that both bend and discard
  // the far side (bentAway in light.glslinc, or the quarter turn written out).
  prog->bends = source.find("_EnableBending") != std::string::npos &&
                (source.find("bentAway(") != std::string::npos || source.find("1.5707963") != std::string::npos);
  return prog.release();
}

// Compiles and links both stages, then records the active uniforms for bindUniforms(). A chain
// must have filled prog.stageDefaults beforehand, as that is what turns on the reading of stage
// prefixes.
bool GlBackend::link(Program& prog, const std::string& name, const std::string& vs, const std::string& fs) {
  GLuint v = compileStage(GL_VERTEX_SHADER, vs, name), f = compileStage(GL_FRAGMENT_SHADER, fs, name);
  if (!v || !f) {
    if (v) gl::DeleteShader(v);
    if (f) gl::DeleteShader(f);
    return false;
  }
  GLuint p = gl::CreateProgram();
  gl::AttachShader(p, v);
  gl::AttachShader(p, f);
  gl::LinkProgram(p);
  // Attached shaders are only flagged for deletion here; GL frees them along with the program,
  // leaving a single name to manage.
  gl::DeleteShader(v);
  gl::DeleteShader(f);
  GLint ok = 0;
  gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    gl::GetProgramInfoLog(p, sizeof log, nullptr, log);
    debugLog::error("Shader \"" + name + "\" does not link: " + log);
    gl::DeleteProgram(p);
    return false;
  }
  prog.id = p;
  GLint count = 0;
  gl::GetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
  int unit = 0;
  for (GLint i = 0; i < count; ++i) {
    char buf[256];
    GLsizei len = 0;
    GLint size = 0;
    GLenum type = 0;
    gl::GetActiveUniform(p, GLuint(i), sizeof buf, &len, &size, &type, buf);
    std::string uname(buf, size_t(len));
    // GL reports an array as "_Points[0]", while properties are stored as "_Points". The location
    // is still asked for under the reported name.
    if (uname.size() > 3 && uname.compare(uname.size() - 3, 3, "[0]") == 0) uname.resize(uname.size() - 3);
    Uniform u{uname, type, gl::GetUniformLocation(p, buf), size};
    // A chained effect's own names carry its stage: "st1x_Color" is stage 1's "_Color".
    if (!prog.stageDefaults.empty() && uname.rfind("st", 0) == 0 && uname.size() > 3 && std::isdigit(uint8_t(uname[2]))) {
      // For "st12x_Color" x is 4, the stage becomes 12 and the name "_Color"; without the 'x'
      // after the digits the name is left whole.
      size_t x = uname.find_first_not_of("0123456789", 2);
      if (x != std::string::npos && uname[x] == 'x' && x + 1 < uname.size()) {
        u.stage = std::atoi(uname.c_str() + 2);
        u.name = uname.substr(x + 1);
      }
    }
    // Every 2D sampler gets a texture unit of its own, numbered from 0 in the order GL lists them,
    // so textures of one draw do not displace each other.
    if (type == GL_SAMPLER_2D) u.unit = unit++;
    prog.uniforms.push_back(u);
  }
  return true;
}

namespace {

bool readText(const std::string& path, std::string& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::stringstream ss;
  ss << f.rdbuf();
  out = ss.str();
  return true;
}

// Replaces each line `#include "piece.glslinc"` with that file from the shaders' Include folder,
// so code every shader must agree on (the cylinder bend) is written once.
bool expandIncludes(const std::string& shader, std::string& source, int depth) {
  // The shader itself is depth 0, so includes may nest four deep. This also ends a piece that
  // includes itself.
  if (depth > 4) {
    debugLog::error("Shader \"" + shader + "\": includes nest too deeply");
    return false;
  }
  std::istringstream in(source);
  std::string out, line;
  while (std::getline(in, line)) {
    if (line.rfind("#include \"", 0) != 0) {
      out += line + "\n";
      continue;
    }
    size_t end = line.find('"', 10);
    // A missing closing quote leaves the name empty, which the name check then refuses, so it ends
    // in the same error as a bad name.
    std::string piece = end == std::string::npos ? std::string() : line.substr(10, end - 10);
    std::string text;
    if (!safeShaderName(piece) || !readText(RenderSystem::shaderDirectory() + "/Include/" + piece, text)) {
      debugLog::error("Shader \"" + shader + "\": cannot include \"" + piece + "\"");
      return false;
    }
    // Expands the piece before pasting it in, so its own includes resolve against the same Include
    // folder.
    if (!expandIncludes(shader, text, depth + 1)) return false;
    out += text;
    if (!text.empty() && text.back() != '\n') out += "\n";
  }
  // Assigned only after every include has resolved; on failure the source is left as it was.
  source = std::move(out);
  return true;
}

}  // namespace

// Finds a program by shader name, building it on first use. The result belongs to the backend and
// must not be deleted by the caller.
GlBackend::Program* GlBackend::program(const std::string& name) {
  auto it = programs_.find(name);
  // A null entry means an earlier attempt failed. Keeping it stops the file from being read, and
  // the error logged, again on each draw.
  if (it != programs_.end()) return it->second ? it->second.get() : fallback_.get();
  Program* p = nullptr;
  if (!safeShaderName(name)) {
    debugLog::error("Shader name \"" + name + "\" is not a plain relative name");
  } else {
    std::string path = RenderSystem::shaderDirectory() + "/" + name + ".glsl";
    std::string source;
    if (!readText(path, source)) {
      debugLog::error("Shader \"" + name + "\" not found (" + path + ")");
    } else if (expandIncludes(name, source, 0)) {
      p = compile(name, source);
    }
  }
  programs_[name].reset(p);
  return p ? p : fallback_.get();
}

// May compile the shader as a side effect. One that failed to load answers for the fallback, which
// is not pointwise.
bool GlBackend::pointwise(const std::string& name) { return program(name)->pointwise; }

// Joins pointwise effects into one program that runs them in list order, or returns null if that
// fails. The result is cached under the joined names, so a different order of the same effects is
// a different program.
GlBackend::Program* GlBackend::chain(const std::vector<const Material*>& sheets) {
  std::string key;  // '+' never appears in a shader's name
  for (const Material* m : sheets) key += (key.empty() ? "" : "+") + m->shader;
  auto it = programs_.find(key);
  if (it != programs_.end()) return it->second.get();
  auto prog = std::make_unique<Program>();
  std::string stages, calls;
  std::vector<std::string> sharedDeclarations;
  bool ok = true;
  for (size_t k = 0; k < sheets.size() && ok; ++k) {
    std::string source, path = RenderSystem::shaderDirectory() + "/" + sheets[k]->shader + ".glsl";
    ok = readText(path, source) && expandIncludes(sheets[k]->shader, source, 0);
    if (!ok) break;
    Parsed parsed = parse(source);
    ChainStage stage = chainStage(parsed.body, sharedDeclarations);
    const std::string prefix = "st" + std::to_string(k) + "x";
    std::string defines, undefines;
    for (const std::string& n : stage.names) {
      // In stage 1 the line "#define _Color st1x_Color" renames the effect's colour while leaving
      // a longer name such as _ColorB alone, as macros replace whole tokens. The undefines
      // afterwards keep the names free for the next stage.
      defines += "#define " + n + " " + prefix + n + "\n";
      undefines += "#undef " + n + "\n";
    }
    stages += defines + stage.body + undefines;
    // Every stage receives the previous stage's result: c = st0xpointwise(c, v_uv), then c =
    // st1xpointwise(c, v_uv).
    calls += "  c = " + prefix + "pointwise(c, v_uv);\n";
    // One entry per stage, in order, since bindUniforms() indexes this list with the stage number
    // read from the uniform's prefix.
    prog->stageDefaults.push_back(parsed.defaults);
  }
  std::string fs = shaderHeader() + "#define FRAGMENT 1\n" + kPointwiseHead;
  for (const std::string& d : sharedDeclarations) fs += d + "\n";
  fs += stages + "void main() {\n  vec4 c = texture(_MainTex, v_uv);\n" + calls + "  fragColor = c;\n}\n";
  const std::string vs = shaderHeader() + "#define VERTEX 1\n" + kFullscreenVertex;
  if (!ok || !link(*prog, key, vs, fs)) {
    debugLog::error("Post effects \"" + key + "\" cannot be drawn as one pass; drawn one by one");
    // Stores the failure as null, so the same combination is not tried and logged again.
    programs_[key].reset();
    return nullptr;
  }
  prog->pointwise = true;
  return (programs_[key] = std::move(prog)).get();
}

// Draws a whole chain in a single pass from source into the bound target. The list must not be
// empty, and nothing is drawn when the effects cannot be joined.
void GlBackend::blitChain(const std::vector<const Material*>& sheets, Texture* source, const FrameUniforms& frame,
                          RenderStats& stats) {
  Program* p = chain(sheets);
  if (!p) return;
  gl::UseProgram(p->id);
  gl::Disable(GL_BLEND);
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::DepthMask(GL_FALSE);
  // The first sheet serves uniforms without a stage prefix; the others are looked up through the
  // list passed last.
  bindUniforms(*p, sheets.front(), source, Matrix4x4::identity(), frame, stats, &sheets);
  gl::BindVertexArray(emptyVao_);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
  gl::BindVertexArray(0);
  ++stats.drawCalls;
  stats.vertices += 3;
}

CylinderBend GlBackend::bendOf(const Material* material) {
  const Material& m = material ? *material : *Renderer::defaultMaterial();
  Program* p = program(m.shader);
  // A shader that does not both bend and discard the far side gets no bend, because leaving out
  // geometry would then remove parts that show.
  if (!p->bends) return {};
  const ShaderProperties& globals = RenderSystem::globals();
  // Searches in the order bindUniforms() uses, material, globals, then shader defaults, so the
  // geometry is cut for the same bend the shader receives. A value set nowhere counts as 0, which
  // leaves the bend off.
  auto value = [&](const std::string& n) {
    const ShaderProperties::Value* v = m.find(n);
    if (!v) v = globals.find(n);
    if (!v) v = p->defaults.find(n);
    return v ? v->v.x : 0.0f;
  };
  return CylinderBend::of(int(value("_EnableBending")), value("_Radius"), value("_BendCenter"));
}

// Sets each of these states explicitly, on or off, so nothing carries over from the previous draw.
void GlBackend::applyState(const Material& m) {
  switch (m.blend) {
    case BlendMode::Opaque: gl::Disable(GL_BLEND); break;
    case BlendMode::Alpha:
      gl::Enable(GL_BLEND);
      // Alpha has its own factors so that coverage accumulates: 0.5 drawn over 0.5 gives 0.5 + 0.5
      // * 0.5 = 0.75. The additive and multiply modes leave the target's alpha unchanged.
      gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      gl::Enable(GL_BLEND);
      gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
    case BlendMode::Multiply:
      gl::Enable(GL_BLEND);
      gl::BlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
      break;
  }
  // GL also skips depth writes while the depth test is disabled, so zWrite takes effect only
  // together with zTest. LEQUAL lets a later item at equal depth draw over an earlier one.
  if (m.zTest) {
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
  } else {
    gl::Disable(GL_DEPTH_TEST);
  }
  gl::DepthMask(m.zWrite ? GL_TRUE : GL_FALSE);
  if (m.cullBack) gl::Enable(GL_CULL_FACE);
  else gl::Disable(GL_CULL_FACE);
}

// Fills every listed uniform of the program, which must already be in use. Names the frame
// supplies are matched first, so a material cannot override them; then come samplers, the derived
// _TexelSize and _ST vectors, and finally plain values by type.
void GlBackend::bindUniforms(Program& p, const Material* material, Texture* mainTex, const Matrix4x4& model,
                             const FrameUniforms& frame, RenderStats& stats,
                             const std::vector<const Material*>* stages) {
  const ShaderProperties& globals = RenderSystem::globals();
  const Material* m = material;
  const ShaderProperties* defaults = &p.defaults;
  // Captures m and defaults by reference: the loop repoints both for each uniform, which makes the
  // same lookup serve a chained stage or the whole material.
  auto lookup = [&](const std::string& n) -> const ShaderProperties::Value* {
    if (m)
      if (auto* v = m->find(n)) return v;
    if (auto* v = globals.find(n)) return v;
    return defaults->find(n);
  };
  for (const Uniform& u : p.uniforms) {
    const std::string& n = u.name;
    // A chained effect's parameters come from its own sheet and its own shader's defaults.
    const bool staged = stages && u.stage >= 0 && size_t(u.stage) < stages->size() && size_t(u.stage) < p.stageDefaults.size();
    m = staged ? (*stages)[size_t(u.stage)] : material;
    defaults = staged ? &p.stageDefaults[size_t(u.stage)] : &p.defaults;
    if (n == "_ViewProj") { gl::UniformMatrix4fv(u.location, 1, GL_FALSE, frame.viewProj.m); continue; }
    if (n == "_Object") { gl::UniformMatrix4fv(u.location, 1, GL_FALSE, model.m); continue; }
    if (n == "_Time") {
      // At 10 seconds the shader sees (0.5, 10, 20, 30).
      gl::Uniform4f(u.location, frame.time / 20, frame.time, frame.time * 2, frame.time * 3);
      continue;
    }
    if (n == "_ScreenParams") {
      gl::Uniform4f(u.location, frame.targetSize.x, frame.targetSize.y, 1 + 1 / frame.targetSize.x,
                    1 + 1 / frame.targetSize.y);
      continue;
    }
    if (n == "_WorldSpaceCameraPos") {
      gl::Uniform3f(u.location, frame.cameraPos.x, frame.cameraPos.y, frame.cameraPos.z);
      continue;
    }
    if (u.type == GL_SAMPLER_2D) {
      Texture* t = nullptr;
      // The texture handed in by the draw wins over the material's own _MainTex; if neither
      // exists, white is bound.
      if (n == "_MainTex" && mainTex) t = mainTex;
      else if (auto* v = lookup(n); v && v->kind == ShaderProperties::Kind::Texture) t = v->texture.get();
      gl::ActiveTexture(GL_TEXTURE0 + GLenum(u.unit));
      gl::BindTexture(GL_TEXTURE_2D, textureOf(t));
      ++stats.textureBinds;
      gl::Uniform1i(u.location, u.unit);
      continue;
    }
    if (n.size() > 10 && n.compare(n.size() - 10, 10, "_TexelSize") == 0) {
      std::string base = n.substr(0, n.size() - 10);
      Texture* t = base == "_MainTex" && mainTex ? mainTex : nullptr;
      if (!t)
        if (auto* v = lookup(base); v && v->kind == ShaderProperties::Kind::Texture) t = v->texture.get();
      if (!t) t = Texture::white().get();
      // A 256 x 128 texture gives (1/256, 1/128, 256, 128). A size of 0 is taken as 1 to avoid
      // dividing by zero.
      float w = float(t->width() ? t->width() : 1), h = float(t->height() ? t->height() : 1);
      gl::Uniform4f(u.location, 1 / w, 1 / h, w, h);
      continue;
    }
    if (n.size() > 3 && n.compare(n.size() - 3, 3, "_ST") == 0) {
      // Scale 1 and offset 0 unless the texture property of that base name brings its own;
      // "_MainTex_ST" reads the st stored with _MainTex.
      Vec4 st{1, 1, 0, 0};
      if (auto* v = lookup(n.substr(0, n.size() - 3)); v && v->kind == ShaderProperties::Kind::Texture) st = v->st;
      gl::Uniform4f(u.location, st.x, st.y, st.z, st.w);
      continue;
    }
    const ShaderProperties::Value* v = lookup(n);
    // An unset value is still written, because a program keeps its uniforms between draws and
    // would otherwise show the last material's. _Color defaults to white so that multiplying by it
    // changes nothing.
    Vec4 val = v ? v->v : (n == "_Color" ? Vec4{1, 1, 1, 1} : Vec4{});
    switch (u.type) {
      case GL_FLOAT: gl::Uniform1f(u.location, val.x); break;
      case GL_INT:
      case GL_BOOL: gl::Uniform1i(u.location, int(val.x)); break;
      case GL_FLOAT_VEC2: gl::Uniform2f(u.location, val.x, val.y); break;
      case GL_FLOAT_VEC3: gl::Uniform3f(u.location, val.x, val.y, val.z); break;
      case GL_FLOAT_VEC4:
        if (u.size > 1) {
          // Sized by the shader's array and zero-filled: three vectors set for a vec4[8] leave
          // five zeros, and vectors beyond the array's size are dropped.
          std::vector<Vec4> arr(size_t(u.size));
          if (v && v->kind == ShaderProperties::Kind::VectorArray)
            for (size_t i = 0; i < arr.size() && i < v->array.size(); ++i) arr[i] = v->array[i];
          gl::Uniform4fv(u.location, u.size, &arr[0].x);
        } else {
          gl::Uniform4f(u.location, val.x, val.y, val.z, val.w);
        }
        break;
      case GL_FLOAT_MAT4:
        if (v && v->kind == ShaderProperties::Kind::Matrix) gl::UniformMatrix4fv(u.location, 1, GL_FALSE, v->matrix.m);
        else gl::UniformMatrix4fv(u.location, 1, GL_FALSE, Matrix4x4::identity().m);
        break;
      default: break;
    }
  }
  // Back to unit 0, so a later BindTexture that selects no unit does not land on the last
  // sampler's.
  gl::ActiveTexture(GL_TEXTURE0);
}

// Draws the items in the sequence given by order, whose entries index list.items. Batched geometry
// is uploaded once up front; after that, meshes draw one by one and runs of alike batched items
// merge into single calls.
void GlBackend::drawList(const DrawList& list, const std::vector<uint32_t>& order, const FrameUniforms& frame,
                         RenderStats& stats) {
  if (order.empty()) return;
  // Upload all batched geometry once.
  gl::BindVertexArray(vao_);
  // The array buffer binding is not part of the vertex array, so it is set again for the upload
  // below.
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  // Indices go up in drawing order: items that end up next to each other after sorting (the layers
  // of every streamed copy of one tile set, say) then follow on in the buffer and draw as one call,
  // with the same triangles in the same order as one call per item.
  sortedIndices_.clear();
  // Indexed by position in order, not by item. Mesh entries stay 0 and are not read.
  sortedFirst_.assign(order.size(), 0);
  for (size_t k = 0; k < order.size(); ++k) {
    const DrawList::Item& it = list.items[order[k]];
    if (it.mesh) continue;
    sortedFirst_[k] = uint32_t(sortedIndices_.size());
    // With order {2, 0} and six indices each, item 2 lands at 0 and item 0 at 6. The vertices are
    // not moved, so index values need no change.
    sortedIndices_.insert(sortedIndices_.end(), list.indices.begin() + it.firstIndex,
                          list.indices.begin() + it.firstIndex + it.indexCount);
  }
  size_t vb = list.vertices.size() * sizeof(RenderVertex), ib = sortedIndices_.size() * sizeof(uint32_t);
  if (vb) {
    if (vb > vboBytes_) {
      // Reserves twice the need, so a slowly growing scene does not reallocate each frame. The
      // storage is only replaced when a frame outgrows it.
      vboBytes_ = vb * 2;
      gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vboBytes_), nullptr, GL_STREAM_DRAW);
    }
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vb), list.vertices.data());
  }
  if (ib) {
    if (ib > iboBytes_) {
      iboBytes_ = ib * 2;
      gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(iboBytes_), nullptr, GL_STREAM_DRAW);
    }
    gl::BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ib), sortedIndices_.data());
  }
  const Material& fallbackMat = *Renderer::defaultMaterial();
  size_t i = 0;
  while (i < order.size()) {
    const DrawList::Item& it = list.items[order[i]];
    const Material& mat = it.material ? *it.material : fallbackMat;
    if (it.mesh) {
      Mesh& mesh = *it.mesh;
      auto& g = mesh.gpu();
      // A mesh is uploaded again when it has no buffers yet, when they belong to an older context,
      // or when its version has moved on.
      if (!g.vao || g.generation != gl::contextGeneration() || g.version != mesh.version()) {
        // An edited mesh refills its existing buffers. Names from an older context are overwritten
        // without deleting them, since in the new context the same numbers could belong to other
        // objects.
        if (!g.vao || g.generation != gl::contextGeneration()) {
          gl::GenVertexArrays(1, &g.vao);
          gl::GenBuffers(1, &g.vbo);
          gl::GenBuffers(1, &g.ibo);
          g.generation = gl::contextGeneration();
        }
        if (mesh.normals.size() != mesh.vertices.size()) mesh.recalculateNormals();
        std::vector<RenderVertex> verts(mesh.vertices.size());
        for (size_t k = 0; k < verts.size(); ++k) {
          verts[k].position = mesh.vertices[k];
          verts[k].normal = mesh.normals[k];
          verts[k].uv = k < mesh.uv.size() ? mesh.uv[k] : Vec2{};
          verts[k].color = k < mesh.colors.size() ? mesh.colors[k] : Rgba::white();
        }
        std::vector<uint32_t> idx;
        g.ranges.clear();
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
          const auto& t = mesh.triangles(s);
          // Submeshes share one index buffer: sizes 36 and 12 become the ranges {0, 36} and {36,
          // 12}.
          g.ranges.push_back({uint32_t(idx.size()), uint32_t(t.size())});
          // An index past the last vertex is redirected to vertex 0, so the GPU does not read
          // beyond the buffer.
          for (uint32_t v : t) idx.push_back(v < verts.size() ? v : 0);
        }
        gl::BindVertexArray(g.vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(RenderVertex)), verts.data(), GL_STATIC_DRAW);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
        auto attrib = [](GLuint a, int n, size_t off) {
          gl::EnableVertexAttribArray(a);
          gl::VertexAttribPointer(a, n, GL_FLOAT, GL_FALSE, sizeof(RenderVertex), reinterpret_cast<void*>(off));
        };
        attrib(0, 3, offsetof(RenderVertex, position));
        attrib(1, 2, offsetof(RenderVertex, uv));
        attrib(2, 4, offsetof(RenderVertex, color));
        attrib(3, 3, offsetof(RenderVertex, normal));
        // Read after the upload, so a version change made while recalculating normals does not
        // trigger another one.
        g.version = mesh.version();
      }
      // An item naming an absent or empty submesh draws nothing.
      if (it.subMesh >= 0 && size_t(it.subMesh) < g.ranges.size() && g.ranges[size_t(it.subMesh)].second) {
        Program* p = program(mat.shader);
        gl::UseProgram(p->id);
        applyState(mat);
        bindUniforms(*p, &mat, nullptr, it.model, frame, stats);
        gl::BindVertexArray(g.vao);
        auto r = g.ranges[size_t(it.subMesh)];
        gl::DrawElements(GL_TRIANGLES, GLsizei(r.second), GL_UNSIGNED_INT,
                         reinterpret_cast<void*>(size_t(r.first) * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.vertices += int(mesh.vertices.size());
      }
      gl::BindVertexArray(vao_);
      ++i;
      continue;
    }
    // Merge the following items that draw the same way and whose indices follow on.
    size_t j = i + 1;
    uint32_t count = it.indexCount;
    while (j < order.size()) {
      const DrawList::Item& n = list.items[order[j]];
      // Compares pointers, so equal settings in two separate material objects do not merge.
      // Stopping at the first difference preserves the sorted order.
      if (n.mesh || n.material != it.material || n.texture != it.texture) break;
      count += n.indexCount;
      ++j;
    }
    Program* p = program(mat.shader);
    gl::UseProgram(p->id);
    applyState(mat);
    // The identity model means batched vertices must already be in world space, which is also what
    // lets different objects share a call.
    bindUniforms(*p, &mat, it.texture, Matrix4x4::identity(), frame, stats);
    gl::BindVertexArray(vao_);
    gl::DrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(size_t(sortedFirst_[i]) * sizeof(uint32_t)));
    ++stats.drawCalls;
    stats.vertices += int(count * 2 / 3);  // quads: four vertices per six indices
    i = j;
  }
  gl::BindVertexArray(0);
}

// Draws one effect over the whole bound target. Depth writing stays off on return, and glClear
// obeys that mask, so code that clears depth next must turn it on first.
void GlBackend::blit(const Material& sheet, Texture* source, const FrameUniforms& frame, RenderStats& stats) {
  Program* p = program(sheet.shader);
  gl::UseProgram(p->id);
  gl::Disable(GL_BLEND);
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::DepthMask(GL_FALSE);
  bindUniforms(*p, &sheet, source, Matrix4x4::identity(), frame, stats);
  gl::BindVertexArray(emptyVao_);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
  gl::BindVertexArray(0);
  ++stats.drawCalls;
  stats.vertices += 3;
}

// Hands out a cached render texture that the backend keeps. Equal arguments return the same
// texture, so two images needed at the same time must use different slots.
RenderTexture* GlBackend::temporary(int width, int height, int slot, bool sampledDepth) {
  auto& t = temps_[{width, height, slot, sampledDepth}];
  if (!t) {
    t = RenderTexture::create(width, height, true);
    t->setSampledDepth(sampledDepth);
  }
  return t.get();
}

}  // namespace spire
