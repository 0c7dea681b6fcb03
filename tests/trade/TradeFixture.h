#pragma once
// The market's screens in the launched app against scripted replies: the "交易" tab, screens pushed
// on its container, and what the server was asked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "support/AppFixture.h"

namespace trade {
using test::has;
using test::ok;
using test::refused;
using test::textsIn;
// A goods row as the lists send it.
inline Json goods(int gid, int state = 3, int price = 100, const std::string& game = "星河战纪") {
    return Json{{"gid", gid},         {"goods_status", state}, {"show_time", 1765800000},
                {"gameid", "1001"},   {"gamename", game},      {"goods_title", "号" + std::to_string(gid)},
                {"goods_price", price}, {"goods_pic", ""}};
}
inline Json rows(int from, int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back(goods(from + i));
    return list;
}
}  // namespace trade

class TradeFixture : public test::AppFixture {
protected:
    // Opens the "交易" tab as a person does.
    void openTab() {
        ASSERT_TRUE(h.tap("交易"));
        settle(1);
    }
    template <class T>
    std::shared_ptr<T> push(std::shared_ptr<T> vc) {
        return AppFixture::push(std::move(vc), 1);
    }
    std::string asked(const std::string& api, const std::string& key, std::size_t i) const {
        auto r = h.requests(api);
        if (i >= r.size()) return "-";
        return r[i].value(key).value_or("?");
    }
    std::shared_ptr<ui::AlertController> alert() { return std::dynamic_pointer_cast<ui::AlertController>(h.currentVC()); }
};
