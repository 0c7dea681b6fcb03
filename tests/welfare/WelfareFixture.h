#pragma once
// The welfare screens in the launched app: pushed onto the home tab's container against scripted
// replies on the dev server, driven through the automation interface.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "account/LoginVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"
#include "support/AppFixture.h"

namespace welfare {
using test::ok;
using test::refused;
}  // namespace welfare

class WelfareFixture : public test::AppFixture {
protected:
    explicit WelfareFixture(ui::DeviceProfile profile = ui::DeviceProfile::notched())
        : AppFixture(test::AppHarness::Options{true, nullptr, profile, {}}) {}
    void TearDown() override { ui::Screen::setProfile(ui::DeviceProfile::notched()); }

    // A signed-in user; mob as given (absent when nullopt).
    std::shared_ptr<UserModel> signIn(std::optional<std::string> mob = std::string("13800000000")) {
        auto user = AppFixture::signIn();
        if (mob) user->mob = *mob;
        return user;
    }
    // The login screen on show, if any.
    static std::shared_ptr<LoginVC> login() { return LoginVC::current(); }
};
