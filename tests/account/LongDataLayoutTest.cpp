// The account screens with the keyboard up and long names, on each phone: the "修改昵称" alert comes
// up whole above the keyboard, refusals while typing toast above it, a very long name in the
// switch prompt keeps the question readable above its buttons, and the login form lifts "登录" above
// the keyboard while either field is typed into.
#include <functional>
#include <memory>
#include <string>

#include "ScreenFixture.h"
#include "account/AccountSafeVC.h"
#include "account/BindMobVC.h"
#include "account/ForgetPsdVC.h"
#include "account/LoginVC.h"
#include "account/SwitchAccountView.h"
#include "data/TempData.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "shell/ToolClass.h"
#include "support/LayoutCheck.h"

namespace layout = test::layout;
using ui::Automation;

namespace {

// Each test below runs once per phone that layout::phones() supplies, with the app already
// launched on that phone.
class LongDataAccountTest : public layout::OnPhones<ScreenFixture> {
protected:
    void SetUp() override {
        layout::OnPhones<ScreenFixture>::SetUp();
        launch();
    }
    // Looks the toast up afresh on each call, so the result is null whenever none is on screen.
    ui::ViewPtr toast() { return byId("toast"); }
};

}  // namespace

TEST_P(LongDataAccountTest, TheNicknameAlertComesUpWholeAboveTheKeyboard) {
    signIn("demo", "tok-1");
    h.reply("userinfo_safeset", test::ok(Json{{"mob", "1"}, {"sfzname", ""}, {"sfzid", ""}, {"paypassword", ""}}));
    h.reply("intergral_user_bank", test::ok(""));
    h.reply("get_user_info", test::ok(Json{{"username", "demo"}, {"token", "tok-1"}}));
    ToolClass::pushVC(std::make_shared<AccountSafeVC>());
    h.advance(1);
    tapId("AccountSafeVC.nickname");
    h.advance(0.5);
    ASSERT_TRUE(h.shows("修改昵称"));
    // The tap raises the keyboard, and the assertion below confirms it, since a position above the
    // keyboard proves nothing while it is hidden.
    tapId("AccountSafeVC.nickField");
    h.advance(0.5);
    ASSERT_TRUE(ui::Keyboard::shared().isVisible());
    auto box = byId("alertBox");
    ASSERT_TRUE(box);
    for (const auto& b : Automation::findByIdentifier("alertAction")) EXPECT_TRUE(layout::aboveKeyboard(b));
    EXPECT_TRUE(layout::insideScreen(box, true));
    EXPECT_TRUE(layout::noTextsOverlap(box));
    // "取消" is reached without ending the typing first.
    ASSERT_TRUE(h.tap("取消"));
    h.advance(0.5);
    EXPECT_FALSE(h.shows("修改昵称"));
}

