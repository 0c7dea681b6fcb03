#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk with the script's own long and many-row replies runs to its end: the daily
// tasks with long names, nine withdrawal options above the tips, and the BT rebate games with
// long sub-account names, the nickname alert typed into and a refusal toasted while typing.
TEST(LongDataScriptTest, WalksTheLongRepliesToTheEnd) {
    DemoRun demo;
    EXPECT_EQ(demo.run("longdata.txt"), 0);
    for (const char* shot : {"01-daily-long.png", "02-daily-long-end.png", "03-withdraw-nine.png",
                             "04-rebate-long-names.png", "05-nickname-keyboard.png", "06-toast-over-keyboard.png"}) {
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
    }
}
