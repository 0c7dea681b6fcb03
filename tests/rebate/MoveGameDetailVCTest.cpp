// A game's transfer detail: header and badge, tier rows, taps on tiers, the game's own detail screen,
// the bar while it shows, refusals.
#include "MoveFixture.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "platform/ui/ImageView.h"
#include "rebate/ApplyMoveGameCell.h"
#include "rebate/MoveGameDetailVC.h"
#include "rebate/MoveGameModel.h"
#include "rebate/ApplyMoveSuccessVC.h"
#include "rebate/ApplyMoveVC.h"
#include "rebate/MovePointDetailVC.h"
#include "shell/StandIns.h"

using move::ok;
using move::refused;

namespace {

// The row's "id" is index_id with a 1 in front, so tier("31", ...) carries id "131" beside
// index_id "31". The two keys differ on purpose of the checks: a form opened with "133" instead of
// "33" would show that the wrong key was read.
Json tier(const std::string& id, const std::string& c1, int able, const std::string& c2 = "", const std::string& ex = "") {
    return Json{{"id", "1" + id},           {"index_id", id}, {"c1", c1}, {"c2_more", c2}, {"ex_more", ex},
                {"reward_content", "元宝x100"}, {"rewark_able", able}};
}
// The three tiers each cover a different mix: 31 is open with no extras, 32 is closed with a
// surcharge and a requirement, 33 is open with a requirement only. hide stays a Json value so that
// a case can send null as well as 0 or 1.
Json detail(int kind, Json hide = 0) {
    return Json{{"gameinfo", Json{{"gameid", "12"}, {"gamename", "星河战纪"}, {"game_type", kind}, {"discount", "3.8"},
                                  {"genre_name", "角色扮演"}, {"hide_discount_label", std::move(hide)}}},
                {"user_points", 1200},
                {"transfer_reward_list", Json::array({tier("31", "600", 1), tier("32", "1000", 0, "+30元", "VIP3以上"),
                                                      tier("33", "2000", 1, "", "角色达到80级")})}};
}

class MoveGameDetailVCTest : public MoveFixture {
protected:
    // The reply is set before the push, because the screen asks for its data as it opens. The game
    // id must also be set first, as it goes out with that request.
    std::shared_ptr<MoveGameDetailVC> open(const Json& data) {
        h.reply("transfer_info", ok(data));
        auto vc = std::make_shared<MoveGameDetailVC>();
        vc->setGameid("12");
        return push(vc);
    }
    // Pops everything without animation and lets half a second pass, so that the next case in a
    // loop pushes onto the root instead of onto the previous case's screens.
    void back() {
        nav()->popToRoot(false);
        h.advance(0.5);
    }
    // Asks the table for each row of section 0. A cell of another class would come out as a null
    // pointer, so the size of the result counts rows and says nothing about their type.
    std::vector<std::shared_ptr<ApplyMoveGameCell>> rows(const std::shared_ptr<MoveGameDetailVC>& vc) {
        std::vector<std::shared_ptr<ApplyMoveGameCell>> out;
        for (int i = 0; i < vc->applyTable->numberOfRows(0); ++i)
            out.push_back(std::dynamic_pointer_cast<ApplyMoveGameCell>(vc->applyTable->cellForRow({0, i})));
        return out;
    }
};

TEST_F(MoveGameDetailVCTest, HeaderAndDiscountBadgeByKind) {
    signIn();
    struct Case {
        int kind;
        Json hide;
        bool badge;
    };
    // Kind 1 has no badge whichever way the flag is set. For kind 2 a flag of 1 hides the badge,
    // while 0 and null both leave it on. Kinds 3 and 0 carry the badge just as kind 2 does.
    const std::vector<Case> cases{{1, 0, false}, {1, 1, false}, {2, 0, true}, {2, 1, false},
                                  {2, nullptr, true}, {3, 0, true}, {0, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " hide " + c.hide.dump());
        auto vc = open(detail(c.kind, c.hide));
        // One picture is enough: a Json null does not equal 0, so the third kind 2 case does not
        // overwrite it.
        if (c.kind == 2 && c.badge && c.hide == 0) snap("move-detail");
        EXPECT_EQ(h.requests("transfer_info").back().value("gameid"), "12");
        EXPECT_EQ(textOf("OwnTopBar.title"), "星河战纪");
        EXPECT_EQ(textOf("MoveGameDetailVC.name"), "星河战纪");
        EXPECT_TRUE(h.shows("角色扮演"));
        EXPECT_EQ(textOf("MoveGameDetailVC.pointsLine"), "我的转游点数：1200");
        EXPECT_EQ(byId("MoveGameDetailVC.discount") != nullptr, c.badge);
        // The label is read only where a badge is expected. The discount "3.8" from the reply gets
        // "折" appended.
        if (c.badge) { EXPECT_EQ(vc->discountLab->text(), "3.8折"); }
        back();
    }
}

TEST_F(MoveGameDetailVCTest, TierRowsShowCostsRewardAndRequirement) {
    signIn();
    auto vc = open(detail(2));
    auto r = rows(vc);
    // The loop below indexes the rows directly, so a wrong count has to stop the test here.
    ASSERT_EQ(r.size(), 3u);
    struct Case {
        const char* cost;
        bool need;
        double height;
        std::uint32_t pillText;
    };
    // Row 2 traces the cost text: c1 "1000", four spaces, then c2_more "+30元". A requirement adds
    // 20 points of height, 105 to 125. The pill's text colour follows rewark_able alone: rows 1
    // and 3 are open and share 0xFF982C although only row 3 has a requirement, and the closed row
    // 2 is white.
    const Case cases[] = {{"消耗点数：600", false, 105, 0xFF982C},
                          {"消耗点数：1000    +30元", true, 125, 0xFFFFFF},
                          {"消耗点数：2000", true, 125, 0xFF982C}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i]->costLab->text(), cases[i].cost);
        EXPECT_EQ(r[i]->rewardLab->text(), "奖励：元宝x100");
        EXPECT_EQ(!r[i]->needLab->isHidden(), cases[i].need);
        EXPECT_NEAR(vc->applyTable->rectForRow({0, static_cast<int>(i)}).height(), cases[i].height, 0.01);
        EXPECT_EQ(r[i]->applyLab->textColor(), ui::Color::fromHex(cases[i].pillText));
    }
    EXPECT_TRUE(h.shows("要求：VIP3以上"));
    EXPECT_TRUE(h.shows("1、请选择其中一档参与转游奖励（不支持多选哦）"));
}

