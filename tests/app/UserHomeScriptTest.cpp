#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through the "我的" tab against the demo server runs to its end: the prompt signed
// out and its cancel, the sign-in, the demo user's page, a medal's page, the style labels, the
// tracks, the shared snapshot and the comment list (a like, a comment's detail, a refused comment's
// rules page, a game's page).
TEST(UserHomeScriptTest, ShowsTheDemoUsersPage) {
    DemoRun demo;
    EXPECT_EQ(demo.run("userhome.txt"), 0);
    for (const char* shot : {"01-mine-login.png", "02-mine.png", "03-medal.png", "04-labels.png", "05-tracks.png",
                             "06-snapshot.png", "07-snapshot-panel.png", "08-income.png", "09-income-detail.png",
                             "10-income-game.png"}) {
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
    }
}
