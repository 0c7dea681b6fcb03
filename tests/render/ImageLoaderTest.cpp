#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <fstream>
#include <map>

#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/render/Assets.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/ImageLoader.h"
#include "platform/render/Jpeg.h"
#include "platform/render/PackageImages.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ImageSource.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "support/TempDir.h"

using namespace render;
using foundation::MainLoop;

namespace {

// A network stand-in: requests wait until the test answers them.
struct FakeNet {
    std::vector<std::pair<std::string, std::function<void(bool, std::string)>>> waiting;
    std::map<std::string, int> asked;
    int maxOutstanding = 0;
    void install() {
        ImageLoader::shared().setFetcher([this](const std::string& url, std::function<void(bool, std::string)> done) {
            ++asked[url];
            waiting.emplace_back(url, std::move(done));
            maxOutstanding = std::max(maxOutstanding, int(waiting.size()));
        });
    }
    // Answers the oldest request with a picture (or a failure) through the loop.
    void answer(bool ok = true, std::string body = {}) {
        auto [url, done] = std::move(waiting.front());
        waiting.erase(waiting.begin());
        if (ok && body.empty()) body = encodePng(*ui::Image::make(4, 3, 0xff112233u));
        MainLoop::main().post([done, ok, body] { done(ok, body); });
        MainLoop::main().runUntilIdle();
    }
};

class ImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainLoop::main().reset(true);
        foundation::Paths::setHome(dir.path());
        ImageLoader::shared().reset();
        ImageLoader::shared().setMaxConcurrent(4);
        net.install();
    }
    void TearDown() override {
        ImageLoader::shared().reset();
        ImageLoader::shared().setFetcher({});
        foundation::Paths::setHome({});
    }
    test::TempDir dir;
    FakeNet net;
};

}  // namespace

TEST_F(ImageLoaderTest, FetchesOnceThenServesFromMemoryThenFromDisk) {
    auto& loader = ImageLoader::shared();
    const std::string url = "http://127.0.0.1:1/a.png";
    ui::ImagePtr got;
    int calls = 0;
    auto ticket = loader.load(url, [&](ui::ImagePtr img) { got = img, ++calls; });
    EXPECT_NE(ticket, 0u);
    EXPECT_EQ(calls, 0);  // nothing yet: the view shows its placeholder meanwhile
    EXPECT_FALSE(loader.isCached(url));
    net.answer();
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->width, 4);
    EXPECT_EQ(got->name, url);
    EXPECT_TRUE(loader.isCached(url));
    EXPECT_GT(loader.diskSize(), 0u);

    ui::ImagePtr second;
    EXPECT_EQ(loader.load(url, [&](ui::ImagePtr img) { second = img; }), 0u);
    EXPECT_EQ(second, got);  // the same decoded picture, at once

    loader.clearMemory();
    ui::ImagePtr third;
    EXPECT_EQ(loader.load(url, [&](ui::ImagePtr img) { third = img; }), 0u);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->pixels, got->pixels);
    EXPECT_EQ(net.asked[url], 1);

    bool cleared = false;
    loader.clearDisk([&] { cleared = true; });
    MainLoop::main().runUntilIdle();
    EXPECT_TRUE(cleared);
    EXPECT_EQ(loader.diskSize(), 0u);
    EXPECT_FALSE(loader.isCached(url));
}

