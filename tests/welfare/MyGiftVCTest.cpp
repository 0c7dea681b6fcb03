// My gifts: the list as the reply gives it (non-array, empty, rows), the footer note or empty picture,
// exact copying, the expired login, and what a row opens by the opener's and the row's kind.
#include "WelfareFixture.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "platform/ui/TableView.h"
#include "welfare/MyGiftVC.h"

using welfare::ok;
using welfare::refused;

namespace {

// Builds one row of a user_card_list reply. The row shows gamename and cardname joined, here
// 剑影江湖新手礼包. A type of 0 stands for a row that names no kind of its own.
Json gift(const std::string& gameid, int type, const std::string& card) {
    return Json{{"gameid", gameid}, {"game_type", type}, {"gamename", "剑影江湖"}, {"cardname", "新手礼包"},
                {"gameicon", ""},   {"card", card},      {"gettime", "0"}};
}

// table() looks the list up by identifier, not through a given screen, so tests that open several
// screens pop each one before the next.
class MyGiftVCTest : public WelfareFixture {
protected:
    std::shared_ptr<MyGiftVC> open(int gameType = 0) {
        auto vc = std::make_shared<MyGiftVC>();
        vc->setGame_type(gameType);
        return push(vc);
    }
    static std::shared_ptr<ui::TableView> table() {
        return std::dynamic_pointer_cast<ui::TableView>(byId("MyGiftVC.table"));
    }
};

TEST_F(MyGiftVCTest, ListFooterByReply) {
    signIn();
    struct Case {
        Json data;
        int rows;
        bool note;
    };
    // An empty array brings up the empty picture here, while on the coupon lists it leaves a blank
    // table.
    const std::vector<Case> cases{{"", 0, false}, {Json::object(), 0, false}, {Json::array(), 0, false},
                                  {Json::array({gift("1002", 2, "AB12")}), 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data.dump());
        h.reply("user_card_list", ok(c.data));
        auto vc = open();
        EXPECT_EQ(vc->title(), "我的礼包");
        EXPECT_EQ(table()->numberOfRows(0), c.rows);
        EXPECT_EQ(h.shows("保留近期30日内的礼包领取记录哦~"), c.note);
        // The note and the picture exclude each other: one row gives the note alone, no rows the
        // picture alone.
        EXPECT_EQ(byId("MyGiftVC.none") != nullptr, !c.note);
        nav()->popToRoot(false);
        h.advance(0.5);
    }
    // Only the operation and the common parameters go out.
    auto req = h.requests("user_card_list").back();
    // No page number is sent, so the gifts come in a single reply, unlike the paged coupon_record.
    EXPECT_FALSE(req.value("page"));
    EXPECT_EQ(req.value("username"), "alice");
}

TEST_F(MyGiftVCTest, RowShowsCodeAndCopiesItAlone) {
    signIn();
    h.reply("user_card_list", ok(Json::array({gift("1002", 2, "XY-77")})));
    open();
    EXPECT_TRUE(h.shows("剑影江湖新手礼包"));
    EXPECT_TRUE(h.shows("礼包码：XY-77"));
    EXPECT_TRUE(h.shows("领取时间：", true));
    // The pasteboard is shared, so text left by an earlier copy could otherwise pass for this one.
    ui::Pasteboard::general().clear();
    tapText("复制");
    // The label reads 礼包码：XY-77, but the copy must leave out the prefix so that the code can be
    // pasted as it is.
    EXPECT_EQ(ui::Pasteboard::general().string(), "XY-77");
    EXPECT_TRUE(h.toastShown("已复制到剪切板"));
}

TEST_F(MyGiftVCTest, RefusalKeepsRowsAndExpiredLoginReloadsAfterSignIn) {
    signIn();
    h.reply("user_card_list", ok(Json::array({gift("1002", 2, "A1")})));
    auto vc = open();
    h.reply("user_card_list", refused("服务繁忙"));
    vc->getAllGift();
    h.idle();
    EXPECT_TRUE(h.toastShown("服务繁忙"));
    EXPECT_EQ(table()->numberOfRows(0), 1);

    h.reply("user_card_list", refused("请先登录", "no_login"));
    vc->getAllGift();
    h.idle();
    h.advance(0.5);
    // The "no_login" code also drops the stored user, which the plain refusal above does not
    // check.
    EXPECT_FALSE(TempData::getuserdata());
    auto l = login();
    ASSERT_TRUE(l);
    // The cast brings both sides to the delegate base, so the comparison is between pointers to
    // the same subobject.
    EXPECT_EQ(l->delegate.lock(), std::static_pointer_cast<LoginVCDelegate>(vc));
    // The reply is still a refusal, so the reload after signing in can be seen from the request
    // count but not from the rows.
    const auto before = sent("user_card_list");
    vc->loginSuccess();
    h.idle();
    EXPECT_EQ(sent("user_card_list"), before + 1);
}

TEST_F(MyGiftVCTest, RowTapOpensByKind) {
    signIn();
    // The row's own kind wins when it names one; a row without one takes the opener's.
    h.reply("user_card_list", ok(Json::array({gift("1001", 1, "A"), gift("1003", 3, "B"), gift("1002", 0, "C")})));
    struct Case {
        int openerKind;
        int row;
        std::string expect;  // the screen class on top, "" for none
    };
    // With opener 2, row 0 keeps its own kind 1 and opens GameDetailVC, while row 2 has kind 0 and
    // takes the 2, giving MobGameDetailVC. Opener 3 turns that same row into H5GameDetailVC.
    // Opener 0 opens nothing, even for row 0 with its kind of 1.
    const std::vector<Case> cases{{0, 0, ""}, {2, 0, "GameDetailVC"}, {2, 1, "H5GameDetailVC"},
                                  {2, 2, "MobGameDetailVC"}, {3, 2, "H5GameDetailVC"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.openerKind) + "/" + std::to_string(c.row));
        auto vc = open(c.openerKind);
        auto t = table();
        auto cell = t->cellForRow({0, c.row});
        ASSERT_TRUE(cell);
        { auto r = ui::Automation::visibleRect(*cell); ui::Automation::tapAt({r.x() + 30, r.y() + 30}); }
        h.idle();
        h.advance(0.5);
        auto topVC = nav()->topViewController();
        if (c.expect.empty()) {
            EXPECT_EQ(topVC, vc);
        } else {
            // The cast succeeds for all the expected screens because they share MobGameDetailVC as
            // a base, so className() is needed to tell them apart.
            auto detail = std::dynamic_pointer_cast<MobGameDetailVC>(topVC);
            ASSERT_TRUE(detail);
            EXPECT_EQ(detail->className(), c.expect);
            EXPECT_EQ(detail->gameid, c.row == 0 ? "1001" : c.row == 1 ? "1003" : "1002");
        }
        nav()->popToRoot(false);
        h.advance(0.5);
    }
}

}  // namespace
