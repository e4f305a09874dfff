#include "platform/core/random.h"

#include <cmath>

#include "platform/math/mathf.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define SPIRE_RANDOM_AVX2 1
#include <immintrin.h>
#endif

namespace spire {

namespace {
uint32_t splitmix32(uint32_t& z) {
  z += 0x9E3779B9u;
  uint32_t r = z;
  r = (r ^ (r >> 16)) * 0x85EBCA6Bu;
  r = (r ^ (r >> 13)) * 0xC2B2AE35u;
  return r ^ (r >> 16);
}
}  // namespace

void Random::reseed(int32_t seed) {
  uint32_t z = static_cast<uint32_t>(seed);
  for (auto& w : s_) w = splitmix32(z);
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;  // the all-zero state is a fixed point
}

#if SPIRE_RANDOM_AVX2
namespace {

// ---------------------------------------------------------------- the long shuffle's draws on eight lanes
//
// One at a time, a long shuffle runs at the speed of its draws (about 15 scalar operations each
// with the range step); on eight vector lanes they cost a fraction of that and the swaps go
// alongside. Lane L makes draws L * kLane .. (L + 1) * kLane - 1 of each block, so the lanes
// start jumped ahead of one another. A draw's state step is linear over GF(2): k steps multiply
// the state by M^k, and with p the characteristic polynomial of M, M^k = (x^k mod p)(M), a sum of
// at most 128 powers of M that 128 ordinary steps run through. p (degree 128, x^128 left
// implicit) was found by Berlekamp-Massey on one state bit; x^(2^64) mod p is the published
// xoshiro128 jump polynomial.
struct poly128 {
  uint64_t lo = 0, hi = 0;
  bool bit(int i) const { return ((i < 64 ? lo >> i : hi >> (i - 64)) & 1) != 0; }
};
constexpr poly128 kCharPoly{0x1b489db6de18fc01ull, 0x00fc65a2006254b1ull};

poly128 mulMod(poly128 a, poly128 b) {
  poly128 r;
  for (int i = 127; i >= 0; --i) {
    const uint64_t carry = r.hi >> 63;
    r.hi = (r.hi << 1) | (r.lo >> 63);
    r.lo <<= 1;
    if (carry) {
      r.lo ^= kCharPoly.lo;
      r.hi ^= kCharPoly.hi;
    }
    if (b.bit(i)) {
      r.lo ^= a.lo;
      r.hi ^= a.hi;
    }
  }
  return r;
}

poly128 xPowMod(uint64_t k) {
  poly128 r{1, 0}, x{2, 0};
  for (; k; k >>= 1) {
    if (k & 1) r = mulMod(r, x);
    x = mulMod(x, x);
  }
  return r;
}

Random::State applyPoly(Random::State s, const poly128& j) {
  Random::State acc{};
  Random step;
  for (int b = 0; b < 128; ++b) {
    if (j.bit(b))
      for (size_t w = 0; w < 4; ++w) acc[w] ^= s[w];
    step.setState(s);
    step.nextU32();
    s = step.state();
  }
  return acc;
}

constexpr size_t kLane = 512;
constexpr size_t kBlock = 8 * kLane;

struct lanes8 {
  __m256i a, b, c, d;
};

__attribute__((target("avx2"))) inline __m256i rotl8(__m256i x, int k) {
  return _mm256_or_si256(_mm256_slli_epi32(x, k), _mm256_srli_epi32(x, 32 - k));
}

__attribute__((target("avx2"))) inline __m256i step8(__m256i& a, __m256i& b, __m256i& c, __m256i& d) {
  const __m256i b5 = _mm256_add_epi32(_mm256_slli_epi32(b, 2), b);
  __m256i r = rotl8(b5, 7);
  r = _mm256_add_epi32(_mm256_slli_epi32(r, 3), r);
  const __m256i t = _mm256_slli_epi32(b, 9);
  c = _mm256_xor_si256(c, a);
  d = _mm256_xor_si256(d, b);
  b = _mm256_xor_si256(b, c);
  a = _mm256_xor_si256(a, d);
  c = _mm256_xor_si256(c, t);
  d = rotl8(d, 11);
  return r;
}

// rangeInt(0, top - 1) of each lane's draw: the high half of draw x top.
__attribute__((target("avx2"))) inline __m256i below8(__m256i r, __m256i top) {
  const __m256i even = _mm256_mul_epu32(r, top);
  const __m256i odd = _mm256_mul_epu32(_mm256_srli_epi64(r, 32), _mm256_srli_epi64(top, 32));
  return _mm256_blend_epi32(_mm256_srli_epi64(even, 32), odd, 0xAA);
}

__attribute__((target("avx2"), noinline)) void jump8(lanes8& s, const poly128& j) {
  __m256i a = s.a, b = s.b, c = s.c, d = s.d;
  __m256i ja = _mm256_setzero_si256(), jb = ja, jc = ja, jd = ja;
  for (int bit = 0; bit < 128; ++bit) {
    if (j.bit(bit)) {
      ja = _mm256_xor_si256(ja, a);
      jb = _mm256_xor_si256(jb, b);
      jc = _mm256_xor_si256(jc, c);
      jd = _mm256_xor_si256(jd, d);
    }
    step8(a, b, c, d);
  }
  s = {ja, jb, jc, jd};
}

// Shuffles while `blocks` whole blocks of draws remain, top counting down as in the scalar loop.
// Block b + 1's places are drawn while block b's swaps are made. A block is kept as drawn, step
// by step: its draw L * kLane + i sits at [i * 8 + L].
__attribute__((target("avx2"), noinline)) Random::State shuffle8(Random::State start, uint32_t* a, size_t& top,
                                                               size_t blocks) {
  static const poly128 oneLane = xPowMod(kLane), restOfBlock = xPowMod(7 * kLane);
  alignas(32) uint32_t w[4][8];
  Random::State l = start;
  for (size_t lane = 0; lane < 8; ++lane) {
    for (size_t q = 0; q < 4; ++q) w[q][lane] = l[q];
    if (lane < 7) l = applyPoly(l, oneLane);
  }
  lanes8 s{_mm256_load_si256(reinterpret_cast<const __m256i*>(w[0])), _mm256_load_si256(reinterpret_cast<const __m256i*>(w[1])),
           _mm256_load_si256(reinterpret_cast<const __m256i*>(w[2])), _mm256_load_si256(reinterpret_cast<const __m256i*>(w[3]))};
  const __m256i laneStart = _mm256_setr_epi32(0, kLane, 2 * kLane, 3 * kLane, 4 * kLane, 5 * kLane, 6 * kLane, 7 * kLane);
  const __m256i one = _mm256_set1_epi32(1);
  alignas(32) uint32_t places[2][kBlock];
  size_t t = top;
  {
    __m256i va = s.a, vb = s.b, vc = s.c, vd = s.d;
    __m256i tops = _mm256_sub_epi32(_mm256_set1_epi32(static_cast<int>(t)), laneStart);
    for (size_t i = 0; i < kLane; ++i) {
      _mm256_store_si256(reinterpret_cast<__m256i*>(places[0] + i * 8), below8(step8(va, vb, vc, vd), tops));
      tops = _mm256_sub_epi32(tops, one);
    }
    s = {va, vb, vc, vd};
  }
  for (size_t blk = 0; blk < blocks; ++blk) {
    const uint32_t* cur = places[blk & 1];
    uint32_t* next = places[(blk + 1) & 1];
    const bool more = blk + 1 < blocks;
    if (more) jump8(s, restOfBlock);
    __m256i va = s.a, vb = s.b, vc = s.c, vd = s.d;
    __m256i tops = _mm256_sub_epi32(_mm256_set1_epi32(static_cast<int>(t - kBlock)), laneStart);
    for (size_t lane = 0; lane < 8; ++lane)
      for (size_t i0 = 0; i0 < kLane; i0 += 8) {
        if (more) {
          const size_t step = lane * (kLane / 8) + i0 / 8;
          _mm256_store_si256(reinterpret_cast<__m256i*>(next + step * 8), below8(step8(va, vb, vc, vd), tops));
          tops = _mm256_sub_epi32(tops, one);
        }
        const uint32_t* k = cur + i0 * 8 + lane;
        for (size_t q = 0; q < 8; ++q) {
          --t;
          const uint32_t x = a[t];
          a[t] = a[k[q * 8]];
          a[k[q * 8]] = x;
        }
      }
    if (more) s = {va, vb, vc, vd};
  }
  top = t;
  // Lane 7 ended where the last block ends.
  _mm256_store_si256(reinterpret_cast<__m256i*>(w[0]), s.a);
  _mm256_store_si256(reinterpret_cast<__m256i*>(w[1]), s.b);
  _mm256_store_si256(reinterpret_cast<__m256i*>(w[2]), s.c);
  _mm256_store_si256(reinterpret_cast<__m256i*>(w[3]), s.d);
  return {w[0][7], w[1][7], w[2][7], w[3][7]};
}

bool haveAvx2() {
  static const bool yes = __builtin_cpu_supports("avx2");
  return yes;
}

}  // namespace
#endif

void Random::shuffle(uint32_t* a, size_t n) {
  if (n < 2) return;
  size_t top = n;
#if SPIRE_RANDOM_AVX2
  // Below two blocks the lanes' set-up (seven jumps of 128 steps) costs more than it saves.
  if (n - 1 >= 2 * kBlock && n <= 0x7FFFFFFF && haveAvx2()) s_ = shuffle8(s_, a, top, (n - 1) / kBlock);
#endif
  Random local = *this;  // a local copy keeps the state in registers while a is written
  while (top > 1) {
    const auto k = static_cast<size_t>((static_cast<uint64_t>(local.nextU32()) * top) >> 32);  // rangeInt(0, top - 1)
    --top;
    const uint32_t x = a[top];
    a[top] = a[k];
    a[k] = x;
  }
  s_ = local.s_;
}

float Random::rangeFloat(float a, float b) { return a + (b - a) * value(); }

Vec2 Random::insideUnitCircle() {
  float angle = value() * 2.0f * mathf::kPi;
  float r = std::sqrt(value());
  return {r * std::cos(angle), r * std::sin(angle)};
}

Vec3 Random::insideUnitSphere() {
  float z = 2.0f * value() - 1.0f;
  float angle = value() * 2.0f * mathf::kPi;
  float r = std::cbrt(value());
  float xy = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * xy * std::cos(angle), r * xy * std::sin(angle), r * z};
}

}  // namespace spire
