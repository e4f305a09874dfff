// The full paper effect: the lite version's grain, plus a soft bloom ("_bloomRadius" pixels,
// "_bloomOpacity") and a colour filter "_Filter" (rgb tint, a strength).
#pragma fullscreen
#pragma default _Value 0.5
#pragma default _size 0.5
#pragma default _opacity 0.5
#pragma default _bloomRadius 20
#pragma default _bloomOpacity 0.5
#ifdef FRAGMENT
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _paperTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Value;
uniform float _size;
uniform float _opacity;
uniform vec4 _Filter;
uniform float _bloomRadius;
uniform float _bloomOpacity;
out vec4 fragColor;
float grain(vec2 p) { return fract(sin(dot(floor(p), vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
  vec4 c = texture(_MainTex, v_uv);
  vec3 bloom = vec3(0.0);
  float total = 0.0;
  for (int i = 0; i < 12; ++i) {
    float a = float(i) * 0.5236;
    vec2 o = vec2(cos(a), sin(a)) * _bloomRadius * _MainTex_TexelSize.xy;
    vec3 s = texture(_MainTex, v_uv + o).rgb;
    bloom += max(s - 0.6, 0.0);
    total += 1.0;
  }
  c.rgb += bloom / total * _bloomOpacity * 2.0;
  c.rgb = mix(c.rgb, c.rgb * _Filter.rgb, _Filter.a);
  vec2 px = v_uv * _MainTex_TexelSize.zw;
  vec3 paper = texture(_paperTex, px / (512.0 * max(_size, 0.01))).rgb;
  paper *= mix(0.9, 1.0, grain(px * max(_size, 0.01)));
  paper = mix(paper, vec3(1.0), _Value * 0.5);
  fragColor = vec4(mix(c.rgb, c.rgb * paper, _opacity), c.a);
}
#endif
