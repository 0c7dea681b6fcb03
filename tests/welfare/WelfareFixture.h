#pragma once
// The welfare screens in the launched app: pushed onto the home tab's container against scripted
// replies on the dev server, driven through the automation interface.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "account/LoginVC.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Screen.h"
#include "shell/AppDelegate.h"
#include "shell/KBTabbarController.h"
#include "shell/ToolClass.h"
#include "support/AppHarness.h"

namespace welfare {
inline Json ok(Json data) { return Json{{"state", "ok"}, {"msg", ""}, {"data", std::move(data)}}; }
inline Json refused(const std::string& msg, Json data = "") {
    return Json{{"state", "error"}, {"msg", msg}, {"data", std::move(data)}};
}
}  // namespace welfare

class WelfareFixture : public ::testing::Test {
protected:
    explicit WelfareFixture(ui::DeviceProfile profile = ui::DeviceProfile::notched())
        : h(test::AppHarness::Options{true, nullptr, profile, {}}) {}
    void SetUp() override { h.launchPastSplash(); }
    void TearDown() override { ui::Screen::setProfile(ui::DeviceProfile::notched()); }

    // A signed-in user; mob as given (absent when nullopt).
    std::shared_ptr<UserModel> signIn(std::optional<std::string> mob = std::string("13800000000")) {
        auto user = std::make_shared<UserModel>();
        user->username = "alice";
        user->token = "tk1";
        user->uid = 7;
        user->autologin = 1;
        if (mob) user->mob = *mob;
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
    // The login screen on show, if any.
    static std::shared_ptr<LoginVC> login() { return LoginVC::current(); }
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
    // Past the 2 s tap throttle of plain buttons.
    void throttle() { h.advance(2.1); }
    std::size_t sent(const std::string& api) const { return h.requests(api).size(); }

    test::AppHarness h;
};
