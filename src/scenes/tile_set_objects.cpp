/*
 * Moves the objects of a tile set's object layers into the template layers they are named after,
 * then deletes those object layers. It collects pointers first and moves or destroys afterwards,
 * because both change the child lists being walked.
 */
#include "scenes/tile_set_objects.h"

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/tiled/importer.h"

namespace spire {

namespace {
constexpr std::string_view kSuffix = " objects";
}

void attachTemplateObjects(SceneObject& tileSetRoot, float tileScale) {
  // With tileScale 4 the factor is 0.25, so an object of scale 1 is stored at 0.25 and grows back
  // to 1; a tileScale of zero leaves sizes unchanged.
  const float shrink = tileScale != 0 ? 1 / tileScale : 1;
  std::vector<SceneObject*> objectLayers;
  for (const auto& child : tileSetRoot.children())
    if (auto* layer = child->getComponent<tiled::TiledLayer>(); layer && layer->type == tiled::LayerType::Object)
      objectLayers.push_back(child.get());
  for (SceneObject* layer : objectLayers) {
    const std::string& name = layer->name();
    SceneObject* target = nullptr;
    // "cave objects" looks for a child called "cave"; a layer named just the suffix matches
    // nothing.
    if (name.size() > kSuffix.size() && name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0)
      target = tileSetRoot.findChild(std::string_view(name).substr(0, name.size() - kSuffix.size()));
    if (!target) {
      debugLog::error("Tile set '" + tileSetRoot.name() + "': object layer '" + name + "' names no template");
    } else {
      std::vector<SceneObject*> objects;
      for (const auto& o : layer->children()) objects.push_back(o.get());
      for (SceneObject* o : objects) {
        o->setParent(target, true);
        const Vec3 s = o->transform().localScale();
        o->transform().setLocalScale({s.x * shrink, s.y * shrink, s.z});
      }
    }
    // Left in place, the generator would take it for a template without tiles.
    tileSetRoot.world().destroyImmediate(*layer);
  }
}

}  // namespace spire
