// Password recovery from the login screen, the login-password change and the mobile binding of a
// signed-in user: what each sends, what a success changes, and the expired-login path.
#include <gtest/gtest.h>

#include "account/BindMobVC.h"
#include "account/ForgetPsdVC.h"
#include "account/ModifyLoginPsdVC.h"
#include "platform/foundation/NotificationCenter.h"
#include "net/ReplyCheck.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "shell/AppDelegate.h"
#include "shell/StandIns.h"
#include "ScreenFixture.h"
#include "StoredRows.h"

using screens::ok;
using screens::refused;
using screens::user;
using ui::Automation;

namespace {

// Plays the screen that opens the binding. As a BaseVC it can be pushed and returned to, and as
// the delegate it counts how often success is reported.
class BindOpenerVC : public BaseVC, public BindMobVCDelegate {
public:
    void bindSuccess() override { ++binds; }
    int binds = 0;
};

}  // namespace

class PasswordScreensTest : public ScreenFixture {};

TEST_F(PasswordScreensTest, RecoveryByMobileCodeLeavesTheSessionAlone) {
    launch();
    secrets = {"new-pw-1", "024680"};
    auto opener = openLogin();
    tapText("忘记密码？");
    ASSERT_TRUE(std::dynamic_pointer_cast<ForgetPsdVC>(h.currentVC()));
    for (const char* text : {"忘记密码", "手机号", "验证码", "新密码", "获取验证码", "确定", "无法找回密码，请联系客服",
                             "请输入绑定的手机号码", "请设置新的登录密码"}) {
        EXPECT_TRUE(h.shows(text)) << text;
    }
    EXPECT_TRUE(field("ForgetPsdVC.password")->isSecureTextEntry());

    // Nothing checked first: an empty mobile is sent and the server's message shown.
    h.reply("get_code", refused("请输入手机号"));
    tapText("获取验证码");
    // The assertion ends the test when the count is wrong, so the indexing below never reads an
    // empty list.
    ASSERT_EQ(h.requests("get_code").size(), 1u);
    EXPECT_EQ(h.requests("get_code")[0].value("mobile"), "");
    // Recovery asks for its code with "2", while the binding screen sends "1" to the same
    // `get_code`.
    EXPECT_EQ(h.requests("get_code")[0].value("is_check"), "2");
    EXPECT_TRUE(h.toastShown("请输入手机号"));
    // A refusal leaves the button usable, so the user can ask again at once.
    EXPECT_EQ(button("获取验证码")->isEnabled(), true);
    h.advance(2);

    typeInto("ForgetPsdVC.mobile", "13900002222");
    typeInto("ForgetPsdVC.code", "024680");
    typeInto("ForgetPsdVC.password", "new-pw-1");
    // The first attempt is refused and the screen stays. The second tap comes without retyping, so
    // the values checked in sent[1] also show that the fields kept their text.
    h.reply("get_pwd_by_mobile", refused("验证码错误"));
    tapText("确定");
    EXPECT_TRUE(h.toastShown("验证码错误"));
    EXPECT_TRUE(std::dynamic_pointer_cast<ForgetPsdVC>(h.currentVC()));
    h.advance(2);

    h.reply("get_pwd_by_mobile", ok());
    tapText("确定");
    auto sent = h.requests("get_pwd_by_mobile");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].value("mobile"), "13900002222");
    EXPECT_EQ(sent[1].value("code"), "024680");
    // Comparing the whole key list catches an added parameter as well as a dropped one. Neither
    // `username` nor `token` is in it, as nobody is signed in.
    EXPECT_EQ(sent[1].keys(), (std::vector<std::string>{"api", "appid", "code", "mobile", "newpwd", "tgid"}));
    EXPECT_EQ(sent[1].value("newpwd"), "new-pw-1");
    EXPECT_TRUE(h.toastShown("密码修改成功，请重新登录"));
    h.advance(0.5);
    // Back on the login screen; nobody signed in, nothing posted.
    EXPECT_TRUE(LoginVC::current());
    EXPECT_TRUE(h.shows("忘记密码？"));
    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_TRUE(h.posted("login").empty());
    EXPECT_TRUE(h.posted("loginOut").empty());

    tapText("忘记密码？");
    tapText("无法找回密码，请联系客服");
    EXPECT_TRUE(std::dynamic_pointer_cast<HumanServerVC>(h.currentVC()));
    EXPECT_TRUE(h.shows("人工客服"));
    (void)opener;
}

