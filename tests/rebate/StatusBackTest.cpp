// Where back leads from a status screen opened right after submitting: the nearest BT games list
// below, on every stack the app builds (the tab's, the in-game SDK's presented one, and after a
// re-application from the records), never the form; after a withdrawal the same.
#include "BTFormFixture.h"
#include "rebate/ApplyModel.h"
#include "rebate/ApplyPrizeVC.h"
#include "rebate/ApplyRecordVC.h"
#include "rebate/ApplySuccessVC.h"
#include "rebate/BTCanApplyGameVC.h"
#include "rebate/ChooseApplyGameTypeVC.h"
#include "shell/BaseNavVC.h"

using btform::ok;

namespace {

class StatusBackTest : public BTFormFixture {
protected:
    void SetUp() override {
        BTFormFixture::SetUp();
        signIn();
        h.reply("rebate_gamelist", ok(Json::array()));
        h.reply("rebate_apply_record", ok(Json::array()));
        h.reply("rebate_apply_info", ok(Json{{"status", 1}, {"apply_id", "9001"}}));
        h.reply("rebate_revoke_remark", ok(Json::array({Json{{"rmk_id", "1"}, {"rmk_content", "不想申请了"}}})));
        h.reply("rebate_apply_revoke", ok(""));
    }
    // Pushes without animation onto the given container and settles.
    template <class T>
    std::shared_ptr<T> pushOn(const std::shared_ptr<ui::NavigationController>& n, std::shared_ptr<T> vc) {
        n->push(vc, false);
        h.idle();
        h.advance(0.5);
        return vc;
    }
    std::shared_ptr<ApplySuccessVC> submittedOn(const std::shared_ptr<ui::NavigationController>& n) {
        auto form = std::make_shared<ApplyPrizeVC>();
        form->setApplyModel(ApplyModel::modelWithDict(Json{{"gamename", "剑影传说"}}));
        pushOn(n, form);
        auto status = std::make_shared<ApplySuccessVC>();
        status->setAid("9001");
        status->setComeType(1);
        return pushOn(n, status);
    }
    void leave(bool withdraw) {
        if (withdraw) {
            tapText("如需重新申请，点击撤回");
            tapText("确定撤回");
        } else {
            tapId("nav-back");
        }
    }
};

TEST_F(StatusBackTest, TabPushedAndReapplicationStacksReturnToTheGamesList) {
    for (bool withdraw : {false, true}) {
        SCOPED_TRACE(withdraw);
        // Tab → hub → games list → form → status.
        auto hub = pushOn(nav(), std::make_shared<ChooseApplyGameTypeVC>());
        auto games = pushOn(nav(), std::make_shared<BTCanApplyGameVC>());
        submittedOn(nav());
        leave(withdraw);
        EXPECT_EQ(nav()->topViewController(), games);

        // … → records → a status (from the records) → a new form → status.
        auto records = pushOn(nav(), std::make_shared<ApplyRecordVC>());
        auto fromRecords = std::make_shared<ApplySuccessVC>();
        fromRecords->setAid("A1005");
        pushOn(nav(), fromRecords);
        submittedOn(nav());
        leave(withdraw);
        EXPECT_EQ(nav()->topViewController(), games);
        (void)hub;
        (void)records;
        nav()->popToRoot(false);
        h.advance(0.5);
        throttle();
    }
}

TEST_F(StatusBackTest, TheSdkPresentedHubReturnsToTheGamesListNotTheForm) {
    for (bool withdraw : {false, true}) {
        SCOPED_TRACE(withdraw);
        auto hub = std::make_shared<ChooseApplyGameTypeVC>();
        hub->setBackFlag("1");
        auto container = std::make_shared<BaseNavVC>(hub);
        nav()->topViewController()->present(container, false);
        h.idle();
        h.advance(0.5);
        auto games = pushOn(container, std::make_shared<BTCanApplyGameVC>());
        submittedOn(container);
        leave(withdraw);
        EXPECT_EQ(container->topViewController(), games);
        EXPECT_EQ(container->viewControllers().size(), 2u);
        container->dismiss(false);
        h.advance(0.5);
        throttle();
    }
}

}  // namespace
