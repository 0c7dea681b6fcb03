#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through the discount, boutique and H5 pages against the demo server runs to its
// end: welfare cards and "更多", each page down to its end, then the played strip after a sign-in.
TEST(PagesScriptTest, WalksTheThreePagesAndSignsIn) {
    DemoRun demo;
    EXPECT_EQ(demo.run("pages.txt"), 0);
    for (const char* shot : {"01-discount.png", "02-discount-end.png", "04-boutique-end.png", "05-h5.png",
                             "06-h5-signed-in.png"}) {
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
    }
}
