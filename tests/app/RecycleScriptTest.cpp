#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through the recycling against the demo server runs to its end: the second demo
// account opens game 1002 from its link, chooses two sub-accounts, tries the withdrawal with its
// bound card, recycles for gold and opens a record's bubble below and above its row.
TEST(RecycleScriptTest, RecyclesTwoSubAccountsForGold) {
    DemoRun demo;
    EXPECT_EQ(demo.run("recycle.txt"), 0);
    for (const char* shot : {"01-recycle.png", "02-recycle-chooser.png", "03-recycle-withdraw.png",
                             "04-recycle-confirm.png", "05-recycle-done.png", "06-recycle-records.png",
                             "07-recycle-bubble-above.png"}) {
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
    }
}
