#pragma once
// The account screens in the launched app: pushed onto the home tab or reached from the login
// screen, driven through the automation interface against the dev server on loopback. Every test
// lists the texts it typed that must never reach the console.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "data/DBKeyStore.h"
#include "data/GIKeychain.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "shell/BaseVC.h"
#include "shell/ToolClass.h"
#include "support/AppHarness.h"
#include "support/Replies.h"

namespace screens {

using test::ok;
using test::refused;
inline Json user(const std::string& name, const std::string& auth = "auth-9", const std::string& token = "tok-9",
                 const std::string& mob = "") {
    return Json{{"username", name}, {"auth", auth}, {"token", token}, {"uid", 7}, {"mob", mob}, {"pingtaibi", "3"}};
}

// A screen of the app that opens the login screen and hears loginSuccess.
class OpenerVC : public BaseVC, public LoginVCDelegate {
public:
    void viewDidLoad() override {
        BaseVC::viewDidLoad();
        setTitle("打开者");
    }
    void loginSuccess() override { events.push_back("loginSuccess"); }
    std::vector<std::string> events;
};

}  // namespace screens

class ScreenFixture : public ::testing::Test {
protected:
    explicit ScreenFixture(ui::DeviceProfile profile = ui::DeviceProfile::notched())
        : h(test::AppHarness::Options{true, nullptr, profile, {}}) {}

    void SetUp() override {
        DBKeyStore::setUseSecretService(false);
        keychain = std::make_shared<MemoryKeychain>();
        GIKeychain::setBackend(keychain);
    }
    void TearDown() override {
        for (const auto& line : h.logs()) {
            for (const auto& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
        GIKeychain::setBackend(nullptr);
        ui::Screen::setProfile(ui::DeviceProfile::notched());
    }

    void launch() { h.launchPastSplash(); }
    std::shared_ptr<UserModel> signIn(const std::string& name, const std::string& token = "tok-0",
                                      const std::string& mob = "") {
        auto u = std::make_shared<UserModel>();
        u->username = name;
        u->auth = "auth-0";
        u->token = token;
        u->mob = mob;
        u->autologin = 1;
        TempData::setuserdata(u);
        return u;
    }
    template <class T>
    std::shared_ptr<T> push(std::shared_ptr<T> vc) {
        ToolClass::pushVC(vc);
        h.advance(0.5);
        return vc;
    }
    template <class T>
    std::shared_ptr<T> push() {
        return push(std::make_shared<T>());
    }
    // The login screen from an opener pushed onto the home tab.
    std::shared_ptr<screens::OpenerVC> openLogin(const std::string& flag = {}) {
        auto opener = push<screens::OpenerVC>();
        LoginVC::presentFrom(opener, true, flag);
        h.advance(0.5);
        return opener;
    }

    static ui::ViewPtr byId(const std::string& id) { return ui::Automation::first(ui::Automation::findByIdentifier(id)); }
    static std::shared_ptr<ui::TextField> field(const std::string& id) {
        return std::dynamic_pointer_cast<ui::TextField>(byId(id));
    }
    // The button showing this title.
    std::shared_ptr<ui::Button> button(const std::string& title) const {
        for (const auto& v : ui::Automation::findByText(title)) {
            for (auto p = v; p; p = p->superview()) {
                if (auto b = std::dynamic_pointer_cast<ui::Button>(p)) return b;
            }
        }
        return nullptr;
    }
    void typeInto(const std::string& id, const std::string& text) {
        auto f = field(id);
        ASSERT_TRUE(f) << id;
        ui::Automation::tap(f);
        if (!f->text().empty()) ui::Automation::backspace(static_cast<int>(f->text().size()));
        ui::Automation::type(text);
        h.idle();
    }
    void tapText(const std::string& text) {
        ASSERT_TRUE(h.tap(text)) << text;
        h.advance(0.5);
    }
    void tapId(const std::string& id) {
        auto v = byId(id);
        ASSERT_TRUE(v) << id;
        ui::Automation::tap(v);
        h.advance(0.5);
    }
    // Goes back one screen with the container's back button.
    void goBack() { tapId("nav-back"); }

    test::AppHarness h;
    std::shared_ptr<MemoryKeychain> keychain;
    std::vector<std::string> secrets;
};