namespace {

std::uint32_t crc32Of(std::string_view bytes) {
    std::uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

void putBigEndian(std::string& s, std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s[at + std::size_t(i)] = char((v >> (8 * (bytes - 1 - i))) & 0xff);
}

// A small PNG whose header (with a right checksum) declares w x h.
std::string pngDeclaring(std::uint32_t w, std::uint32_t h) {
    std::string png = encodePng(*ui::Image::make(2, 2, 0xff336699u));
    putBigEndian(png, 16, w, 4);
    putBigEndian(png, 20, h, 4);
    putBigEndian(png, 29, crc32Of(std::string_view(png).substr(12, 17)), 4);
    return png;
}

// A small JPEG whose frame header declares w x h.
std::string jpegDeclaring(std::uint16_t w, std::uint16_t h) {
    std::string jpeg = *Jpeg::encode(*ui::Image::make(8, 8, 0xff336699u));
    const auto sof = jpeg.find("\xff\xc0");
    if (sof == std::string::npos) return {};
    putBigEndian(jpeg, sof + 5, h, 2);
    putBigEndian(jpeg, sof + 7, w, 2);
    return jpeg;
}

}  // namespace

// A picture under the byte limit can declare any size: its pixels are bounded too (a setting), read
// from the header before decoding, and one past them fails like a missing picture and is not kept.
TEST_F(ImageLoaderTest, PicturesDeclaringTooManyPixelsFailBeforeDecoding) {
    auto& loader = ImageLoader::shared();
    EXPECT_EQ(ImageLoader::maxPicturePixels(), 16LL << 20);
    auto fetch = [&](const std::string& url, const std::string& body) {
        ui::ImagePtr got = ui::Image::make(1, 1);
        bool called = false;
        loader.load(url, [&](ui::ImagePtr img) { got = img, called = true; });
        net.answer(true, body);
        EXPECT_TRUE(called) << url;
        return got;
    };
    struct Case {
        const char* name;
        std::string bytes;
        bool shown;
    };
    // Tens of bytes declaring 900 megapixels (3.6 GB decoded), and 20 megapixels, past the default.
    const Case bombs[] = {{"png-30000", pngDeclaring(30000, 30000), false},
                          {"jpeg-30000", jpegDeclaring(30000, 30000), false},
                          {"png-5000x4000", pngDeclaring(5000, 4000), false},
                          {"jpeg-5000x4000", jpegDeclaring(5000, 4000), false}};
    for (const auto& c : bombs) {
        ASSERT_LT(c.bytes.size(), 4096u) << c.name;
        const std::string url = std::string("http://127.0.0.1:1/") + c.name;
        EXPECT_FALSE(fetch(url, c.bytes)) << c.name;
        EXPECT_FALSE(loader.isCached(url)) << c.name;
    }

    // Whole pictures either side of a lower limit: over it is refused, at it is shown.
    foundation::Settings::shared().merge(Json{{"picture_max_pixels", 1000 * 1000}});
    const Case whole[] = {{"png-over", encodePng(*ui::Image::make(1001, 1000, 0xff336699u)), false},
                          {"jpeg-over", *Jpeg::encode(*ui::Image::make(1000, 1001, 0xff336699u)), false},
                          {"png-at", encodePng(*ui::Image::make(1000, 1000, 0xff336699u)), true},
                          {"jpeg-at", *Jpeg::encode(*ui::Image::make(1000, 1000, 0xff336699u)), true}};
    for (const auto& c : whole) {
        const std::string url = std::string("http://127.0.0.1:1/") + c.name;
        auto got = fetch(url, c.bytes);
        EXPECT_EQ(bool(got), c.shown) << c.name;
        EXPECT_EQ(loader.isCached(url), c.shown) << c.name;
    }
    // A picture kept on disk under a higher limit is not decoded past a lower one: it is asked again.
    loader.clearMemory();
    foundation::Settings::shared().merge(Json{{"picture_max_pixels", 999 * 1000}});
    ui::ImagePtr again = ui::Image::make(1, 1);
    EXPECT_NE(loader.load("http://127.0.0.1:1/png-at", [&](ui::ImagePtr img) { again = img; }), 0u);
    EXPECT_EQ(net.asked["http://127.0.0.1:1/png-at"], 2);

    foundation::Settings::shared().merge(Json{{"picture_max_pixels", "junk"}});
    EXPECT_EQ(ImageLoader::maxPicturePixels(), 16LL << 20);
    foundation::Settings::shared().merge(
        Json{{"picture_max_pixels", foundation::Settings::defaults()["picture_max_pixels"]}});
}

// Memory finds every picture something still shows, past the limit; of the pictures nothing holds
// only the most recently used stay, up to the limit (the rest come back from the disk).
TEST_F(ImageLoaderTest, MemoryKeepsWhatIsShownAndTheMostRecentOfTheRest) {
    auto& loader = ImageLoader::shared();
    const std::size_t limit = loader.memoryLimit();
    loader.setMemoryLimit(2 * 4 * 3 * 4);  // two of the 4 x 3 pictures
    auto fetch = [&](const std::string& url) {
        ui::ImagePtr got;
        loader.load(url, [&](ui::ImagePtr img) { got = img; });
        net.answer();
        return got;
    };
    ui::ImagePtr shown = fetch("http://127.0.0.1:1/a.png");
    ASSERT_TRUE(shown);
    fetch("http://127.0.0.1:1/b.png");
    fetch("http://127.0.0.1:1/c.png");
    // a is past the two kept, but a view still shows it: the same picture.
    EXPECT_EQ(loader.memoryImage("http://127.0.0.1:1/a.png"), shown);
    shown.reset();
    // a, just used, and c are kept; b, the least recent, went with nothing holding it.
    EXPECT_TRUE(loader.memoryImage("http://127.0.0.1:1/a.png"));
    EXPECT_TRUE(loader.memoryImage("http://127.0.0.1:1/c.png"));
    EXPECT_FALSE(loader.memoryImage("http://127.0.0.1:1/b.png"));
    EXPECT_TRUE(loader.isCached("http://127.0.0.1:1/b.png"));  // on disk
    ui::ImagePtr again;
    EXPECT_EQ(loader.load("http://127.0.0.1:1/b.png", [&](ui::ImagePtr img) { again = img; }), 0u);
    EXPECT_TRUE(again);
    EXPECT_EQ(net.asked["http://127.0.0.1:1/b.png"], 1);
    loader.setMemoryLimit(limit);
}

// The pictures still shown count in the cache's total bound: past it, the pictures kept for nothing
// else go first (least recent first), whatever room the limit of those alone leaves.
TEST_F(ImageLoaderTest, ShownPicturesCountInTheTotalBound) {
    auto& loader = ImageLoader::shared();
    const std::size_t one = 4 * 3 * 4;
    loader.setTotalLimit(3 * one);
    auto fetch = [&](const std::string& url) {
        ui::ImagePtr got;
        loader.load(url, [&](ui::ImagePtr img) { got = img; });
        net.answer();
        return got;
    };
    ui::ImagePtr a = fetch("http://127.0.0.1:1/a.png"), b = fetch("http://127.0.0.1:1/b.png");
    fetch("http://127.0.0.1:1/c.png");
    EXPECT_EQ(loader.memoryInUse(), 3 * one);
    fetch("http://127.0.0.1:1/d.png");
    // c went for d; a and b, shown, stay.
    EXPECT_EQ(loader.memoryInUse(), 3 * one);
    EXPECT_FALSE(loader.memoryImage("http://127.0.0.1:1/c.png"));
    EXPECT_TRUE(loader.memoryImage("http://127.0.0.1:1/d.png"));
    EXPECT_EQ(loader.memoryImage("http://127.0.0.1:1/a.png"), a);
    EXPECT_EQ(loader.memoryImage("http://127.0.0.1:1/b.png"), b);
    loader.setTotalLimit(0);
    // Unless set: two screens' bytes at the scale pictures are decoded for.
    const FitBox screen = ImageLoader::maxPictureSize();
    EXPECT_EQ(loader.totalLimit(), std::size_t(screen.width) * std::size_t(screen.height) * 8);
}

TEST_F(ImageLoaderTest, BoundsConcurrentFetchesAndSharesOneFetchPerUrl) {
    auto& loader = ImageLoader::shared();
    loader.setMaxConcurrent(3);
    int done = 0;
    for (int i = 0; i < 10; ++i)
        for (int twice = 0; twice < 2; ++twice)
            loader.load("http://h/" + std::to_string(i), [&](ui::ImagePtr img) { done += img ? 1 : 0; });
    EXPECT_EQ(net.waiting.size(), 3u);
    EXPECT_EQ(loader.fetchesInFlight(), 3);
    while (!net.waiting.empty()) net.answer();
    EXPECT_EQ(done, 20);
    EXPECT_EQ(net.maxOutstanding, 3);
    for (auto& [url, n] : net.asked) EXPECT_EQ(n, 1) << url;
    EXPECT_EQ(net.asked.size(), 10u);
}

TEST_F(ImageLoaderTest, CancelledWaitersAreNotCalledAndFailuresAreNotCached) {
    auto& loader = ImageLoader::shared();
    int cancelledCalls = 0, keptCalls = 0;
    ui::ImagePtr kept = ui::Image::make(1, 1);
    auto t = loader.load("http://h/x", [&](ui::ImagePtr) { ++cancelledCalls; });
    loader.load("http://h/x", [&](ui::ImagePtr img) { ++keptCalls, kept = img; });
    loader.cancel(t);
    net.answer(false);
    EXPECT_EQ(cancelledCalls, 0);
    EXPECT_EQ(keptCalls, 1);
    EXPECT_FALSE(kept);
    EXPECT_FALSE(loader.isCached("http://h/x"));

    ui::ImagePtr junk = ui::Image::make(1, 1);
    loader.load("http://h/junk", [&](ui::ImagePtr img) { junk = img; });
    net.answer(true, "<html>502</html>");
    EXPECT_FALSE(junk);
    EXPECT_FALSE(loader.isCached("http://h/junk"));

    // Not a web address: answered at once, nothing fetched.
    int local = 0;
    for (std::string bad : {"", "file:///etc/passwd", "ftp://h/a.png"})
        loader.load(bad, [&](ui::ImagePtr img) { local += img ? 100 : 1; });
    EXPECT_EQ(local, 3);
    EXPECT_TRUE(net.waiting.empty());

    // A cancelled request that never started is never fetched.
    loader.setMaxConcurrent(1);
    loader.load("http://h/first", {});
    auto queued = loader.load("http://h/second", [&](ui::ImagePtr) { ++cancelledCalls; });
    loader.cancel(queued);
    net.answer();
    EXPECT_TRUE(net.waiting.empty());
    EXPECT_EQ(net.asked.count("http://h/second"), 0u);
}

#include <httplib.h>

#include <thread>

// The real road: HttpClient against a loopback server.
TEST(ImageLoaderHttpTest, FetchesOverHttpAndCachesOnDisk) {
    MainLoop::main().reset(true);
    test::TempDir dir;
    foundation::Paths::setHome(dir.path());
    auto& loader = ImageLoader::shared();
    loader.reset();
    loader.setFetcher({});

    httplib::Server server;
    std::string png = encodePng(*ui::Image::make(5, 7, 0xff00ff00u));
    int hits = 0;
    server.Get("/icon.png", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content(png, "image/png");
    });
    server.Get("/missing.png", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });

    std::string base = "http://127.0.0.1:" + std::to_string(port);
    ui::ImagePtr got, missing = ui::Image::make(1, 1);
    loader.load(base + "/icon.png", [&](ui::ImagePtr img) { got = img; });
    loader.load(base + "/missing.png", [&](ui::ImagePtr img) { missing = img; });
    for (int i = 0; i < 200 && (!got || missing); ++i) MainLoop::main().runUntilIdle();
    server.stop();
    serving.join();

    ASSERT_TRUE(got);
    EXPECT_EQ(got->width, 5);
    EXPECT_EQ(got->pixels[0], 0xff00ff00u);
    EXPECT_FALSE(missing);
    EXPECT_EQ(hits, 1);
    loader.clearMemory();
    EXPECT_TRUE(loader.isCached(base + "/icon.png"));
    EXPECT_FALSE(loader.isCached(base + "/missing.png"));
    loader.reset();
    foundation::Paths::setHome({});
}

