#include "platform/render/BoxBlur.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace render {

namespace {

// The mean is a multiply and a shift, exact for any window under 4,000 pixels wide
// (255 * win * win < 2^32); the multiplier fits 32 bits, so it is one 32 x 32 -> 64 multiply.
struct Mean {
    std::uint32_t mul;
    unsigned char operator()(std::uint32_t sum) const {
        return static_cast<unsigned char>((std::uint64_t(sum) * mul) >> 32);
    }
};

#if defined(__SSE2__)
// (s * m) >> 32 for each of the four lanes: the even lanes' products, then the odd lanes'.
inline __m128i meansOf(__m128i s, __m128i m) {
    const __m128i high = _mm_set_epi32(-1, 0, -1, 0);
    __m128i even = _mm_srli_epi64(_mm_mul_epu32(s, m), 32);
    __m128i odd = _mm_and_si128(_mm_mul_epu32(_mm_srli_epi64(s, 32), m), high);
    return _mm_or_si128(even, odd);
}

inline __m128i pixelAt(const unsigned char* p) {
    std::int32_t v;
    std::memcpy(&v, p, 4);
    const __m128i zero = _mm_setzero_si128();
    return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(v), zero), zero);
}

#endif

// One row, `in` to `out` (B channels a pixel). The window's ends are clamped only near the row's
// ends; the middle runs without a test.
template <int B>
void blurRow(const unsigned char* in, unsigned char* out, int w, int r, Mean mean) {
    std::uint32_t sum[B];
    for (int c = 0; c < B; ++c) sum[c] = std::uint32_t(r + 1) * in[c];
    for (int k = 1; k <= r; ++k) {
        const unsigned char* px = in + std::size_t(std::min(k, w - 1)) * B;
        for (int c = 0; c < B; ++c) sum[c] += px[c];
    }
    auto step = [&](int k, int add, int sub) {
        const unsigned char* a = in + std::size_t(add) * B;
        const unsigned char* s = in + std::size_t(sub) * B;
        unsigned char* o = out + std::size_t(k) * B;
        for (int c = 0; c < B; ++c) {
            o[c] = mean(sum[c]);
            sum[c] += std::uint32_t(a[c]) - std::uint32_t(s[c]);
        }
    };
    // Unclamped where k - r >= 0 and k + r + 1 <= w - 1.
    const int from = std::min(r, w), to = std::max(from, w - 1 - r);
    int k = 0;
    for (; k < from; ++k) step(k, std::min(k + r + 1, w - 1), 0);
    for (; k < to; ++k) step(k, k + r + 1, k - r);
    for (; k < w; ++k) step(k, std::min(k + r + 1, w - 1), std::max(k - r, 0));
}

// One row of the columns' pass: each byte the mean of its column's window, then the window moved
// down a row (add's bytes in, sub's out); either alone where the other is known. Sixteen columns
// at a time where the processor has SSE2.
template <bool Means, bool Move>
void columnsStep(unsigned char* __restrict out, const unsigned char* add, const unsigned char* sub,
                 std::uint32_t* __restrict sums, std::size_t n, Mean mean) {
    std::size_t j = 0;
#if defined(__SSE2__)
    const __m128i mul = _mm_set1_epi32(int(mean.mul)), zero = _mm_setzero_si128();
    auto means = [&](__m128i s) { return meansOf(s, mul); };
    for (; j + 16 <= n; j += 16) {
        __m128i* sm = reinterpret_cast<__m128i*>(sums + j);
        __m128i s0 = _mm_loadu_si128(sm), s1 = _mm_loadu_si128(sm + 1), s2 = _mm_loadu_si128(sm + 2),
                s3 = _mm_loadu_si128(sm + 3);
        if constexpr (Means) {
            __m128i lo = _mm_packs_epi32(means(s0), means(s1)), hi = _mm_packs_epi32(means(s2), means(s3));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), _mm_packus_epi16(lo, hi));
        }
        if constexpr (!Move) continue;
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(add + j));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sub + j));
        const __m128i a0 = _mm_unpacklo_epi8(a, zero), a1 = _mm_unpackhi_epi8(a, zero);
        const __m128i b0 = _mm_unpacklo_epi8(b, zero), b1 = _mm_unpackhi_epi8(b, zero);
        auto moved = [&](__m128i s, __m128i aw, __m128i bw, bool upper) {
            __m128i a32 = upper ? _mm_unpackhi_epi16(aw, zero) : _mm_unpacklo_epi16(aw, zero);
            __m128i b32 = upper ? _mm_unpackhi_epi16(bw, zero) : _mm_unpacklo_epi16(bw, zero);
            return _mm_sub_epi32(_mm_add_epi32(s, a32), b32);
        };
        _mm_storeu_si128(sm, moved(s0, a0, b0, false));
        _mm_storeu_si128(sm + 1, moved(s1, a0, b0, true));
        _mm_storeu_si128(sm + 2, moved(s2, a1, b1, false));
        _mm_storeu_si128(sm + 3, moved(s3, a1, b1, true));
    }
