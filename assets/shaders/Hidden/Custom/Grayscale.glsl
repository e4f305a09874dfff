// Blends the picture toward its luminance by "_Blend". Per pixel: it joins the effects around
// it in one pass.
#pragma fullscreen
#pragma pointwise
#pragma default _Blend 0.5
#ifdef FRAGMENT
uniform float _Blend;
vec4 pointwise(vec4 c, vec2 uv) {
  float l = dot(c.rgb, vec3(0.2126729, 0.7151522, 0.0721750));
  return vec4(mix(c.rgb, vec3(l), _Blend), c.a);
}
#endif
