#pragma once
// The app launched past its splash, with helpers to sign a user in and to read the screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/TempData.h"
#include "data/UserModel.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "shell/AppDelegate.h"
#include "shell/KBTabbarController.h"
#include "support/AppHarness.h"

class RouterFixture : public ::testing::Test {
protected:
    void SetUp() override { h.launchPastSplash(); }

    std::shared_ptr<UserModel> signIn(const std::string& name = "alice", const std::string& token = "tk1") {
        auto user = std::make_shared<UserModel>();
        user->username = name;
        user->token = token;
        user->autologin = 1;
        TempData::setuserdata(user);
        return user;
    }
    std::shared_ptr<ui::NavigationController> selectedNav() {
        return std::dynamic_pointer_cast<ui::NavigationController>(h.app()->kbVC->selectedViewController());
    }
    template <class T>
    std::shared_ptr<T> top() {
        auto nav = selectedNav();
        return nav ? std::dynamic_pointer_cast<T>(nav->topViewController()) : nullptr;
    }
    // What the selected tab's container presents (the login screen, a modal container).
    template <class T>
    std::shared_ptr<T> presentedRoot() {
        auto root = h.app()->kbVC;
        std::shared_ptr<ui::ViewController> p = root->presentedViewController();
        if (!p) {
            if (auto nav = selectedNav()) p = nav->presentedViewController();
        }
        if (auto nav = std::dynamic_pointer_cast<ui::NavigationController>(p)) p = nav->topViewController();
        return std::dynamic_pointer_cast<T>(p);
    }
    void settle() { h.advance(1.0); }

    test::AppHarness h;
};