TEST_F(PasswordScreensTest, PasswordChangeSignsOutForGood) {
    // The stored row and the re-login reply must both exist before launch(), because the session
    // is restored during it.
    h.storeUser("alice", "auth-old", "tok-old", 1);
    h.reply("login_by_auth", ok(user("alice", "auth-old", "tok-old", "13512345678")));
    launch();
    ASSERT_TRUE(TempData::getuserdata());
    // The mobile is in place before the screen is pushed and appears there masked: 13512345678
    // keeps its first three and last four digits and shows as 135****5678.
    TempData::getuserdata()->mob = "13512345678";
    secrets = {"NewPass9", "013579", "tok-old", "auth-old"};
    // Kept so the end of the test can check that signing out returns to this very controller.
    auto root = h.currentVC();
    push<ModifyLoginPsdVC>();
    for (const char* text : {"修改登录密码", "绑定手机号", "135****5678", "验  证  码", "发送验证码", "新登录密码",
                             "确定修改", "请输入验证码", "请设置登录密码"}) {
        EXPECT_TRUE(h.shows(text)) << text;
    }
    EXPECT_TRUE(field("ModifyLoginPsdVC.password")->isSecureTextEntry());

    h.reply("get_code_by_name", ok());
    tapText("发送验证码");
    auto code = h.requests("get_code_by_name");
    ASSERT_EQ(code.size(), 1u);
    // The code is requested by user name alone; the request carries neither the mobile nor the
    // token.
    EXPECT_EQ(code[0].keys(), (std::vector<std::string>{"api", "appid", "tgid", "username"}));
    EXPECT_EQ(code[0].value("username"), "alice");
    EXPECT_TRUE(h.toastShown("短信已发送，请注意查收!"));

    typeInto("ModifyLoginPsdVC.code", "013579");
    typeInto("ModifyLoginPsdVC.password", "NewPass9");
    h.reply("get_pwd", ok());
    // Forgets what the launch may have posted, so the single `loginOut` counted below belongs to
    // this tap.
    h.clearPosted();
    tapText("确定修改");
    auto sent = h.requests("get_pwd");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].keys(), (std::vector<std::string>{"api", "appid", "code", "newpwd", "tgid", "username"}));
    EXPECT_EQ(sent[0].value("username"), "alice");
    EXPECT_EQ(sent[0].value("code"), "013579");
    EXPECT_EQ(sent[0].value("newpwd"), "NewPass9");
    EXPECT_TRUE(h.toastShown("登录密码修改成功"));
    h.advance(0.5);
    // The whole sign-out: the row cannot sign in again at the next launch.
    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_EQ(h.posted("loginOut").size(), 1u);
    // The row itself survives the sign-out, but with both credentials blanked and automatic login
    // off.
    EXPECT_EQ(stored::userRow("alice"), (Json{{"auth", ""}, {"token", ""}, {"autologin", 0}}));
    EXPECT_EQ(h.currentVC(), root);

    // The next launch on the same container restores nobody and sends no re-login.
    const auto reLogins = h.requests("login_by_auth").size();
    // Clears the application and the user held in memory, so the second launch can only restore
    // from what was stored.
    ui::Application::shared().reset();
    TempData::reset();
    h.launchPastSplash();
    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_EQ(h.requests("login_by_auth").size(), reLogins);
}

TEST_F(PasswordScreensTest, PasswordChangeOnAnExpiredSessionKeepsTheUser) {
    launch();
    signIn("alice", "tok-a", "13512345678");
    auto screen = push<ModifyLoginPsdVC>();
    // The second argument marks the login as expired. Both fields are still empty when the button
    // is tapped, and it is the server's message that appears.
    h.reply("get_pwd", refused("请先登录", "no_login"));
    tapText("确定修改");
    EXPECT_TRUE(h.toastShown("请先登录"));
    h.advance(0.5);
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    // No live delegate is attached, so this login screen has no opener to report back to.
    EXPECT_FALSE(login->delegate.lock());
    ASSERT_TRUE(TempData::getuserdata());
    // Unlike a successful change, an expired login does not sign the user out locally.
    EXPECT_EQ(TempData::getuserdata()->username, "alice");
    (void)screen;
}

