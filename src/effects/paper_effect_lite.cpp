/*
 * Blends the lite settings with their profiles and passes them to the sheet through setPaperSheet,
 * which the full paper renderer also calls, so both shaders must use the same four property names.
 */
#include "effects/paper_effect_lite.h"

namespace spire {

void paperEffectLite::overrideWith(const paperEffectLite& o) {
  value.takeIfOverridden(o.value);
  Size.takeIfOverridden(o.Size);
  Opacity.takeIfOverridden(o.Opacity);
  paperTexture.takeIfOverridden(o.paperTexture);
}

void setPaperSheet(Material& sheet, float value, float size, float opacity, std::shared_ptr<Texture> paper) {
  sheet.setFloat("_Value", value);
  sheet.setFloat("_size", size);
  sheet.setFloat("_opacity", opacity);
  sheet.setTexture("_paperTex", std::move(paper));
}

bool paperEffectLiteRenderer::prepare(const Camera&, World&) {
  // Works on a copy, so settings keeps its defaults for the next frame.
  paperEffectLite s = blendProfiles(settings, profiles);
  setPaperSheet(sheet, s.value, s.Size, s.Opacity, s.paperTexture.value);
  return true;
}

}  // namespace spire
