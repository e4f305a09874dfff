#pragma once
// The world map scene ("worldMap"): the globe with its towers, the lines between them and the
// location panel.
namespace spire {

class SceneRegistry;
void registerWorldMapScene(SceneRegistry& registry);

}  // namespace spire