namespace {

// The process's peak resident memory (VmHWM) in bytes, 0 when unreadable.
std::size_t peakResident() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
    }
    return 0;
}

// Starts the peak over from the memory in use now; false where the kernel does not allow it.
bool resetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
}

}  // namespace

// A picture URL answering 200 MB, with its length or in chunks without one, fails like a missing
// picture once it passes the picture limit: the transfer ends there, and no more than the limit is
// ever held.
TEST(ImageLoaderHttpTest, PicturesPastTheLimitFailWhileTheyStream) {
    MainLoop::main().reset(true);
    test::TempDir dir;
    foundation::Paths::setHome(dir.path());
    auto& loader = ImageLoader::shared();
    loader.reset();
    loader.setFetcher({});
    ASSERT_EQ(ImageLoader::maxPictureBytes(), 8u << 20);
    // A smaller limit here: what this sanitized build keeps of freed buffers (the server's included,
    // in this process) grows with the bytes that pass, and should stay small beside the 200 MB.
    foundation::Settings::shared().merge(Json{{"picture_max_bytes", 2 << 20}});

    const std::size_t huge = 200u << 20;
    const std::string png = encodePng(*ui::Image::make(5, 7, 0xff00ff00u));
    std::atomic<std::size_t> sent{0};
    httplib::Server server;
    // The body is made as it is sent: a PNG's start, then zeros, so the server holds 64 KiB at a time.
    auto provide = [&, chunk = std::string(64 * 1024, '\0')](std::size_t offset, std::size_t length,
                                                              httplib::DataSink& sink) mutable {
        if (offset == 0) chunk.replace(0, png.size(), png);
        std::size_t n = std::min(chunk.size(), length);
        if (!sink.write(chunk.data(), n)) return false;
        sent += n;
        return true;
    };
    server.Get("/length.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(huge, "image/png", [&](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            return provide(offset, length, sink);
        });
    });
    server.Get("/chunks.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("image/png", [&](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= huge) {
                sink.done();
                return true;
            }
            return provide(offset, huge - offset, sink);
        });
    });
    server.Get("/small.png", [&](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    for (const char* path : {"/length.png", "/chunks.png"}) {
        sent = 0;
        const bool fromNow = resetPeakResident();
        const std::size_t before = peakResident();
        ui::ImagePtr got = ui::Image::make(1, 1);
        bool done = false;
        loader.load(base + path, [&](ui::ImagePtr img) {
            got = img;
            done = true;
        });
        for (int i = 0; i < 200 && !done; ++i) MainLoop::main().runUntilIdle();
        ASSERT_TRUE(done) << path;
        EXPECT_FALSE(got) << path;
        EXPECT_FALSE(loader.isCached(base + path)) << path;
        // Cut off near the limit (what the sockets had in flight aside), far from the whole.
        EXPECT_LT(sent.load(), std::size_t(16) << 20) << path;
        if (fromNow) {
            EXPECT_LT(peakResident() - before, std::size_t(48) << 20) << path << " sent " << sent.load();
        }
    }
    ui::ImagePtr small;
    loader.load(base + "/small.png", [&](ui::ImagePtr img) { small = img; });
    for (int i = 0; i < 200 && !small; ++i) MainLoop::main().runUntilIdle();
    EXPECT_TRUE(small);

    // The limit is a setting; without one (or a wrong one) 8 MiB.
    EXPECT_EQ(ImageLoader::maxPictureBytes(), 2u << 20);
    foundation::Settings::shared().merge(Json{{"picture_max_bytes", "junk"}});
    EXPECT_EQ(ImageLoader::maxPictureBytes(), 8u << 20);
    foundation::Settings::shared().merge(Json{{"picture_max_bytes", foundation::Settings::defaults()["picture_max_bytes"]}});

    server.stop();
    serving.join();
    loader.reset();
    foundation::Paths::setHome({});
}

namespace {

void appendChunk(std::string& png, const char* type, const std::string& data) {
    std::string chunk(8, '\0');
    putBigEndian(chunk, 0, std::uint32_t(data.size()), 4);
    chunk.replace(4, 4, type);
    chunk += data;
    chunk += std::string(4, '\0');
    putBigEndian(chunk, chunk.size() - 4, crc32Of(std::string_view(chunk).substr(4, data.size() + 4)), 4);
    png += chunk;
}

// A grey PNG of width x height, a gradient along each row, packed at zlib's best: a 4096 x 4096 one
// is some tens of KiB, and 64 MiB decoded whole.
std::string hugeGreyPng(std::uint32_t width, std::uint32_t height) {
    // The first row as it is (filter 0), each of the others "up" from it (filter 2, all zeros).
    std::string raw(std::size_t(width + 1) * height, '\0');
    for (std::uint32_t x = 0; x < width; ++x) raw[x + 1] = char(x * 255 / std::max(1u, width - 1));
    for (std::uint32_t y = 1; y < height; ++y) raw[std::size_t(width + 1) * y] = 2;
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
              uLong(raw.size()), 9);
    packed.resize(packedSize);
    std::string header(13, '\0');
    putBigEndian(header, 0, width, 4);
    putBigEndian(header, 4, height, 4);
    header[8] = 8;  // bits, grey (0), deflate, no filter method, not interlaced
    std::string png = "\x89PNG\r\n\x1a\n";
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", "");
    return png;
}

}  // namespace

