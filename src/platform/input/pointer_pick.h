#pragma once
// The picker the input system uses unless told otherwise: through the main camera, the nearest
// of the 3D mesh triangle under the pointer and the 2D collider where the pointer's ray crosses
// the z = 0 plane.
#include "platform/input/input_system.h"

namespace spire {

PointerPicker defaultPointerPicker();

}  // namespace spire
