// Depth fog over a camera's picture. "_CameraDepthTexture" (0 near .. 1 far) becomes a distance:
// along the view axis for orthographic cameras, along each pixel's own ray (interpolated from
// "_FrustumCorners": bottom-left, bottom-right, top-left, top-right, at the far plane) for
// perspective ones. Fog = 1 - exp(-density x (distance - start)), mixed toward "_FogColor".
// "_FogParams" = (density, start, near, far).
#pragma fullscreen
#pragma default _FogColor 0.55 0.62 0.72 1
#pragma default _FogParams 0.01 0 0.3 1000
#ifdef FRAGMENT
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _FrustumCorners[4];
uniform vec4 _FogColor;
uniform vec4 _FogParams;
uniform float _Orthographic;
out vec4 fragColor;
void main() {
  vec4 c = texture(_MainTex, v_uv);
  float d = texture(_CameraDepthTexture, v_uv).r;
  float n = _FogParams.z, f = max(_FogParams.w, n + 0.01);
  float dist;
  if (_Orthographic > 0.5) {
    dist = n + d * (f - n);
  } else {
    float z = d * 2.0 - 1.0;
    float eye = 2.0 * n * f / (f + n - z * (f - n));
    vec3 ray = mix(mix(_FrustumCorners[0].xyz, _FrustumCorners[1].xyz, v_uv.x),
                   mix(_FrustumCorners[2].xyz, _FrustumCorners[3].xyz, v_uv.x), v_uv.y);
    dist = length(ray) * eye / f;
  }
  float k = clamp(1.0 - exp(-_FogParams.x * max(dist - _FogParams.y, 0.0)), 0.0, 1.0);
  fragColor = vec4(mix(c.rgb, _FogColor.rgb, k * _FogColor.a), c.a);
}
#endif
