#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through the ranking boards against the demo server runs to its end: from the
// demo user's "我的" page to the points board, the four boards, a swipe, a pull, the explanation and
// a row's user page.
TEST(UserRankScriptTest, WalksTheBoardsFromTheUsersPage) {
    DemoRun demo;
    EXPECT_EQ(demo.run("userrank.txt"), 0);
    for (const char* shot : {"01-points.png", "02-pay-week.png", "03-sign.png", "04-pull.png", "05-explanation.png",
                             "06-row.png"}) {
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
    }
}
