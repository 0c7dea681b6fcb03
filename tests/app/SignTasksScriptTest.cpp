#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through the new-user, sign-in and time-limited lists against the demo server runs
// to its end: the question task's alert and a claim, the calendar's arrows, a sign and the ad, a take
// with its countdown, a claim and a game's detail screen from a task's alert.
TEST(SignTasksScriptTest, WalksTheNewUserSignInAndTimeLimitedLists) {
    DemoRun demo;
    EXPECT_EQ(demo.run("signtasks.txt"), 0);
    for (const char* shot : {"01-novice.png", "03-sign.png", "05-signed.png", "07-limit-taken.png",
                             "09-limit-game.png"})
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
}
