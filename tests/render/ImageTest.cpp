#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/render/Assets.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Jpeg.h"
#include "platform/render/QRCode.h"

using namespace render;

namespace {
std::uint32_t alphaOf(std::uint32_t px) { return px >> 24; }
int red(std::uint32_t px) { return (px >> 16) & 0xff; }
int green(std::uint32_t px) { return (px >> 8) & 0xff; }


std::string jpegOf(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
    std::vector<unsigned char> rgb(std::size_t(w) * h * 3);
    for (std::size_t i = 0; i < rgb.size(); i += 3) rgb[i] = r, rgb[i + 1] = g, rgb[i + 2] = b;
    tjhandle tj = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    tjCompress2(tj, rgb.data(), w, 0, h, TJPF_RGB, &out, &size, TJSAMP_444, 95, 0);
    std::string s(reinterpret_cast<char*>(out), size);
    tjFree(out);
    tjDestroy(tj);
    return s;
}
}  // namespace

TEST(ImageCodecTest, PngRoundTripKeepsPremultipliedPixels) {
    auto img = ui::Image::make(3, 3, 0x80400000u);  // half-transparent red, premultiplied
    img->pixels[5] = 0xff00ff00u;
    // A wholly opaque row is written as it lies in memory: its channels keep their order.
    img->pixels[6] = 0xffff0000u, img->pixels[7] = 0xff00ff00u, img->pixels[8] = 0xff0000ffu;
    auto back = decodeImage(encodePng(*img), 2);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 3);
    EXPECT_EQ(std::vector<std::uint32_t>(back->pixels.begin() + 6, back->pixels.end()),
              (std::vector<std::uint32_t>{0xffff0000u, 0xff00ff00u, 0xff0000ffu}));
    EXPECT_EQ(back->scale, 2);
    EXPECT_EQ(back->pixels[5], 0xff00ff00u);
    EXPECT_EQ(alphaOf(back->pixels[0]), 0x80u);
    EXPECT_NEAR(red(back->pixels[0]), 0x40, 1);
}

TEST(ImageCodecTest, DecodesJpegAndFirstGifFrameAndRefusesTheRest) {
    auto jpg = decodeImage(jpegOf(8, 4, 250, 10, 10));
    ASSERT_TRUE(jpg);
    EXPECT_EQ(jpg->width, 8);
    EXPECT_EQ(alphaOf(jpg->pixels[0]), 0xffu);
    EXPECT_GT(red(jpg->pixels[0]), 230);
    EXPECT_LT(green(jpg->pixels[0]), 30);

    // A 1x1 GIF of one blue pixel.
    const unsigned char gif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0xff, 0, 0, 0xff,
                                 0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3b};
    auto g = decodeImage(std::string_view(reinterpret_cast<const char*>(gif), sizeof gif));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->pixels[0], 0xff0000ffu);

    EXPECT_FALSE(decodeImage(""));
    EXPECT_FALSE(decodeImage("<html>not a picture</html>"));
    std::string png = encodePng(*ui::Image::make(4, 4, 0xffffffffu));
    EXPECT_FALSE(decodeImage(png.substr(0, png.size() / 2)));
    // A header that claims 60000 x 60000 pixels is refused before anything is allocated.
    std::string huge = png;
    huge[16] = 0, huge[17] = 0, huge[18] = char(0xea), huge[19] = 0x60;
    huge[20] = 0, huge[21] = 0, huge[22] = char(0xea), huge[23] = 0x60;
    EXPECT_FALSE(decodeImage(huge));
}

// A picture larger than the box it may be kept at is scaled down to fit as it is decoded, keeping its
// aspect and its size in points; each pixel kept is the mean of those it covers (premultiplied). One
// that fits is decoded exactly as without a box.
TEST(ImageCodecTest, PicturesLargerThanTheBoxAreScaledDownToFitAsTheyAreDecoded) {
    // Left half opaque red, right half half-transparent blue; 400 x 200.
    auto wide = ui::Image::make(400, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x) wide->pixels[std::size_t(y) * 400 + x] = x < 200 ? 0xffff0000u : 0x80000080u;
    const std::string png = encodePng(*wide);
    struct Case {
        std::string bytes;
        FitBox box;
        int width, height;
    };
    const Case cases[] = {
        {png, {100, 100}, 100, 50},   // the wider side bounds it
        {png, {300, 60}, 120, 60},    // the taller side bounds it
        {png, {400, 200}, 400, 200},  // fits exactly: untouched
        {jpegOf(400, 200, 250, 10, 10), {100, 100}, 100, 50},  // other formats: right after decoding
    };
    for (const auto& c : cases) {
        auto img = decodeImage(c.bytes, 2, maxDecodePixels, c.box);
        ASSERT_TRUE(img) << c.box.width;
        EXPECT_EQ(img->width, c.width) << c.box.width;
        EXPECT_EQ(img->height, c.height) << c.box.width;
        EXPECT_DOUBLE_EQ(img->pointWidth(), 200) << c.box.width;
        EXPECT_DOUBLE_EQ(img->pointHeight(), 100) << c.box.width;
    }
    auto fitted = decodeImage(png, 1, maxDecodePixels, {100, 100});
    EXPECT_EQ(fitted->pixels[0], 0xffff0000u);
    EXPECT_EQ(fitted->pixels[99], 0x80000080u);
    EXPECT_EQ(fitted->pixels[49 * 100 + 49], 0xffff0000u);
    // The same pixels whether the PNG is read a row at a time or scaled after a whole decoding.
    EXPECT_EQ(fitted->pixels, fitImage(decodeImage(png), {100, 100})->pixels);
    auto whole = decodeImage(png, 2), boxed = decodeImage(png, 2, maxDecodePixels, {400, 200});
    EXPECT_EQ(whole->pixels, boxed->pixels);
    EXPECT_EQ(whole->scale, boxed->scale);

    // A JPEG is decoded at the libjpeg-turbo scale that covers the box (here a quarter), then fitted.
    auto jpeg = decodeImage(jpegOf(1600, 800, 250, 10, 10), 1, maxDecodePixels, {100, 100});
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width, 100);
    EXPECT_EQ(jpeg->height, 50);
    EXPECT_EQ(alphaOf(jpeg->pixels[0]), 255u);
    EXPECT_GT(red(jpeg->pixels[0]), 240);
    EXPECT_LT(green(jpeg->pixels[0]), 20);

    // A 1 x 4096 picture into 8 x 8: one pixel wide, eight tall.
    auto tall = decodeImage(encodePng(*ui::Image::make(1, 4096, 0xff00ff00u)), 1, maxDecodePixels, {8, 8});
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->width, 1);
    EXPECT_EQ(tall->height, 8);
    EXPECT_EQ(tall->pixels[7], 0xff00ff00u);
    // The header's bound still comes first.
    EXPECT_FALSE(decodeImage(png, 1, 400 * 200 - 1, {100, 100}));
}

