#include <gtest/gtest.h>

#include "DemoRun.h"
#include "platform/ui/Screen.h"

// The headless walk with the script's own long and many-row replies runs to its end, on the default
// phone and on the smallest: the daily tasks with long names and a short list at its end, nine
// withdrawal options above the tips, the BT rebate games with long sub-account names and an
// application without a record, the nickname alert typed into and a refusal toasted while typing,
// the hall's tabs and long results, the login form with the keyboard up, the sign-in card, long
// names on a comment, a question, an activity and a gift, and a recycle record's tip.
TEST(LongDataScriptTest, WalksTheLongRepliesToTheEndOnEachPhone) {
    for (const char* device : {"", "320x568"}) {
        SCOPED_TRACE(device);
        DemoRun demo;
        demo.options.device = device;
        EXPECT_EQ(demo.run("longdata.txt"), 0);
        ui::Screen::setProfile(ui::DeviceProfile::notched());
        for (const char* shot :
             {"00a-hall-tabs.png", "00b-search-long-names.png", "00c-login-keyboard.png", "01-daily-long.png",
              "02-daily-long-end.png", "02a-daily-short-end.png", "02b-sign.png", "03-withdraw-nine.png",
              "04-rebate-long-names.png", "04a-rebate-status-empty.png", "05-nickname-keyboard.png",
              "06-toast-over-keyboard.png", "07-bt-activities.png", "08-comment-long-name.png",
              "09-question-long-names.png", "10-discount-activities.png", "11-gift-long-name.png",
              "12-recycle-tip.png"}) {
            EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
        }
    }
}
