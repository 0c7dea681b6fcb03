// What the detail screens open for their welfare tab: every delegate operation ends on its screen.
#include "DetailFixture.h"

#include "account/BindMobVC.h"
#include "account/LoginVC.h"
#include "account/UserManagerVC.h"
#include "game/BTWelfareScroll.h"
#include "game/GameWelfareScroll.h"
#include "shell/ZRVWebGameVC.h"

namespace {

// Builds the record both tests below serve as the gameinfo reply, so that each row they tap is
// there to be tapped. A type 3 game gets a recycle discount of 80 and shows the recycling row; the
// others get 0 and fall through to the automatic discount, since dis_discount "0" means no limited
// offer and discount "5" is below 10. Each test opens a detail screen on this record, taps rows or
// calls the delegate operations directly, and checks which screen ends on top.
Json welfareRecord(const std::string& id, int type) {
    Json g = gameRecord(id, type);
    g["recycle_discount"] = type == 3 ? 80 : 0;
    g["discount"] = "5";
    g["dis_discount"] = "0";
    g["time_task_intergral"] = 100;
    g["coupon_amount"] = 5;
    g["dujiahuodong"] = Json::array({Json{{"title", "首充返利"}, {"title2", "返利"}, {"url", "https://example.invalid/a"}}});
    g["zhuanshuchongzhifanli"] = "<p>返利说明</p>";
    return g;
}

}  // namespace

class WelfareHostingTest : public DetailFixture {
protected:
    // Waits, looks for a T on top of the stack and pops it again, so the detail screen is on top
    // for the next step. When the top is something else nothing is popped and the result is false,
    // which leaves the unexpected screen in place for the steps that follow.
    template <class T>
    bool pushed() {
        settle(1);
        auto vc = top<T>();
        if (vc) nav()->pop(false);
        settle();
        return vc != nullptr;
    }
};

TEST_F(WelfareHostingTest, DiscountAndH5TabsOpenTheirScreens) {
    for (int type : {2, 3}) {
        SCOPED_TRACE(type);
        const std::string id = type == 2 ? "1002" : "1003";
        h.reply("gameinfo", ok(welfareRecord(id, type)));
        // Both kinds go into one MobGameDetailVC pointer so that the rest of the loop can call the
        // same delegate methods on either. open() takes no id here; the voucher check below still
        // expects it to have opened "1002".
        std::shared_ptr<MobGameDetailVC> vc = type == 2 ? open() : std::static_pointer_cast<MobGameDetailVC>(open<H5GameDetailVC>(id));
        ASSERT_NE(std::dynamic_pointer_cast<GameWelfareScroll>(vc->contentScroll), nullptr);
        h.advance(2.5);
        // The visible rows, tapped.
        ASSERT_TRUE(h.tap("充值额外送，100积分来拿"));
        EXPECT_TRUE(pushed<TimeLimitTaskVC>());
        h.advance(2.5);
        ASSERT_TRUE(h.tap("该游戏有代金券可领，免费领取！"));
        // Fetched before pushed() runs, because pushed() pops the screen and its gameid has to be
        // compared while it is still at hand.
        auto vouchers = top<MobVouchersVC>();
        ASSERT_NE(vouchers, nullptr);
        EXPECT_EQ(vouchers->gameid, id);
        EXPECT_TRUE(pushed<MobVouchersVC>());
        h.advance(2.5);
        ASSERT_TRUE(h.tap("首充返利"));
        auto web = top<ZRVWebGameVC>();
        ASSERT_NE(web, nullptr);
        EXPECT_TRUE(pushed<ZRVWebGameVC>());
        // The two records differ in the first row: recycling takes precedence over a discount, so
        // type 3 shows 80% and type 2 the 5折 text.
        if (type == 3) {
            h.advance(2.5);
            ASSERT_TRUE(h.tap("《剑影江湖》享80%回收，申请回收"));
            auto rec = top<AccountRecoveryVC>();
            ASSERT_NE(rec, nullptr);
            EXPECT_EQ(rec->recycle_discount, 80);
            EXPECT_TRUE(pushed<AccountRecoveryVC>());
        } else {
            h.advance(2.5);
            ASSERT_TRUE(h.tap("自动打折，游戏内直充即享5折优惠"));
            EXPECT_TRUE(pushed<GameGuideVC>());
        }
        // What the gift section and the recommended row ask for.
        vc->gameWelfareScroll_toBindMobile();
        EXPECT_TRUE(pushed<BindMobVC>());
        vc->gameWelfareScroll_toMyGift(vc->gameModel);
        EXPECT_TRUE(pushed<UserManagerVC>());
        vc->gameWelfareScroll_toGiftDetail(GiftModel::modelWithDict(Json{{"cardid", "5"}}));
        EXPECT_TRUE(pushed<GiftDetailVC>());
        // The record carries the type of the current pass, because the screen that opens depends
        // on game_type: 2 leads to the discount detail, 3 to the H5 one.
        vc->gameWelfareScroll_toGameDetail(GameModel::modelWithDict(Json{{"gameid", "9"}, {"game_type", type}}));
        EXPECT_TRUE(type == 2 ? pushed<MobGameDetailVC>() : pushed<H5GameDetailVC>());
        vc->gameWelfareScroll_toApplyPrize(vc->gameModel);
        EXPECT_TRUE(pushed<H5ApplyPrizeVC>());
        // Clears the stack down to the root, so the second pass does not open on top of the first
        // pass's detail screen.
        nav()->popToRoot(false);
        settle();
    }
}