TEST(JpegTest, UploadsEncodeAtFullQualityAndDecodeBackClose) {
    // Left half orange, right half blue: sharp edges survive the best quality.
    auto img = ui::Image::make(16, 8, 0xffff982cu);
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x) img->pixels[std::size_t(y) * 16 + x] = 0xff2060e0u;
    auto jpeg = Jpeg::encode(*img);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->substr(0, 3), std::string("\xff\xd8\xff"));
    auto back = decodeImage(*jpeg);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width, 16);
    ASSERT_EQ(back->height, 8);
    for (auto [x, want] : {std::pair{2, 0xffff982cu}, std::pair{13, 0xff2060e0u}}) {
        std::uint32_t got = back->pixels[std::size_t(4) * 16 + std::size_t(x)];
        for (int shift : {16, 8, 0}) EXPECT_NEAR(int((got >> shift) & 0xff), int((want >> shift) & 0xff), 6) << x;
    }
    EXPECT_LT(Jpeg::encode(*img, 0.3)->size(), jpeg->size());
    EXPECT_FALSE(Jpeg::encode(ui::Image{}));
}

TEST(AssetsTest, PackageNamesDrawAtTheirScaleAndMissingOnesGetThePlaceholderLoggedOnce) {
    Assets::clearCache();
    auto back1 = Assets::named("bt_back", 1);
    auto back3 = Assets::named("bt_back.png", 3);
    ASSERT_TRUE(back1 && back3);
    EXPECT_EQ(back1->name, "bt_back");
    EXPECT_EQ(back3->width, back1->width * 3);
    EXPECT_DOUBLE_EQ(back3->pointWidth(), back1->pointWidth());
    bool anyInk = false;
    for (auto px : back3->pixels) anyInk |= alphaOf(px) > 0;
    EXPECT_TRUE(anyInk);

    std::vector<std::string> lines;
    foundation::setLogSink([&](const std::string& l) { lines.push_back(l); });
    auto a = Assets::named("no_such_picture", 2);
    auto b = Assets::named("no_such_picture", 2);
    foundation::setLogSink({});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->pointWidth(), Assets::placeholderSize);
    EXPECT_EQ(alphaOf(a->pixels[a->width * (a->height / 2) + 3]), 0xffu);  // opaque, neutral
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no_such_picture"), std::string::npos);
    EXPECT_FALSE(Assets::find("no_such_picture"));
    EXPECT_FALSE(Assets::find("../src/CMakeLists"));
    EXPECT_FALSE(Assets::exists("/etc/passwd"));
}

TEST(AssetsTest, EveryListedPictureDraws) {
    auto list = foundation::readFile(foundation::Paths::resources() / "assets.txt");
    ASSERT_TRUE(list);
    std::istringstream in(*list);
    int count = 0;
    for (std::string name; std::getline(in, name);) {
        if (name.empty() || name[0] == '#') continue;
        ++count;
        auto img = Assets::find(name, 1);
        ASSERT_TRUE(img) << name;
        EXPECT_FALSE(img->empty()) << name;
    }
    EXPECT_GT(count, 300);
}

TEST(QRCodeTest, EncodesAtLevelHWithFinderPatternsAndQuietZone) {
    QRMatrix m = encodeQR("https://example.com/invite?code=12345");
    ASSERT_GT(m.size, 21);  // level H needs more than the smallest version for this text
    for (auto [x, y] : {std::pair{0, 0}, {m.size - 1, 0}, {0, m.size - 1}, {6, 6}}) EXPECT_TRUE(m.at(x, y));
    EXPECT_FALSE(m.at(1, 1));
    EXPECT_TRUE(m.at(2, 2));

    auto img = makeQRImage("https://example.com/invite?code=12345", 100, 2);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 200);
    EXPECT_EQ(img->pixels[0], 0xffffffffu);  // quiet zone
    double cell = 200.0 / (m.size + 4);
    int inFinder = int(2 * cell + cell / 2);
    EXPECT_EQ(img->pixels[std::size_t(inFinder) * 200 + inFinder], 0xff000000u);
    EXPECT_FALSE(makeQRImage(std::string(5000, 'x'), 100));
}
