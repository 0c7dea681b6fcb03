#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through the centre hub against the demo server runs to its end.
TEST(HubScriptTest, WalksTheHubSignedOutAndIn) {
    DemoRun demo;
    EXPECT_EQ(demo.run("hub.txt"), 0);
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "02-signed-out.png"));
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "03-signed-in.png"));
}
