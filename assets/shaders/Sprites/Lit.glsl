// World sprites and tiles inside the player's light: Sprites/Default, dimmed away from the light
// around the player and black while a menu blacks the world out.
#pragma default _Radius 30
#ifdef VERTEX
#include "bent_vertex.glslinc"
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
