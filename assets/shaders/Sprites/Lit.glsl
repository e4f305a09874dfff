// World sprites and tiles inside the player's light: Sprites/Default, dimmed away from the light
// around the player and black while a menu blacks the world out.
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
uniform sampler2D _MainTex;
uniform vec4 _Color;
#include "light.glslinc"
out vec4 fragColor;
in float v_bendAngle;
void main() {
  if (bentAway(v_bendAngle)) discard;
  vec4 c = texture(_MainTex, v_uv) * v_color * _Color;
  fragColor = vec4(c.rgb * lightCircle(gl_FragCoord.xy), c.a);
}
#endif
