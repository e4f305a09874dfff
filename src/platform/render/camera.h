#pragma once
// Cameras. A camera looks along its object's forward axis (+z) with +y up; in 2D scenes it
// sits at negative z looking at the z = 0 plane. Viewport coordinates run 0..1 from the
// bottom-left of the camera's rectangle; screen coordinates are pixels from the bottom-left of
// the target (the window or the camera's render texture). The z of a viewport or screen point is
// the distance from the camera along its view axis.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/world.h"
#include "platform/math/vec.h"
#include "platform/render/matrix.h"
#include "platform/render/rect.h"

namespace spire {

class RenderTexture;
class PostEffect;

enum class ClearFlags { SolidColor, DepthOnly, Nothing };

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Behaviour<Camera> {
 public:
  Camera() = default;
  Camera(const Camera& o);

  bool orthographic = true;
  float orthographicSize = 5;  // half the view height in world units
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;  // cameras render from low to high depth
  ClearFlags clearFlags = ClearFlags::SolidColor;
  Rgba backgroundColor{0.19f, 0.3f, 0.47f, 1};
  Rect rect{0, 0, 1, 1};           // normalised viewport
  uint32_t cullingMask = 0xffffffffu;  // object layers drawn
  std::shared_ptr<RenderTexture> targetTexture;
  // Keep this camera's depth where its post effects can read it ("_CameraDepthTexture", 0 near
  // .. 1 far) while they run. Only cameras with post effects have the picture to read from.
  bool depthTextureMode = false;
  // What decides visibility (Renderer::isVisible): the view-projection unless set. Setting it
  // shifts what counts as seen without moving the picture.
  Matrix4x4 cullingMatrix() const { return customCulling_ ? culling_ : viewProjection(); }
  void setCullingMatrix(const Matrix4x4& m) { culling_ = m; customCulling_ = true; }
  void resetCullingMatrix() { customCulling_ = false; }

  // The ordered post-processing stack: each effect draws the image through its shader.
  std::vector<std::shared_ptr<PostEffect>> postEffects;
  template <class E, class... A>
  E& addPostEffect(A&&... args) {
    auto e = std::make_shared<E>(std::forward<A>(args)...);
    E& r = *e;
    postEffects.push_back(std::move(e));
    return r;
  }
  template <class E>
  E* getPostEffect() const {
    for (auto& e : postEffects)
      if (auto* p = dynamic_cast<E*>(e.get())) return p;
    return nullptr;
  }

  static constexpr const char* kMainCameraTag = "MainCamera";
  // The first enabled camera on an active object tagged "MainCamera", or null; from the render
  // system's list of cameras (the tag index without one), never a walk of the scene.
  static Camera* main(const World& world);

  // Size of the render target in pixels (the window, or targetTexture).
  Vec2 targetSize() const;
  Rect pixelRect() const;
  int pixelWidth() const { return int(pixelRect().width); }
  int pixelHeight() const { return int(pixelRect().height); }
  float aspect() const;

  // The four corners of the view at distance z from the camera, in camera space, for the part of
  // the view given by `viewport` (0..1): bottom-left, top-left, top-right, bottom-right.
  void calculateFrustumCorners(Rect viewport, float z, Vec3 out[4]) const;
  Matrix4x4 worldToCameraMatrix() const;  // camera space: x right, y up, z forward
  Matrix4x4 projectionMatrix() const;     // camera space to GL clip space
  Matrix4x4 viewProjection() const { return projectionMatrix() * worldToCameraMatrix(); }
  // Where the picture is taken from: the camera's position plus the render offsets of its
  // transform and parents (a rig drawn between physics steps). Visibility and every point
  // conversion stay on the camera's position, which the simulation reads.
  Vec3 drawnPosition() const;
  Matrix4x4 drawnViewProjection() const;

  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 screenToWorldPoint(Vec3 screen) const;
  Vec3 screenToViewportPoint(Vec3 screen) const;
  Vec3 viewportToScreenPoint(Vec3 viewport) const;
  Ray viewportPointToRay(Vec3 viewport) const;
  Ray screenPointToRay(Vec3 screen) const;
  // Corners of the view at `distance` for a viewport rect, in camera space, in the order
  // bottom-left, top-left, top-right, bottom-right.
  std::vector<Vec3> calculateFrustumCorners(Rect viewport, float distance) const;

 private:
  Matrix4x4 culling_;
  bool customCulling_ = false;
};

}  // namespace spire
