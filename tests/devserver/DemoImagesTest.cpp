#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "devserver/DemoImages.h"
#include "platform/foundation/Paths.h"
#include "support/TempDir.h"

using devserver::DemoImages;

namespace {

void writeJson(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

std::set<std::string> lines(const std::string& text) {
    std::set<std::string> out;
    std::size_t at = 0;
    for (std::size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1) out.insert(text.substr(at, nl - at));
    return out;
}

}  // namespace

// Made when the server is built: every picture the data names and only those, each the very bytes
// drawn at run time.
TEST(DemoImagesTest, PrebuildDrawsEveryNamedPictureAsDrawnAtRunTime) {
    test::TempDir dir;
    const auto demo = dir.path() / "demo", out = dir.path() / "out";
    std::filesystem::create_directories(demo);
    writeJson(demo / "a.json", R"({"pic": "{{server}}/demo-img/banner-3.png", "icon": "{{server}}/demo-img/icon-12.png"})");
    writeJson(demo / "b.json", R"({"list": ["{{server}}/demo-img/icon-12.png", "{{server}}/demo-img/poster-1.png",
                                         "{{server}}/demo-img/screenshot-{{item.gameid}}.png"]})");
    writeJson(demo / "notes.txt", "demo-img/avatar-5.png");
    ASSERT_TRUE(DemoImages::prebuild(demo, out));
    EXPECT_EQ(lines(foundation::readFile(out / "index.txt").value_or("")),
              (std::set<std::string>{"banner-3.png", "icon-12.png"}));
    for (auto [kind, n] : {std::pair{"banner", 3}, std::pair{"icon", 12}}) {
        const std::string file = std::string(kind) + "-" + std::to_string(n) + ".png";
        EXPECT_EQ(foundation::readFile(out / file), DemoImages::drawn(kind, n)) << file;
    }
    EXPECT_FALSE(std::filesystem::exists(out / "avatar-5.png"));
    EXPECT_FALSE(std::filesystem::exists(out / "poster-1.png"));

    // Data it can't read, or that names no picture, makes the build step fail.
    EXPECT_FALSE(DemoImages::prebuild(dir.path() / "missing", out));
    EXPECT_FALSE(DemoImages::prebuild(out, dir.path() / "out2"));
}

// The server serves the built file where there is one and draws the rest.
TEST(DemoImagesTest, ServesTheBuiltFileElseDraws) {
    test::TempDir dir;
    const auto built = DemoImages::prebuilt();
    // Numbers no other test asks for: what png() gave once it keeps.
    foundation::writeFileAtomically(dir.path() / "icon-90001.png", "built");
    DemoImages::setPrebuilt(dir.path());
    EXPECT_EQ(DemoImages::png("icon", 90001), "built");
    const std::string drawn = DemoImages::png("icon", 90002);
    EXPECT_EQ(drawn, DemoImages::drawn("icon", 90002));
    EXPECT_EQ(drawn.substr(0, 8), "\x89PNG\r\n\x1a\n");
    DemoImages::setPrebuilt({});
    EXPECT_EQ(DemoImages::png("avatar", 90003), DemoImages::drawn("avatar", 90003));
    for (auto [kind, n] : {std::pair{"poster", 1}, std::pair{"icon", -1}, std::pair{"", 0}})
        EXPECT_EQ(DemoImages::png(kind, n), "") << kind << n;
    DemoImages::setPrebuilt(built);
}
