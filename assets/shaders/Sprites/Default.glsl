// Sprites, tiles, lines, particles and world text: texture x vertex colour x _Color.
// When "_EnableBending" is on, the flat world wraps around a vertical cylinder of radius
// "_Radius" centred on world x "_BendCenter" (it recedes in depth as it turns away).
#pragma default _Radius 30
#ifdef VERTEX
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 _ViewProj;
uniform mat4 _Object;
uniform vec4 _MainTex_ST;
#include "bend.glslinc"
out vec2 v_uv;
out vec4 v_color;
out float v_bendAngle;
void main() {
  vec4 flatWorld = _Object * vec4(a_position, 1.0);
  v_bendAngle = bendAngle(flatWorld);
  vec4 world = bendWorld(flatWorld);
  v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
  v_color = a_color;
  gl_Position = _ViewProj * world;
}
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
