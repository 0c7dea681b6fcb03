#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through the trade records against the demo server runs to its end: the second
// demo account signs in from the trade tab's records entry, walks the tabs, reprices a listing, takes
// a pending one off, deletes a sold record and ticks the withdrawal panel through to the withdrawal,
// which refuses too little and sends the whole balance.
TEST(RecordsScriptTest, WalksTheRecordsAndTheirActions) {
    DemoRun demo;
    EXPECT_EQ(demo.run("records.txt"), 0);
    for (const char* shot : {"01-records.png", "02-records-more.png", "03-records-bought.png", "04-records-price.png",
                             "05-records-off-ask.png", "06-records-off.png", "07-records-deleted.png",
                             "08-records-withdraw.png", "09-records-withdraw-screen.png",
                             "10-records-withdraw-ask.png", "11-records-withdraw-done.png"}) {
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
    }
}
