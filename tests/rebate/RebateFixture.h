#pragma once
// The rebate screens in the launched app: pushed onto the home tab's container against scripted
// replies on the dev server, driven through the automation interface.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "account/LoginVC.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "shell/AppDelegate.h"
#include "shell/KBTabbarController.h"
#include "support/AppHarness.h"

namespace rebate {
inline Json ok(Json data) { return Json{{"state", "ok"}, {"msg", ""}, {"data", std::move(data)}}; }
inline Json refused(const std::string& msg, Json data = "") {
    return Json{{"state", "error"}, {"msg", msg}, {"data", std::move(data)}};
}
}  // namespace rebate

class RebateFixture : public ::testing::Test {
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
    template <class T>
    std::shared_ptr<T> top() {
        auto n = nav();
        return n ? std::dynamic_pointer_cast<T>(n->topViewController()) : nullptr;
    }
    template <class T>
    std::shared_ptr<T> push(std::shared_ptr<T> vc) {
        nav()->push(vc, false);
        h.idle();
        h.advance(0.5);
        return vc;
    }
    static ui::ViewPtr byId(const std::string& id) {
        return ui::Automation::first(ui::Automation::findByIdentifier(id));
    }
    void tapId(const std::string& id, double settle = 0.5) {
        auto v = byId(id);
        ASSERT_TRUE(v) << id;
        ui::Automation::tap(v);
        h.idle();
        h.advance(settle);
    }
    void tapText(const std::string& text, double settle = 0.5) {
        ASSERT_TRUE(h.tap(text)) << text;
        h.idle();
        h.advance(settle);
    }
    // Pulls a list down past its header and lets go.
    void pullDown(const std::shared_ptr<ui::TableView>& t) {
        t->setContentOffset({0, t->minContentOffset().y}, false);
        auto r = ui::Automation::visibleRect(*t);
        const double x = r.midX(), y = r.y() + 20;
        ui::Automation::drag({x, y}, {x, y + 250}, 0.6, 20);
        h.idle();
        h.advance(0.5);
    }
    // The shown label whose text starts with `prefix`.
    static std::shared_ptr<ui::Label> labelStarting(const std::string& prefix) {
        for (const auto& v : ui::Automation::findByClass("Label")) {
            auto l = std::dynamic_pointer_cast<ui::Label>(v);
            if (l && l->text().rfind(prefix, 0) == 0) return l;
        }
        return nullptr;
    }
    std::size_t sent(const std::string& api) const { return h.requests(api).size(); }

    test::AppHarness h;
};
