/*
 * Blends the profiles over the renderer's default settings and writes the result to the material
 * sheet before drawing. The paper values go through setPaperSheet, shared with the lite renderer,
 * and only filter and bloom are set here.
 */
#include "effects/paper_effect.h"

#include "effects/paper_effect_lite.h"
#include "platform/core/asset_paths.h"
#include "platform/render/texture.h"

namespace spire {

void paperEffect::overrideWith(const paperEffect& o) {
  // Only the value is taken, not the override mark, so a later profile can still replace it.
  value.takeIfOverridden(o.value);
  Size.takeIfOverridden(o.Size);
  Opacity.takeIfOverridden(o.Opacity);
  paperTexture.takeIfOverridden(o.paperTexture);
  filter.takeIfOverridden(o.filter);
  bloomRadius.takeIfOverridden(o.bloomRadius);
  bloomOpacity.takeIfOverridden(o.bloomOpacity);
}

bool paperEffectRenderer::prepare(const Camera&, World&) {
  paperEffect s = blendProfiles(settings, profiles);
  setPaperSheet(sheet, s.value, s.Size, s.Opacity, s.paperTexture.value);
  sheet.setVector("_Filter", s.filter);
  sheet.setFloat("_bloomRadius", s.bloomRadius);
  sheet.setFloat("_bloomOpacity", s.bloomOpacity);
  return true;
}

std::shared_ptr<Texture> defaultPaperTexture() {
  // The initialiser runs on the first call only, so a null result is kept too.
  static std::shared_ptr<Texture> t = [] {  // process-wide: a loaded picture, the same in every world
    auto tex = Texture::load(assets::path("images/paper.png"));
    if (tex) tex->wrap = WrapMode::Repeat;  // the paper tiles across the screen
    return tex;
  }();
  return t;
}

}  // namespace spire