#endif
    for (; j < n; ++j) {
        if constexpr (Means) out[j] = mean(sums[j]);
        if constexpr (Move) sums[j] += std::uint32_t(add[j]) - std::uint32_t(sub[j]);
    }
}

#if defined(__SSE2__)
// A row of four-channel pixels: the four sums in one register.
template <>
void blurRow<4>(const unsigned char* in, unsigned char* out, int w, int r, Mean mean) {
    const __m128i m = _mm_set1_epi32(int(mean.mul));
    const std::uint32_t edge = std::uint32_t(r + 1);
    __m128i sum = _mm_set_epi32(int(edge * in[3]), int(edge * in[2]), int(edge * in[1]), int(edge * in[0]));
    for (int k = 1; k <= r; ++k) sum = _mm_add_epi32(sum, pixelAt(in + std::size_t(std::min(k, w - 1)) * 4));
    auto step = [&](int k, int add, int sub) {
        __m128i v = meansOf(sum, m);
        v = _mm_packus_epi16(_mm_packs_epi32(v, v), v);
        const std::int32_t px = _mm_cvtsi128_si32(v);
        std::memcpy(out + std::size_t(k) * 4, &px, 4);
        sum = _mm_sub_epi32(_mm_add_epi32(sum, pixelAt(in + std::size_t(add) * 4)), pixelAt(in + std::size_t(sub) * 4));
    };
    const int from = std::min(r, w), to = std::max(from, w - 1 - r);
    int k = 0;
    for (; k < from; ++k) step(k, std::min(k + r + 1, w - 1), 0);
    for (; k < to; ++k) step(k, k + r + 1, k - r);
    for (; k < w; ++k) step(k, std::min(k + r + 1, w - 1), std::max(k - r, 0));
}
#endif

template <int B>
void blur(unsigned char* data, int w, int h, int stride, int radius) {
    const std::uint32_t win = 2 * std::uint32_t(radius) + 1;
    const Mean mean{std::uint32_t(((std::uint64_t(1) << 32) + win - 1) / win)};
    const std::size_t rowBytes = std::size_t(w) * B;
    auto row = [&](int y) { return data + std::size_t(y) * stride; };
    std::vector<unsigned char> line(rowBytes);
    // The columns' pass writes each row in place, so the rows its window still has to take off
    // are kept as they were: the last radius + 1 of them, in a ring.
    const int ringRows = std::min(radius + 1, h);
    std::vector<unsigned char> ring(rowBytes * std::size_t(ringRows));
    auto kept = [&](int y) { return ring.data() + rowBytes * std::size_t(y % ringRows); };
    std::vector<std::uint32_t> sums(rowBytes);
    for (int n = 0; n < 3; ++n) {
        for (int y = 0; y < h; ++y) {
            unsigned char* out = row(y);
            // A row the same as the one above blurs the same (a shadow's mask is mostly such rows).
            if (y > 0 && std::memcmp(out, line.data(), rowBytes) == 0) {
                std::memcpy(out, row(y - 1), rowBytes);
                continue;
            }
            std::memcpy(line.data(), out, rowBytes);
            blurRow<B>(line.data(), out, w, radius, mean);
        }
        std::fill(sums.begin(), sums.end(), 0);
        for (int k = -radius; k <= radius; ++k) {
            const unsigned char* r = row(std::clamp(k, 0, h - 1));
            for (std::size_t j = 0; j < rowBytes; ++j) sums[j] += r[j];
        }
        bool stayed = false;
        for (int k = 0; k < h; ++k) {
            unsigned char* out = row(k);
            std::memcpy(kept(k), out, rowBytes);
            const int a = std::min(k + radius + 1, h - 1), s = std::max(k - radius, 0);
            const unsigned char* add = a > k ? row(a) : kept(a);
            const unsigned char* sub = kept(s);
            // Where the row coming in is the same as the one going out (a shadow's mask, away from
            // the shape's top and bottom) the sums stay as they are, and the next row's result is
            // this one's.
            const bool stays = std::memcmp(add, sub, rowBytes) == 0;
            if (k > 0 && stayed) {
                std::memcpy(out, row(k - 1), rowBytes);
                if (!stays) columnsStep<false, true>(out, add, sub, sums.data(), rowBytes, mean);
            } else if (stays) {
                columnsStep<true, false>(out, add, sub, sums.data(), rowBytes, mean);
            } else {
                columnsStep<true, true>(out, add, sub, sums.data(), rowBytes, mean);
            }
            stayed = stays;
        }
    }
}

}  // namespace

void boxBlur(unsigned char* data, int w, int h, int stride, int bpp, int radius) {
    radius = std::min(radius, 1999);
    if (radius < 1 || w <= 0 || h <= 0 || !data) return;
    if (bpp == 1) blur<1>(data, w, h, stride, radius);
    else if (bpp == 4) blur<4>(data, w, h, stride, radius);
}

}  // namespace render
