// Pixel-art smoothing at 2x: the picture is read as art whose pixels are 2 x 2 screen pixels, and
// each quarter of an art pixel takes its neighbour's colour where two neighbours of equal colour
// meet at that corner and the other two differ (the EPX/Scale2x rule), so staircases become
// diagonals while flat areas and single-pixel details stay. "_size" blends it in.
#pragma fullscreen
#pragma default _size 0.5
#ifdef FRAGMENT
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _size;
out vec4 fragColor;
bool same(vec4 a, vec4 b) { return length(a.rgb - b.rgb) < 0.1; }
void main() {
  vec2 px = v_uv * _MainTex_TexelSize.zw;  // screen pixel coordinates
  vec2 cell = floor(px / 2.0);              // the art pixel
  vec2 sub = px / 2.0 - cell;               // where in it: quadrants of 0..1
  vec2 t = _MainTex_TexelSize.xy * 2.0;
  vec2 c = (cell * 2.0 + 1.0) * _MainTex_TexelSize.xy;
  vec4 P = texture(_MainTex, c);
  vec4 A = texture(_MainTex, c + vec2(0.0, t.y));   // above
  vec4 B = texture(_MainTex, c + vec2(t.x, 0.0));   // right
  vec4 C = texture(_MainTex, c - vec2(t.x, 0.0));   // left
  vec4 D = texture(_MainTex, c - vec2(0.0, t.y));   // below
  vec4 o = P;
  bool right = sub.x >= 0.5, top = sub.y >= 0.5;
  if (top && !right && same(C, A) && !same(C, D) && !same(A, B)) o = A;
  if (top && right && same(A, B) && !same(A, C) && !same(B, D)) o = B;
  if (!top && !right && same(D, C) && !same(D, B) && !same(C, A)) o = C;
  if (!top && right && same(B, D) && !same(B, A) && !same(D, C)) o = D;
  vec4 src = texture(_MainTex, v_uv);
  fragColor = mix(src, o, clamp(_size * 2.0, 0.0, 1.0));
}
#endif
