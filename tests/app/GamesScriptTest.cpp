#include <gtest/gtest.h>

#include "DemoRun.h"

// A game of each home page, of the hall, of a ranking board and of the calendar opens its own detail
// against the demo server (the script checks each name and the detail screen of its kind).
TEST(GamesScriptTest, EachListOpensItsGamesOwnDetail) {
    DemoRun demo;
    EXPECT_EQ(demo.run("games.txt"), 0);
    for (const char* shot : {"01-bt.png", "02-discount.png", "03-boutique.png", "04-h5.png", "05-hall.png",
                             "06-rank.png", "07-calendar.png"}) {
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
    }
}
