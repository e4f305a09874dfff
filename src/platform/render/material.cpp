/*
 * Keeps shader values by name, each tagged with its kind, and builds materials from such a set
 * plus render state. Setters and clear() raise version_, so a changed version tells of a possible
 * change even when the same value was written again. Getters add no entries: a missing name or a
 * wrong kind yields a neutral default.
 */
#include "platform/render/material.h"

#include <atomic>

namespace spire {

namespace {
// Atomic so that materials created on different threads still get distinct ids; counting starts at
// 1.
std::atomic<uint64_t> gNextMaterialId{1};
}

// Creates or retags the entry. Fields of its earlier kind are not reset, so a reader has to check
// `kind` before trusting one.
ShaderProperties::Value& ShaderProperties::slot(const std::string& name, Kind kind) {
  Value& v = values_[name];
  v.kind = kind;
  ++version_;
  return v;
}

void ShaderProperties::setFloat(const std::string& name, float v) { slot(name, Kind::Float).v = {v, 0, 0, 0}; }
void ShaderProperties::setVector(const std::string& name, Vec4 v) { slot(name, Kind::Vector).v = v; }
void ShaderProperties::setVectorArray(const std::string& name, std::vector<Vec4> values) {
  slot(name, Kind::VectorArray).array = std::move(values);
}
void ShaderProperties::setMatrix(const std::string& name, const Matrix4x4& m) {
  slot(name, Kind::Matrix).matrix = m;
}
void ShaderProperties::setTexture(const std::string& name, std::shared_ptr<Texture> t) {
  auto it = values_.find(name);
  // Read before slot() changes the kind, so swapping a texture keeps its scale and offset. Other
  // entries start at scale 1, offset 0.
  Vec4 st = it != values_.end() && it->second.kind == Kind::Texture ? it->second.st : Vec4{1, 1, 0, 0};
  Value& v = slot(name, Kind::Texture);
  v.texture = std::move(t);
  v.st = st;
}
// `st` holds scale in x, y and offset in z, w. A missing or non-texture entry first becomes a null
// texture, so offset (0.5, 0) on a new name gives (1, 1, 0.5, 0).
void ShaderProperties::setTextureOffset(const std::string& name, Vec2 o) {
  auto it = values_.find(name);
  if (it == values_.end() || it->second.kind != Kind::Texture) setTexture(name, nullptr);
  Value& v = values_[name];
  v.st.z = o.x;
  v.st.w = o.y;
  ++version_;
}
void ShaderProperties::setTextureScale(const std::string& name, Vec2 s) {
  auto it = values_.find(name);
  if (it == values_.end() || it->second.kind != Kind::Texture) setTexture(name, nullptr);
  Value& v = values_[name];
  v.st.x = s.x;
  v.st.y = s.y;
  ++version_;
}

const ShaderProperties::Value* ShaderProperties::find(const std::string& name) const {
  auto it = values_.find(name);
  return it == values_.end() ? nullptr : &it->second;
}

// Floats and vectors read as each other: a vector gives its x, and a float read by getVector gives
// (v, 0, 0, 0).
float ShaderProperties::getFloat(const std::string& name) const {
  const Value* v = find(name);
  return v && (v->kind == Kind::Float || v->kind == Kind::Vector) ? v->v.x : 0.0f;
}
// Truncates toward zero: 2.9 gives 2.
int ShaderProperties::getInt(const std::string& name) const { return int(getFloat(name)); }
Vec4 ShaderProperties::getVector(const std::string& name) const {
  const Value* v = find(name);
  return v && (v->kind == Kind::Float || v->kind == Kind::Vector) ? v->v : Vec4{};
}
Rgba ShaderProperties::getColor(const std::string& name) const {
  Vec4 v = getVector(name);
  return {v.x, v.y, v.z, v.w};
}
// Points into the stored entry, so it must not be kept across clear().
const std::vector<Vec4>* ShaderProperties::getVectorArray(const std::string& name) const {
  const Value* v = find(name);
  return v && v->kind == Kind::VectorArray ? &v->array : nullptr;
}
std::shared_ptr<Texture> ShaderProperties::getTexture(const std::string& name) const {
  const Value* v = find(name);
  return v && v->kind == Kind::Texture ? v->texture : nullptr;
}
Vec2 ShaderProperties::getTextureOffset(const std::string& name) const {
  const Value* v = find(name);
  return v && v->kind == Kind::Texture ? Vec2{v->st.z, v->st.w} : Vec2{};
}
Vec2 ShaderProperties::getTextureScale(const std::string& name) const {
  const Value* v = find(name);
  return v && v->kind == Kind::Texture ? Vec2{v->st.x, v->st.y} : Vec2{1, 1};
}
bool ShaderProperties::has(const std::string& name) const { return values_.count(name) != 0; }
void ShaderProperties::clear() {
  values_.clear();
  ++version_;
}

Material::Material(std::string s) : shader(std::move(s)), id_(gNextMaterialId++) {}

// The copy draws a fresh id, so the two materials stay distinguishable by id.
Material::Material(const Material& o)
    : ShaderProperties(o),
      shader(o.shader),
      name(o.name),
      blend(o.blend),
      zWrite(o.zWrite),
      zTest(o.zTest),
      cullBack(o.cullBack),
      renderQueue(o.renderQueue),
      id_(gNextMaterialId++) {}

Material& Material::operator=(const Material& o) {
  if (this == &o) return *this;
  ShaderProperties::operator=(o);
  shader = o.shader;
  name = o.name;
  blend = o.blend;
  zWrite = o.zWrite;
  zTest = o.zTest;
  cullBack = o.cullBack;
  renderQueue = o.renderQueue;
  return *this;  // keeps its own id
}

// Replaces the whole property set rather than merging: names absent from `o` disappear. Shader,
// name, render state and id stay as they were.
void Material::copyPropertiesFrom(const Material& o) { ShaderProperties::operator=(o); }

}  // namespace spire
