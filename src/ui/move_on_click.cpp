/*
 * Writes `target` as the object's local position when Move is called.
 */
#include "ui/move_on_click.h"

#include "platform/core/scene_object.h"

namespace spire {

void moveOnClick::Move() { transform().setLocalPosition(target); }

}  // namespace spire
