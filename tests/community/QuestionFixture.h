#pragma once
// The Q&A screens in the launched app against scripted replies: screens pushed on the home tab's
// container, the user signed in or not, what the server was asked and what the screen shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "shell/AppDelegate.h"
#include "shell/KBTabbarController.h"
#include "shell/ToolClass.h"
#include "support/AppHarness.h"

namespace qa {
inline Json ok(Json data) { return Json{{"state", "ok"}, {"msg", ""}, {"data", std::move(data)}}; }
inline Json refused(const std::string& msg, Json data = "") {
    return Json{{"state", "error"}, {"msg", msg}, {"data", std::move(data)}};
}
inline Json noLogin() { return refused("请先登录", "no_login"); }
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
inline bool has(const std::vector<std::string>& texts, const std::string& t) {
    for (const auto& x : texts)
        if (x == t) return true;
    return false;
}
}  // namespace qa

class QuestionFixture : public ::testing::Test {
protected:
    void SetUp() override { h.launchPastSplash(); }

    std::shared_ptr<UserModel> signIn(int uid = 7) {
        auto user = std::make_shared<UserModel>();
        user->username = "alice";
        user->token = "tk1";
        user->uid = uid;
        user->user_nickname = "阿离";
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
    std::vector<std::string> pagesAsked(const std::string& api) const {
        std::vector<std::string> out;
        for (const auto& r : h.requests(api)) out.push_back(r.value("page").value_or("-"));
        return out;
    }
    void pullUp(const std::shared_ptr<ui::ScrollView>& list) {
        auto footer = list->loadMoreFooter();
        ASSERT_TRUE(footer && !footer->isHidden());
        list->setContentOffset({0, std::max(0.0, list->maxContentOffset().y)}, false);
        h.advance(0.1);
        ui::Automation::tap(footer);
        settle(0.3);
    }
    static bool footerShown(const std::shared_ptr<ui::ScrollView>& list) {
        auto f = list->loadMoreFooter();
        return f && !f->isHidden();
    }
    bool loginShown() { return LoginVC::current() != nullptr; }
    void closeLogin() {
        // As the login screen's own back does: the return marker when asked, then it goes.
        if (auto login = LoginVC::current()) {
            login->back();
            settle(1);
        }
    }

    test::AppHarness h;
};
