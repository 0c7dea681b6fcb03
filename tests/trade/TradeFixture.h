#pragma once
// The market's screens in the launched app against scripted replies: the "交易" tab, screens pushed
// on its container, and what the server was asked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/AppDelegate.h"
#include "shell/KBTabbarController.h"
#include "support/AppHarness.h"

namespace trade {
inline Json ok(Json data, const std::string& msg = "") {
    return Json{{"state", "ok"}, {"msg", msg}, {"data", std::move(data)}};
}
inline Json refused(const std::string& msg, Json data = "") {
    return Json{{"state", "error"}, {"msg", msg}, {"data", std::move(data)}};
}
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
// The texts of the labels and button titles inside a view, in tree order (hidden ones left out).
inline void collectTexts(const ui::View& v, std::vector<std::string>& out) {
    if (v.isHidden()) return;
    if (auto l = dynamic_cast<const ui::Label*>(&v); l && !l->text().empty()) out.push_back(l->text());
    for (const auto& c : v.subviews()) collectTexts(*c, out);
}
inline std::vector<std::string> textsIn(const ui::ViewPtr& v) {
    std::vector<std::string> out;
    if (v) collectTexts(*v, out);
    return out;
}
inline bool has(const std::vector<std::string>& texts, const std::string& t) {
    for (const auto& x : texts)
        if (x == t) return true;
    return false;
}
}  // namespace trade

class TradeFixture : public ::testing::Test {
protected:
    void SetUp() override { h.launchPastSplash(); }

    std::shared_ptr<UserModel> signIn() {
        auto user = std::make_shared<UserModel>();
        user->username = "alice";
        user->token = "tk1";
        user->uid = 7;
        user->autologin = 1;
        TempData::setuserdata(user);
        return user;
    }
    std::shared_ptr<ui::NavigationController> nav() {
        return std::dynamic_pointer_cast<ui::NavigationController>(h.app()->kbVC->selectedViewController());
    }
    std::string topClass() {
        auto vc = h.currentVC();
        return vc ? vc->className() : "";
    }
    // Opens the "交易" tab as a person does.
    void openTab() {
        ASSERT_TRUE(h.tap("交易"));
        settle(1);
    }
    template <class T>
    std::shared_ptr<T> push(std::shared_ptr<T> vc) {
        nav()->push(vc, false);
        settle(1);
        return vc;
    }
    void settle(double seconds = 0.5) {
        h.idle();
        h.advance(seconds);
        h.idle();
    }
    static ui::ViewPtr byId(const std::string& id) { return ui::Automation::first(ui::Automation::findByIdentifier(id)); }
    void tapId(const std::string& id, double seconds = 0.5) {
        auto v = byId(id);
        ASSERT_TRUE(v) << id;
        ui::Automation::tap(v);
        settle(seconds);
    }
    void tapView(const ui::ViewPtr& v, double seconds = 0.5) {
        ASSERT_TRUE(v);
        ui::Automation::tap(v);
        settle(seconds);
    }
    // Past the 2 s tap throttle of plain buttons.
    void throttle() { h.advance(2.1); }
    std::size_t sent(const std::string& api) const { return h.requests(api).size(); }
    std::string asked(const std::string& api, const std::string& key, std::size_t i) const {
        auto r = h.requests(api);
        if (i >= r.size()) return "-";
        return r[i].value(key).value_or("?");
    }
    std::shared_ptr<ui::AlertController> alert() { return std::dynamic_pointer_cast<ui::AlertController>(h.currentVC()); }

    test::AppHarness h;
};
