/*
 * Converts points and rays between world, viewport (0 to 1 across the camera's rect) and screen
 * pixels, and builds the matrices for drawing. Screen conversions go through viewport space, using
 * pixelRect for the pixels and aspect for the width of the view. Drawing adds the transforms'
 * render offsets through drawnPosition, while the point and ray conversions use the plain
 * transform, so they don't shift with interpolation.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/math/mathf.h"
#include "platform/render/post_effect.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"

namespace spire {

Camera::Camera(const Camera& o)
    : Behaviour<Camera>(o),
      orthographic(o.orthographic),
      orthographicSize(o.orthographicSize),
      fieldOfView(o.fieldOfView),
      nearClipPlane(o.nearClipPlane),
      farClipPlane(o.farClipPlane),
      depth(o.depth),
      clearFlags(o.clearFlags),
      backgroundColor(o.backgroundColor),
      rect(o.rect),
      cullingMask(o.cullingMask),
      targetTexture(o.targetTexture),
      culling_(o.culling_),
      customCulling_(o.customCulling_) {
  // Effects hold per-camera state (animation, materials): each copy gets its own.
  for (auto& e : o.postEffects)
    if (e) postEffects.push_back(e->clone());
}

// The render system decides when there is one; otherwise the first active, enabled camera on a
// tagged object is taken.
Camera* Camera::main(const World& world) {
  if (RenderSystem* rs = world.system<RenderSystem>()) return rs->mainCamera(world);
  for (SceneObject* o : world.findAllWithTag(kMainCameraTag))
    if (auto* c = o->getComponent<Camera>())
      if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

Vec2 Camera::targetSize() const {
  if (targetTexture) return targetTexture->size();
  if (auto* rs = world().system<RenderSystem>()) return rs->screenSize();
  return RenderSystem::defaultScreenSize();
}

// Both edges are clamped before the size is taken, so a rect hanging off the target is cut rather
// than moved. With x -0.25, width 0.5 and a target 800 wide, the edges are 0 and 0.25 and the
// width is 200 pixels.
Rect Camera::pixelRect() const {
  Vec2 t = targetSize();
  float x0 = mathf::clamp01(rect.x), y0 = mathf::clamp01(rect.y);
  float x1 = mathf::clamp01(rect.x + rect.width), y1 = mathf::clamp01(rect.y + rect.height);
  return {std::round(x0 * t.x), std::round(y0 * t.y), std::round((x1 - x0) * t.x), std::round((y1 - y0) * t.y)};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  // An empty rect counts as square, which avoids dividing by zero.
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // Scale is fixed at 1 so that a scaled object does not stretch the view.
  return Matrix4x4::trs(t.position(), t.rotation(), {1, 1, 1}).inverse();
}

Vec3 Camera::drawnPosition() const {
  Vec3 p = transform().position();
  // Ancestors are included because an offset on a parent also shifts what hangs below it.
  for (const Transform* t = &transform(); t; t = t->parent()) p += t->renderOffset();
  return p;
}

Matrix4x4 Camera::drawnViewProjection() const {
  const Transform& t = transform();
  return projectionMatrix() * Matrix4x4::trs(drawnPosition(), t.rotation(), {1, 1, 1}).inverse();
}

// Corners are in camera space, in the order bottom left, top left, top right, bottom right. With a
// 90 degree field of view, z 10 and aspect 2, hh is 10 and hw is 20, so the full viewport spans
// -20 to 20 by -10 to 10. An orthographic view has the same size at every z.
void Camera::calculateFrustumCorners(Rect viewport, float z, Vec3 out[4]) const {
  float hh = orthographic ? orthographicSize : std::tan(fieldOfView * mathf::kDeg2Rad * 0.5f) * z;
  float hw = hh * aspect();
  float x0 = (viewport.x * 2 - 1) * hw, x1 = ((viewport.x + viewport.width) * 2 - 1) * hw;
  float y0 = (viewport.y * 2 - 1) * hh, y1 = ((viewport.y + viewport.height) * 2 - 1) * hh;
  out[0] = {x0, y0, z};
  out[1] = {x0, y1, z};
  out[2] = {x1, y1, z};
  out[3] = {x1, y0, z};
}

Matrix4x4 Camera::projectionMatrix() const {
  float n = nearClipPlane, f = farClipPlane;
  // Keeps the depth range from being empty or reversed, which the projection would divide by.
  if (f <= n) f = n + 0.01f;
  if (orthographic) return Matrix4x4::ortho(orthographicSize * aspect(), orthographicSize, n, f);
  return Matrix4x4::perspective(fieldOfView, aspect(), n, f);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  Vec3 c = worldToCameraMatrix().multiplyPoint3x4(world);
  Vec4 clip = projectionMatrix() * Vec4(c, 1);
  // A point in the camera's own plane can give w 0; the small value avoids the division by zero.
  // The returned z is camera depth, not clip depth, so viewportToWorldPoint can take the result
  // straight back.
  float w = orthographic ? 1.0f : (clip.w != 0 ? clip.w : 1e-6f);
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, c.z};
}

// Undoes the projection directly from v.z, without inverting a matrix. In perspective, v.z 0
// collapses every viewport point onto the camera's position.
Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
  float hh = orthographic ? orthographicSize : std::tan(fieldOfView * mathf::kDeg2Rad * 0.5f) * v.z;
  float hw = hh * aspect();
  Vec3 c{(v.x * 2 - 1) * hw, (v.y * 2 - 1) * hh, v.z};
  const Transform& t = transform();
  return t.position() + t.rotation() * c;
}

Vec3 Camera::viewportToScreenPoint(Vec3 v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::screenToViewportPoint(Vec3 s) const {
  Rect r = pixelRect();
  // A rect without width or height yields 0 on that axis instead of a division by zero.
  return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }
Vec3 Camera::screenToWorldPoint(Vec3 screen) const { return viewportToWorldPoint(screenToViewportPoint(screen)); }

Ray Camera::viewportPointToRay(Vec3 v) const {
  const Transform& t = transform();
  if (orthographic) {
    Vec3 o = viewportToWorldPoint({v.x, v.y, nearClipPlane});
    return {o, t.forward().normalized()};
  }
  // Perspective rays start on the near plane and point away from the camera, so the near distance
  // must not be 0 or the direction would have no length. Orthographic rays all run parallel to
  // forward.
  Vec3 nearP = viewportToWorldPoint({v.x, v.y, nearClipPlane});
  Vec3 dir = (nearP - t.position()).normalized();
  return {nearP, dir};
}

Ray Camera::screenPointToRay(Vec3 s) const { return viewportPointToRay(screenToViewportPoint(s)); }

std::vector<Vec3> Camera::calculateFrustumCorners(Rect vp, float distance) const {
  float hh = orthographic ? orthographicSize : std::tan(fieldOfView * mathf::kDeg2Rad * 0.5f) * distance;
  float hw = hh * aspect();
  auto at = [&](float x, float y) { return Vec3{(x * 2 - 1) * hw, (y * 2 - 1) * hh, distance}; };
  return {at(vp.x, vp.y), at(vp.x, vp.y + vp.height), at(vp.x + vp.width, vp.y + vp.height),
          at(vp.x + vp.width, vp.y)};
}

}  // namespace spire
