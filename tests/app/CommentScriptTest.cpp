#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through a game's comments, their detail and the replies runs to its end.
TEST(CommentScriptTest, LikesRepliesAndOpensTheDetail) {
    DemoRun demo;
    EXPECT_EQ(demo.run("comment.txt"), 0);
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "02-comment-detail.png"));
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "04-comment-rules.png"));
}
