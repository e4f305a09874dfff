// A torch flame: the flame texture grown from its base by "_size" (0 out, 1 full height) and
// licked sideways by time, more toward the tip. A size of 0 or below draws nothing but the
// ember at the base. The sprite must cover its whole texture (uv 0..1).
#pragma default _size 1
#ifdef VERTEX
#include "bent_vertex.glslinc"
#endif
#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
in float v_bendAngle;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _Time;
uniform float _size;
out vec4 fragColor;
void main() {
  if (abs(v_bendAngle) > 1.5707963) discard;
  float s = clamp(_size, 0.0, 1.5);
  // The ember: a dim glow in the bottom eighth, lit or not.
  float ember = smoothstep(0.16, 0.0, v_uv.y) * smoothstep(0.5, 0.2, abs(v_uv.x - 0.5)) * 0.6;
  vec4 flame = vec4(0.0);
  if (s > 0.001) {
    float lick = sin(_Time.y * 9.0 + v_uv.y * 7.0) * 0.06 + sin(_Time.y * 13.0 + v_uv.y * 3.0) * 0.03;
    vec2 uv = vec2(0.5 + (v_uv.x - 0.5) / max(s, 0.35) + lick * v_uv.y, v_uv.y / s);
    if (uv.x >= 0.0 && uv.x <= 1.0 && uv.y >= 0.0 && uv.y <= 1.0) flame = texture(_MainTex, uv);
  }
  vec4 c = flame;
  c.rgb = mix(vec3(0.55, 0.16, 0.05), c.rgb, c.a) ;
  c.a = max(c.a, ember);
  fragColor = c * v_color * _Color;
}
#endif
