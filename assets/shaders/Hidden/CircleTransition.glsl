// The scene-change wipe: a circle around the screen centre shows the picture, outside it the
// "_transitionColor". "_Radius" 1 reaches the screen corners; "render" 0 leaves the image alone.
#pragma fullscreen
#pragma default _transitionColor 1 1 1 1
#ifdef FRAGMENT
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Radius;
uniform int render;
uniform float _unscaledTime;
uniform vec4 _transitionColor;
out vec4 fragColor;
void main() {
  vec4 c = texture(_MainTex, v_uv);
  if (render == 0) { fragColor = c; return; }
  if (_Radius <= 0.0) { fragColor = _transitionColor; return; }  // closed: no dot at the centre
  float aspect = _MainTex_TexelSize.z / max(_MainTex_TexelSize.w, 1.0);
  vec2 d = (v_uv - 0.5) * vec2(aspect, 1.0);
  float r = length(d) / (0.5 * length(vec2(aspect, 1.0)));
  // A slightly wobbling soft edge so the closing circle reads as moving.
  float edge = 0.01 + 0.003 * sin(_unscaledTime * 6.0 + atan(d.y, d.x) * 8.0);
  float inside = 1.0 - smoothstep(_Radius - edge, _Radius + edge, r);
  fragColor = mix(_transitionColor, c, inside);
}
#endif
