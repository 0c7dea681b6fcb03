#include <gtest/gtest.h>

#include <filesystem>

#include "DemoRun.h"

// The headless walk through writing a comment with two pictures, a pushed review notice opened from
// the hub, the comment reworked and an interaction, against the demo server, runs to its end. The
// container starts with an empty photo library, which the demo fills with its two pictures.
TEST(MessagesScriptTest, WritesReadsTheReviewReworksAndOpensAnInteraction) {
    DemoRun demo;
    EXPECT_EQ(demo.run("messages.txt"), 0);
    for (const char* shot : {"02-write-pictures.png", "03-messages.png", "04-review.png", "06-modify-removed.png",
                             "07-interactions.png"}) {
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
    }
    EXPECT_EQ(std::filesystem::exists(demo.home.path() / "Photos" / "a-sunset.png"), true);
}
