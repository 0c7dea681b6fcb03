// The gift section: its rows, each branch of a row's tap with the request that leaves or not, the
// replies, expanding, and the contents pop-up.
#include "WelfareFixture.h"

#include "game/GiftDetailView.h"
#include "platform/ui/Button.h"
#include "welfare/GetSuccessView.h"
#include "welfare/MobGetGiftTipView.h"
#include "welfare/TaohaoSuccessView.h"

namespace {

// The tests lay a GiftView over a hand-made card list, tap by id and compare what shows, what the
// delegate's recorder heard and which requests reached the scripted server. A tap on a row passes
// a chain of checks in a fixed order: the pack's kind, the login, the mobile number, the stock.
// The first one that stops it decides between a delegate call, a pop-up and a request. Server,
// recorder and signed-in user are shared, so tests that loop over cases reset what they compare
// and remove the old view before the next one.
std::string titleOf(const ui::ViewPtr& v) {
    auto b = std::dynamic_pointer_cast<ui::Button>(v);
    return b ? b->currentTitle() : "<none>";
}

}  // namespace

class GiftSectionTest : public WelfareFixture {
protected:
    // The height depends on the number of packs: none gives the picture's share of the width plus
    // 40, one to three take 80 a row plus 50 (three give 290), and more start collapsed at 340.
    // The frame checks below build on these numbers.
    std::shared_ptr<GiftView> gifts(const Json& list, const std::string& gameid = "1002") {
        auto g = game({{"gameid", gameid}, {"cardlist", list}});
        const std::size_t n = list.size();
        const double height = n == 0 ? W() * 271 / 750 + 40 : n <= 3 ? 80.0 * n + 50 : 340;
        return place(GiftView::create({0, 0, W(), height}, g));
    }
    // An empty number here makes the account that is signed in but still has to bind a mobile.
    void signInWithMob(const std::string& mob) {
        auto u = signIn();
        u->mob = mob;
    }
    std::size_t count(const std::string& cls) { return ui::Automation::findByClass(cls).size(); }
};

// The last two arguments of pack are the total and the number taken: 10 and 3 leave 7, 5 and 5
// leave 0. A kind-1 row offers 领取 while something is left and 淘号 when nothing is; a kind-2 row
// offers 查看 and has no usage button.
TEST_F(GiftSectionTest, RowsShowStockAndTheirButton) {
    auto v = gifts(Json::array({pack("1", 1, "10", "3"), pack("2", 1, "5", "5"), pack("3", 2, "9", "0")}));
    struct Row {
        const char* stock;
        const char* button;
        std::uint32_t ground;
        bool usage;
    } rows[] = {{"剩余：7", "领取", 0xFF982C, true}, {"剩余：0", "淘号", 0xCCCCCC, true}, {"剩余：9", "查看", 0xFF6C6C, false}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto btn = byId("GiftView.action" + std::to_string(i));
        ASSERT_NE(btn, nullptr);
        EXPECT_EQ(titleOf(btn), rows[i].button);
        EXPECT_EQ(btn->backgroundColor(), ui::Color::fromHex(rows[i].ground));
        EXPECT_EQ(btn->tag(), 1000 + i);
        EXPECT_EQ(byId("GiftView.usage" + std::to_string(i)) != nullptr, rows[i].usage);
    }
    EXPECT_TRUE(h.shows("剩余：7"));
    EXPECT_TRUE(h.shows("剩余：0"));
    EXPECT_TRUE(h.shows("充值送"));  // the kind-2 row's label
    EXPECT_TRUE(h.shows("游戏礼包"));
    EXPECT_EQ(byId("GiftView.more"), nullptr);
    EXPECT_EQ(v->frame().height(), 290);
    EXPECT_EQ(v->giftView->frame().height(), 240);
}

