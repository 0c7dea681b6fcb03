#pragma once
// The BT rebate form, its pickers and the status screen in the launched app: pushed onto the home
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
#include "kit/OverlayView.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "shell/AppDelegate.h"
#include "shell/KBTabbarController.h"
#include "platform/render/Renderer.h"
#include "support/AppHarness.h"

namespace btform {
inline Json ok(Json data) { return Json{{"state", "ok"}, {"msg", ""}, {"data", std::move(data)}}; }
inline Json refused(const std::string& msg, Json data = "") {
    return Json{{"state", "error"}, {"msg", msg}, {"data", std::move(data)}};
}
inline Json entry(const std::string& server, const std::string& role, const std::string& roleId) {
    return Json{{"youxiqufu", server}, {"jueseming", role}, {"jueseid", roleId}};
}
}  // namespace btform

class BTFormFixture : public ::testing::Test {
protected:
    BTFormFixture() : h(test::AppHarness::Options{true, nullptr, ui::DeviceProfile::notched(), {}}) {}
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
    // The view overlays of the home tab cover.
    std::shared_ptr<ui::View> host() { return nav()->view(); }

    static ui::ViewPtr byId(const std::string& id) {
        return ui::Automation::first(ui::Automation::findByIdentifier(id));
    }
    static std::vector<ui::ViewPtr> allById(const std::string& id) { return ui::Automation::findByIdentifier(id); }
    template <class T>
    static std::shared_ptr<T> byIdAs(const std::string& id) {
        return std::dynamic_pointer_cast<T>(byId(id));
    }
    void tapView(const ui::ViewPtr& v, double settle = 0.5) {
        ASSERT_TRUE(v);
        ui::Automation::tap(v);
        h.idle();
        h.advance(settle);
    }
    void tapId(const std::string& id, double settle = 0.5) {
        auto v = byId(id);
        ASSERT_TRUE(v) << id;
        tapView(v, settle);
    }
    void tapText(const std::string& text, double settle = 0.5) {
        ASSERT_TRUE(h.tap(text)) << text;
        h.idle();
        h.advance(settle);
    }
    // A tap on the screen point.
    void tapPoint(double x, double y, double settle = 0.5) {
        ui::Automation::tapAt({x, y});
        h.idle();
        h.advance(settle);
    }
    // Past the 2 s tap throttle of plain buttons.
    void throttle() { h.advance(2.1); }
    std::size_t sent(const std::string& api) const { return h.requests(api).size(); }
    // The screen as a PNG in $QUENZO_SNAP_DIR when set (for looking at a screen while working on it).
    static void snap(const std::string& name) {
        if (const char* dir = std::getenv("QUENZO_SNAP_DIR"))
            render::Renderer::writeScreenPng(std::filesystem::path(dir) / (name + ".png"), 2);
    }

    test::AppHarness h;
};
