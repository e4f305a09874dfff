#include <gtest/gtest.h>

#include "effects/deferred_fog_effect.h"
#include "platform/render/material.h"
#include "platform/render/render_fixture.h"

namespace spire {
namespace {

using testing::near;

class Fog : public testing::RenderScene {};

TEST_F(Fog, CornersGoToTheShaderInTheOrderZeroThreeOneTwo) {
  camera->orthographic = false;
  camera->fieldOfView = 90;  // half height = far at 45 degrees
  camera->farClipPlane = 100;
  auto& fog = camera->object().addComponent<DeferredFogEffect>();
  fog.OnRenderImage(*camera);
  // Camera space: bottom-left, top-left, top-right, bottom-right; square view, so +-100.
  EXPECT_EQ(fog.frustumCorners[0], (Vec3{-100, -100, 100}));
  EXPECT_EQ(fog.frustumCorners[1], (Vec3{-100, 100, 100}));
  EXPECT_EQ(fog.frustumCorners[2], (Vec3{100, 100, 100}));
  EXPECT_EQ(fog.frustumCorners[3], (Vec3{100, -100, 100}));
  // To the shader: 0, 3, 1, 2 (the camera looks along +z, unturned, so world = camera space).
  const Vec4 want[4] = {{-100, -100, 100, 0}, {100, -100, 100, 0}, {-100, 100, 100, 0}, {100, 100, 100, 0}};
  ASSERT_NE(fog.fogMaterial, nullptr);
  const std::vector<Vec4>* sent = fog.fogMaterial->getVectorArray("_FrustumCorners");
  ASSERT_TRUE(sent && sent->size() == 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(fog.vectorArray[i], want[i]);
    EXPECT_EQ((*sent)[i], want[i]);
  }
  EXPECT_TRUE(camera->depthTextureMode) << "the camera keeps its depth for the fog";
}

TEST_F(Fog, FarThingsFadeIntoTheFogAndNearOnesKeepTheirColour) {
  camera->farClipPlane = 100;
  // A near red square (10 units away) over the cleared background (the far plane).
  // Opaque, so it writes the depth the fog reads.
  auto solidMat = Material::create("Sprites/Default");
  solidMat->blend = BlendMode::Opaque;
  solidMat->zWrite = true;
  sprite({1, 0, 0, 1}, {0.5f, 0.5f}, {0, 0, 0}).sharedMaterial = solidMat;
  auto& fog = camera->object().addComponent<DeferredFogEffect>();
  fog.fogColor = {0, 0, 1, 1};
  fog.fogDensity = 0.05f;
  frame();
  // exp(-0.05 x 10) = 0.61 of the red stays; the far plane is fully fogged (exp(-5) < 0.01).
  Rgba mid = at(32, 32);
  EXPECT_NEAR(mid.r, 0.61f, 0.05f);
  EXPECT_NEAR(mid.b, 0.39f, 0.05f);
  EXPECT_TRUE(near(at(2, 2), {0, 0, 1, 1}));

  fog.setEnabled(false);
  frame();
  EXPECT_TRUE(near(at(32, 32), {1, 0, 0, 1})) << "without the effect the picture is untouched";
}

}  // namespace
}  // namespace spire