// The cases walk down the chain of checks. The kind-2 pack has no stock and nobody is signed in,
// yet its detail opens, so the kind must be looked at before both.
TEST_F(GiftSectionTest, TapBranchesAndTheRequestThatLeaves) {
    struct Case {
        const char* name;
        Json pack;
        int user;  // 0 signed out, 1 without a mobile, 2 with one
        std::string call;
        const char* api;  // "" none
    } cases[] = {
        {"kind 0 opens the detail without a login test", pack("10", 0, "5", "1"), 0, "detail 10", ""},
        {"kind 2 opens the detail", pack("11", 2, "5", "5"), 0, "detail 11", ""},
        {"signed out asks for login", pack("12", 1, "5", "1"), 0, "login", ""},
        {"no mobile shows the gate", pack("13", 1, "5", "1"), 1, "", ""},
        {"no stock takes a tao", pack("14", 1, "5", "5"), 2, "", "tao_card"},
        {"stock claims", pack("15", 1, "5", "1"), 2, "", "getcard"},
    };
    h.reply("getcard", ok(Json{{"card", "C-1"}}));
    h.reply("tao_card", ok(Json{{"card", "T-1"}}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempData::setuserdata(nullptr);
        if (c.user > 0) signInWithMob(c.user == 2 ? "13800000000" : "");
        h.server().clearRequests();
        recorder->calls.clear();
        // Game id 77 differs from every pack id here, so sending one in place of the other would
        // show.
        auto v = gifts(Json::array({c.pack}), "77");
        h.advance(2.5);
        ASSERT_TRUE(tapId("GiftView.action0"));
        settle();
        EXPECT_EQ(recorder->calls, c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call});
        EXPECT_EQ(h.requests("getcard").size(), std::string(c.api) == "getcard" ? 1u : 0u);
        EXPECT_EQ(h.requests("tao_card").size(), std::string(c.api) == "tao_card" ? 1u : 0u);
        EXPECT_EQ(count("MobGetGiftTipView"), c.user == 1 ? 1u : 0u);
        if (std::string(c.api) == "getcard") {
            auto sent = h.requests("getcard")[0];
            EXPECT_EQ(sent.value("cardid"), "15");
            EXPECT_EQ(sent.value("gameid"), "77");  // the game's id, not the pack's
            EXPECT_EQ(sent.value("username"), "alice");
            EXPECT_EQ(sent.value("token"), "tk1");
            EXPECT_TRUE(h.shows("兑换码：C-1"));
        }
        if (std::string(c.api) == "tao_card") {
            auto sent = h.requests("tao_card")[0];
            EXPECT_EQ(sent.value("cardid"), "14");
            EXPECT_EQ(sent.value("username"), "alice");
            EXPECT_TRUE(h.shows("礼包码：T-1"));
        }
        // The pop-ups lie over the screen on top, sized to it.
        for (const char* cls : {"MobGetGiftTipView", "GetSuccessView", "TaohaoSuccessView"}) {
            for (auto& p : ui::Automation::findByClass(cls)) {
                // The pop-ups hang on the screen's view, not on the gift view, so they would
                // outlive it; each is removed here so that the next case counts from zero.
                EXPECT_EQ(p->superview(), screen->view());
                EXPECT_EQ(p->frame(), screen->view()->bounds());
                p->removeFromSuperview();
            }
        }
        // The next case builds a view with the same ids, so this one must be gone for the tap to
        // find the right button.
        v->removeFromSuperview();
    }
}

// The pack has nothing left and the user has no mobile, so two conditions hold at once: the gate
// has to win, and no tao_card may leave, not even after 前往绑定.
TEST_F(GiftSectionTest, GateBindsThroughTheDelegateAndSendsNothing) {
    signInWithMob("");
    gifts(Json::array({pack("1", 1, "5", "5")}));
    ASSERT_TRUE(tapId("GiftView.action0"));
    EXPECT_TRUE(h.shows("领取提示"));
    ASSERT_TRUE(h.tap("前往绑定"));
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"bind"});
    EXPECT_EQ(count("MobGetGiftTipView"), 0u);
    EXPECT_TRUE(h.requests("tao_card").empty());
}

