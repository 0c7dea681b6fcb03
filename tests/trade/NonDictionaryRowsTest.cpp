// Lists whose elements are not all dictionaries: the trade tab, the deal feed, a game's goods list
// and the sub-account chooser make one row per dictionary, in order, and nothing of the rest (no
// blank listing dated 1970 at "￥0", no nameless sub-account).
#include <functional>

#include "RecycleFixture.h"
#include "TradeFixture.h"
#include "support/PlainScreen.h"
#include "trade/ChooseSubAccountVC.h"
#include "trade/TradeStateVC.h"
#include "trade/TradeTableView.h"
#include "trade/TradeVC.h"

using trade::goods;
using trade::ok;

namespace {

// A list with a dictionary first and last and every other kind of value between them.
Json mixed(const Json& first, const Json& last) {
    return Json::array({first, "x", 5, Json::array(), true, "", nullptr, last});
}

class NonDictionaryRowsTest : public TradeFixture {};

TEST_F(NonDictionaryRowsTest, OneRowPerDictionary) {
    signIn();
    struct Case {
        const char* place;
        const char* api;
        Json reply;
        std::function<std::shared_ptr<ui::TableView>()> open;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"trade tab", "trade_goods_list", ok(mixed(goods(1), goods(2)), "t1"),
         [this] {
             openTab();
             auto vc = std::dynamic_pointer_cast<TradeVC>(nav()->viewControllers().front());
             return vc ? vc->tradeTable : nullptr;
         },
         {"号1", "号2"}},
        {"deal feed", "trade_goods_list", ok(mixed(goods(3), goods(4)), "t1"),
         [this] { return push(std::make_shared<TradeStateVC>())->tradeTable; },
         {"号3", "号4"}},
        {"a game's goods", "trade_goods_list", ok(mixed(goods(5), goods(6)), "t1"),
         [this] {
             auto screen = push(std::make_shared<test::PlainScreen>("游戏"));
             auto list = TradeTableView::create({0, 88, ui::Screen::width(), 600});
             screen->view()->addSubview(list);
             list->setGameid("1001");
             list->tableRefresh();
             settle(1);
             return list->tradeTable;
         },
         {"号5", "号6"}},
        {"sub-accounts", "boutique_xh_list",
         ok(mixed(recycle::sub("a", "剑客A", 100), recycle::sub("b", "刀客B", 50))),
         [this] {
             auto vc = std::make_shared<ChooseSubAccountVC>();
             vc->setGameid("1002");
             return push(vc)->accTable;
         },
         {"剑客A", "刀客B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        h.reply(c.api, c.reply);
        auto table = c.open();
        ASSERT_TRUE(table);
        EXPECT_EQ(table->numberOfRows(0), 2);
        for (const auto& text : c.shown) EXPECT_TRUE(h.shows(text)) << text;
        nav()->popToRoot(false);
        settle(1);
    }
}

}  // namespace
