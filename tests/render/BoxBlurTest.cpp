#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/BoxBlur.h"

namespace {

// The blur as it is defined, the slow way: each pass the floor of the window's mean along each
// row, then along each column, the edges repeated.
void reference(std::vector<unsigned char>& px, int w, int h, int stride, int bpp, int radius) {
    auto at = [&](int x, int y, int c) -> unsigned char& { return px[std::size_t(y) * stride + std::size_t(x) * bpp + c]; };
    const int win = 2 * radius + 1;
    for (int n = 0; n < 3; ++n) {
        std::vector<unsigned char> before = px;
        auto was = [&](int x, int y, int c) { return before[std::size_t(y) * stride + std::size_t(x) * bpp + c]; };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < bpp; ++c) {
                    int sum = 0;
                    for (int k = -radius; k <= radius; ++k) sum += was(std::clamp(x + k, 0, w - 1), y, c);
                    at(x, y, c) = static_cast<unsigned char>(sum / win);
                }
        before = px;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < bpp; ++c) {
                    int sum = 0;
                    for (int k = -radius; k <= radius; ++k) sum += was(x, std::clamp(y + k, 0, h - 1), c);
                    at(x, y, c) = static_cast<unsigned char>(sum / win);
                }
    }
}

struct Case {
    int w, h, bpp, radius;
    bool repeatedRows;  // runs of equal rows, as a shadow's mask has
};

}  // namespace

// Random blocks and masks, narrow and wide windows (wider than the block too), padded rows: the
// fast blur gives the defined bytes exactly, and leaves the padding alone.
TEST(BoxBlurTest, GivesTheDefinedMeansByteForByte) {
    const Case cases[] = {
        {1, 1, 4, 3, false},   {7, 5, 1, 1, false},  {40, 30, 4, 2, false}, {33, 17, 1, 5, false},
        {50, 40, 4, 10, false}, {9, 60, 1, 12, false}, {64, 3, 4, 7, false},  {20, 20, 1, 30, false},
        {60, 50, 1, 6, true},  {45, 38, 4, 4, true},  {80, 64, 1, 9, true},  {31, 29, 4, 15, true},
    };
    std::mt19937 rng(58);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " bpp " << c.bpp << " radius " << c.radius);
        const int stride = c.w * c.bpp + 8;
        std::vector<unsigned char> px(std::size_t(stride) * c.h);
        for (auto& b : px) b = static_cast<unsigned char>(rng());
        if (c.repeatedRows) {
            // A filled box in the middle rows, each row the same, the rows above and below clear.
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w * c.bpp; ++x) {
                    const bool inside = y >= c.h / 4 && y < c.h * 3 / 4 && x >= c.w * c.bpp / 5 && x < c.w * c.bpp * 4 / 5;
                    px[std::size_t(y) * stride + x] = inside ? 255 : (y % 7 == 0 ? 40 : 0);
                }
        }
        std::vector<unsigned char> want = px;
        reference(want, c.w, c.h, stride, c.bpp, c.radius);
        render::boxBlur(px.data(), c.w, c.h, stride, c.bpp, c.radius);
        EXPECT_EQ(px, want);
    }
}

TEST(BoxBlurTest, AZeroRadiusOrAnEmptyBlockLeavesThePixels) {
    std::vector<unsigned char> px = {1, 2, 3, 4, 200, 100, 50, 0};
    const auto before = px;
    render::boxBlur(px.data(), 2, 1, 8, 4, 0);
    render::boxBlur(px.data(), 0, 1, 8, 4, 3);
    EXPECT_EQ(px, before);
}
