// The sky behind the tower: unlit, never bent (it is far beyond the tower), only blacked out
// with the rest of the world while a menu is open.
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
out vec4 fragColor;
void main() {
  vec4 c = texture(_MainTex, v_uv) * _Color;
  fragColor = vec4(_lightingSettings.w > 1.5 ? vec3(0.0) : c.rgb, 1.0);
}
#endif