TEST_F(PasswordScreensTest, BindingScreenFollowsItsFlag) {
    launch();
    signIn("alice", "tok-a", "13512345678");
    struct Case {
        // Optional, so that a flag never set is a case of its own; it must behave like "2" and
        // show the unbinding form.
        std::optional<std::string> flag;
        const char* title;
        bool binding;
    } cases[] = {{"1", "绑定手机", true}, {"2", "解绑手机", false}, {std::nullopt, "解绑手机", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag.value_or("none"));
        auto vc = std::make_shared<BindMobVC>();
        if (c.flag) vc->setFlag(*c.flag);
        push(vc);
        EXPECT_EQ(vc->title(), c.title);
        // Comparing with `binding` checks absence as well as presence: with flag "1" the number
        // field's hint must show and the masked mobile must not.
        EXPECT_EQ(h.shows("请输入您的手机号码"), c.binding);
        EXPECT_EQ(h.shows("获取验证码"), c.binding);
        EXPECT_EQ(h.shows("发送验证码"), !c.binding);
        EXPECT_EQ(h.shows("135****5678"), !c.binding);
        EXPECT_EQ(h.shows("若无法解绑，请联系客服>"), !c.binding);
        // Chosen once, at load.
        vc->setFlag(c.binding ? "2" : "1");
        EXPECT_EQ(vc->title(), c.title);
        goBack();
    }
}

TEST_F(PasswordScreensTest, BindingPostsLoginBeforeTheRefreshAndTellsTheOpener) {
    launch();
    signIn("alice", "tok-a");
    secrets = {"tok-a", "112233"};
    auto opener = push<BindOpenerVC>();
    auto vc = std::make_shared<BindMobVC>();
    vc->setFlag("1");
    // The delegate is set before the push, and the opener already lies beneath this screen, so
    // success can both notify it and return to it.
    vc->setDelegete(opener);
    push(vc);

    typeInto("BindMobVC.mobile", "13711112222");
    h.reply("get_code", ok());
    tapText("获取验证码");
    ASSERT_EQ(h.requests("get_code").size(), 1u);
    EXPECT_EQ(h.requests("get_code")[0].value("mobile"), "13711112222");
    EXPECT_EQ(h.requests("get_code")[0].value("is_check"), "1");

    typeInto("BindMobVC.code", "112233");
    // Must be ready before the binding is confirmed, because success starts this refresh by
    // itself. The new mobile reaches the stored user through this reply.
    h.reply("get_user_info", ok(user("alice", "auth-0", "tok-a", "13711112222")));
    // The starting "?" tells apart an observer that never ran, "none" for no user, and an empty
    // string for a user whose mobile is not yet known.
    std::string mobAtLogin = "?";
    foundation::NotificationCenter::defaultCenter().addObserver(
        "login",
        [&](const foundation::Notification&) {
            auto u = TempData::getuserdata();
            mobAtLogin = u ? u->mob : "none";
        },
        keychain);
    h.reply("mobile_bound", ok());
    // Signing in may have posted `login` already, so earlier posts are cleared and the count of
    // one covers the binding only.
    h.clearPosted();
    tapText("绑定手机");
    auto sent = h.requests("mobile_bound");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("code"), "112233");
    EXPECT_EQ(sent[0].value("mobile"), "13711112222");
    // The session's user and token travel with the common parameters.
    EXPECT_EQ(sent[0].value("username"), "alice");
    EXPECT_EQ(sent[0].value("token"), "tok-a");
    EXPECT_TRUE(h.toastShown("绑定成功"));
    EXPECT_EQ(h.posted("login").size(), 1u);
    // `login` went out before the refresh answered; then the refresh arrived.
    EXPECT_EQ(mobAtLogin, "");
    EXPECT_EQ(h.requests("get_user_info").size(), 1u);
    // The mobile was empty when `login` was delivered and is 13711112222 now, so anything
    // listening to `login` sees the user as it was before the refresh.
    EXPECT_EQ(TempData::getuserdata()->mob, "13711112222");
    EXPECT_EQ(opener->binds, 1);
    h.advance(0.5);
    EXPECT_EQ(h.currentVC(), opener);
}

