// The recycle records: pages appended and ended, an empty first page against one that is not a
// list, a pull-down after the end, the payout column by type, and the bubble with the names above
// or below the tapped row.
#include <algorithm>
#include <memory>
#include <string>

#include "RecycleFixture.h"
#include "data/OrderModel.h"
#include "kit/RemarkBubble.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "shell/ToolClass.h"
#include "trade/AccountRecoveryRecordCell.h"
#include "trade/AccountRecoveryRecordVC.h"

using recycle::ok;
using recycle::refused;

namespace {

// `i` moves the time on by an hour and is appended to the amount as text, so row 0 has "12.50" and
// row 10 has "12.510". A null `type` leaves the key out altogether, which is how a row without a
// type is made.
Json record(int i, Json type = 2) {
    Json r{{"apply_time", 1765000000 + i * 3600}, {"recycle_amount", "12.5" + std::to_string(i)},
           {"gamename", "星河战纪"}, {"xhnames", "小号" + std::to_string(i)}};
    if (!type.is_null()) r["type"] = std::move(type);
    return r;
}
// Rows are numbered `from` to `from + count - 1`: page(10, 3) holds 10, 11 and 12.
Json page(int from, int count) {
    Json list = Json::array();
    for (int i = from; i < from + count; ++i) list.push_back(record(i));
    return ok(list);
}

class AccountRecoveryRecordVCTest : public RecycleFixture {
protected:
    // Script the "boutique_recyclelist" reply before calling this: the tests read the first page
    // as soon as it returns.
    std::shared_ptr<AccountRecoveryRecordVC> open() { return push(std::make_shared<AccountRecoveryRecordVC>()); }
    // Null when the table gives no cell for the row or one of another class, so check it before
    // reading labels.
    std::shared_ptr<AccountRecoveryRecordCell> cell(const std::shared_ptr<AccountRecoveryRecordVC>& vc, int row) {
        return std::dynamic_pointer_cast<AccountRecoveryRecordCell>(vc->orderTable->cellForRow({0, row}));
    }
    // The reply for the next page has to be scripted first; settling lets it arrive before the
    // caller's checks.
    void more(const std::shared_ptr<AccountRecoveryRecordVC>& vc) {
        vc->paging()->loadMore();
        settle();
    }
    // True only if an image view both displays "bt_none2" and is visible: one that holds the
    // picture while hidden does not count.
    bool picture() {
        for (auto& v : ui::Automation::findByClass("ImageView")) {
            auto img = std::dynamic_pointer_cast<ui::ImageView>(v);
            const auto names = img ? img->displayedImageNames() : std::vector<std::string>{};
            if (std::find(names.begin(), names.end(), "bt_none2") != names.end() && ui::Automation::isVisible(*img))
                return true;
        }
        return false;
    }
};

TEST_F(AccountRecoveryRecordVCTest, PagesAppendUntilOneIsNotAList) {
    signIn();
    h.reply("boutique_recyclelist", page(0, 10));
    auto vc = open();
    for (const char* t : {"回收明细", "时间", "金额", "回收到", "游戏", "只保留近期30日内的货币明细哦~"})
        EXPECT_TRUE(h.shows(t)) << t;
    EXPECT_EQ(lastValue("boutique_recyclelist", "page"), "1");
    EXPECT_EQ(lastValue("boutique_recyclelist", "pagecount"), "10");
    ASSERT_EQ(vc->orderAry.size(), 10u);
    auto c = cell(vc, 0);
    ASSERT_TRUE(c);
    // The cell splits one timestamp over two labels; joined by a space they must equal the full
    // format.
    EXPECT_EQ(c->dateLabel->text() + " " + c->timeLabel->text(),
              ToolClass::getDateFromTimestamp(1765000000, "yyyy/MM/dd HH:mm:ss"));
    EXPECT_EQ(c->numLabel->text(), "12.50");
    EXPECT_EQ(c->numLabel->textColor(), ui::Color::fromHex(0x009BF8));
    EXPECT_EQ(c->wayLabel->text(), "星河战纪");
    snap("recycle-records");

    h.reply("boutique_recyclelist", page(10, 10));
    more(vc);
    EXPECT_EQ(lastValue("boutique_recyclelist", "page"), "2");
    EXPECT_EQ(vc->orderAry.size(), 20u);
    // An empty list is still a list: nothing added, not the end.
    h.reply("boutique_recyclelist", ok(Json::array()));
    more(vc);
    EXPECT_FALSE(vc->paging()->isAtEnd());
    // The data is now a string instead of an array, and that is what ends the paging. The 20 rows
    // stay, so the table is not hidden as it is when the first page is no list.
    h.reply("boutique_recyclelist", ok(""));
    more(vc);
    EXPECT_EQ(vc->orderAry.size(), 20u);
    EXPECT_TRUE(vc->paging()->isAtEnd());
    EXPECT_FALSE(vc->orderTable->isHidden());
    EXPECT_EQ(vc->orderTable->loadMoreFooter()->state(), ui::RefreshState::NoMoreData);

    // A pull-down after the end: page 1 again, and the footer loads the next.
    h.reply("boutique_recyclelist", page(0, 10));
    vc->paging()->refresh();
    settle();
    // Ten rows, not 30: the refresh replaces what was loaded.
    EXPECT_EQ(vc->orderAry.size(), 10u);
    EXPECT_FALSE(vc->paging()->isAtEnd());
    h.reply("boutique_recyclelist", page(10, 3));
    more(vc);
    // Page "2" shows that the refresh restarted the count; carried on from the earlier loads it
    // would be higher. The three rows join the ten.
    EXPECT_EQ(lastValue("boutique_recyclelist", "page"), "2");
    EXPECT_EQ(vc->orderAry.size(), 13u);
}

TEST_F(AccountRecoveryRecordVCTest, FirstPageEmptyOrNotAList) {
    signIn();
    h.reply("boutique_recyclelist", ok(""));
    auto vc = open();
    EXPECT_TRUE(vc->orderTable->isHidden());
    EXPECT_TRUE(picture());
    EXPECT_FALSE(h.shows("只保留近期30日内的货币明细哦~"));
    // Each case gets a new controller, so no rows or paging state carry over from the one before.
    nav()->pop(false);
    settle();

    h.reply("boutique_recyclelist", ok(Json::array()));
    vc = open();
    EXPECT_FALSE(vc->orderTable->isHidden());
    EXPECT_FALSE(picture());
    EXPECT_TRUE(h.shows("只保留近期30日内的货币明细哦~"));
    nav()->pop(false);
    settle();

    // Refused: the message; an expired login asks without delegate.
    h.reply("boutique_recyclelist", refused("服务繁忙"));
    vc = open();
    EXPECT_TRUE(h.toastShown("服务繁忙"));
    EXPECT_TRUE(TempData::getuserdata());
    nav()->pop(false);
    settle();
    // The data "no_login", not the message, marks the expired login; the plain refusal above
    // leaves the user signed in.
    h.reply("boutique_recyclelist", refused("请先登录", "no_login"));
    vc = open();
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    // `vc` is still held here, so an expired delegate means the screen was never set as one, not
    // that it has gone.
    EXPECT_TRUE(login->delegate.expired());
}

TEST_F(AccountRecoveryRecordVCTest, PayoutColumnByType) {
    signIn();
    // Only 1, as a number or as the string "1", reads as "提现"; 2, 0 and a missing type (the
    // nullptr case) all give "金币". A case's index is also its row.
    const std::pair<Json, const char*> cases[] = {{1, "提现"}, {2, "金币"}, {0, "金币"}, {nullptr, "金币"}, {"1", "提现"}};
    Json list = Json::array();
    for (std::size_t i = 0; i < std::size(cases); ++i) list.push_back(record(static_cast<int>(i), cases[i].first));
    h.reply("boutique_recyclelist", ok(list));
    auto vc = open();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        auto c = cell(vc, static_cast<int>(i));
        ASSERT_TRUE(c);
        EXPECT_EQ(c->yeLabel->text(), cases[i].second);
    }
}

