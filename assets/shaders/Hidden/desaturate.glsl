// Desaturates and tints the screen edges. "_Settings" = (radius, smoothness, roundness,
// rounded), "_Color" the edge tint (its alpha the strength). Per pixel: it joins the effects
// around it in one pass.
#pragma fullscreen
#pragma pointwise
#pragma default _Settings 1.5 1 1 0
#pragma default _Color 0 0 0 1
#ifdef FRAGMENT
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Settings;
uniform vec4 _Color;
vec4 pointwise(vec4 c, vec2 uv) {
  vec2 d = (uv - 0.5) * 2.0;
  if (_Settings.w > 0.5) d.x *= _MainTex_TexelSize.z / max(_MainTex_TexelSize.w, 1.0);
  d = pow(abs(d), vec2(max(_Settings.z, 0.01) * 2.0));
  float dist = pow(d.x + d.y, 1.0 / (max(_Settings.z, 0.01) * 2.0));
  float k = smoothstep(_Settings.x * 0.5, _Settings.x * 0.5 + max(_Settings.y, 0.001), dist);
  float l = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  vec3 grey = mix(vec3(l), _Color.rgb, _Color.a * 0.5);
  return vec4(mix(c.rgb, grey, k), c.a);
}
#endif
