// Lit meshes: one directional light from "_lightDir" (towards the light) with a soft ambient
// term; "_shadowColor" tints the unlit side. Bends like the sprites do.
#pragma default _lightDir 1 1 0 0
#pragma default _shadowColor 0 0 0 1
#pragma default _Radius 30
#ifdef VERTEX
#define BENT_NORMALS
#include "bent_vertex.glslinc"
#endif
#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
in vec3 v_normal;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _lightDir;
uniform vec4 _shadowColor;
in float v_bendAngle;
out vec4 fragColor;
void main() {
  if (abs(v_bendAngle) > 1.5707963) discard;  // the far side of the tower
  vec3 l = length(_lightDir.xyz) > 0.0 ? normalize(_lightDir.xyz) : vec3(0.0, 0.0, -1.0);
  float d = max(dot(normalize(v_normal), l), 0.0);
  float light = 0.3 + 0.7 * d;
  vec4 base = texture(_MainTex, v_uv) * v_color * _Color;
  fragColor = vec4(mix(_shadowColor.rgb * base.rgb, base.rgb, light), base.a);
}
#endif
