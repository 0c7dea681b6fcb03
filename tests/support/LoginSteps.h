#pragma once
// Signing in on the login screen on top as a person does: the demo account typed, "登录" tapped.
// The caller scripts the "login" reply first.
#include <gtest/gtest.h>

#include <utility>

#include "platform/ui/Automation.h"
#include "support/AppHarness.h"

namespace test {

inline void typeDemoLogin(AppHarness& h) {
    for (auto [id, text] : {std::pair{"LoginVC.account", "demo"}, std::pair{"LoginVC.password", "demo123"}}) {
        auto f = ui::Automation::first(ui::Automation::findByIdentifier(id));
        ASSERT_TRUE(f) << id;
        ui::Automation::tap(f);
        ui::Automation::type(text);
        h.idle();
    }
    ASSERT_TRUE(h.tap("登录"));
}

}  // namespace test
