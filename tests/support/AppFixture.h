#pragma once
// The launched app as screen tests use it: past the splash, screens pushed on the selected tab's
// container against scripted replies, driven through the automation interface. Each folder's
// fixture derives from this and adds its own replies and readers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/TempData.h"
#include "data/UserModel.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/AppDelegate.h"
#include "shell/KBTabbarController.h"
#include "support/AppHarness.h"
#include "support/Replies.h"

namespace test {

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

class AppFixture : public ::testing::Test {
protected:
    AppFixture() = default;
    explicit AppFixture(AppHarness::Options options) : h(std::move(options)) {}
    void SetUp() override { h.launchPastSplash(); }

    // alice (token tk1, uid 7) signed in; callers change the returned user for their cases.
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
    std::string topClass() const {
        auto vc = h.currentVC();
        return vc ? vc->className() : "";
    }
    template <class T>
    std::shared_ptr<T> push(std::shared_ptr<T> vc, double seconds = 0.5) {
        nav()->push(vc, false);
        settle(seconds);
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
    // The screen as a PNG in $QUENZO_SNAP_DIR when set (for looking at a screen while working on it).
    static void snap(const std::string& name) {
        if (const char* dir = std::getenv("QUENZO_SNAP_DIR"))
            render::Renderer::writeScreenPng(std::filesystem::path(dir) / (name + ".png"), 2);
    }

    AppHarness h;
};

}  // namespace test
