#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through the task centre against the demo server runs to its end: signed out, the
// sign-in from the level pill, the daily list's claim, alert and share panel, the achievement list's
// alert and the upgrade guide.
TEST(TasksScriptTest, WalksTheTaskCentreAndItsLists) {
    DemoRun demo;
    EXPECT_EQ(demo.run("tasks.txt"), 0);
    for (const char* shot : {"01-centre-signed-out.png", "02-centre.png", "03-daily.png", "05-daily-share.png",
                             "06-achieve.png", "07-upgrade-guide.png"})
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
}
