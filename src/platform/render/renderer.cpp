#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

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
    const CylinderBend bend = bendOf(material);
    const auto& tris = mesh->triangles(subMesh);
    const size_t nv = mesh->vertices.size();
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      uint32_t a = base + (tris[t] < nv ? tris[t] : 0), b = base + (tris[t + 1] < nv ? tris[t + 1] : 0),
               c = base + (tris[t + 2] < nv ? tris[t + 2] : 0);
      if (bend.on) bentTriangle(bend, a, b, c);
      else triangle(a, b, c);
    }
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

namespace {

RenderVertex lerp(const RenderVertex& a, const RenderVertex& b, float t) {
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y), mix(a.position.z, b.position.z)},
          {mix(a.uv.x, b.uv.x), mix(a.uv.y, b.uv.y)},
          {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)},
          {mix(a.normal.x, b.normal.x), mix(a.normal.y, b.normal.y), mix(a.normal.z, b.normal.z)}};
}

// The part of a convex polygon on one side of the line x = at (keep: x >= at, or x <= at).
void clipX(const std::vector<RenderVertex>& in, float at, bool keepRight, std::vector<RenderVertex>& out) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    const RenderVertex &p = in[i], &q = in[(i + 1) % in.size()];
    const float dp = keepRight ? p.position.x - at : at - p.position.x;
    const float dq = keepRight ? q.position.x - at : at - q.position.x;
    if (dp >= 0) out.push_back(p);
    if ((dp >= 0) != (dq >= 0)) out.push_back(lerp(p, q, dp / (dp - dq)));
  }
}

}  // namespace

void DrawList::bentTriangle(const CylinderBend& bend, uint32_t a, uint32_t b, uint32_t c) {
  const float xa = vertices[a].position.x, xb = vertices[b].position.x, xc = vertices[c].position.x;
  const float lo = std::min({xa, xb, xc}), hi = std::max({xa, xb, xc});
  if (bend.hides(lo, hi)) return;  // wholly past a quarter turn: every fragment would be discarded
  if (!bend.needsCutting(lo, hi)) {
    triangle(a, b, c);
    return;
  }
  // Cut into the columns the front shows; each piece is a convex polygon, drawn as a fan.
  std::vector<RenderVertex> tri{vertices[a], vertices[b], vertices[c]}, left, piece;
  bend.eachColumn(lo, hi, [&](float x0, float x1) {
    clipX(tri, x0, true, left);
    clipX(left, x1, false, piece);
    if (piece.size() < 3) return;
    const uint32_t first = vertex(piece[0]);
    uint32_t prev = vertex(piece[1]);
    for (size_t k = 2; k < piece.size(); ++k) {
      const uint32_t next = vertex(piece[k]);
      triangle(first, prev, next);
      prev = next;
    }
  });
}

void DrawList::bentQuad(const CylinderBend& bend, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec2 uv0, Vec2 uv1, Vec2 uv2,
                        Vec2 uv3, Rgba color) {
  if (!bend.on) {
    quad(p0, p1, p2, p3, uv0, uv1, uv2, uv3, color);
    return;
  }
  const float lo = std::min({p0.x, p1.x, p2.x, p3.x}), hi = std::max({p0.x, p1.x, p2.x, p3.x});
  if (bend.hides(lo, hi)) return;
  if (!bend.needsCutting(lo, hi)) {
    quad(p0, p1, p2, p3, uv0, uv1, uv2, uv3, color);
    return;
  }
  // An upright quad (its left and right edges at one x each, as sprites and tiles are) is cut
  // into narrower quads; anything else into triangles.
  const float eps = 1e-5f * std::max(1.0f, hi - lo);
  if (std::fabs(p0.x - p3.x) > eps || std::fabs(p1.x - p2.x) > eps || std::fabs(p1.x - p0.x) <= eps) {
    uint32_t a = vertex({p0, uv0, color}), b = vertex({p1, uv1, color}), c = vertex({p2, uv2, color}),
             d = vertex({p3, uv3, color});
    bentTriangle(bend, a, b, c);
    bentTriangle(bend, a, c, d);
    return;
  }
  const RenderVertex v0{p0, uv0, color}, v1{p1, uv1, color}, v2{p2, uv2, color}, v3{p3, uv3, color};
  const float span = p1.x - p0.x;
  bend.eachColumn(lo, hi, [&](float x0, float x1) {
    float ta = (x0 - p0.x) / span, tb = (x1 - p0.x) / span;
    if (ta > tb) std::swap(ta, tb);  // a mirrored quad: keep the winding
    uint32_t a = vertex(lerp(v0, v1, ta)), b = vertex(lerp(v0, v1, tb)), c = vertex(lerp(v3, v2, tb)),
             d = vertex(lerp(v3, v2, ta));
    triangle(a, b, c);
    triangle(a, c, d);
  });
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
