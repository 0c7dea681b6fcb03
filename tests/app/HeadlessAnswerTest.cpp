#include <gtest/gtest.h>

#include <vector>

#include "app/HeadlessRunner.h"
#include "data/TempData.h"
#include "platform/services/Alipay.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/WeChat.h"
#include "shell/AppDelegate.h"
#include "support/AppHarness.h"
#include "support/TempDir.h"

namespace {

// Headless, an outside app's question waits until the script's answer step gives the reply; the
// reply comes back into the app the way the outside app sends it.
TEST(HeadlessAnswerTest, AnswerStepRepliesForTheOutsideApp) {
    test::AppHarness h;
    h.launchPastSplash();
    test::TempDir out;
    HeadlessRunner runner(out.path(), 1);
    auto& wechat = services::WeChat::shared();

    TempData::setShareTypeData(Json{{"flag", "1"}});
    ASSERT_TRUE(wechat.sendReq({}));
    ASSERT_EQ(services::OutsideApps::pending().size(), 1u);
    ASSERT_TRUE(runner.run(Script::parse("answer cancel\nexpect \"分享失败\"\n"))) << runner.error();
    EXPECT_TRUE(h.posted("gameShareSuccess").empty());
    EXPECT_TRUE(services::OutsideApps::pending().empty());

    ASSERT_TRUE(wechat.sendReq({}));
    ASSERT_TRUE(runner.run(Script::parse("answer success\nexpect \"分享成功\"\n"))) << runner.error();
    ASSERT_EQ(h.posted("gameShareSuccess").size(), 1u);
    EXPECT_EQ(h.posted("gameShareSuccess")[0], (Json{{"flag", "1"}}));

    // Questions are answered oldest first: a failed payment, then a paid one, both through the
    // "safepay" hand-back to the paying call.
    std::vector<std::string> statuses;
    auto record = [&](const Json& r) { statuses.push_back(r.value("resultStatus", "")); };
    services::Alipay::shared().payOrder("order", "vorlgame", record);
    services::Alipay::shared().payOrder("order", "vorlgame", record);
    ASSERT_TRUE(runner.run(Script::parse("answer failure\nanswer success\n"))) << runner.error();
    EXPECT_EQ(statuses, (std::vector<std::string>{"4000", "9000"}));
    EXPECT_TRUE(h.posted("PayResult").empty());

    // Nothing waiting: the step fails and says so.
    EXPECT_FALSE(runner.run(Script::parse("wait 1\nanswer success\n")));
    EXPECT_EQ(runner.error(), "line 2: answer success: no outside app is waiting for an answer");
}

}  // namespace
