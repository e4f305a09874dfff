#include "platform/render/renderer.h"

#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"

namespace spire {

void DrawList::begin(const Material* material, Texture* texture, int sortingLayer, int sortingOrder, float depth) {
  if (open_) end();
  Item it;
  it.queue = material ? material->effectiveQueue() : 3000;
  it.material = material;
  it.texture = texture;
  it.sortingLayer = sortingLayer;
  it.sortingOrder = sortingOrder;
  it.depth = depth;
  it.firstIndex = uint32_t(indices.size());
  it.sequence = uint32_t(items.size());
  items.push_back(it);
  open_ = true;
}

void DrawList::quad(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec2 uv0, Vec2 uv1, Vec2 uv2, Vec2 uv3, Rgba color) {
  uint32_t a = vertex({p0, uv0, color}), b = vertex({p1, uv1, color}), c = vertex({p2, uv2, color}),
           d = vertex({p3, uv3, color});
  triangle(a, b, c);
  triangle(a, c, d);
}

void DrawList::end() {
  if (!open_) return;
  Item& it = items.back();
  it.indexCount = uint32_t(indices.size()) - it.firstIndex;
  if (it.indexCount == 0) items.pop_back();
  open_ = false;
}

void DrawList::addMesh(Mesh* mesh, int subMesh, const Material* material, const Matrix4x4& model,
                       int sortingLayer, int sortingOrder, float depth) {
  if (open_) end();
  if (mesh && mesh->vertices.size() <= kInlineMeshVertices) {
    // A few vertices cost less moved to the world here than a call of their own: small meshes
    // sharing a material (the walls' backing quads) then batch like sprites. The shaders read
    // the object matrix only for positions and normals, so the picture is the same.
    if (mesh->normals.size() != mesh->vertices.size()) mesh->recalculateNormals();
    begin(material, nullptr, sortingLayer, sortingOrder, depth);
    items.back().queue = material ? material->effectiveQueue() : 2000;
    uint32_t base = uint32_t(vertices.size());
    for (size_t k = 0; k < mesh->vertices.size(); ++k) {
      Vec4 p = model * Vec4(mesh->vertices[k], 1), n = model * Vec4(mesh->normals[k], 0);
      vertex({{p.x, p.y, p.z}, k < mesh->uv.size() ? mesh->uv[k] : Vec2{},
              k < mesh->colors.size() ? mesh->colors[k] : Rgba::white(), {n.x, n.y, n.z}});
    }
    for (uint32_t v : mesh->triangles(subMesh)) indices.push_back(base + (v < mesh->vertices.size() ? v : 0));
    end();
    return;
  }
  Item it;
  it.queue = material ? material->effectiveQueue() : 2000;
  it.material = material;
  it.mesh = mesh;
  it.subMesh = subMesh;
  it.model = model;
  it.sortingLayer = sortingLayer;
  it.sortingOrder = sortingOrder;
  it.depth = depth;
  it.sequence = uint32_t(items.size());
  items.push_back(it);
}

void DrawList::clear() {
  vertices.clear();
  indices.clear();
  items.clear();
  open_ = false;
}

Renderer::Renderer(const Renderer& o)
    : Component(o), sortingLayer(o.sortingLayer), sortingOrder(o.sortingOrder), sharedMaterial(o.sharedMaterial) {
  // An own material stays own: the copy gets a copy, never the same instance.
  if (o.ownsMaterial_ && o.sharedMaterial) {
    sharedMaterial = o.sharedMaterial->clone();
    ownsMaterial_ = true;
  }
}

Material& Renderer::material() {
  if (!ownsMaterial_ || !sharedMaterial) {
    sharedMaterial = sharedMaterial ? sharedMaterial->clone() : defaultMaterial()->clone();
    ownsMaterial_ = true;
  }
  return *sharedMaterial;
}

const Material& Renderer::effectiveMaterial() const {
  return sharedMaterial ? *sharedMaterial : *defaultMaterial();
}

const std::shared_ptr<Material>& Renderer::defaultMaterial() {
  static std::shared_ptr<Material> m = [] {
    auto mat = Material::create("Sprites/Default");
    mat->name = "Sprites-Default";
    return mat;
  }();
  return m;
}

float cameraDepth(const Camera& camera, Vec3 p) {
  const Transform& t = camera.transform();
  return Vec3::dot(p - t.position(), t.forward());
}

}  // namespace spire