// Each case claims a pack in stock and differs in the reply. A refusal shows the server's message;
// one marked no_login also signs the user out and asks the delegate for a login; a reply that is
// no dictionary opens nothing.
TEST_F(GiftSectionTest, ClaimReplies) {
    struct Case {
        const char* name;
        Json reply;
        const char* toast;
        bool popup;
        bool signedOut;
        std::vector<std::string> calls;
    } cases[] = {
        {"ok", ok(Json{{"card", "AB-12"}}), "", true, false, {}},
        {"refused", refused("礼包已领完"), "礼包已领完", false, false, {}},
        {"no_login", refused("请先登录", "no_login"), "请先登录", false, true, {"login"}},
        {"not a dictionary", Json::array(), "", false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This belongs inside the loop: the no_login case wipes the user data, and the case after
        // it needs an account again.
        signInWithMob("13800000000");
        recorder->calls.clear();
        h.reply("getcard", c.reply);
        auto v = gifts(Json::array({pack("1", 1, "5", "1")}));
        h.advance(4);
        ASSERT_TRUE(tapId("GiftView.action0"));
        settle();
        if (*c.toast) { EXPECT_TRUE(h.toastShown(c.toast)); }
        EXPECT_EQ(count("GetSuccessView"), c.popup ? 1u : 0u);
        EXPECT_EQ(TempData::getuserdata() == nullptr, c.signedOut);
        EXPECT_EQ(recorder->calls, c.calls);
        if (c.popup) {
            EXPECT_TRUE(h.shows("兑换码：AB-12"));
            // Its "我的礼包" goes to the delegate and closes it; the stock stays as loaded.
            ASSERT_TRUE(tapId("GetSuccessView.myGift"));
            EXPECT_EQ(recorder->calls, std::vector<std::string>{"mygift"});
            EXPECT_EQ(count("GetSuccessView"), 0u);
            EXPECT_TRUE(h.shows("剩余：4"));
        }
        v->removeFromSuperview();
    }
}

// Unlike a claim, a tao refused with no_login leaves the user signed in and calls no delegate. An
// ok whose data is an empty text instead of a dictionary opens no pop-up.
TEST_F(GiftSectionTest, TaoReplies) {
    struct Case {
        const char* name;
        Json reply;
        const char* toast;
        bool popup;
    } cases[] = {
        {"ok with a code", ok(Json{{"card", "OLD-1"}}), "", true},
        {"ok without a dictionary", ok(""), "", false},
        {"refused", refused("暂无可淘的号"), "暂无可淘的号", false},
        {"no_login is only a toast", refused("请先登录", "no_login"), "请先登录", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signInWithMob("13800000000");
        recorder->calls.clear();
        h.reply("tao_card", c.reply);
        auto v = gifts(Json::array({pack("1", 1, "5", "5")}));
        h.advance(4);
        ASSERT_TRUE(tapId("GiftView.action0"));
        settle();
        if (*c.toast) { EXPECT_TRUE(h.toastShown(c.toast)); }
        EXPECT_EQ(count("TaohaoSuccessView"), c.popup ? 1u : 0u);
        if (c.popup) { EXPECT_TRUE(h.shows("礼包码：OLD-1")); }
        EXPECT_NE(TempData::getuserdata(), nullptr);
        EXPECT_TRUE(recorder->calls.empty());
        for (auto& p : ui::Automation::findByClass("TaohaoSuccessView")) p->removeFromSuperview();
        v->removeFromSuperview();
    }
}

TEST_F(GiftSectionTest, TransportFailureOfAClaimIsLogged) {
    signInWithMob("13800000000");
    gifts(Json::array({pack("1", 1, "5", "1")}));
    for (int line = 1; line <= 5; ++line) h.server().setFault(line, devserver::Fault{devserver::Fault::Kind::Refuse});
    ASSERT_TRUE(tapId("GiftView.action0"));
    settle(2);
    h.server().clearFaults();
    EXPECT_TRUE(h.logged("error"));
    EXPECT_EQ(count("GetSuccessView"), 0u);
    // A claim that got no answer is not taken for a lost login, so the delegate hears nothing.
    EXPECT_TRUE(recorder->calls.empty());
}

// Collapsed, the section shows three rows, and each further pack adds 80 when it expands. Five
// packs give (5 - 3) * 80 = 160, told to the delegate as a change in height, and -160 on collapse.
TEST_F(GiftSectionTest, MoreThanThreePacksExpandAndCollapseByEighty) {
    auto v = gifts(Json::array({pack("1", 1, "5", "1"), pack("2", 1, "5", "1"), pack("3", 1, "5", "1"),
                                pack("4", 1, "5", "1"), pack("5", 0, "5", "1")}));
    EXPECT_EQ(v->frame().height(), 340);
    // Row 3 is not built while collapsed; it is absent, not merely clipped.
    EXPECT_EQ(byId("GiftView.action3"), nullptr);
    EXPECT_EQ(v->moreBtn->frame().origin.y, 300);
    EXPECT_TRUE(h.shows("查看全部礼包"));
    ASSERT_TRUE(tapId("GiftView.more"));
    EXPECT_EQ(recorder->changes, std::vector<double>{160});
    EXPECT_EQ(recorder->calls.back(), "more gift");
    EXPECT_TRUE(v->moreBtn->isSelected());
    EXPECT_TRUE(h.shows("收起"));
    EXPECT_EQ(v->giftView->frame().height(), 400);
    EXPECT_EQ(v->moreBtn->frame().origin.y, 460);
    EXPECT_EQ(v->giftView->subviews().size(), 5u);
    // The view tells its delegate how much to grow and the owner sets the frame. The test does the
    // owner's part before collapsing.
    v->setFrame({0, 88, W(), 340 + 160});  // as the tab resizes it
    ui::Automation::tap(v->moreBtn);
    EXPECT_EQ(recorder->changes, (std::vector<double>{160, -160}));
    EXPECT_FALSE(v->moreBtn->isSelected());
    EXPECT_EQ(v->moreBtn->currentTitle(), "查看全部礼包");
    EXPECT_EQ(v->giftView->subviews().size(), 3u);

    // Four packs: plus and minus 80.
    recorder->changes.clear();
    auto four = gifts(Json::array({pack("1", 1, "5", "1"), pack("2", 1, "5", "1"), pack("3", 1, "5", "1"),
                                   pack("4", 1, "5", "1")}));
    v->removeFromSuperview();
    ui::Automation::tap(four->moreBtn);
    four->setFrame({0, 88, W(), 340 + 80});
    ui::Automation::tap(four->moreBtn);
    EXPECT_EQ(recorder->changes, (std::vector<double>{80, -80}));
}

TEST_F(GiftSectionTest, HeaderOpensMyGiftsAndNoPackShowsThePicture) {
    gifts(Json::array());
    EXPECT_NE(byId("GiftView.none"), nullptr);
    EXPECT_EQ(byId("GiftView.action0"), nullptr);
    ASSERT_TRUE(tapId("GiftView.myGift"));
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"mygift"});
}

