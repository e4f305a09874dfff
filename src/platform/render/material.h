#pragma once
// Materials: a shader chosen by name plus named parameters (floats, vectors, colours, textures
// with scale and offset). Renderers hold a shared material; `material()` on a renderer makes
// that renderer its own copy the first time it is asked, so changing it touches nobody else.
// Global parameters (ShaderGlobals) are read by every shader whose material does not set the
// same name itself.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/matrix.h"

namespace spire {

class Texture;

enum class BlendMode { Alpha, Additive, Multiply, Opaque };

// A bag of named shader values. Ints are stored as floats (shaders read them either way).
class ShaderProperties {
 public:
  void setFloat(const std::string& name, float v);
  void setInt(const std::string& name, int v) { setFloat(name, float(v)); }
  void setVector(const std::string& name, Vec4 v);
  void setColor(const std::string& name, Rgba c) { setVector(name, {c.r, c.g, c.b, c.a}); }
  void setVectorArray(const std::string& name, std::vector<Vec4> values);
  void setMatrix(const std::string& name, const Matrix4x4& m);
  void setTexture(const std::string& name, std::shared_ptr<Texture> t);
  void setTextureOffset(const std::string& name, Vec2 offset);
  void setTextureScale(const std::string& name, Vec2 scale);

  // Missing names read as 0 / zero vectors / no texture, offset (0, 0), scale (1, 1).
  float getFloat(const std::string& name) const;
  int getInt(const std::string& name) const;
  Vec4 getVector(const std::string& name) const;
  Rgba getColor(const std::string& name) const;
  const std::vector<Vec4>* getVectorArray(const std::string& name) const;
  std::shared_ptr<Texture> getTexture(const std::string& name) const;
  Vec2 getTextureOffset(const std::string& name) const;
  Vec2 getTextureScale(const std::string& name) const;
  bool has(const std::string& name) const;
  void clear();

  enum class Kind { Float, Vector, VectorArray, Matrix, Texture };
  struct Value {
    Kind kind = Kind::Float;
    Vec4 v;  // float in v.x
    std::vector<Vec4> array;
    Matrix4x4 matrix;
    std::shared_ptr<Texture> texture;
    Vec4 st{1, 1, 0, 0};  // texture scale xy, offset zw
  };
  const Value* find(const std::string& name) const;
  const std::map<std::string, Value>& values() const { return values_; }
  // Bumped on every change.
  uint64_t version() const { return version_; }

 private:
  Value& slot(const std::string& name, Kind kind);
  std::map<std::string, Value> values_;
  uint64_t version_ = 0;
};

class Material : public ShaderProperties {
 public:
  explicit Material(std::string shader = "Sprites/Default");
  Material(const Material& o);
  Material& operator=(const Material& o);

  static std::shared_ptr<Material> create(std::string shader = "Sprites/Default") {
    return std::make_shared<Material>(std::move(shader));
  }
  // A new material with the same shader and a copy of every property.
  std::shared_ptr<Material> clone() const { return std::make_shared<Material>(*this); }
  void copyPropertiesFrom(const Material& o);

  std::string shader;
  std::string name;
  BlendMode blend = BlendMode::Alpha;
  bool zWrite = false;
  bool zTest = true;
  bool cullBack = false;
  // Opaque geometry (< 2500) draws first, front to back, writing depth; the rest is sorted by
  // sorting layer and order. -1 picks by blend mode.
  int renderQueue = -1;
  int effectiveQueue() const { return renderQueue >= 0 ? renderQueue : blend == BlendMode::Opaque ? 2000 : 3000; }

  // "_Color" and "_MainTex" shorthands.
  Rgba color() const { return has("_Color") ? getColor("_Color") : Rgba::white(); }
  void setColor(Rgba c) { ShaderProperties::setColor("_Color", c); }
  using ShaderProperties::setColor;
  std::shared_ptr<Texture> mainTexture() const { return getTexture("_MainTex"); }
  void setMainTexture(std::shared_ptr<Texture> t) { setTexture("_MainTex", std::move(t)); }
  Vec2 mainTextureOffset() const { return getTextureOffset("_MainTex"); }
  void setMainTextureOffset(Vec2 o) { setTextureOffset("_MainTex", o); }

  // Unique per material instance; batching keys on it.
  uint64_t id() const { return id_; }

 private:
  uint64_t id_;
};

// The parameters every shader can read (RenderSystem::globals()).
using ShaderGlobals = ShaderProperties;

}  // namespace spire
