#pragma once
// Object layers of a tile-set map that belong to a template: an object layer named
// "<template layer> objects" holds what stands in that template (creatures, mechanisms) as
// Tiled objects, which the importer has already turned into copies of their classes' templates.
// Called once after a tile set is imported and before the generator reads it: moves each object
// into its template layer, so every tile copy carries its own copies and they stream, hide and
// go with it, and removes the object layer. The tile copies are scaled up by the generator, so
// the objects are scaled down by the same factor to keep their own size.
namespace spire {

class SceneObject;

void attachTemplateObjects(SceneObject& tileSetRoot, float tileScale);

}  // namespace spire
