#pragma once
// The Q&A screens in the launched app against scripted replies: screens pushed on the home tab's
// container, the user signed in or not, what the server was asked and what the screen shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "shell/ToolClass.h"
#include "support/AppFixture.h"

namespace qa {
using test::has;
using test::ok;
using test::refused;
using test::textsIn;
inline Json noLogin() { return refused("请先登录", "no_login"); }
}  // namespace qa

class QuestionFixture : public test::AppFixture {
protected:
    std::shared_ptr<UserModel> signIn(int uid = 7) {
        auto user = AppFixture::signIn();
        user->uid = uid;
        user->user_nickname = "阿离";
        return user;
    }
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
};