TEST_F(AccountRecoveryRecordVCTest, TheBubbleGoesUnderOrAboveTheRow) {
    signIn();
    h.reply("boutique_recyclelist", page(0, 10));
    auto vc = open();
    const double H = ui::Screen::height();
    tapView(cell(vc, 0));
    auto bubble = std::dynamic_pointer_cast<RemarkBubble>(byId("RemarkBubble"));
    ASSERT_TRUE(bubble);
    EXPECT_FALSE(bubble->isAbove());
    EXPECT_TRUE(h.shows("回收小号：小号0"));
    snap("recycle-records-bubble");
    // Any tap closes it.
    tapPoint(30, 300);
    EXPECT_FALSE(byId("RemarkBubble"));
    EXPECT_FALSE(h.shows("回收小号：小号0"));

    // Scrolled so that a row's top lies in the lowest 250 points: above it.
    for (int i : {9, 8}) {
        auto c = cell(vc, i);
        ASSERT_TRUE(c);
        // Taken before the tap, from where the row lies after scrolling. On a screen 800 high the
        // limit is 550: a row top at 560 puts the bubble above, one at 550 or less puts it below.
        const double rowTop = ui::Automation::visibleRect(*c).y();
        tapView(c);
        bubble = std::dynamic_pointer_cast<RemarkBubble>(byId("RemarkBubble"));
        ASSERT_TRUE(bubble);
        EXPECT_EQ(bubble->isAbove(), rowTop > H - 250) << i;
        EXPECT_TRUE(h.shows("回收小号：小号" + std::to_string(i)));
        tapPoint(30, 300);
    }
}

}  // namespace
