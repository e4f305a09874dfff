/*
 * Clones the material in use and puts the clone back on the renderer, so the returned pointer and
 * the drawn material are the same object.
 */
#include "hazards/belt_material.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace spire {

std::shared_ptr<Material> findBeltMaterial(SceneObject& belt) {
  if (auto* mesh = belt.getComponentInChildren<MeshRenderer>()) {
    auto own = mesh->materialFor(0).clone();
    // With a material list the clone replaces slot 0 and the other slots stay shared.
    if (mesh->sharedMaterials.empty()) mesh->sharedMaterial = own;
    else mesh->sharedMaterials[0] = own;
    return own;
  }
  Renderer* r = belt.getComponentInChildren<Renderer>();
  if (!r) {
    debugLog::warning("belt has no renderer to scroll");
    // The conveyor belt takes null as nothing to scroll.
    return nullptr;
  }
  // A renderer's own copy: the shared material may be every belt's.
  auto own = r->effectiveMaterial().clone();
  r->sharedMaterial = own;
  return own;
}

}  // namespace spire
