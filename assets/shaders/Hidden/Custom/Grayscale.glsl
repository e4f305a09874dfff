// Blends the picture toward its luminance by "_Blend".
#pragma fullscreen
#pragma default _Blend 0.5
#ifdef FRAGMENT
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform float _Blend;
out vec4 fragColor;
void main() {
  vec4 c = texture(_MainTex, v_uv);
  float l = dot(c.rgb, vec3(0.2126729, 0.7151522, 0.0721750));
  fragColor = vec4(mix(c.rgb, vec3(l), _Blend), c.a);
}
#endif
