#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through a BT game's comments against the demo server runs to its end: a like
// signed out asks for the login, then likes, a replier's page, the see-all line into the detail,
// replies to the comment and to a reply, a reply's like, the rules and a reply from the tab's bar.
TEST(CommentScriptTest, LikesRepliesAndOpensTheRules) {
    DemoRun demo;
    EXPECT_EQ(demo.run("comment.txt"), 0);
    for (const char* shot : {"01-tab.png", "02-liked.png", "03-replier.png", "04-detail.png", "05-reply-to-reply.png",
                             "06-reply-liked.png", "07-rules.png", "08-tab-reply.png", "09-detail.png"}) {
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
    }
}
