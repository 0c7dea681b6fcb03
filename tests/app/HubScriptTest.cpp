#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through the centre hub against the demo server runs to its end: signed out, signed
// in, then the invitation panel (its QR code saved to the album, a WeChat share, the mask's close).
TEST(HubScriptTest, WalksTheHubSignedOutAndIn) {
    DemoRun demo;
    EXPECT_EQ(demo.run("hub.txt"), 0);
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "02-signed-out.png"));
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "03-signed-in.png"));
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "04-invite-panel.png"));
    const auto album = demo.home.path() / "PhotoAlbum";
    ASSERT_TRUE(std::filesystem::is_directory(album));
    EXPECT_FALSE(std::filesystem::is_empty(album));
}
