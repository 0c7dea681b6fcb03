#include <gtest/gtest.h>

#include "app/HeadlessRunner.h"
#include "data/DBHelper.h"
#include "platform/services/PushClient.h"
#include "shell/AppDelegate.h"
#include "support/AppHarness.h"
#include "support/TempDir.h"

namespace {

// The script's push step reaches the app the way the push service does, so the payload rules run.
TEST(HeadlessPushTest, PushStepDeliversThroughThePushService) {
    test::AppHarness h;
    auto app = h.launchPastSplash();
    test::TempDir out;
    HeadlessRunner runner(out.path(), 1);
    ASSERT_TRUE(runner.run(Script::parse("push '{\"page_type\":5,\"title\":\"新游上线\",\"msg\":\"快来玩\"}'\n"
                                         "push '{\"page_type\":12,\"comment_id\":\"3\"}'\n"
                                         "push '{\"title\":\"没有种类\"}'\n")))
        << runner.error();
    auto announced = h.posted("getMessage");
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(announced[0], (Json{{"msg", "1"}}));
    EXPECT_EQ(announced[1], (Json{{"msg", "12"}}));
    DBHelper db;
    auto rows = db.getallmsg();
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.stringForColumn("title"), "新游上线");
    EXPECT_FALSE(rows.next());
    db.close();
    // Every payload is acknowledged with its own task and message id.
    const auto& acks = services::PushClient::shared().feedbacks();
    ASSERT_EQ(acks.size(), 3u);
    EXPECT_EQ(acks[2].actionId, 90001);
    EXPECT_EQ(acks[2].taskId, "task-3");
    EXPECT_EQ(acks[2].msgId, "msg-3");
    // Delivered by the push service, not as a notification to the app: the badge stays.
    EXPECT_EQ(app->badge, 0);
}

TEST(HeadlessPushTest, NoPushClientNoDelivery) {
    test::AppHarness h;  // not launched: the push client never started
    test::TempDir out;
    HeadlessRunner runner(out.path(), 1);
    EXPECT_FALSE(runner.run(Script::parse("push '{\"page_type\":5}'\n")));
    EXPECT_EQ(runner.error(), "line 1: push '{\"page_type\":5}': the push client is not started");
}

}  // namespace
