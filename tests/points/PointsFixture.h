#pragma once
// The task screens in the launched app against scripted replies: the "赚金" tab, screens pushed on
// its container, and what the server was asked.
#include <gtest/gtest.h>

#include <functional>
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

namespace points {
inline Json ok(Json data) { return Json{{"state", "ok"}, {"msg", ""}, {"data", std::move(data)}}; }
inline Json refused(const std::string& msg, Json data = "") {
    return Json{{"state", "error"}, {"msg", msg}, {"data", std::move(data)}};
}
// The texts of the labels inside a view, in tree order (hidden ones left out).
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
inline bool contains(const std::vector<std::string>& texts, const std::string& t) {
    for (const auto& x : texts)
        if (x == t) return true;
    return false;
}
}  // namespace points

class PointsFixture : public ::testing::Test {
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
    // Opens the "赚金" tab as a person does.
    void openTab() {
        ASSERT_TRUE(h.tap("赚金"));
        settle();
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
    void popTop() {
        nav()->pop(false);
        settle();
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
    // The alert on show, if any.
    std::shared_ptr<ui::AlertController> alert() {
        return std::dynamic_pointer_cast<ui::AlertController>(h.currentVC());
    }

    test::AppHarness h;
};
