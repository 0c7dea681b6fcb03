#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through the rankings, the calendar, a collection and my games against the demo
// server runs to its end and leaves its pictures.
TEST(RankScriptTest, WalksBoardsCalendarCollectionAndMyGames) {
    DemoRun demo;
    EXPECT_EQ(demo.run("rank.txt"), 0);
    for (const char* shot : {"01-collection.png", "02-calendar.png", "05-calendar-h5.png", "06-rank-bt.png",
                             "08-rank-h5.png", "09-my-games.png"}) {
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
    }
}
