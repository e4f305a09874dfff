// A paper grain over the picture: "_paperTex" (or a procedural grain without one) at scale
// "_size", multiplied in by "_opacity"; "_Value" lifts the paper's brightness. Per pixel: it
// joins the effects around it in one pass.
#pragma fullscreen
#pragma pointwise
#pragma default _Value 0.5
#pragma default _size 0.5
#pragma default _opacity 0.5
#ifdef FRAGMENT
uniform sampler2D _paperTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Value;
uniform float _size;
uniform float _opacity;
float grain(vec2 p) { return fract(sin(dot(floor(p), vec2(12.9898, 78.233))) * 43758.5453); }
vec4 pointwise(vec4 c, vec2 uv) {
  vec2 px = uv * _MainTex_TexelSize.zw;
  vec3 paper = texture(_paperTex, px / (512.0 * max(_size, 0.01))).rgb;
  paper *= mix(0.9, 1.0, grain(px * max(_size, 0.01)));
  paper = mix(paper, vec3(1.0), _Value * 0.5);
  return vec4(mix(c.rgb, c.rgb * paper, _opacity), c.a);
}
#endif
