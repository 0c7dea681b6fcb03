#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through the rebate entry against the demo server runs to its end: the hub's
// "奖励申请", the BT rebate games with their countdowns, a common question, the lesson, the records.
TEST(RebateScriptTest, WalksTheRebateEntry) {
    DemoRun demo;
    EXPECT_EQ(demo.run("rebate.txt"), 0);
    for (const char* shot : {"01-hub.png", "02-bt-games.png", "03-questions.png", "04-help-question.png",
                             "05-help-lesson.png", "06-records.png"}) {
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
    }
}
