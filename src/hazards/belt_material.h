#pragma once
// The scrolling texture both belts share: the material of the first renderer in the belt's
// children, made the belt's own so scrolling it moves no other belt.
#include <memory>

namespace spire {

class Material;
class SceneObject;

std::shared_ptr<Material> findBeltMaterial(SceneObject& belt);

}  // namespace spire
