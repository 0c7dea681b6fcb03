#include "platform/render/BoxBlur.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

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
        for (int k = 0; k < h; ++k) {
            unsigned char* out = row(k);
            std::memcpy(kept(k), out, rowBytes);
            const int a = std::min(k + radius + 1, h - 1), s = std::max(k - radius, 0);
            const unsigned char* add = a > k ? row(a) : kept(a);
            const unsigned char* sub = kept(s);
            std::uint32_t* sm = sums.data();
            for (std::size_t j = 0; j < rowBytes; ++j) {
                out[j] = mean(sm[j]);
                sm[j] += std::uint32_t(add[j]) - std::uint32_t(sub[j]);
            }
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
