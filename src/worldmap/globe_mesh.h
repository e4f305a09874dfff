#pragma once
// The world map's meshes, built in code: the globe as a latitude/longitude sphere of unit radius
// whose triangles fall into two sub-meshes, land (0, walkable) and sea (1), by a fixed smooth
// pattern over the sphere; and a small round tower (shaft, battlements, roof) one unit tall
// standing on y = 0, and a block for rubble. Deterministic: the same call gives the same mesh.
#include <memory>

namespace spire {

class Mesh;

std::shared_ptr<Mesh> makeGlobeMesh(int rings = 32, int segments = 64);
std::shared_ptr<Mesh> makeTowerMesh(int sides = 12);
// A unit cube standing on y = 0 (a block of rubble).
std::shared_ptr<Mesh> makeBlockMesh();

}  // namespace spire
