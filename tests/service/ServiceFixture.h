#pragma once
// The service screens in the launched app against scripted replies: screens pushed on the home
// tab's container, what the server was asked and what was opened outside the app.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "platform/ui/Application.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Responder.h"
#include "platform/ui/Screen.h"
#include "shell/AppDelegate.h"
#include "shell/KBTabbarController.h"
#include "support/AppHarness.h"

namespace service {
inline Json ok(Json data) { return Json{{"state", "ok"}, {"msg", ""}, {"data", std::move(data)}}; }
inline Json refused(const std::string& msg, Json data = "") {
    return Json{{"state", "error"}, {"msg", msg}, {"data", std::move(data)}};
}
}  // namespace service

class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override { h.launchPastSplash(); }

    std::shared_ptr<UserModel> signIn(const std::string& mob = "13800138000") {
        auto user = std::make_shared<UserModel>();
        user->username = "alice";
        user->token = "tk1";
        user->uid = 7;
        user->autologin = 1;
        user->mob = mob;
        TempData::setuserdata(user);
        return user;
    }
    std::shared_ptr<ui::NavigationController> nav() {
        return std::dynamic_pointer_cast<ui::NavigationController>(h.app()->kbVC->selectedViewController());
    }
    template <class T>
    std::shared_ptr<T> push(std::shared_ptr<T> vc) {
        nav()->push(vc, false);
        settle();
        return vc;
    }
    template <class T>
    std::shared_ptr<T> top() {
        auto n = nav();
        return n ? std::dynamic_pointer_cast<T>(n->topViewController()) : nullptr;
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
    void tapText(const std::string& text, double seconds = 0.5) {
        ASSERT_TRUE(h.tap(text)) << text;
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
    std::string lastValue(const std::string& api, const std::string& key) const {
        auto r = h.requests(api);
        if (r.empty()) return "<none>";
        return r.back().value(key).value_or("<absent>");
    }
    static const std::vector<std::string>& opened() { return ui::Application::shared().openedURLs(); }
    static bool keyboardUp() { return ui::Responder::firstResponder() != nullptr; }

    test::AppHarness h;
};