TEST_P(LongDataAccountTest, RefusalsWhileTypingToastAboveTheKeyboard) {
    // The two screens need a different session and a different setup before they are pushed, so
    // `open` is a function while the rest of a case is plain data.
    struct Case {
        const char* screen;
        std::function<void()> open;
        const char* field;
        const char* api;
        const char* button;
    };
    const Case cases[] = {
        {"bind",
         [this] {
             signIn("alice", "tok-a");
             auto vc = std::make_shared<BindMobVC>();
             // The flag has to be set before the push, because the screen picks its form when it
             // loads; "1" gives the form with the mobile field.
             vc->setFlag("1");
             push(vc);
         },
         "BindMobVC.mobile", "get_code", "获取验证码"},
        {"forget",
         [this] {
             // Drops the user left signed in by the bind case, so recovery opens with nobody
             // signed in.
             TempData::setuserdata(nullptr);
             push(std::make_shared<ForgetPsdVC>());
         },
         "ForgetPsdVC.mobile", "get_code", "获取验证码"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        c.open();
        h.advance(0.5);
        typeInto(c.field, "13711112222");
        ASSERT_TRUE(ui::Keyboard::shared().isVisible());
        // The refusal is set up before the tap that sends the request, and its message is the text
        // the toast must show.
        h.reply(c.api, test::refused("验证码错误"));
        ASSERT_TRUE(h.tap(c.button));
        h.idle();
        h.advance(0.1);
        ASSERT_TRUE(h.toastShown("验证码错误"));
        ASSERT_TRUE(toast());
        EXPECT_TRUE(layout::aboveKeyboard(toast()));
        // Both cases expect the same words, so time passes here to keep the first toast from being
        // taken for the second.
        h.advance(3.5);
        // Returns to the root without animation so the next case starts from the same place.
        // Either pointer may be null, hence the guard.
        if (auto vc = h.currentVC(); vc && vc->navigationController()) vc->navigationController()->popToRoot(false);
        h.advance(0.5);
    }
}

TEST_P(LongDataAccountTest, ALongNameKeepsTheSwitchQuestionAboveItsButtons) {
    const std::string longName(60, 'x');
    // The current name is 5 characters in the first pass and 60 in the second, while the other
    // account's name is 60 + 2 = 62. The "yz" ending keeps the two names different even when both
    // are long.
    for (const std::string& current : {std::string("alice"), longName}) {
        SCOPED_TRACE(current.size());
        signIn(current, "tok-a");
        auto v = SwitchAccountView::create(ui::Screen::bounds(), {{"username", longName + "yz"}, {"token", "tk"}}, "gamex");
        ui::Application::shared().keyWindow()->addSubview(v);
        h.advance(0.1);
        // The cast gives null both when nothing has this identifier and when the match is not a
        // label, so one assertion covers both.
        auto msg = std::dynamic_pointer_cast<ui::Label>(byId("SwitchAccountView.message"));
        ASSERT_TRUE(msg);
        EXPECT_TRUE(layout::nothingCut(msg));
        auto panel = msg->superview();
        EXPECT_TRUE(layout::insideCard(panel));
        EXPECT_TRUE(layout::noTextsOverlap(panel));
        EXPECT_TRUE(layout::insideScreen(panel, true));
        // The view was added straight to the window, so no screen change takes it away. Left in
        // place, it could be the one byId finds in the second pass.
        v->removeFromSuperview();
    }
}

TEST_P(LongDataAccountTest, TheLoginFormKeepsItsButtonAboveTheKeyboard) {
    TempData::setuserdata(nullptr);
    openLogin();
    ASSERT_TRUE(LoginVC::current());
    // Typing sends nothing; this reply waits for the single tap on the button after the loop.
    h.reply("login", test::ok(Json{{"username", "alice"}, {"auth", "a-1"}, {"token", "tk1"}, {"uid", 7}, {"mob", ""}}));
    for (const char* id : {"LoginVC.account", "LoginVC.password"}) {
        SCOPED_TRACE(id);
        // Wrapping `id` in std::string makes this compare text; two char pointers would compare
        // addresses. The account field gets "alice" and the password field "secret1".
        typeInto(id, std::string(id) == "LoginVC.account" ? "alice" : "secret1");
        h.advance(0.5);
        ASSERT_TRUE(ui::Keyboard::shared().isVisible());
        auto login = button("登录");
        ASSERT_TRUE(login);
        EXPECT_TRUE(layout::aboveKeyboard(login));
        // Both rows stay in view, below the status bar.
        for (const char* row : {"LoginVC.account", "LoginVC.password"}) {
            auto f = field(row);
            ASSERT_TRUE(f);
            EXPECT_TRUE(layout::aboveKeyboard(f)) << row;
            // Bounds the lift from the other side: a form raised too far would clear the keyboard
            // but slide its top row under the status bar.
            EXPECT_GE(layout::onScreen(*f).y(), ui::Screen::statusBarHeight()) << row;
        }
        EXPECT_TRUE(layout::noTextsOverlap(LoginVC::current()->view()));
    }
    // "登录" is reached with the keyboard still up.
    auto login = button("登录");
    ASSERT_TRUE(login);
    Automation::tap(login);
    h.idle();
    h.advance(1);
    // Exactly one request shows that the tap reached the button and was not spent on closing the
    // keyboard.
    EXPECT_EQ(h.requests("login").size(), 1u);
}

// Supplies the phones; without it the TEST_P bodies above would have no parameter to run with.
INSTANTIATE_TEST_SUITE_P(Phones, LongDataAccountTest, layout::phones());
