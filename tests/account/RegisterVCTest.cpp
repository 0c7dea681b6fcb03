// The two registration screens and the agreement page, reached from the login screen: the requests,
// the sign-in that follows, the once-per-installation marker, the shared tick, and the refusals.
#include <gtest/gtest.h>

#include "account/RegisterVC.h"
#include "account/ServiceClauseVC.h"
#include "account/UsernameRegisterVC.h"
#include "data/UserDefaultKey.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "platform/web/HeadlessWebView.h"
#include "ScreenFixture.h"
#include "StoredRows.h"

using screens::ok;
using screens::refused;
using screens::user;
using ui::Automation;

namespace {

// The optional keeps a key that was never written apart from one holding an empty text; the check
// before the first registration depends on that.
std::optional<std::string> defaultsText(const char* key) {
    return foundation::UserDefaults::standard().stringForKey(key);
}

}  // namespace

class RegisterVCTest : public ScreenFixture {
protected:
    // The flag is handed on to the login screen. The returned opener lies below the whole flow and
    // records loginSuccess, so a test can check both that it was told and that it is on top again.
    std::shared_ptr<screens::OpenerVC> openRegister(const std::string& flag = {}) {
        auto opener = openLogin(flag);
        tapText("快速注册");
        return opener;
    }
    // Both registration screens give their button the same title, so this one lookup serves the
    // tests of either screen.
    std::shared_ptr<ui::Button> registerButton() { return button("立即注册"); }
    // The tick's state is read from the name of the image it shows. A missing tick gives an empty
    // string, which matches neither state and fails the comparison.
    std::string tickImage() {
        auto tick = std::dynamic_pointer_cast<ui::Button>(byId("clause-tick"));
        return tick ? tick->imageView()->displayedImageNames().at(0) : "";
    }
    // Watches what the keychain holds when `login` is posted.
    void watchKeychainAtLogin() {
        // The keychain is looked at while the notification is being delivered. A check after the
        // tap could not tell whether the item was written before `login` or after it, and the two
        // kinds of registration differ in exactly that.
        foundation::NotificationCenter::defaultCenter().addObserver(
            "login", [this](const foundation::Notification&) { itemAtLogin = GIKeychain::getKeychainDataForKey("sdk_key").has_value(); },
            keychain);
    }
    bool itemAtLogin = false;
};

