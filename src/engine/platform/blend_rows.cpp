#include "engine/platform/blend_rows.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
#include <immintrin.h>
#define VELMORA_HAS_AVX2_PATH 1
#endif

namespace engine::platform {

void blendRowNarrow(std::uint32_t* to, const std::uint32_t* from, int n) {
  int x = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128(),
                alphaBits = _mm_set1_epi32(static_cast<int>(0xff000000u));
  const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i full = _mm_set1_epi16(255);
  for (; x + 4 <= n; x += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
    const __m128i sa = _mm_and_si128(s, alphaBits);
    const __m128i opaque = _mm_cmpeq_epi32(sa, alphaBits), clear = _mm_cmpeq_epi32(sa, zero);
    if (_mm_movemask_epi8(clear) == 0xffff) continue;
    if (_mm_movemask_epi8(opaque) == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), s);
      continue;
    }
    // The target is read only where it shows through: a read waits for memory, a write not.
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + x));
    auto half = [&](__m128i s16, __m128i d16) {
      __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xff), 0xff);
      __m128i na = _mm_sub_epi16(full, a);
      s16 = _mm_or_si128(s16, alphaLanes);
      return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, a), 8),
                           _mm_srli_epi16(_mm_mullo_epi16(d16, na), 8));
    };
    const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    __m128i out = _mm_packus_epi16(lo, hi);
    out = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(opaque, clear), out),
                       _mm_or_si128(_mm_and_si128(opaque, s), _mm_and_si128(clear, d)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), out);
  }
#endif
  for (; x < n; ++x) to[x] = blendPlain(to[x], from[x]);
}

#ifdef VELMORA_HAS_AVX2_PATH
namespace {

// Four pixels' channels widened to 16 bits in each half: source over target, as SDL weighs them.
__attribute__((target("avx2"))) inline __m256i blendWidened(__m256i s16, __m256i d16) {
  const __m256i alphaLanes =
      _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
  const __m256i full = _mm256_set1_epi16(255);
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xff), 0xff);
  const __m256i na = _mm256_sub_epi16(full, a);
  s16 = _mm256_or_si256(s16, alphaLanes);
  return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s16, a), 8),
                          _mm256_srli_epi16(_mm256_mullo_epi16(d16, na), 8));
}

// The SSE2 loop's arithmetic on eight pixels: AVX2's byte unpacking and packing work within
// each half of the register, so the halves come back in their order.
__attribute__((target("avx2"))) void blendRowWide(std::uint32_t* to, const std::uint32_t* from,
                                                  int n) {
  int x = 0;
  const __m256i zero = _mm256_setzero_si256(),
                alphaBits = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  for (; x + 8 <= n; x += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
    const __m256i sa = _mm256_and_si256(s, alphaBits);
    const __m256i opaque = _mm256_cmpeq_epi32(sa, alphaBits), clear = _mm256_cmpeq_epi32(sa, zero);
    if (_mm256_movemask_epi8(clear) == -1) continue;
    if (_mm256_movemask_epi8(opaque) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x), s);
      continue;
    }
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + x));
    const __m256i lo = blendWidened(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
    const __m256i hi = blendWidened(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
    __m256i out = _mm256_packus_epi16(lo, hi);
    out = _mm256_or_si256(_mm256_andnot_si256(_mm256_or_si256(opaque, clear), out),
                          _mm256_or_si256(_mm256_and_si256(opaque, s), _mm256_and_si256(clear, d)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x), out);
  }
  blendRowNarrow(to + x, from + x, n - x);
}

const bool kEightAtOnce = __builtin_cpu_supports("avx2") != 0;

}  // namespace

bool blendsEightAtOnce() { return kEightAtOnce; }

void blendRow(std::uint32_t* to, const std::uint32_t* from, int n) {
  if (kEightAtOnce) {
    blendRowWide(to, from, n);
  } else {
    blendRowNarrow(to, from, n);
  }
}
#else
bool blendsEightAtOnce() { return false; }

void blendRow(std::uint32_t* to, const std::uint32_t* from, int n) { blendRowNarrow(to, from, n); }
#endif

VisibleRuns::VisibleRuns(const std::uint32_t* pixels, int width, int height, int pitch) {
  // Runs of whole groups of four pixels, a group shown when any of its pixels is: finding them
  // costs an OR per pixel, not a guess per pixel, and a clear pixel blended through leaves the
  // target as it is. A gap shorter than this is blended through as well.
  constexpr int kGroup = 4, kJoinGap = 8;
  rowStart_.reserve(static_cast<std::size_t>(height) + 1);
  for (int y = 0; y < height; ++y) {
    rowStart_.push_back(static_cast<std::uint32_t>(runs_.size()));
    const std::uint32_t* row =
        pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch);
    int runEnd = -kJoinGap;  // the end of this row's last run
    for (int x = 0; x < width; x += kGroup) {
      const int end = x + kGroup < width ? x + kGroup : width;
      std::uint32_t any = 0;
      for (int i = x; i < end; ++i) any |= row[i];
      if ((any >> 24) == 0) continue;
      if (x - runEnd < kJoinGap && runs_.size() > rowStart_.back()) {
        runs_.back() = static_cast<std::uint32_t>(end);
      } else {
        runs_.push_back(static_cast<std::uint32_t>(x));
        runs_.push_back(static_cast<std::uint32_t>(end));
      }
      runEnd = end;
    }
  }
  rowStart_.push_back(static_cast<std::uint32_t>(runs_.size()));
}

}  // namespace engine::platform
