#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through the game hall against the demo server runs to its end: a kind tab and
// a bar choice, a genre from the panel, the boutique list and back to the top, then a search, a
// result into its detail screen and the history cleared.
TEST(HallScriptTest, WalksTheHallAndItsSearch) {
    DemoRun demo;
    EXPECT_EQ(demo.run("hall.txt"), 0);
    for (const char* shot : {"01-hall.png", "03-panel.png", "05-search.png", "06-search-history.png"}) {
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
    }
}
