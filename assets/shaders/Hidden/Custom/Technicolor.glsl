// Two-strip style colour separation.
#pragma fullscreen
#pragma default _techniAmount 0.5
#pragma default _redNegativeAmount 0.5
#pragma default _greenNegativeAmount 0.5
#pragma default _blueNegativeAmount 0.5
#ifdef FRAGMENT
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform float _techniAmount;
uniform float _techniPower;
uniform float _redNegativeAmount;
uniform float _greenNegativeAmount;
uniform float _blueNegativeAmount;
out vec4 fragColor;
void main() {
  vec4 c = texture(_MainTex, v_uv);
  vec3 neg = vec3(1.0) - c.rgb;
  vec3 balance = vec3(_redNegativeAmount, _greenNegativeAmount, _blueNegativeAmount);
  vec3 t = vec3(c.r * (1.0 - neg.g * balance.g), c.g * (1.0 - neg.r * balance.r),
                c.b * (1.0 - neg.r * balance.b));
  t = pow(max(t, 0.0), vec3(1.0 + max(_techniPower, 0.0) * 0.1));
  fragColor = vec4(mix(c.rgb, t, _techniAmount), c.a);
}
#endif
