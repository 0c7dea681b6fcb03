#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through a prize application against the demo server runs to its end: the form
// with its history, a refusal and the result, then the records' details with the waiting tip, the
// verification sent, the state of a request, an expired and a returned application, and "返回".
TEST(PrizeFormScriptTest, WalksAPrizeApplication) {
    DemoRun demo;
    EXPECT_EQ(demo.run("prizeform.txt"), 0);
    for (const char* shot : {"01-form.png", "03-result.png", "05-check-form.png", "06-check-sent.png",
                             "07-check-state.png", "08-expired.png"}) {
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
    }
}
