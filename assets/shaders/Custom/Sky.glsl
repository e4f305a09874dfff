// The sky behind the tower: unlit, never bent (it is far beyond the tower), only blacked out
// with the rest of the world while a menu is open. Across, it follows the backdrop cylinder's
// own u (so it drifts slowly as the view moves); up the screen it always runs from the hills at
// the bottom to the night at the top, however high the climb.
#ifdef VERTEX
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 _ViewProj;
uniform mat4 _Object;
uniform vec4 _MainTex_ST;
out vec2 v_uv;
void main() {
  v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
  gl_Position = _ViewProj * (_Object * vec4(a_position, 1.0));
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _lightingSettings;
uniform vec4 _ScreenParams;
out vec4 fragColor;
void main() {
  vec4 c = texture(_MainTex, vec2(v_uv.x, 0.1 + 0.85 * gl_FragCoord.y / _ScreenParams.y)) * _Color;
  fragColor = vec4(_lightingSettings.w > 1.5 ? vec3(0.0) : c.rgb, 1.0);
}
#endif
