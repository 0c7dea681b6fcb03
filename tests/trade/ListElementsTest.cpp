// Lists whose replies carry elements that are not dictionaries (numbers, texts, nulls, lists): the
// recycle records and a listing's related goods show one row per dictionary and nothing for the rest.
#include <functional>

#include "TradeFixture.h"
#include "data/GoodsModel.h"
#include "data/OrderModel.h"
#include "platform/ui/TableView.h"
#include "trade/AccountRecoveryRecordVC.h"
#include "trade/TradeGoodsDetailVC.h"

using trade::ok;

namespace {

Json mixed(Json first, Json second) {
    return Json::array({1, "行", std::move(first), nullptr, Json::array({2}), false, std::move(second), ""});
}

class ListElementsTest : public TradeFixture {};

TEST_F(ListElementsTest, OnlyDictionariesBecomeRows) {
    signIn();
    h.reply("boutique_recyclelist",
            ok(mixed(Json{{"apply_time", 1765000000}, {"recycle_amount", "12.50"}, {"gamename", "星河战纪"}, {"xhnames", "甲"}},
                     Json{{"apply_time", 1765003600}, {"recycle_amount", "8.00"}, {"gamename", "星河战纪"}, {"xhnames", "乙"}})));
    h.reply("trade_goods_info", ok(Json{{"gid", 57}, {"gameid", "1001"}, {"gamename", "星河战纪"}, {"goods_status", 3},
                                        {"pic_list", Json::array()}}));
    h.reply("trade_goods_list", ok(mixed(trade::goods(201), trade::goods(202)), "0"));

    struct Shown {
        std::vector<std::string> rows;  // each row's own key, as its record reads it
        int count = -1;                 // the rows the table shows
    };
    struct Case {
        const char* where;
        std::function<Shown()> open;
        std::vector<std::string> want;
    };
    const std::vector<Case> cases{
        {"recycle records",
         [&] {
             auto vc = push(std::make_shared<AccountRecoveryRecordVC>());
             Shown s{{}, vc->orderTable->numberOfRows(0)};
             for (const auto& o : vc->orderAry) s.rows.push_back(o->xhnames);
             return s;
         },
         {"甲", "乙"}},
        {"related goods of a listing",
         [&] {
             auto vc = std::make_shared<TradeGoodsDetailVC>();
             vc->setGid(57);
             push(vc);
             Shown s{{}, vc->tradeTable->numberOfRows(0)};
             for (const auto& g : vc->goodsAry) s.rows.push_back(std::to_string(GoodsModel::listingWithDict(g)->gid));
             return s;
         },
         {"201", "202"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const Shown shown = c.open();
        EXPECT_EQ(shown.rows, c.want);
        EXPECT_EQ(shown.count, static_cast<int>(c.want.size()));
    }
}

}  // namespace