TEST_F(WelfareHostingTest, BTTabOpensItsScreens) {
    h.reply("gameinfo", ok(welfareRecord("1001", 1)));
    auto vc = open<GameDetailVC>("1001");
    auto tab = std::dynamic_pointer_cast<BTWelfareScroll>(vc->contentScroll);
    ASSERT_NE(tab, nullptr);
    // The record has a rebate text but no zhuanshuyouxifuli, so of the two text sections the
    // rebate one shows and the welfare one stays hidden.
    EXPECT_FALSE(tab->rebateView->isHidden());
    EXPECT_TRUE(tab->welfareView->isHidden());
    // "申请返利" signed out asks for the login, signed in opens the application hub.
    ASSERT_TRUE(tapId("RebateView.apply"));
    settle(1);
    // The login is presented over the stack and not pushed onto it, so pushed() cannot be used; it
    // is looked up and dismissed by hand.
    EXPECT_NE(presented<LoginVC>(), nullptr);
    presented<LoginVC>()->dismiss(false, {});
    settle(1);
    // Signing in between two taps on the same button is what sends the second tap down the other
    // branch.
    signIn();
    h.advance(2.5);
    ASSERT_TRUE(tapId("RebateView.apply"));
    EXPECT_TRUE(pushed<ChooseApplyGameTypeVC>());
    vc->btWelfareScroll_toActDetail(ActModel::modelWithDict(Json{{"url", "https://example.invalid/x"}}));
    EXPECT_TRUE(pushed<ZRVWebGameVC>());
    vc->btWelfareScroll_toBindMobile();
    EXPECT_TRUE(pushed<BindMobVC>());
    vc->btWelfareScroll_toMyGift();
    EXPECT_TRUE(pushed<UserManagerVC>());
    vc->btWelfareScroll_toGiftDetail(GiftModel::modelWithDict(Json{{"cardid", "5"}}));
    EXPECT_TRUE(pushed<GiftDetailVC>());
    vc->btWelfareScroll_toGameDetail(GameModel::modelWithDict(Json{{"gameid", "9"}, {"game_type", 2}}));
    settle(1);
    EXPECT_EQ(top<GameDetailVC>(), vc);  // another kind opens nothing
    vc->btWelfareScroll_toGameDetail(GameModel::modelWithDict(Json{{"gameid", "9"}, {"game_type", 1}}));
    auto other = top<GameDetailVC>();
    // The old and the new screen have the same class, so pushed() could not tell them apart; the
    // pointer and the gameid show that a second one was opened.
    ASSERT_NE(other, vc);
    EXPECT_EQ(other->gameid, "9");
    nav()->pop(false);
    settle();
    // Drops the user data that signIn() left, so the login is requested in the signed-out state.
    TempData::setuserdata(nullptr);
    vc->btWelfareScroll_toLogin();
    settle(1);
    EXPECT_NE(presented<LoginVC>(), nullptr);
}
