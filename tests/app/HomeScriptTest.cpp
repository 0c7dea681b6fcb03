#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through the home tab against the demo server: the guide of a fresh start, the BT
// page down to the genre grid, the hall, the three shortcut pictures and the four titles.
TEST(HomeScriptTest, WalksTheHomeTab) {
    DemoRun demo;
    EXPECT_EQ(demo.run("home.txt"), 0);
    for (const char* shot : {"01-guide.png", "02-bt-page.png", "03-genre-grid.png", "04-h5.png"}) {
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
    }
}
