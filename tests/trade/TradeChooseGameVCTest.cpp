// Choosing what to sell: the game list with its notice and the chosen game's row, the sub-account
// list with its tick rule, a preset choice, the empty state, and the way back to the opener with both.
#include "SellFixture.h"
#include "data/GameModel.h"
#include "shell/BaseVC.h"
#include "trade/AccountModel.h"
#include "trade/TradeChooseGameCell.h"
#include "trade/TradeChooseGameVC.h"
#include "trade/TradeChooseSubAccountCell.h"
#include "trade/TradeChooseSubAccountVC.h"

namespace {

using trade::ok;
using trade::refused;

// Drives the two lists a seller picks from, first a game and then one of its sub-accounts, by
// tapping rows and buttons against scripted replies. Tests of the sub-account list alone start at
// openSubs, which clears returned and returnedAny and then lets the confirm callback fill them, so
// a test can tell a confirmed choice from a tap that did nothing. The first test walks the whole
// chain instead and receives the game and the account through the game list's own callback.
// Replies have to be scripted before a screen is pushed, because both lists load when they open.
class TradeChooseGameVCTest : public SellFixture {
protected:
    // Both result members are cleared before the callback is installed, so a loop that opens
    // several lists in one test starts each from a clean state. returnedAny is kept beside
    // returned because a null account handed back would otherwise look the same as no call. The
    // callback captures the fixture, so it stays valid for the whole test.
    std::shared_ptr<TradeChooseSubAccountVC> openSubs(std::shared_ptr<AccountModel> preset) {
        auto vc = std::make_shared<TradeChooseSubAccountVC>();
        vc->setGameid("1002");
        vc->setGamename("剑影江湖");
        vc->setGameicon("");
        vc->setChosedAccount(std::move(preset));
        returned.reset();
        returnedAny = false;
        vc->setChooseSubAccountClikc([this](std::shared_ptr<AccountModel> a) {
            returnedAny = true;
            returned = std::move(a);
        });
        return push(vc);
    }
    // The cast gives null when the row has no cell or a cell of another class. The tests use the
    // result directly, so the row must be on screen when this is called.
    std::shared_ptr<TradeChooseSubAccountCell> subCell(int row) {
        return std::dynamic_pointer_cast<TradeChooseSubAccountCell>(cellOf("TradeChooseSubAccountCell", row));
    }
    std::shared_ptr<ui::Button> sure() { return std::dynamic_pointer_cast<ui::Button>(byId("TradeChooseSubAccountVC.sure")); }

