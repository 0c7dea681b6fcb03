#pragma once
// The app launched past its splash, with helpers to sign a user in and to read the screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/Application.h"
#include "support/AppFixture.h"

class RouterFixture : public test::AppFixture {
protected:
    std::shared_ptr<UserModel> signIn(const std::string& name = "alice", const std::string& token = "tk1") {
        auto user = AppFixture::signIn();
        user->username = name;
        user->token = token;
        user->uid = 0;  // these cases sign in without a user id
        return user;
    }
    std::shared_ptr<ui::NavigationController> selectedNav() { return nav(); }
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
};