TEST_F(RegisterVCTest, MobileRegistrationSignsInAndClosesTheLoginFlow) {
    launch();
    // Listed are the typed password and code as well as the auth and token of the reply, so
    // neither what goes out nor what comes back may reach the console.
    secrets = {"pw-0123", "098765", "auth-m", "tok-m"};
    auto opener = openRegister("1");
    ASSERT_TRUE(std::dynamic_pointer_cast<RegisterVC>(h.currentVC()));
    for (const char* text : {"手机快速注册", "手机号", "验证码", "密  码", "获取验证码", "立即注册", "用户名注册",
                             "请输入11位手机号", "请输入验证码", "请输入6-18位登录密码"}) {
        EXPECT_TRUE(h.shows(text)) << text;
    }
    // The password starts hidden, as on the login screen.
    EXPECT_TRUE(field("RegisterVC.password")->isSecureTextEntry());
    EXPECT_EQ(tickImage(), "bt_login_tick2");
    // The marker has to be missing at this point, or the "NO" found after the registration would
    // prove nothing.
    ASSERT_FALSE(defaultsText(UserDefaultKey::UUID));

    typeInto("RegisterVC.mobile", "13800001111");
    h.reply("get_code", ok());
    tapText("获取验证码");
    auto code = h.requests("get_code");
    ASSERT_EQ(code.size(), 1u);
    EXPECT_EQ(code[0].keys(), (std::vector<std::string>{"api", "appid", "is_check", "mobile", "tgid"}));
    EXPECT_EQ(code[0].value("mobile"), "13800001111");
    EXPECT_EQ(code[0].value("is_check"), "1");
    EXPECT_TRUE(h.toastShown("短信已发送，请注意查收!"));

    typeInto("RegisterVC.code", "098765");
    typeInto("RegisterVC.password", "pw-0123");
    h.reply("mobile_register", ok(user("m13800001111", "auth-m", "tok-m")));
    // The observer must be in place before the tap, since `login` is posted while the tap is being
    // handled.
    watchKeychainAtLogin();
    tapText("立即注册");

    auto sent = h.requests("mobile_register");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].keys(),
              (std::vector<std::string>{"api", "client_id", "code", "device_id", "mobile", "password", "tgid"}));
    // Texts as typed: the leading zero stays.
    EXPECT_EQ(sent[0].value("code"), "098765");
    EXPECT_EQ(sent[0].value("password"), "pw-0123");
    EXPECT_EQ(sent[0].value("mobile"), "13800001111");
    // Only the length is checked, here and for the stored id below, because the test does not fix
    // the value itself.
    EXPECT_EQ(sent[0].value("device_id")->size(), 36u);

    // The bookkeeping of a mobile registration.
    EXPECT_EQ(stored::userRow("m13800001111"), (Json{{"auth", "auth-m"}, {"token", "tok-m"}, {"autologin", 1}}));
    EXPECT_EQ(stored::accounts(), (std::vector<std::string>{"13800001111", "m13800001111"}));
    ASSERT_TRUE(TempData::getuserdata());
    EXPECT_EQ(TempData::getuserdata()->username, "m13800001111");
    auto item = GIKeychain::getKeychainDataForKey("sdk_key");
    ASSERT_TRUE(item);
    // The keychain holds what the user typed, the bare number and the password, and not the
    // returned name with its "m" in front.
    EXPECT_EQ((*item)["account"][0]["username"], "13800001111");
    EXPECT_EQ((*item)["account"][0]["password"], "pw-0123");
    // After a mobile registration the item is already there when `login` is posted; the user-name
    // registration below does it the other way round.
    EXPECT_TRUE(itemAtLogin);
    EXPECT_EQ(h.posted("login").size(), 1u);
    // Once per installation.
    EXPECT_EQ(defaultsText(UserDefaultKey::UUID), "NO");
    EXPECT_EQ(defaultsText(UserDefaultKey::deviceId)->size(), 36u);

    // The whole flow closed as after a login: the opener heard it, and no "cancelled" marker.
    h.advance(1);
    EXPECT_EQ(opener->events, std::vector<std::string>{"loginSuccess"});
    EXPECT_FALSE(LoginVC::current());
    EXPECT_EQ(h.currentVC(), opener);
    EXPECT_TRUE(TempData::getcontrollerdata().is_null());
}

TEST_F(RegisterVCTest, RefusalsKeepTheFormAndTheInstallationMarkerIsWrittenOnce) {
    launch();
    secrets = {"pw-x"};
    openRegister();
    // Each of these replies must leave the user signed out. They differ in the toast: the server's
    // message is shown where there is one, and a fixed text stands in when an ok reply brings
    // neither a user nor a message.
    struct Case {
        const char* name;
        Json reply;
        std::string toast;
    } cases[] = {
        {"refused", refused("验证码错误"), "验证码错误"},
        {"ok without a user", ok(""), "注册失败，请稍后再试"},
        {"ok without a user, with a message", Json{{"state", "ok"}, {"data", ""}, {"msg", "请稍后"}}, "请稍后"},
    };
    typeInto("RegisterVC.password", "pw-x");
    std::optional<std::string> deviceId;
    std::size_t n = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.reply("mobile_register", c.reply);
        tapText("立即注册");
        // Empty texts are sent as they are.
        auto sent = h.requests("mobile_register");
        // The request list grows over the loop, so each tap must add exactly one entry: 1, 2, then
        // 3.
        ASSERT_EQ(sent.size(), ++n);
        // Only the password was filled in. The form does no check of its own on the number or the
        // code, so the decision is left to the server.
        EXPECT_EQ(sent.back().value("mobile"), "");
        EXPECT_EQ(sent.back().value("code"), "");
        EXPECT_TRUE(h.toastShown(c.toast));
        EXPECT_FALSE(TempData::getuserdata());
        EXPECT_TRUE(h.posted("login").empty());
        EXPECT_EQ(field("RegisterVC.password")->text(), "pw-x");
        EXPECT_TRUE(std::dynamic_pointer_cast<RegisterVC>(h.currentVC()));
        // The marker and the device id stay what the first attempt wrote.
        EXPECT_EQ(defaultsText(UserDefaultKey::UUID), "NO");
        // The first pass records the id, and the two later passes compare against it; a new id
        // made on every attempt would fail from the second pass on.
        if (!deviceId) deviceId = defaultsText(UserDefaultKey::deviceId);
        EXPECT_EQ(defaultsText(UserDefaultKey::deviceId), deviceId);
        h.advance(3);
    }
    // A failed attempt leaves only the marker and the device id behind: no user row and no
    // keychain item.
    EXPECT_EQ(stored::userRows(), 0);
    EXPECT_TRUE(keychain->items.empty());
}

