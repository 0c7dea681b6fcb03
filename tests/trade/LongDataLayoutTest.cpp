// The trade screens with long names and many rows, on each phone: recycle records keep their game
// names off the arrow, and the trade tab's list takes the room the tab bar leaves when it slides
// away; a status-bar tap brings the bar back with the list's top.
#include <memory>
#include <string>

#include "TradeFixture.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "support/LayoutCheck.h"
#include "trade/AccountRecoveryRecordCell.h"
#include "trade/AccountRecoveryRecordVC.h"
#include "trade/TradeVC.h"

using trade::ok;
using trade::rows;
namespace layout = test::layout;

namespace {

class LongDataTradeTest : public layout::OnPhones<TradeFixture> {
protected:
    void SetUp() override {
        layout::OnPhones<TradeFixture>::SetUp();
        signIn();
    }
    std::shared_ptr<TradeVC> tradeTab() {
        h.tap("交易");
        settle(1);
        return std::dynamic_pointer_cast<TradeVC>(nav() ? nav()->viewControllers().front() : nullptr);
    }
};

}  // namespace

TEST_P(LongDataTradeTest, RecycleRecordNamesKeepOffTheArrow) {
    Json list = Json::array();
    int i = 0;
    for (const std::string name : {"星河战纪", "三国志战略", "一个名字非常长的回收游戏的名字还要更长一点", "剑影"})
        list.push_back({{"apply_time", 1765000000 + 3600 * i++}, {"recycle_amount", "1234567.89"}, {"type", i % 2 + 1},
                        {"gamename", name}, {"xhnames", "小号"}});
    h.reply("boutique_recyclelist", ok(list));
    push(std::make_shared<AccountRecoveryRecordVC>());
    int cells = 0;
    for (const auto& v : ui::Automation::findByClass("AccountRecoveryRecordCell")) {
        auto cell = std::static_pointer_cast<AccountRecoveryRecordCell>(v);
        ++cells;
        EXPECT_TRUE(layout::noTextsOverlap(cell));
        EXPECT_TRUE(layout::insideScreen(cell));
        // The name's text ends before the arrow begins.
        for (const auto& t : layout::texts(cell->wayLabel))
            EXPECT_LE(t.rect.maxX(), layout::onScreen(*cell->downImg).x());
    }
    EXPECT_EQ(cells, 4);
}

TEST_P(LongDataTradeTest, TheTradeListTakesTheRoomTheTabBarLeaves) {
    h.reply("trade_goods_list", ok(rows(1, 20), "a1"));
    auto t = tradeTab();
    ASSERT_TRUE(t);
    auto bar = h.app()->kbVC->tabBar();
    const double H = ui::Screen::height();
    EXPECT_DOUBLE_EQ(layout::onScreen(*t->tradeTable).maxY(), layout::onScreen(*bar).y());
    // A drag up sends the bar away: the list reaches the screen's bottom.
    ui::Automation::drag({160, H * 0.7}, {160, H * 0.3}, 1.0, 20);
    settle(2);
    EXPECT_GE(bar->frame().minY(), H);
    EXPECT_DOUBLE_EQ(layout::onScreen(*t->tradeTable).maxY(), H);
    // A status-bar tap takes the list to its top and brings the bar back, the list above it again.
    ui::Automation::tapStatusBar();
    settle(1);
    EXPECT_EQ(t->tradeTable->contentOffset().y, t->tradeTable->minContentOffset().y);
    EXPECT_DOUBLE_EQ(bar->frame().minY(), H - ui::Screen::tabBarHeight());
    EXPECT_DOUBLE_EQ(layout::onScreen(*t->tradeTable).maxY(), layout::onScreen(*bar).y());
}

INSTANTIATE_TEST_SUITE_P(Phones, LongDataTradeTest, layout::phones());
