// Sprites, tiles, lines, particles and world text: texture x vertex colour x _Color.
// When "_EnableBending" is on, the flat world wraps around a vertical cylinder of radius
// "_Radius" centred on world x "_BendCenter" (it recedes in depth as it turns away).
#pragma default _Radius 30
#ifdef VERTEX
#include "bent_vertex.glslinc"
#endif
#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
in float v_bendAngle;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
  if (abs(v_bendAngle) > 1.5707963) discard;  // the far side of the tower
  fragColor = texture(_MainTex, v_uv) * v_color * _Color;
}
#endif