TEST_F(PasswordScreensTest, UnbindingAndItsRefusals) {
    launch();
    signIn("alice", "tok-a", "13512345678");
    // No flag is set, which gives the unbinding form.
    auto vc = push<BindMobVC>();
    EXPECT_TRUE(h.shows("※注意：解绑后无法再使用该手机号登录。请牢记【个人中心的用户名】使用它登录哦！"));
    auto notice = std::dynamic_pointer_cast<ui::Label>(byId("BindMobVC.notice"));
    ASSERT_TRUE(notice);
    EXPECT_DOUBLE_EQ(notice->font().size(), 13.0);
    EXPECT_EQ(notice->textColor(), ToolClass::colorWithHex(0xFF0000));

    h.reply("get_code_by_name", ok());
    tapText("发送验证码");
    ASSERT_EQ(h.requests("get_code_by_name").size(), 1u);
    EXPECT_EQ(h.requests("get_code_by_name")[0].value("username"), "alice");

    // Typed once for all three attempts; the last request still carries 445566, so neither a
    // refusal nor a visit to the login screen clears the field.
    typeInto("BindMobVC.code", "445566");
    struct Case {
        const char* name;
        Json reply;
        bool loginScreen;
    } cases[] = {
        {"wrong code", refused("验证码错误"), false},
        {"expired session", refused("请先登录", "no_login"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.reply("mobile_unbound", c.reply);
        tapText("确定更换");
        h.advance(0.5);
        // The expected text is taken from the case's own reply, so the toast must show what the
        // server said.
        EXPECT_TRUE(h.toastShown(ReplyCheck::msg(c.reply)));
        auto login = LoginVC::current();
        // A shared_ptr does not turn into bool implicitly in a comparison, hence the cast.
        EXPECT_EQ(static_cast<bool>(login), c.loginScreen);
        // The login screen covers the unbinding one, so it is cancelled before the current screen
        // is checked and the next case taps again.
        if (login) {
            EXPECT_FALSE(login->delegate.lock());
            tapText("取消");
        }
        // The user stays signed in either way.
        ASSERT_TRUE(TempData::getuserdata());
        EXPECT_EQ(h.currentVC(), vc);
        h.advance(2);
    }
    h.reply("mobile_unbound", ok());
    h.reply("get_user_info", ok(user("alice", "auth-0", "tok-a", "")));
    tapText("确定更换");
    EXPECT_TRUE(h.toastShown("解绑成功"));
    // Requests add up over the test, and back() picks the successful one after the two refusals.
    EXPECT_EQ(h.requests("mobile_unbound").back().value("code"), "445566");
    EXPECT_EQ(h.requests("mobile_unbound").back().value("token"), "tok-a");
    // Here the parameter is absent altogether, unlike the recovery screen's empty mobile, which is
    // sent as an empty string.
    EXPECT_FALSE(h.requests("mobile_unbound").back().value("mobile"));
    h.advance(0.5);
    EXPECT_NE(h.currentVC(), vc);
}

TEST_F(PasswordScreensTest, UnbindViewLinksToServiceAndShowsAShortMobileAsItIs) {
    launch();
    // Four digits are too few for a mask that keeps three in front and four behind, so the number
    // is shown whole.
    signIn("alice", "tok-a", "1351");
    push<BindMobVC>();
    EXPECT_TRUE(h.shows("1351"));
    tapText("若无法解绑，请联系客服>");
    EXPECT_TRUE(std::dynamic_pointer_cast<ServiceVC>(h.currentVC()));
}

// The same fixture on the small device profile, for sizes that depend on the screen width.
class NarrowPhoneTest : public ScreenFixture {
protected:
    NarrowPhoneTest() : ScreenFixture(ui::DeviceProfile::small()) {}
};

TEST_F(NarrowPhoneTest, UnbindNoticeScalesWithTheWidth) {
    launch();
    signIn("alice", "tok-a", "13512345678");
    push<BindMobVC>();
    auto notice = std::dynamic_pointer_cast<ui::Label>(byId("BindMobVC.notice"));
    ASSERT_TRUE(notice);
    // The size is 13 points at a width of 375 and shrinks in proportion; a width of 320, for
    // instance, would give about 11.09. The tolerance only absorbs floating-point rounding.
    EXPECT_NEAR(notice->font().size(), 13.0 * ui::Screen::width() / 375, 1e-9);
    // Confirms that the profile really is narrower than 375; at exactly 375 an unscaled 13 would
    // pass the check above.
    EXPECT_LT(ui::Screen::width(), 375);
}
