// Lit meshes: one directional light from "_lightDir" (towards the light) with a soft ambient
// term; "_shadowColor" tints the unlit side. Bends like the sprites do.
#pragma default _lightDir 1 1 0 0
#pragma default _shadowColor 0 0 0 1
#pragma default _Radius 30
#ifdef VERTEX
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec3 a_normal;
uniform mat4 _ViewProj;
uniform mat4 _Object;
uniform vec4 _MainTex_ST;
#include "bend.glslinc"
out vec2 v_uv;
out vec4 v_color;
out vec3 v_normal;
out float v_bendAngle;
void main() {
  vec4 flatWorld = _Object * vec4(a_position, 1.0);
  v_bendAngle = bendAngle(flatWorld);
  vec4 world = bendWorld(flatWorld);
  v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
  v_color = a_color;
  v_normal = normalize(mat3(_Object) * a_normal);
  gl_Position = _ViewProj * world;
}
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
