#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through the "我的" tab against the demo server runs to its end: the prompt signed
// out and its cancel, the sign-in, the demo user's page and a medal's page.
TEST(UserHomeScriptTest, ShowsTheDemoUsersPage) {
    DemoRun demo;
    EXPECT_EQ(demo.run("userhome.txt"), 0);
    for (const char* shot : {"01-mine-login.png", "02-mine.png", "03-medal.png"}) {
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
    }
}
