#include "effects/paper_effect_lite.h"

namespace spire {

void paperEffectLite::overrideWith(const paperEffectLite& o) {
  value.takeIfOverridden(o.value);
  Size.takeIfOverridden(o.Size);
  Opacity.takeIfOverridden(o.Opacity);
  paperTexture.takeIfOverridden(o.paperTexture);
}

bool paperEffectLiteRenderer::prepare(const Camera&, World&) {
  paperEffectLite s = blendProfiles(settings, profiles);
  sheet.setFloat("_Value", s.value);
  sheet.setFloat("_size", s.Size);
  sheet.setFloat("_opacity", s.Opacity);
  sheet.setTexture("_paperTex", s.paperTexture.value);
  return true;
}

}  // namespace spire
