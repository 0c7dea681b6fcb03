#include <gtest/gtest.h>

#include <filesystem>

#include "DemoRun.h"
#include "platform/foundation/Paths.h"

// The headless avatar change runs to its end with one picture in the container's photo library:
// the pick, the square crop step and the upload the demo server takes.
TEST(AvatarScriptTest, PicksCropsAndUploadsANewAvatar) {
    DemoRun demo;
    const auto photos = demo.home.path() / "Photos";
    std::filesystem::create_directories(photos);
    std::filesystem::copy_file(std::filesystem::path(foundation::Paths::sourceDir()) / "docs/screenshots/home.png", photos / "a.png");
    EXPECT_EQ(demo.run("avatar.txt"), 0);
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "01-crop.png"));
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "03-new-avatar.png"));
}