    std::shared_ptr<AccountModel> returned;
    bool returnedAny = false;
};

TEST_F(TradeChooseGameVCTest, GameListNoticeAndTheChosenRow) {
    // The screen that opened the list, with a game already chosen.
    auto opener = push(std::make_shared<BaseVC>());
    // Id 1001 belongs to the first row of the list, which is why row 0 is expected grey below and
    // row 1 white.
    auto chosen = GameModel::modelWithDict(sell::game("1001", "星河战纪"));
    auto games = std::make_shared<TradeChooseGameVC>();
    games->setChosedGame(chosen);
    std::shared_ptr<GameModel> gotGame;
    std::shared_ptr<AccountModel> gotAccount;
    push(games);
    // Set after the push, which is early enough because it fires when a sub-account is confirmed.
    // It writes to locals of the test through references.
    games->setGameClick([&](std::shared_ptr<GameModel> g, std::shared_ptr<AccountModel> a) {
        gotGame = std::move(g);
        gotAccount = std::move(a);
    });
    EXPECT_EQ(games->title(), "选择游戏");
    EXPECT_EQ(sent("trade_user_game"), 1u);
    auto first = std::dynamic_pointer_cast<TradeChooseGameCell>(cellOf("TradeChooseGameCell", 0));
    auto second = std::dynamic_pointer_cast<TradeChooseGameCell>(cellOf("TradeChooseGameCell", 1));
    ASSERT_TRUE(first && second);
    // The chosen game's row is grey.
    EXPECT_EQ(first->contentView()->backgroundColor(), ui::Color::fromHex(0xF2F2F2));
    EXPECT_EQ(second->contentView()->backgroundColor(), ui::Color::white());
    EXPECT_EQ(second->nameLab->text(), "剑影江湖");

    // The notice opens the tips over the whole container.
    tapId("TradeChooseGameVC.notice");
    for (const char* t : {"温馨提示", "以下情况暂时无法提供角色出售服务：", "单机游戏和H5游戏暂不支持交易；",
                          "已下线的游戏，角色无法出售；", "部分低版本老游戏无法交易（无小号等...）；",
                          "因游戏商限制而不支持交易的游戏。", "我知道了"})
        EXPECT_TRUE(h.shows(t)) << t;
    // The superview check proves that the tips cover the navigation container and not just the
    // list's own view.
    EXPECT_EQ(byId("TradeChooseGameTipView")->superview(), nav()->view());
    ASSERT_TRUE(h.tap("我知道了"));
    settle();
    EXPECT_FALSE(byId("TradeChooseGameTipView"));

    // Another game: its sub-accounts are asked; confirming one hands both back and closes both lists.
    tapView(second, 1);
    EXPECT_EQ(topClass(), "TradeChooseSubAccountVC");
    // Requests are counted from zero, so the count minus one is the latest request, the one this
    // tap caused.
    EXPECT_EQ(asked("trade_user_xhlist", "gameid", sent("trade_user_xhlist") - 1), "1002");
    // The game list takes over the new game as soon as its row is tapped, before any sub-account
    // is confirmed.
    EXPECT_EQ(games->chosedGame->gameid, "1002");
    tapView(cellOf("TradeChooseSubAccountCell", 1));
    throttle();
    tapId("TradeChooseSubAccountVC.sure", 1);
    ASSERT_TRUE(gotGame && gotAccount);
    EXPECT_EQ(gotGame->gamename, "剑影江湖");
    EXPECT_EQ(gotAccount->xh_username, "xb");
    // One confirmation removes two screens, so the opener itself must be on top again, not the
    // game list.
    EXPECT_EQ(nav()->topViewController(), opener);
}

TEST_F(TradeChooseGameVCTest, SubAccountTickRuleAndItsButton) {
    auto vc = openSubs(nullptr);
    for (const char* t : {"选择小号", "剑影江湖", "小号甲", "累充1288.50元", "小号乙", "累充66.00元",
                          "注意事项：提交出售后，该小号将会进行冻结，无法登陆。小号卖出后，该小号其他区服的角色将一并出售。",
                          "请阅读注意事项，并确认出售"})
        EXPECT_TRUE(h.shows(t)) << t;
    // No preset: nothing ticked, a grey button that ignores taps.
    EXPECT_FALSE(subCell(0)->ticked);
    EXPECT_EQ(sure()->backgroundColor(), ui::Color::fromHex(0xC1C1C1));
    tapId("TradeChooseSubAccountVC.sure");
    EXPECT_FALSE(returnedAny);
    EXPECT_EQ(topClass(), "TradeChooseSubAccountVC");

    tapView(subCell(1));
    EXPECT_TRUE(subCell(1)->ticked);
    EXPECT_EQ(subCell(1)->contentView()->backgroundColor(), ui::Color::fromHex(0xFFF8F1));
    EXPECT_EQ(subCell(1)->tickImg->image()->name, "zrv_mob_tick2");
    EXPECT_EQ(sure()->backgroundColor(), ui::Color::fromHex(0xFF982C));
    // The tick is a single choice: ticking row 0 has to clear row 1 without a second tap there.
    tapView(subCell(0));
    EXPECT_TRUE(subCell(0)->ticked);
    EXPECT_FALSE(subCell(1)->ticked);
    // Tapping the ticked row leaves none.
    tapView(subCell(0));
    EXPECT_FALSE(subCell(0)->ticked);
    // Unticking must also empty the stored account. With only the icon changed, the button could
    // still hand back the old choice.
    EXPECT_FALSE(vc->chosedAccount);
    EXPECT_EQ(subCell(0)->tickImg->image()->name, "zrv_tra_untick");
    EXPECT_EQ(sure()->backgroundColor(), ui::Color::fromHex(0xC1C1C1));
    throttle();
    tapId("TradeChooseSubAccountVC.sure");
    EXPECT_FALSE(returnedAny);
}

TEST_F(TradeChooseGameVCTest, APresetChoiceCanBeConfirmedAtOnce) {
    // The preset is a separate object that shares the user name "xb" with row 1 but carries a
    // different display name. Row 1 being ticked shows that the match goes by xh_username, not by
    // pointer or shown name.
    auto preset = std::make_shared<AccountModel>();
    preset->xh_username = "xb";
    preset->xh_showname = "旧名";
    openSubs(preset);
    EXPECT_TRUE(subCell(1)->ticked);
    EXPECT_FALSE(subCell(0)->ticked);
    EXPECT_EQ(sure()->backgroundColor(), ui::Color::fromHex(0xFF982C));
    tapId("TradeChooseSubAccountVC.sure", 1);
    ASSERT_TRUE(returned);
    EXPECT_EQ(returned->xh_username, "xb");
    EXPECT_NE(topClass(), "TradeChooseSubAccountVC");
}

TEST_F(TradeChooseGameVCTest, RepliesOfBothLists) {
    // rows is the number of accounts kept, none tells whether the empty-state view must exist, and
    // a null toast means that no toast is checked.
    struct Case {
        const char* name;
        Json reply;
        int rows;
        bool none;
        const char* toast;
    };
    // The stray string is dropped, so three entries give two rows. An accepted reply without a
    // list brings up the empty state, while a refusal has no rows either but shows its message and
    // no empty state.
    const Case cases[] = {
        {"a list with a stray entry", ok(Json::array({sell::sub("xa", "甲", 1), "x", sell::sub("xb", "乙", "2")})), 2,
         false, nullptr},
        {"ok without a list", ok(""), 0, true, nullptr},
        {"refused", refused("服务繁忙"), 0, false, "服务繁忙"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.reply("trade_user_xhlist", c.reply);
        auto vc = openSubs(nullptr);
        EXPECT_EQ(vc->accAry.size(), static_cast<std::size_t>(c.rows));
        EXPECT_EQ(byId("TradeChooseSubAccountVC.none") != nullptr, c.none);
        if (c.toast) {
            EXPECT_EQ(lastToast(), c.toast);
        }
        // The list is popped before the next case, so the lookup of the empty-state view cannot
        // find one left by the case before.
        nav()->pop(false);
        settle();
    }
    // An empty game list shows the notice and an empty table.
    h.reply("trade_user_game", ok(Json{{"a", 1}}));
    auto games = push(std::make_shared<TradeChooseGameVC>());
    EXPECT_TRUE(games->gameAry.empty());
    EXPECT_TRUE(h.shows("部分游戏暂时无法提供角色出售服务，详情查看>"));
    nav()->pop(false);
    settle();

    // An expired login: the user goes, the login screen answers to the list, which loads again.
    h.reply("trade_user_game", refused("请先登录", "no_login"));
    games = push(std::make_shared<TradeChooseGameVC>());
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    // The delegate is held weakly, so it is locked for the comparison. The cast makes both sides
    // pointers to the same base part of the object.
    EXPECT_EQ(login->delegate.lock().get(), static_cast<LoginVCDelegate*>(games.get()));
    // The good reply has to be in place before loginSuccess, since that call starts the new load.
    h.reply("trade_user_game", ok(Json::array({sell::game("1001", "星河战纪")})));
    games->loginSuccess();
    settle();
    EXPECT_EQ(games->gameAry.size(), 1u);
}

}  // namespace