TEST_F(MoveGameDetailVCTest, OpenTierOpensTheFormAndAClosedOneOnlySaysSo) {
    signIn();
    open(detail(2));
    // Tapping the closed tier must leave this screen on top, since the next tap looks for another
    // tier on the same screen.
    tapText("消耗点数：1000    +30元");
    EXPECT_TRUE(h.toastShown("暂未达到申请条件"));
    EXPECT_TRUE(top<MoveGameDetailVC>());
    tapText("消耗点数：2000");
    auto form = top<ApplyMoveVC>();
    ASSERT_TRUE(form);
    // This is the tier's index_id; its "id" is "133".
    EXPECT_EQ(form->index_id, "33");
}

TEST_F(MoveGameDetailVCTest, GameDetailByKindFromBothButtons) {
    signIn();
    struct Case {
        int kind;
        const char* screen;
    };
    // Kinds 0 and 3 share one screen, while 1 and 2 have their own.
    const Case cases[] = {{1, "GameDetailVC"}, {2, "MobGameDetailVC"}, {0, "H5GameDetailVC"}, {3, "H5GameDetailVC"}};
    for (const auto& c : cases) {
        for (const char* button : {"MoveGameDetailVC.more", "MoveGameDetailVC.gameDetail"}) {
            SCOPED_TRACE(std::to_string(c.kind) + button);
            // The screen is opened anew for each button, because a tap covers it with the game's
            // screen.
            open(detail(c.kind));
            tapId(button);
            auto shown = nav()->topViewController();
            ASSERT_TRUE(shown);
            // The class name is compared exactly. The cast below would not tell the screens apart,
            // as it succeeds for each of the three classes.
            EXPECT_EQ(shown->className(), c.screen);
            auto game = std::dynamic_pointer_cast<MobGameDetailVC>(shown);
            ASSERT_TRUE(game);
            EXPECT_EQ(game->gameid, "12");
            back();
        }
    }
}

TEST_F(MoveGameDetailVCTest, TheSystemBarHidesWhileShownAndComesBack) {
    signIn();
    auto vc = open(detail(2));
    EXPECT_TRUE(nav()->isNavigationBarHidden());
    tapId("MoveGameDetailVC.points");
    EXPECT_TRUE(top<MovePointDetailVC>());
    // The bar must come back for the screen pushed on top, and hide again once that screen is
    // popped, so hiding it just once at the first load would fail the check after the pop.
    EXPECT_FALSE(nav()->isNavigationBarHidden());
    nav()->pop(false);
    h.advance(0.5);
    EXPECT_TRUE(nav()->isNavigationBarHidden());
    // The title goes back like the back button.
    tapId("OwnTopBar.title");
    EXPECT_FALSE(top<MoveGameDetailVC>());
    // The tap on the title has already removed the first screen, so the back button needs a new
    // one.
    open(detail(2));
    tapId("own-back");
    EXPECT_FALSE(top<MoveGameDetailVC>());
}

TEST_F(MoveGameDetailVCTest, NullsRefusalsAndAnExpiredSignIn) {
    signIn();
    // user_points is left out altogether, which leaves the points line with its prefix and no
    // number. The refused load further down shows 0 instead, so the two cases must stay distinct.
    Json data{{"gameinfo", nullptr}, {"transfer_reward_list", nullptr}};
    auto vc = open(data);
    EXPECT_TRUE(rows(vc).empty());
    EXPECT_EQ(textOf("MoveGameDetailVC.name"), "");
    EXPECT_EQ(textOf("MoveGameDetailVC.pointsLine"), "我的转游点数：");
    EXPECT_FALSE(byId("MoveGameDetailVC.discount"));
    back();

    h.reply("transfer_info", refused("游戏不存在"));
    // No game id is set here, as the scripted refusal does not depend on it.
    vc = push(std::make_shared<MoveGameDetailVC>());
    EXPECT_TRUE(h.toastShown("游戏不存在"));
    EXPECT_EQ(textOf("MoveGameDetailVC.pointsLine"), "我的转游点数：0");
    EXPECT_TRUE(rows(vc).empty());
    back();

    h.reply("transfer_info", refused("请先登录", "no_login"));
    vc = push(std::make_shared<MoveGameDetailVC>());
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    // The delegate is held weakly, hence the lock. The screen's pointer is cast to the delegate
    // base before comparing, because a base part may have a different address from the whole
    // object.
    EXPECT_EQ(login->delegate.lock().get(), static_cast<LoginVCDelegate*>(vc.get()));
    signIn();
    h.reply("transfer_info", ok(detail(2)));
    // Called by hand in place of the login screen. signIn comes first because the refusal has
    // cleared the user data.
    vc->loginSuccess();
    h.idle();
    EXPECT_EQ(vc->applyAry.size(), 3u);
    // A second load replaces the tiers.
    vc->loginSuccess();
    h.idle();
    EXPECT_EQ(vc->applyAry.size(), 3u);
}

}  // namespace
