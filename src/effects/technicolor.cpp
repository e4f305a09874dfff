/*
 * Blends the profiles over the default settings and sends the five results to the shader sheet. A
 * later profile in the list wins where two override the same field.
 */
#include "effects/technicolor.h"

namespace spire {

void Technicolor::overrideWith(const Technicolor& o) {
  techniAmount.takeIfOverridden(o.techniAmount);
  techniPower.takeIfOverridden(o.techniPower);
  redNegativeAmount.takeIfOverridden(o.redNegativeAmount);
  greenNegativeAmount.takeIfOverridden(o.greenNegativeAmount);
  blueNegativeAmount.takeIfOverridden(o.blueNegativeAmount);
}

bool TechnicolorRenderer::prepare(const Camera&, World&) {
  Technicolor s = blendProfiles(settings, profiles);
  sheet.setFloat("_techniAmount", s.techniAmount);
  // The power is stored as an int, while the sheet takes a float.
  sheet.setFloat("_techniPower", float(s.techniPower.value));
  sheet.setFloat("_redNegativeAmount", s.redNegativeAmount);
  sheet.setFloat("_greenNegativeAmount", s.greenNegativeAmount);
  sheet.setFloat("_blueNegativeAmount", s.blueNegativeAmount);
  return true;
}

}  // namespace spire