TEST_F(RegisterVCTest, TheTickIsSharedBothWays) {
    launch();
    openRegister();
    // Unticked: grey and inert.
    tapId("clause-tick");
    EXPECT_EQ(tickImage(), "bt_login_tick1");
    EXPECT_EQ(registerButton()->backgroundColor(), ToolClass::colorWithHex(0xCBCBCB));
    // tapText fails when the title cannot be found, so the tap did land on the button and the
    // missing request is due to its being disabled.
    tapText("立即注册");
    EXPECT_TRUE(h.requests("mobile_register").empty());

    // The steps build on each other, each starting in the state the last one left: unticked stays
    // unticked, then becomes ticked, then unticked again. Changing their order changes what has to
    // be expected.
    struct Step {
        const char* where;
        bool tapThere;       // tap the tick on the user-name screen before going back
        bool expectTicked;   // what the mobile screen shows afterwards
    } steps[] = {
        {"opened unticked, left alone", false, false},
        {"ticked there", true, true},
        {"unticked there", true, false},
    };
    // Follows the shared state through the loop. It starts as false because the tick was tapped
    // off above.
    bool ticked = false;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.where);
        tapText("用户名注册");
        ASSERT_TRUE(std::dynamic_pointer_cast<UsernameRegisterVC>(h.currentVC()));
        // It starts in the mobile screen's state.
        EXPECT_EQ(tickImage(), ticked ? "bt_login_tick2" : "bt_login_tick1");
        EXPECT_EQ(registerButton()->backgroundColor(), ToolClass::colorWithHex(ticked ? 0xFF982C : 0xCBCBCB));
        EXPECT_EQ(registerButton()->isEnabled(), ticked);
        if (s.tapThere) {
            tapId("clause-tick");
            ticked = !ticked;
        }
        // This link leads back to the mobile screen, which has to take over the tick along with
        // the button's colour and its enabled state.
        tapText("手机快速注册");
        h.advance(0.5);
        ASSERT_TRUE(std::dynamic_pointer_cast<RegisterVC>(h.currentVC()));
        EXPECT_EQ(tickImage(), s.expectTicked ? "bt_login_tick2" : "bt_login_tick1");
        EXPECT_EQ(registerButton()->isEnabled(), s.expectTicked);
        EXPECT_EQ(registerButton()->backgroundColor(), ToolClass::colorWithHex(s.expectTicked ? 0xFF982C : 0xCBCBCB));
        h.advance(2);  // past the links' tap throttle
    }
}

