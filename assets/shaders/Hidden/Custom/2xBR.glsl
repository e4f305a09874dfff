// A light edge-aware smoothing for pixel art: each pixel blends toward neighbours of similar
// colour, "_size" sets how much.
#pragma fullscreen
#pragma default _size 0.5
#ifdef FRAGMENT
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _size;
out vec4 fragColor;
void main() {
  vec2 t = _MainTex_TexelSize.xy;
  vec4 c = texture(_MainTex, v_uv);
  vec4 sum = c;
  float w = 1.0;
  vec2 dirs[4] = vec2[4](vec2(t.x, 0.0), vec2(-t.x, 0.0), vec2(0.0, t.y), vec2(0.0, -t.y));
  for (int i = 0; i < 4; ++i) {
    vec4 n = texture(_MainTex, v_uv + dirs[i]);
    float k = (1.0 - clamp(length(n.rgb - c.rgb) * 4.0, 0.0, 1.0)) * _size;
    sum += n * k;
    w += k;
  }
  fragColor = sum / w;
}
#endif