// A screen of 28 pictures from a loopback server, each a file of some tens of KiB declaring a picture
// of 16 megapixels (4096 x 4096, and 1 x 16 M): each is kept at most at the screen's size (750 x 750
// and 1 x 1624 at scale 2, 55 MiB in all), so loading and drawing the screen raises the peak by less
// than 112 MiB (about 88 here: the frame, the drawn copies and this sanitized build's slack included)
// where the whole pictures took 1.8 GB.
TEST(ImageLoaderHttpTest, AScreenOfHugePicturesFromSmallFilesStaysWithinTensOfMiB) {
    MainLoop::main().reset(true);
    test::TempDir dir;
    foundation::Paths::setHome(dir.path());
    ui::Screen::setProfile(ui::DeviceProfile::notched());
    Assets::setDefaultScale(2);
    auto& loader = ImageLoader::shared();
    loader.reset();
    loader.setFetcher({});
    PackageImages::install();

    const std::string square = hugeGreyPng(4096, 4096), tall = hugeGreyPng(1, 16u << 20);
    ASSERT_FALSE(square.empty());
    ASSERT_FALSE(tall.empty());
    ASSERT_LT(square.size(), 96u << 10);
    ASSERT_LT(tall.size(), 96u << 10);
    httplib::Server server;
    server.Get(R"(/square/(\d+).png)", [&](const httplib::Request&, httplib::Response& res) { res.set_content(square, "image/png"); });
    server.Get(R"(/tall/(\d+).png)", [&](const httplib::Request&, httplib::Response& res) { res.set_content(tall, "image/png"); });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    struct Stop {
        httplib::Server& server;
        std::thread& serving;
        ~Stop() {
            server.stop();
            serving.join();
        }
    } stop{server, serving};
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    // What any first frame costs (the fonts, the status bar, the frame itself) is paid before measuring.
    auto window = ui::Window::create(ui::Screen::bounds());
    ASSERT_TRUE(Renderer::renderImage(*window, Renderer::Options{}));

    const bool fromNow = resetPeakResident();
    const std::size_t before = peakResident();
    {
        // Four columns of seven rows: banners and icons, shown filled into their boxes.
        std::vector<std::shared_ptr<ui::ImageView>> views;
        for (int i = 0; i < 28; ++i) {
            auto view = std::make_shared<ui::ImageView>(ui::Rect{double(i % 4) * 93, 40 + double(i / 4) * 110, 90, 100});
            view->setContentMode(ui::ContentMode::AspectFill);
            view->setClipsToBounds(true);
            window->addSubview(view);
            view->setImageURL(base + (i % 14 == 13 ? "/tall/" : "/square/") + std::to_string(i) + ".png");
            views.push_back(view);
        }
        for (int i = 0; i < 400 && loader.fetchesInFlight() > 0; ++i) MainLoop::main().runUntilIdle();
        for (int i = 0; i < 28; ++i) {
            const auto& img = views[std::size_t(i)]->image();
            ASSERT_TRUE(img && img->name == views[std::size_t(i)]->imageURL()) << i;
            const bool isTall = i % 14 == 13;
            EXPECT_EQ(img->width, isTall ? 1 : 750) << i;
            EXPECT_EQ(img->height, isTall ? 1624 : 750) << i;
            EXPECT_NEAR(img->pointHeight(), isTall ? 16 << 20 : 4096, 1e-3 * img->pointHeight()) << i;
        }
        EXPECT_LE(loader.memoryInUse(), std::size_t(26 * 750 * 750 * 4 + 2 * 1624 * 4));
        auto frame = Renderer::renderImage(*window, Renderer::Options{});
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->width, 750);
    }
    if (fromNow) {
        const std::size_t grew = peakResident() - before;
        std::fprintf(stderr, "a screen of 28 huge pictures: the peak grew by %zu MiB\n", grew >> 20);
        EXPECT_LT(grew, std::size_t(112) << 20);
    }
    ui::ImageSource::setLoader(nullptr);
    loader.reset();
    foundation::Paths::setHome({});
}
