#pragma once
// The service screens in the launched app against scripted replies: screens pushed on the home
// tab's container, what the server was asked and what was opened outside the app.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Responder.h"
#include "platform/ui/Screen.h"
#include "support/AppFixture.h"

namespace service {
using test::ok;
using test::refused;
}  // namespace service

class ServiceFixture : public test::AppFixture {
protected:
    std::shared_ptr<UserModel> signIn(const std::string& mob = "13800138000") {
        auto user = AppFixture::signIn();
        user->mob = mob;
        return user;
    }
    static const std::vector<std::string>& opened() { return ui::Application::shared().openedURLs(); }
    static bool keyboardUp() { return ui::Responder::firstResponder() != nullptr; }
};
