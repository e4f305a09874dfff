#pragma once
// Helpers shared by the physics sources; not part of the module's interface.
#include <box2d/box2d.h>

#include "platform/core/transform.h"
#include "platform/physics/geometry2d.h"
#include "platform/physics/layers.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/transform_watch.h"

namespace spire::physics_detail {

// The object's local-to-world map projected onto the xy plane.
geom::Affine2 worldAffine(const Transform& t);
// Position and z angle (radians) of a body following this transform.
void bodyPose(const Transform& t, Vec2& pos, float& angle);
// The rigid frame (no scale) a body on this transform simulates in.
geom::Affine2 bodyFrame(const Transform& t);
float wrapAngle(float a);  // to (-pi, pi]
b2BodyType toBox2d(BodyType2D t);

}  // namespace spire::physics_detail