TEST_F(RegisterVCTest, UserNameRegistrationChecksTheConfirmationThenSignsIn) {
    launch();
    secrets = {"Secret1", "Secret1 ", "auth-n", "tok-n"};
    auto opener = openRegister("1");
    tapText("用户名注册");
    for (const char* text : {"用户名注册（不推荐）", "用户名", "密  码", "确  认", "立即注册", "手机快速注册",
                             "小写字母开头6-18位用户名", "请输入6-18位登录密码", "请再次输入密码"}) {
        EXPECT_TRUE(h.shows(text)) << text;
    }
    EXPECT_TRUE(field("UsernameRegisterVC.password")->isSecureTextEntry());
    EXPECT_TRUE(field("UsernameRegisterVC.again")->isSecureTextEntry());

    typeInto("UsernameRegisterVC.name", "newplayer");
    typeInto("UsernameRegisterVC.password", "Secret1");
    // Exact comparison: a trailing blank is a different password.
    typeInto("UsernameRegisterVC.again", "Secret1 ");
    tapText("立即注册");
    EXPECT_TRUE(h.toastShown("两次密码不同"));
    EXPECT_TRUE(h.requests("register").empty());
    h.advance(2);

    // typeInto deletes the old text before typing, so the field holds "Secret1" alone and now
    // equals the password.
    typeInto("UsernameRegisterVC.again", "Secret1");
    // The server answers with a different spelling, "NewPlayer" for "newplayer", so the checks
    // below can tell which of the two names each store uses.
    h.reply("register", ok(user("NewPlayer", "auth-n", "tok-n")));
    watchKeychainAtLogin();
    tapText("立即注册");
    auto sent = h.requests("register");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].keys(), (std::vector<std::string>{"api", "appid", "client_id", "device_id", "mob", "password", "repassword",
                                                "tgid", "username"}));
    EXPECT_EQ(sent[0].value("username"), "newplayer");
    EXPECT_EQ(sent[0].value("password"), "Secret1");
    EXPECT_EQ(sent[0].value("mob"), "");
    EXPECT_EQ(sent[0].value("device_id")->size(), 36u);

    // The row under the typed name, both names remembered, the keychain after `login`.
    EXPECT_EQ(stored::userRow("newplayer"), (Json{{"auth", "auth-n"}, {"token", "tok-n"}, {"autologin", 1}}));
    EXPECT_TRUE(stored::userRow("NewPlayer").is_null());
    EXPECT_EQ(stored::accounts(), (std::vector<std::string>{"newplayer", "NewPlayer"}));
    // The item is still missing when `login` is posted, so an observer of that notification cannot
    // count on the keychain after this kind of registration.
    EXPECT_FALSE(itemAtLogin);
    auto item = GIKeychain::getKeychainDataForKey("sdk_key");
    ASSERT_TRUE(item);
    EXPECT_EQ((*item)["account"][0]["username"], "newplayer");
    ASSERT_TRUE(TempData::getuserdata());
    // The signed-in user carries the server's spelling, although the row and the keychain keep the
    // typed one.
    EXPECT_EQ(TempData::getuserdata()->username, "NewPlayer");

    // Relayed through the mobile screen to the login screen, which closes the flow.
    h.advance(1);
    EXPECT_EQ(opener->events, std::vector<std::string>{"loginSuccess"});
    EXPECT_FALSE(LoginVC::current());
    EXPECT_EQ(h.currentVC(), opener);
    EXPECT_TRUE(TempData::getcontrollerdata().is_null());
}

TEST_F(RegisterVCTest, UserNameRefusalShowsTheMessage) {
    launch();
    openRegister();
    tapText("用户名注册");
    // All fields are left empty. The two passwords are then equal, so the comparison passes, the
    // request goes out and the refusal comes from the server.
    h.reply("register", refused("该用户名已被注册"));
    tapText("立即注册");
    ASSERT_EQ(h.requests("register").size(), 1u);
    EXPECT_TRUE(h.toastShown("该用户名已被注册"));
    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_TRUE(std::dynamic_pointer_cast<UsernameRegisterVC>(h.currentVC()));
}

TEST_F(RegisterVCTest, TheAgreementComesFromThePackage) {
    launch();
    openRegister();
    tapId("clause-text");
    auto page = std::dynamic_pointer_cast<ServiceClauseVC>(h.currentVC());
    ASSERT_TRUE(page);
    EXPECT_TRUE(h.shows("用户协议"));
    auto web = std::dynamic_pointer_cast<web::HeadlessWebView>(page->webView());
    ASSERT_TRUE(web);
    // The page fills what the 88-point bar leaves of the 812-point screen, which is 724 points.
    EXPECT_EQ(web->frame(), (ui::Rect{0, 88, 375, 812 - 88}));
    EXPECT_NE(web->lastHTML().find("用户协议"), std::string::npos);
    const auto base = "file://" + std::filesystem::absolute(foundation::Paths::resources()).string();
    // rfind with position 0 can only match at the very start, so a result of 0 means that the
    // address begins with the app's own resource folder.
    EXPECT_EQ(web->pendingURL().rfind(base, 0), 0u) << web->pendingURL();
    // Nothing from a server.
    for (const auto& url : web->navigationsRequested()) EXPECT_EQ(url.rfind("http", 0), std::string::npos) << url;
}

// Runs the same screens on the device profile without a notch. The base fixture sets the notched
// profile again in TearDown, so later tests are not affected.
class RegisterVCSmallPhoneTest : public ScreenFixture {
protected:
    RegisterVCSmallPhoneTest() : ScreenFixture(ui::DeviceProfile::standard()) {}
};

TEST_F(RegisterVCSmallPhoneTest, TheAgreementPageStartsBelowTheShorterBar) {
    launch();
    openLogin();
    tapText("快速注册");
    tapId("clause-text");
    auto page = std::dynamic_pointer_cast<ServiceClauseVC>(h.currentVC());
    ASSERT_TRUE(page);
    // The bar is 64 points high here, which leaves 667 - 64 = 603 points for the page.
    EXPECT_EQ(page->webView()->frame(), (ui::Rect{0, 64, 375, 667 - 64}));
}
