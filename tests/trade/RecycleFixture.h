#pragma once
// The recycling screens (and the gold withdrawal) in the launched app: pushed onto the selected
// tab's container against scripted replies on the dev server, driven through the automation
// interface.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/AppDelegate.h"
#include "shell/KBTabbarController.h"
#include "support/AppHarness.h"

namespace recycle {
inline Json ok(Json data) { return Json{{"state", "ok"}, {"msg", ""}, {"data", std::move(data)}}; }
inline Json refused(const std::string& msg, Json data = "") {
    return Json{{"state", "error"}, {"msg", msg}, {"data", std::move(data)}};
}
inline Json sub(const std::string& user, const std::string& shown, Json paytotal) {
    return Json{{"username", user}, {"xh_showname", shown}, {"paytotal", std::move(paytotal)}};
}
inline const Json kCard = {{"bank_name", "招商银行"}, {"bank_num", "6225880012345678"}, {"real_name", "张三"}};
}  // namespace recycle

class RecycleFixture : public ::testing::Test {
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
        settle();
        return vc;
    }
    void settle(double seconds = 0.5) {
        h.idle();
        h.advance(seconds);
        h.idle();
    }
    static ui::ViewPtr byId(const std::string& id) { return ui::Automation::first(ui::Automation::findByIdentifier(id)); }
    template <class T>
    static std::shared_ptr<T> byIdAs(const std::string& id) {
        return std::dynamic_pointer_cast<T>(byId(id));
    }
    void tapView(const ui::ViewPtr& v, double seconds = 0.5) {
        ASSERT_TRUE(v);
        ui::Automation::tap(v);
        settle(seconds);
    }
    void tapId(const std::string& id, double seconds = 0.5) {
        auto v = byId(id);
        ASSERT_TRUE(v) << id;
        tapView(v, seconds);
    }
    void tapText(const std::string& text, double seconds = 0.5) {
        ASSERT_TRUE(h.tap(text)) << text;
        settle(seconds);
    }
    void tapPoint(double x, double y, double seconds = 0.5) {
        ui::Automation::tapAt({x, y});
        settle(seconds);
    }
    // Past the 2 s tap throttle of plain buttons.
    void throttle() { h.advance(2.1); }
    std::size_t sent(const std::string& api) const { return h.requests(api).size(); }
    std::string lastValue(const std::string& api, const std::string& key) const {
        auto r = h.requests(api);
        return r.empty() ? "<none>" : r.back().value(key).value_or("<absent>");
    }
    static std::string textOf(const std::string& id) {
        auto l = byIdAs<ui::Label>(id);
        return l ? l->text() : std::string("<none>");
    }
    static void snap(const std::string& name) {
        if (const char* dir = std::getenv("QUENZO_SNAP_DIR"))
            render::Renderer::writeScreenPng(std::filesystem::path(dir) / (name + ".png"), 2);
    }

    test::AppHarness h;
};
