#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/Paths.h"
#include "platform/render/Assets.h"

namespace fs = std::filesystem;
using render::Assets;

namespace {

std::vector<std::string> drawingNames() {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(foundation::Paths::resources()))
        if (entry.path().extension() == ".svg") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool librsvgMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("librsvg") != std::string::npos) return true;
    return false;
}

bool samePicture(const ui::ImagePtr& a, const ui::ImagePtr& b) {
    return a && b && a->width == b->width && a->height == b->height && a->scale == b->scale && a->pixels == b->pixels;
}

struct RasterisedDrawingsTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("quenzo-raster-test-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::create_directories(dir);
        Assets::clearCache();
    }
    void TearDown() override {
        foundation::Paths::setResources({});
        foundation::Paths::setRasterised({});
        Assets::clearCache();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

}  // namespace

// Checked first, in a process that has drawn nothing yet: the scales the build rasterised never
// open librsvg; another scale does, and still gets its picture.
TEST_F(RasterisedDrawingsTest, ScalesTheBuildRasterisedLeaveLibrsvgClosed) {
    if (librsvgMapped()) GTEST_SKIP() << "an earlier test in this process opened librsvg";
    for (const char* name : {"bt_back", "zrv_home_sign", "bt_cen_guide"}) {
        EXPECT_TRUE(Assets::find(name, 2)) << name;
        EXPECT_TRUE(Assets::find(name, 3)) << name;
    }
    EXPECT_FALSE(librsvgMapped());
    auto odd = Assets::find("bt_back", 1.5);
    ASSERT_TRUE(odd);
    EXPECT_TRUE(librsvgMapped());
    EXPECT_EQ(odd->width, Assets::renderDrawing(foundation::Paths::resources() / "bt_back.svg", 1.5)->width);
}

// The build's pictures are the very pixels, size and scale librsvg draws at run time.
TEST_F(RasterisedDrawingsTest, EveryDrawingIsRasterisedExactlyAsLibrsvgDrawsIt) {
    auto names = drawingNames();
    ASSERT_GT(names.size(), 100u);
    std::ifstream index(foundation::Paths::rasterised() / "index.txt");
    ASSERT_TRUE(index) << "no index in " << foundation::Paths::rasterised() << ": was quenzo_raster built?";
    std::size_t lines = 0;
    for (std::string line; std::getline(index, line);) ++lines;
    EXPECT_EQ(lines, names.size());
    std::vector<std::string> differ;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const fs::path svg = foundation::Paths::resources() / (names[i] + ".svg");
        // Every drawing at scale 2; every seventh at scale 3 as well (the larger pictures are slow
        // to compare under the sanitizers).
        for (double scale : {2.0, 3.0}) {
            if (scale == 3 && i % 7) continue;
            if (!samePicture(Assets::find(names[i], scale), Assets::renderDrawing(svg, scale)))
                differ.push_back(names[i] + "@" + std::to_string(int(scale)));
        }
    }
    EXPECT_TRUE(differ.empty()) << ::testing::PrintToString(differ);
}

// A resources folder whose drawing differs from the one rasterised (another package, an edit since
// the build) gets its own drawing, and so does one whose rasterised copies are damaged or gone.
TEST_F(RasterisedDrawingsTest, ADrawingOtherThanTheRasterisedOneIsDrawnFromItsSvg) {
    const fs::path package = foundation::Paths::resources();
    fs::create_directories(dir / "res");
    std::ofstream(dir / "res" / "bt_back.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='5'><rect width='10' height='5' fill='#ff0000'/></svg>";
    foundation::Paths::setResources(dir / "res");
    auto changed = Assets::find("bt_back", 2);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->width, 20);
    EXPECT_EQ(changed->height, 10);
    EXPECT_EQ(changed->pixels[0], 0xffff0000u);

    // The package again, with a copy of the build's pictures damaged one way or another.
    foundation::Paths::setResources(package);
    const fs::path built = foundation::Paths::rasterised();
    const auto expected = Assets::renderDrawing(package / "zrv_home_sign.svg", 2);
    ASSERT_TRUE(expected);
    auto copyBuilt = [&] {
        fs::remove_all(dir / "raster");
        fs::copy(built, dir / "raster");
    };
    struct Damage {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Damage> damages{
        {"no index", [&] { fs::remove(dir / "raster" / "index.txt"); }},
        {"an index of nonsense", [&] { std::ofstream(dir / "raster" / "index.txt") << "zrv_home_sign x -1 nan\n\n\x01\n"; }},
        {"the picture gone", [&] { fs::remove(dir / "raster" / "zrv_home_sign@2x.png"); }},
        {"the picture not a picture", [&] { std::ofstream(dir / "raster" / "zrv_home_sign@2x.png") << "PNG?"; }},
        {"the picture of another drawing",
         [&] { fs::copy_file(built / "bt_back@2x.png", dir / "raster" / "zrv_home_sign@2x.png",
                             fs::copy_options::overwrite_existing); }},
    };
    for (const auto& d : damages) {
        copyBuilt();
        d.apply();
        foundation::Paths::setRasterised(dir / "raster");
        Assets::clearCache();
        EXPECT_TRUE(samePicture(Assets::find("zrv_home_sign", 2), expected)) << d.what;
    }
}
