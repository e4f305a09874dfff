// The tower's stone walls in depth. Stone is projected from the face's own axes (front faces
// by x and y, sides by depth and y, tops by x and depth) so prisms need no UVs; the light from
// "_lightDir" shades the faces toward "_shadowColor", deeper stone darkens the same way, the
// whole is tinted by "_depthColor" and dimmed outside the light around the player.
#pragma default _lightDir 1 1 0 0
#pragma default _shadowColor 0 0 0 1
#pragma default _depthColor 1 1 1 1
#pragma default _Radius 30
#pragma default _StoneScale 1.25 1.25 0 0
#ifdef VERTEX
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec3 a_normal;
uniform mat4 _ViewProj;
uniform mat4 _Object;
#include "bend.glslinc"
out vec3 v_flat;
out vec3 v_normal;
out vec3 v_faceNormal;
out vec4 v_color;
out float v_bendAngle;
void main() {
  vec4 fw = _Object * vec4(a_position, 1.0);
  v_bendAngle = bendAngle(fw);
  vec3 n = normalize(mat3(_Object) * a_normal);
  v_flat = fw.xyz;
  v_faceNormal = n;
  v_normal = bendNormal(n, bendAngle(fw));
  v_color = a_color;
  gl_Position = _ViewProj * bendWorld(fw);
}
#endif
#ifdef FRAGMENT
in vec3 v_flat;
in vec3 v_normal;
in vec3 v_faceNormal;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _lightDir;
uniform vec4 _shadowColor;
uniform vec4 _depthColor;
uniform vec4 _StoneScale;
#include "light.glslinc"
out vec4 fragColor;
in float v_bendAngle;
void main() {
  if (bentAway(v_bendAngle)) discard;
  vec3 a = abs(v_faceNormal);
  vec2 uv = a.z >= a.x && a.z >= a.y ? v_flat.xy : (a.x >= a.y ? v_flat.zy : v_flat.xz);
  vec3 stone = texture(_MainTex, uv / _StoneScale.xy).rgb;
  vec3 l = length(_lightDir.xyz) > 0.0 ? normalize(vec3(_lightDir.xy, -0.6)) : vec3(0.0, 0.0, -1.0);
  float facing = max(dot(normalize(v_normal), l), 0.0);
  float depthShade = smoothstep(0.0, 3.0, v_flat.z);
  float light = clamp(0.6 + 0.5 * facing, 0.0, 1.0) * (1.0 - 0.45 * depthShade);
  vec3 base = stone * _depthColor.rgb * _Color.rgb * v_color.rgb;
  vec3 lit = mix(_shadowColor.rgb * base, base, light);
  fragColor = vec4(lit * lightCircle(gl_FragCoord.xy), 1.0);
}
#endif
