/*
 * Generates the map's meshes from vertex positions and index triples. The globe is a grid of
 * vertices whose triangles are sorted into two lists by landValue at their centres. The tower
 * stacks bands of quads and the block is six separate faces; both leave their normals to
 * recalculateNormals, while the globe uses its unit positions as normals.
 */
#include "worldmap/globe_mesh.h"

#include <cmath>
#include <vector>

#include "platform/render/mesh.h"

namespace spire {

namespace {
constexpr float kPi = 3.14159265358979f;

// A few low waves over the sphere: above zero is land.
float landValue(Vec3 d) {
  // The three waves reach at most 1, 0.6 and 0.35; the constant 0.15 tips the balance toward land.
  return std::sin(d.x * 3.1f + 0.4f) * std::cos(d.y * 2.3f - 0.7f) + 0.6f * std::sin(d.z * 4.2f + d.x * 1.7f) +
         0.35f * std::cos(d.y * 6.1f + d.z * 2.9f) + 0.15f;
}
}  // namespace

// Both counts are divisors, so they must be above 0.
std::shared_ptr<Mesh> makeGlobeMesh(int rings, int segments) {
  auto m = std::make_shared<Mesh>();
  m->name = "globe";
  for (int r = 0; r <= rings; ++r) {
    float phi = kPi * float(r) / float(rings);
    // The seam column is stored twice, with u 0 and u 1, so the last strip doesn't run the texture
    // backwards.
    for (int s = 0; s <= segments; ++s) {
      float theta = 2 * kPi * float(s) / float(segments);
      Vec3 p{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
      m->vertices.push_back(p);
      m->normals.push_back(p);
      m->uv.push_back({float(s) / float(segments), 1 - float(r) / float(rings)});
    }
  }
  std::vector<uint32_t> land, sea;
  // A row holds segments + 1 vertices: with 64 segments, at(2, 3) is 2 * 65 + 3 = 133.
  auto at = [segments](int r, int s) { return uint32_t(r * (segments + 1) + s); };
  auto add = [&](uint32_t a, uint32_t b, uint32_t c) {
    Vec3 centre = (m->vertices[a] + m->vertices[b] + m->vertices[c]) * (1.0f / 3);
    // A triangle's centre lies inside the sphere, so it is normalized before the pattern is
    // sampled.
    auto& list = landValue(centre.normalized()) > 0 ? land : sea;
    list.insert(list.end(), {a, b, c});
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // Wound so the outside faces out; the pole rows skip their empty triangle.
      if (r > 0) add(at(r, s), at(r, s + 1), at(r + 1, s));
      if (r < rings - 1) add(at(r, s + 1), at(r + 1, s + 1), at(r + 1, s));
    }
  m->setSubMeshCount(2);
  m->setTriangles(std::move(land), 0);
  m->setTriangles(std::move(sea), 1);
  m->recalculateBounds();
  return m;
}

std::shared_ptr<Mesh> makeTowerMesh(int sides) {
  auto m = std::make_shared<Mesh>();
  m->name = "tower";
  std::vector<uint32_t> tris;
  // A ring-to-ring band of quads between two heights and radii.
  auto band = [&](float y0, float r0, float y1, float r1) {
    uint32_t base = uint32_t(m->vertices.size());
    for (int i = 0; i <= sides; ++i) {
      float a = 2 * kPi * float(i) / float(sides);
      m->vertices.push_back({std::cos(a) * r0, y0, std::sin(a) * r0});
      m->vertices.push_back({std::cos(a) * r1, y1, std::sin(a) * r1});
    }
    for (int i = 0; i < sides; ++i) {
      uint32_t a = base + uint32_t(i) * 2;
      // Lower vertices sit at even offsets and upper ones at odd, so each quad spans four
      // consecutive indices.
      tris.insert(tris.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
  };
  // Each band must start at the height and radius where the previous one ended, or the outline
  // gaps.
  band(0, 0.16f, 0.72f, 0.13f);      // shaft, narrowing
  band(0.72f, 0.13f, 0.74f, 0.19f);  // ledge
  band(0.74f, 0.19f, 0.84f, 0.19f);  // battlements
  band(0.84f, 0.19f, 0.86f, 0.1f);   // inner lip
  band(0.86f, 0.1f, 1.0f, 0.0f);     // roof
  m->setTriangles(std::move(tris));
  m->recalculateNormals();
  m->recalculateBounds();
  return m;
}

std::shared_ptr<Mesh> makeBlockMesh() {
  auto m = std::make_shared<Mesh>();
  m->name = "block";
  std::vector<uint32_t> tris;
  // Four corners a face, so each face keeps its own flat normal.
  auto face = [&](Vec3 c, Vec3 u, Vec3 v) {
    uint32_t b = uint32_t(m->vertices.size());
    for (Vec3 p : {c - u - v, c + u - v, c + u + v, c - u + v}) m->vertices.push_back(p);
    // This order makes v × u the outward side: for the top face, z × x = +y. Swapping u and v
    // turns a face inside out.
    tris.insert(tris.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
  };
  const float h = 0.5f;
  face({0, 2 * h, 0}, {h, 0, 0}, {0, 0, h});
  face({0, 0, 0}, {0, 0, h}, {h, 0, 0});
  face({h, h, 0}, {0, 0, h}, {0, h, 0});
  face({-h, h, 0}, {0, h, 0}, {0, 0, h});
  face({0, h, h}, {0, h, 0}, {h, 0, 0});
  face({0, h, -h}, {h, 0, 0}, {0, h, 0});
  m->setTriangles(std::move(tris));
  m->recalculateNormals();
  m->recalculateBounds();
  return m;
}

}  // namespace spire