// Row 0 has neither usage nor validity and must show a fixed text for each. Row 1 has a usage of
// 80 sentences, enough to outgrow the screen if the card simply followed its text.
TEST_F(GiftSectionTest, ContentsPopupDefaultsAndLongUsageKeepsCloseOnScreen) {
    Json empty = pack("1", 1, "5", "1");
    empty["cardusage"] = "";
    empty["youxiaoqi"] = "";
    Json long_ = pack("2", 1, "5", "1");
    std::string usage;
    for (int i = 0; i < 80; ++i) usage += "第" + std::to_string(i) + "步：打开游戏设置，输入兑换码。";
    long_["cardusage"] = usage;
    gifts(Json::array({empty, long_}));

    ASSERT_TRUE(tapId("GiftView.usage0"));
    EXPECT_TRUE(h.shows("          礼包详情"));
    EXPECT_TRUE(h.shows("请在游戏内兑换使用"));
    EXPECT_TRUE(h.shows("无限制"));
    EXPECT_TRUE(h.shows("元宝x100"));
    auto popup = std::static_pointer_cast<GiftDetailView>(ui::Automation::findByClass("GiftDetailView").front());
    EXPECT_EQ(popup->superview(), screen->view());
    EXPECT_EQ(popup->card()->frame().height(), GiftDetailView::textHeight("元宝x100", W()) + 230 + 20);
    // A tap near the screen's corner must leave the pop-up open; the close button then removes it.
    ui::Automation::tapAt({5, 5});
    EXPECT_EQ(count("GiftDetailView"), 1u);
    ASSERT_TRUE(tapId("GiftDetailView.close"));
    EXPECT_EQ(count("GiftDetailView"), 0u);

    ASSERT_TRUE(tapId("GiftView.usage1"));
    popup = std::static_pointer_cast<GiftDetailView>(ui::Automation::findByClass("GiftDetailView").front());
    const ui::Rect card = popup->card()->frame();
    EXPECT_GE(card.minY(), 0);
    EXPECT_LE(card.maxY(), ui::Screen::height());
    auto close = byId("GiftDetailView.close");
    ASSERT_NE(close, nullptr);
    // The visible part is measured, not the frame: a button cut off by the card or the screen
    // would give less than its full 40.
    EXPECT_EQ(ui::Automation::visibleRect(*close).height(), 40);
    // The texts scroll inside the box down to "有效期".
    EXPECT_GT(popup->textScroll->contentSize().height, popup->textScroll->frame().height());
    ASSERT_TRUE(tapId("GiftDetailView.close"));
    EXPECT_EQ(count("GiftDetailView"), 0u);
}
