// The login screen in the launched app, driven through the automation interface: its layout, the
// login against the dev server, refusals, the saved-accounts picker, cancel and the return marker,
// the expired-login prompt and the presenting rule, the re-login at launch.
#include <gtest/gtest.h>

#include "account/ForgetPsdVC.h"
#include "account/LoginVC.h"
#include "account/RegisterVC.h"
#include "data/DBHelper.h"
#include "data/DBKeyStore.h"
#include "data/GIKeychain.h"
#include "data/TempData.h"
#include "data/UserDefaultKey.h"
#include "data/UserModel.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "shell/AppDelegate.h"
#include "shell/BaseVC.h"
#include "home/HomeVC.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"
#include "StoredRows.h"
#include "support/AppHarness.h"
#include "support/Replies.h"

using test::AppHarness;
using ui::Automation;

namespace {

using test::ok;
using test::refused;
// Builds the user object of an accepted sign-in reply. The auth and token defaults suit tests that
// do not look at them; tests that compare rows pass their own.
Json user(const std::string& name, const std::string& auth = "auth-9", const std::string& token = "tok-9") {
    return Json{{"username", name}, {"auth", auth}, {"token", token}, {"uid", 7}, {"mob", ""}, {"pingtaibi", "3"}};
}

// A screen of the app that needs a user: it asks for the user's data and, through the reply
// convention, gets the login screen on "no_login". With `answers` it is a LoginVCDelegate.
class NeedsUserVC : public BaseVC {
public:
    void viewDidLoad() override {
        BaseVC::viewDidLoad();
        setTitle("需要登录");
    }
    // Sends the session user's name and token, or two empty strings when nobody is signed in,
    // which the server stub can still answer with "no_login". The callback holds the screen
    // weakly, so a request on its way does not keep a closed screen alive.
    void load() {
        auto u = TempData::getuserdata();
        std::weak_ptr<NeedsUserVC> weak = self<NeedsUserVC>();
        ServerController::getUserInfo(u ? u->username : "", u ? u->token : "", ReplyCheck::handle(self(), [weak](const Json&) {
                                          if (auto s = weak.lock()) ++s->loaded;
                                      }),
                                      {});
    }
    // Counts accepted replies; a refusal leaves it as it was, which is how the tests tell a reload
    // from a mere request.
    int loaded = 0;
};

// The same screen with the delegate interface added, so a login screen opened for it can report
// back. The recorded events let tests check which call came and how often.
class AnswersLoginVC : public NeedsUserVC, public LoginVCDelegate {
public:
    // Loading again here is the retry after an expired login: the request refused with the old
    // token goes out once more with the new one.
    void loginSuccess() override {
        events.push_back("loginSuccess");
        load();
    }
    void loginFail() override { events.push_back("loginFail"); }
    std::vector<std::string> events;
};

// Each test has its own harness and in-memory keychain, so stored items do not pass from one test
// to the next. Launching is left to the test body, because some tests must store a user or set
// replies first.
class LoginVCTest : public ::testing::Test {
protected:
    // The keychain backend is in place before the test body launches the app, so what the app
    // writes at launch lands in the memory keychain too.
    void SetUp() override {
        DBKeyStore::setUseSecretService(false);
        keychain = std::make_shared<MemoryKeychain>();
        GIKeychain::setBackend(keychain);
    }
    // The backend is set through a static call and would otherwise outlast this fixture.
    void TearDown() override { GIKeychain::setBackend(nullptr); }

    // For tests that start signed out. Tests that restore a user call launchPastSplash()
    // themselves, since this check would fail for them.
    void launch() {
        h.launchPastSplash();
        ASSERT_FALSE(TempData::getuserdata());
    }
    // A screen pushed onto the home tab.
    template <class T>
    std::shared_ptr<T> pushScreen() {
        // Half a second on the virtual clock lets the push finish, so that later taps and
        // currentVC() meet the new screen.
        auto vc = std::make_shared<T>();
        ToolClass::pushVC(vc);
        h.advance(0.5);
        return vc;
    }
    // The flag decides what cancelling leaves behind: "1" writes the return marker, and the empty
    // default does not.
    std::shared_ptr<LoginVC> open(const std::shared_ptr<ui::ViewController>& from, const std::string& flag = {}) {
        auto login = LoginVC::presentFrom(from, true, flag);
        h.advance(0.5);
        return login;
    }
    // The cast gives null when the view found is not a text field, so callers that need the field
    // check it first.
    static std::shared_ptr<ui::TextField> field(const std::string& id) {
        return std::dynamic_pointer_cast<ui::TextField>(Automation::first(Automation::findByIdentifier(id)));
    }
    // Replaces the text instead of adding to it. One backspace is sent per byte of the old text,
    // which for the ASCII names used here is one per character: "alice" takes five.
    void typeInto(const std::string& id, const std::string& text) {
        auto f = field(id);
        ASSERT_TRUE(f) << id;
        Automation::tap(f);
        if (!f->text().empty()) Automation::backspace(static_cast<int>(f->text().size()));
        Automation::type(text);
        h.idle();
    }
    // A failed ASSERT inside typeInto() ends just that helper, not this one or the test, so the
    // first failure reported is the one to read.
    void signInAs(const std::string& account, const std::string& password) {
        typeInto("LoginVC.account", account);
        typeInto("LoginVC.password", password);
        ASSERT_TRUE(h.tap("登录"));
        h.advance(0.5);
    }
    // Checks both the controller and the visible link, because a login screen covered by another,
    // such as the recovery screen, is not shown though it still exists.
    bool loginShown() { return LoginVC::current() != nullptr && h.shows("忘记密码？"); }
    Json userRow(const std::string& name) { return stored::userRow(name); }
    int userRows() { return stored::userRows(); }
    std::vector<std::string> accounts() { return stored::accounts(); }
    // Each login answers with the typed name as the server's user name.
    void echoLogins() {
        // The reply is worked out from each request: typing "bob" gives auth "auth-bob" and token
        // "tok-bob". One stub thus serves several sign-ins, and the stored rows show whose login
        // wrote them.
        h.reply("login", [](const devserver::RecordedRequest& r) {
            auto name = r.value("username").value_or("");
            return ok(user(name, "auth-" + name, "tok-" + name));
        });
    }

    AppHarness h;
    // Shared with GIKeychain, which uses it as its backend, so a test can look at the stored items
    // directly.
    std::shared_ptr<MemoryKeychain> keychain;
};

// Opens the form twice from the same screen, first with no saved account and then with two, so
// that the prefilled name and the drop-down can be put down to the saved accounts.
TEST_F(LoginVCTest, LaysOutTheFormAndPrefillsTheNewestAccount) {
    launch();
    auto screen = pushScreen<NeedsUserVC>();
    open(screen);
    ASSERT_TRUE(loginShown());
    for (const char* text : {"取消", "账  号", "密  码", "登录", "快速注册", "忘记密码？"}) EXPECT_TRUE(h.shows(text)) << text;
    // No saved account: empty field with the other placeholder and no drop-down.
    EXPECT_TRUE(h.shows("请输入手机号或账号"));
    EXPECT_TRUE(h.shows("请输入登录密码"));
    EXPECT_TRUE(Automation::findByIdentifier("LoginVC.more").empty());
    auto nav = LoginVC::current()->navigationController();
    ASSERT_TRUE(nav);
    // The form sits in a navigation controller of its own that is presented, not pushed, and draws
    // its own cancel button in place of a navigation bar.
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_TRUE(nav->presentingViewController());
    h.tap("取消");
    h.advance(0.5);

    // With saved accounts the newest one is in the field and the drop-down is there.
    {
        DBHelper db;
        db.insertAcc("older");
        // The wait gives "newest" a later date than "older". Saved within the same second, the two
        // would have no certain order, and the test relies on the newest coming first.
        h.advance(1.5);
        db.insertAcc("newest");
        db.close();
    }
    open(screen);
    EXPECT_EQ(field("LoginVC.account")->text(), "newest");
    EXPECT_EQ(Automation::findByIdentifier("LoginVC.more").size(), 1u);

    // The eye shows and hides the password.
    typeInto("LoginVC.password", "abc");
    auto eye = std::dynamic_pointer_cast<ui::Button>(Automation::first(Automation::findByIdentifier("LoginVC.eye")));
    ASSERT_TRUE(eye);
    // The eye must change three things together: the field's secure entry, the button's image and
    // whether the plain text can be seen. Each is checked after both taps.
    EXPECT_TRUE(field("LoginVC.password")->isSecureTextEntry());
    Automation::tap(eye);
    EXPECT_FALSE(field("LoginVC.password")->isSecureTextEntry());
    EXPECT_EQ(eye->imageView()->displayedImageNames(), std::vector<std::string>{"bt_login_eye_open"});
    EXPECT_TRUE(h.shows("abc"));
    h.advance(2.1);
    Automation::tap(eye);
    EXPECT_TRUE(field("LoginVC.password")->isSecureTextEntry());
    EXPECT_EQ(eye->imageView()->displayedImageNames(), std::vector<std::string>{"bt_login_eye"});
    EXPECT_FALSE(h.shows("abc"));
}

// Follows one successful login from the request to the closed screen. The order matters: row,
// saved account and keychain item are the stored results, `login` goes out with the item in place,
// and the delegate hears of it last.
TEST_F(LoginVCTest, LoginFromAScreenWithADelegate) {
    launch();
    echoLogins();
    auto screen = pushScreen<AnswersLoginVC>();
    // A marker is planted beforehand so that its removal by a successful login can be seen;
    // starting from null would prove nothing.
    TempData::setcontrollerdata(Json{{"flag", "1"}});
    open(screen, "1");
    // The item for the in-game SDK is written before `login` is posted, the delegate answered after.
    bool itemAtLogin = false;
    std::vector<std::string> eventsAtLogin;
    foundation::NotificationCenter::defaultCenter().addObserver(
        "login",
        [&](const foundation::Notification&) {
            // Both values are captured while `login` is being delivered. Looked at after the login
            // they would show the final state and say nothing about the order.
            itemAtLogin = GIKeychain::getKeychainDataForKey("sdk_key").has_value();
            eventsAtLogin = screen->events;
        },
        keychain);
    signInAs("alice", "pw-secret");

    auto sent = h.requests("login");
    ASSERT_EQ(sent.size(), 1u);
    // Comparing the whole key list makes an added parameter fail the test as well as a missing
    // one.
    EXPECT_EQ(sent[0].keys(),
              (std::vector<std::string>{"api", "appid", "client_id", "device_id", "password", "tgid", "username"}));
    EXPECT_EQ(sent[0].value("appid"), "12");
    EXPECT_EQ(sent[0].value("username"), "alice");
    EXPECT_EQ(sent[0].value("password"), "pw-secret");
    EXPECT_EQ(sent[0].value("device_id")->size(), 36u);
    EXPECT_EQ(sent[0].value("client_id"), foundation::UserDefaults::standard().stringForKey(UserDefaultKey::clientId));
    EXPECT_TRUE(sent[0].signOk);

    EXPECT_EQ(userRow("alice"), (Json{{"auth", "auth-alice"}, {"token", "tok-alice"}, {"autologin", 1}}));
    EXPECT_EQ(accounts(), std::vector<std::string>{"alice"});
    auto item = GIKeychain::getKeychainDataForKey("sdk_key");
    ASSERT_TRUE(item);
    // The item holds the name and password as typed, not the auth or token of the reply; the
    // mobile stays empty for a login by account name.
    EXPECT_EQ((*item)["account"][0]["username"], "alice");
    EXPECT_EQ((*item)["account"][0]["password"], "pw-secret");
    EXPECT_EQ((*item)["phone"]["mobile"], "");
    ASSERT_TRUE(TempData::getuserdata());
    EXPECT_EQ(TempData::getuserdata()->username, "alice");
    EXPECT_EQ(TempData::getuserdata()->autologin, 1);
    EXPECT_EQ(h.posted("login").size(), 1u);
    EXPECT_TRUE(itemAtLogin);
    // The copy taken at `login` is empty although the delegate has its loginSuccess by now, which
    // puts the notification before the delegate call.
    EXPECT_TRUE(eventsAtLogin.empty());
    EXPECT_EQ(screen->events, std::vector<std::string>{"loginSuccess"});
    // The return dictionary is cleared and the screen dismissed.
    EXPECT_TRUE(TempData::getcontrollerdata().is_null());
    EXPECT_FALSE(LoginVC::current());
    EXPECT_FALSE(h.shows("忘记密码？"));
    EXPECT_EQ(h.currentVC(), screen);
    // Nothing secret on the console.
    EXPECT_FALSE(h.logged("pw-secret"));
    EXPECT_FALSE(h.logged("auth-alice"));
}

// All four tries use the same open screen without closing it, so a refusal must leave the form fit
// for another attempt. The first two are refused by the server; the last two are accepted replies
// that name no user, which the app itself has to treat as failures.
TEST_F(LoginVCTest, RefusalsShowTheMessageAndWriteNothing) {
    launch();
    auto screen = pushScreen<AnswersLoginVC>();
    open(screen);
    struct Case {
        const char* name;
        std::string account, password;
        Json reply;
        // For a refusal this is the server's message; for an accepted reply without a usable user
        // it is the app's own text.
        std::string toast;
    } cases[] = {
        {"wrong password", "alice", "bad", refused("密码错误"), "密码错误"},
        // Sent as they are: the server says what is missing.
        {"empty fields", "", "", refused("请输入用户名"), "请输入用户名"},
        {"ok without a user", "alice", "pw", ok(""), "登录失败，请稍后再试"},
        {"ok with a nameless user", "alice", "pw", ok(Json{{"token", "t"}}), "登录失败，请稍后再试"},
    };
    // Counts the tries, and with them both the requests and the loginFail calls: after the third
    // case there must be three of each.
    int n = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.reply("login", c.reply);
        typeInto("LoginVC.account", c.account);
        typeInto("LoginVC.password", c.password);
        ASSERT_TRUE(h.tap("登录"));
        h.advance(0.5);
        auto sent = h.requests("login");
        ASSERT_EQ(sent.size(), static_cast<std::size_t>(++n));
        EXPECT_EQ(sent.back().value("username"), c.account);
        EXPECT_EQ(sent.back().value("password"), c.password);
        EXPECT_TRUE(h.toastShown(c.toast));
        EXPECT_EQ(screen->events.size(), static_cast<std::size_t>(n));
        EXPECT_EQ(screen->events.back(), "loginFail");
        // The screen stays with both fields as typed.
        EXPECT_TRUE(loginShown());
        EXPECT_EQ(field("LoginVC.account")->text(), c.account);
        EXPECT_EQ(field("LoginVC.password")->text(), c.password);
        // Gives the message time to go. The last two cases expect the same text, and the transport
        // check further down expects none of these texts on screen.
        h.advance(2.5);
    }
    // Nothing is reset between the tries, so one set of checks shows that none of the four wrote a
    // row, an account or a keychain item or posted `login`.
    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_EQ(userRows(), 0);
    EXPECT_TRUE(accounts().empty());
    EXPECT_TRUE(keychain->items.empty());
    EXPECT_TRUE(h.posted("login").empty());

    // A transport failure: the road's own notice, the console line, and the screen as it was.
    for (int line = 1; line <= 6; ++line) h.server().setFault(line, devserver::Fault{devserver::Fault::Kind::Refuse});
    // The fields still hold the last case's values, so the button can be pressed again without
    // typing.
    ASSERT_TRUE(h.tap("登录"));
    h.advance(0.5);
    EXPECT_TRUE(h.logged("error "));
    // A failed transport must not be passed off as a refusal, so neither a server message nor the
    // general login failure text may appear.
    for (const auto& c : cases) EXPECT_FALSE(h.shows(c.toast));
    EXPECT_EQ(screen->events.size(), 4u);  // no loginFail for a failed transport
    EXPECT_TRUE(loginShown());
    h.server().clearFaults();
}

// Seven names are saved one after another and the list keeps six: "user1", the oldest, is dropped.
// The picker has to offer exactly those that remain.
TEST_F(LoginVCTest, SevenLoginsLeaveSixSavedAccountsAndThePickerOffersThem) {
    launch();
    echoLogins();
    auto screen = pushScreen<AnswersLoginVC>();
    for (int i = 1; i <= 7; ++i) {
        SCOPED_TRACE(i);
        open(screen);
        signInAs("user" + std::to_string(i), "pw");
        // Stops at once if a login failed, since the screen would still be up and open() in the
        // next pass would not start from a fresh form.
        ASSERT_FALSE(LoginVC::current());
        h.advance(1.1);  // a new second for each account's date
    }
    EXPECT_EQ(accounts(), (std::vector<std::string>{"user7", "user6", "user5", "user4", "user3", "user2"}));
    EXPECT_EQ(screen->events.size(), 7u);

    open(screen);
    EXPECT_EQ(field("LoginVC.account")->text(), "user7");
    typeInto("LoginVC.password", "typed");
    Automation::tap(Automation::first(Automation::findByIdentifier("LoginVC.more")));
    h.idle();
    // The password field had the focus from the typing above; opening the picker has to take it
    // away.
    EXPECT_FALSE(field("LoginVC.password")->isFirstResponder());
    ASSERT_TRUE(h.shows("请选择账号"));
    auto panel = Automation::first(Automation::findByIdentifier("MoreAccountView.panel"));
    ASSERT_TRUE(panel);
    EXPECT_DOUBLE_EQ(panel->frame().height(), 280);
    for (int i = 2; i <= 7; ++i) EXPECT_TRUE(h.shows("user" + std::to_string(i)));
    // The dropped account must be missing from the picker as well as from the stored list.
    EXPECT_FALSE(h.shows("user1"));
    // The title does nothing.
    h.tap("请选择账号");
    EXPECT_TRUE(h.shows("请选择账号"));
    // A row fills only the account field.
    h.tap("user3");
    EXPECT_FALSE(h.shows("请选择账号"));
    EXPECT_EQ(field("LoginVC.account")->text(), "user3");
    EXPECT_EQ(field("LoginVC.password")->text(), "typed");
    // A tap outside the panel changes nothing.
    h.advance(2.1);
    Automation::tap(Automation::first(Automation::findByIdentifier("LoginVC.more")));
    h.idle();
    ASSERT_TRUE(h.shows("请选择账号"));
    // This point lies outside the panel. Such a tap closes the picker and leaves the name chosen
    // before, "user3", in place.
    h.tapAt(10, 60);
    EXPECT_FALSE(h.shows("请选择账号"));
    EXPECT_EQ(field("LoginVC.account")->text(), "user3");
    EXPECT_TRUE(loginShown());
}

// Cancelling with flag "1" writes {"flag": "1"}. With an empty flag or "0" nothing is written, and
// nothing is removed either: in the third case a marker that was there before has to survive.
TEST_F(LoginVCTest, CancelLeavesTheReturnMarkerOnlyWithFlagOne) {
    launch();
    auto screen = pushScreen<AnswersLoginVC>();
    struct Case {
        const char* flag;
        Json before;
        Json after;
    } cases[] = {
        {"1", nullptr, Json{{"flag", "1"}}},
        {"", nullptr, nullptr},
        {"", Json{{"flag", "1"}}, Json{{"flag", "1"}}},
        {"0", nullptr, nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string("flag ") + c.flag);
        // Set anew for each case; otherwise the marker written by the first case would still be
        // there in the second, which expects null.
        TempData::setcontrollerdata(c.before);
        open(screen, c.flag);
        ASSERT_TRUE(loginShown());
        ASSERT_TRUE(h.tap("取消"));
        h.advance(0.5);
        EXPECT_FALSE(LoginVC::current());
        EXPECT_EQ(h.currentVC(), screen);
        EXPECT_EQ(TempData::getcontrollerdata(), c.after);
    }
    // Cancelling is neither success nor failure: the delegate hears nothing, in any of the cases,
    // and no login request goes out.
    EXPECT_TRUE(screen->events.empty());
    EXPECT_TRUE(h.requests("login").empty());
}

// Both links push onto the login screen's own navigation, so going back from recovery shows the
// form again and registration can be opened from the same login screen.
TEST_F(LoginVCTest, LinksOpenRegistrationAndRecovery) {
    launch();
    auto screen = pushScreen<AnswersLoginVC>();
    open(screen, "1");
    ASSERT_TRUE(h.tap("忘记密码？"));
    h.advance(0.5);
    EXPECT_TRUE(h.shows("忘记密码"));
    // The recovery title differs from the link on the login form by the question mark alone, so
    // the class of the top screen is checked too.
    EXPECT_TRUE(std::dynamic_pointer_cast<ForgetPsdVC>(h.currentVC()));
    Automation::tap(Automation::first(Automation::findByIdentifier("nav-back")));
    h.advance(0.5);
    EXPECT_TRUE(loginShown());

    ASSERT_TRUE(h.tap("快速注册"));
    h.advance(0.5);
    EXPECT_TRUE(h.shows("手机快速注册"));
    // The cast gives access to the delegate, through which registration reports to the login
    // screen beneath it.
    auto reg = std::dynamic_pointer_cast<RegisterVC>(h.currentVC());
    ASSERT_TRUE(reg);
    // The registration signed the user in and tells the login screen, which tells its opener and
    // closes as after a login: no "cancelled" marker for a user who has just signed in.
    auto d = reg->delegate.lock();
    ASSERT_TRUE(d);
    // Called directly in place of a real registration, so no request is sent and no user is
    // stored; what is tested is how the login screen passes the news on and closes.
    d->registerSuccess();
    h.advance(0.5);
    EXPECT_EQ(screen->events, std::vector<std::string>{"loginSuccess"});
    EXPECT_FALSE(LoginVC::current());
    EXPECT_EQ(h.currentVC(), screen);
    // The screen was opened with flag "1", so closing it by way of cancel would have left the
    // marker here.
    EXPECT_TRUE(TempData::getcontrollerdata().is_null());
}

// The sign-in belongs to the request, not to the screen: user, row, saved account, keychain item
// and notification must all come about although the form was closed before the reply.
TEST_F(LoginVCTest, ReplyAfterTheScreenHasGoneStillSignsIn) {
    launch();
    echoLogins();
    auto screen = pushScreen<AnswersLoginVC>();
    open(screen);
    typeInto("LoginVC.account", "late");
    typeInto("LoginVC.password", "pw-late");
    // Cancel while the request is in flight.
    ASSERT_TRUE(Automation::tapText("登录"));
    // No clock step lies between the two taps, so the cancel is handled before the reply.
    // Advancing the clock in between would let the login finish first.
    ASSERT_TRUE(Automation::tapText("取消"));
    h.advance(0.5);
    EXPECT_FALSE(LoginVC::current());
    ASSERT_TRUE(TempData::getuserdata());
    EXPECT_EQ(TempData::getuserdata()->username, "late");
    EXPECT_EQ(userRow("late"), (Json{{"auth", "auth-late"}, {"token", "tok-late"}, {"autologin", 1}}));
    EXPECT_EQ(accounts(), std::vector<std::string>{"late"});
    EXPECT_TRUE(GIKeychain::getKeychainDataForKey("sdk_key"));
    EXPECT_EQ(h.posted("login").size(), 1u);
    // The gone screen is not touched: no delegate call, nothing dismissed under the opener.
    EXPECT_TRUE(screen->events.empty());
    EXPECT_EQ(h.currentVC(), screen);
    EXPECT_TRUE(screen->navigationController()->presentingViewController() == nullptr);
}

// Goes through three screens whose token is refused: one that can be the delegate, one that
// cannot, and one closed before the reply. The session user is cleared each time; the login screen
// and the reload depend on the screen.
TEST_F(LoginVCTest, ExpiredLoginPromptWithAndWithoutLoginSuccess) {
    launch();
    // Accepts just "tok-bob", which is the token echoLogins() hands out when "bob" signs in. The
    // first load is therefore refused and the one after the sign-in succeeds.
    h.reply("get_user_info", [](const devserver::RecordedRequest& r) {
        return r.value("token") == "tok-bob" ? ok(Json{{"mob", ""}, {"pingtaibi", "1"}}) : refused("请先登录", "no_login");
    });
    echoLogins();

    // With loginSuccess: the screen becomes the delegate and asks again after the sign-in.
    auto u = std::make_shared<UserModel>();
    u->username = "bob";
    u->token = "expired";
    TempData::setuserdata(u);
    auto screen = pushScreen<AnswersLoginVC>();
    // Sends "expired"; the "no_login" reply clears the session user and presents the login screen
    // with this screen as its delegate.
    screen->load();
    h.advance(0.5);
    EXPECT_FALSE(TempData::getuserdata());
    ASSERT_TRUE(loginShown());
    EXPECT_FALSE(h.toastShown("请先登录"));  // the default convention shows no msg for "no_login"
    // A second "no_login" while the login screen is up brings no second one.
    auto first = LoginVC::current();
    // The session is empty by now, so this request carries an empty token and is refused too.
    screen->load();
    h.advance(0.5);
    EXPECT_EQ(LoginVC::current(), first);
    // Makes sure that no second login screen was put on top of the first one's navigation
    // controller.
    EXPECT_EQ(first->navigationController()->presentedViewController(), nullptr);
    EXPECT_EQ(h.requests("get_user_info").size(), 2u);
    signInAs("bob", "pw");
    EXPECT_EQ(screen->events, std::vector<std::string>{"loginSuccess"});
    // Two refused requests and the one made by loginSuccess(). That last one is accepted, which is
    // why `loaded` is 1 and not 3.
    EXPECT_EQ(h.requests("get_user_info").size(), 3u);
    EXPECT_EQ(screen->loaded, 1);
    EXPECT_FALSE(LoginVC::current());

    // Without loginSuccess: the login screen comes, and after the sign-in nothing reloads.
    TempData::getuserdata()->token = "expired";
    // Starts the request count afresh for this part, so that a single get_user_info later means
    // there was no reload.
    h.server().clearRequests();
    auto plain = pushScreen<NeedsUserVC>();
    plain->load();
    h.advance(0.5);
    ASSERT_TRUE(loginShown());
    // This screen does not implement LoginVCDelegate, so the login screen has nobody to report to.
    EXPECT_FALSE(LoginVC::current()->delegate.lock());
    signInAs("carol", "pw");
    EXPECT_EQ(h.requests("get_user_info").size(), 1u);
    EXPECT_EQ(plain->loaded, 0);
    EXPECT_EQ(h.currentVC(), plain);

    // A screen that has gone by the reply gets no login screen; the user is still signed out.
    TempData::getuserdata()->token = "expired";
    {
        auto gone = pushScreen<AnswersLoginVC>();
        gone->load();
        // Popped before the clock moves, so the reply finds the screen closed. The end of the
        // block then drops the test's own reference, and load() holds just a weak one.
        gone->navigationController()->pop(false);
    }
    h.advance(0.5);
    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_FALSE(LoginVC::current());
}

// A live pointer does not prove that the screen is still on display. Here the reply's callback
// keeps the popped screen alive, and the session must be cleared without a login screen being
// presented from it.
TEST_F(LoginVCTest, AScreenPoppedButStillHeldGetsNoLoginScreen) {
    launch();
    h.reply("get_user_info", refused("请先登录", "no_login"));
    auto u = std::make_shared<UserModel>();
    u->username = "bob";
    u->token = "expired";
    TempData::setuserdata(u);
    // The reply's own code holds the screen until it has run.
    std::weak_ptr<AnswersLoginVC> gone;
    {
        auto screen = pushScreen<AnswersLoginVC>();
        gone = screen;
        // The lambda captures the screen by value on purpose. The reply is a refusal, so its body
        // does not matter; it is there to hold the reference.
        ServerController::getUserInfo("bob", "expired", ReplyCheck::handle(screen, [screen](const Json&) {}), {});
        screen->navigationController()->pop(false);
    }
    h.advance(0.5);
    // Once the reply is dealt with, the callback is gone and with it the last reference to the
    // screen.
    EXPECT_TRUE(gone.expired());
    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_FALSE(LoginVC::current());
    EXPECT_FALSE(h.shows("忘记密码？"));
    // Home is on top again, with no trace of a login screen presented from the popped one.
    EXPECT_TRUE(std::dynamic_pointer_cast<HomeVC>(h.currentVC()));

    // The app is not stuck: the next screen that asks gets a login screen it can close.
    auto screen = pushScreen<AnswersLoginVC>();
    open(screen);
    ASSERT_TRUE(loginShown());
    ASSERT_TRUE(h.tap("取消"));
    h.advance(0.5);
    EXPECT_FALSE(h.shows("忘记密码？"));
    EXPECT_EQ(h.currentVC(), screen);
}

// The screen is able to be the delegate, and all three options differ from the default, so each
// effect below can be traced to one of them.
TEST_F(LoginVCTest, ExpiredLoginPromptFollowsTheScreensOptions) {
    launch();
    h.reply("get_user_info", refused("请先登录", "no_login"));
    auto screen = pushScreen<AnswersLoginVC>();
    // The screen asks for the return marker and keeps its loginSuccess to itself.
    ReplyCheck::Options options;
    // Keeps the screen from being made the delegate although it implements the interface;
    // `delegate` stays empty and no event is recorded.
    options.asDelegate = false;
    // Becomes flag "1" on the login screen, so cancelling it writes the return marker.
    options.loginFlag = true;
    // By default the message of a "no_login" refusal is not shown; with this option it is.
    options.toastNoLogin = true;
    ServerController::getUserInfo("bob", "expired", ReplyCheck::handle(screen, {}, options), {});
    h.advance(0.5);
    EXPECT_TRUE(h.toastShown("请先登录"));
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->delegate.lock());
    EXPECT_EQ(login->flag, "1");
    ASSERT_TRUE(h.tap("取消"));
    h.advance(0.5);
    EXPECT_EQ(TempData::getcontrollerdata(), (Json{{"flag", "1"}}));
    EXPECT_TRUE(screen->events.empty());
}

// Covers two ways of coming back to an open login screen: uncovering it reads the saved accounts
// again, while asking for it a second time leaves the typed text alone.
TEST_F(LoginVCTest, ShownAgainItReadsTheNewestAccount) {
    launch();
    auto screen = pushScreen<AnswersLoginVC>();
    open(screen);
    EXPECT_EQ(field("LoginVC.account")->text(), "");
    // Another path remembers an account while the screen is covered by the recovery screen.
    ASSERT_TRUE(h.tap("忘记密码？"));
    h.advance(0.5);
    {
        DBHelper db;
        db.insertAcc("fresh");
        db.close();
    }
    Automation::tap(Automation::first(Automation::findByIdentifier("nav-back")));
    h.advance(0.5);
    EXPECT_EQ(field("LoginVC.account")->text(), "fresh");
    // The drop-down was missing when the form was first opened with no saved account, so it has to
    // be added to the existing form as well.
    EXPECT_EQ(Automation::findByIdentifier("LoginVC.more").size(), 1u);
    // What the person typed is kept when the login screen is asked for again.
    typeInto("LoginVC.account", "mine");
    {
        DBHelper db;
        // Puts "newer" in a later second than "fresh". It is then surely the newest account, and
        // finding "mine" in the field cannot be due to an unclear order.
        h.advance(1.1);
        db.insertAcc("newer");
        db.close();
    }
    // With a login screen already up, presentFrom() hands back that one and makes no new form,
    // which would have been filled with "newer".
    EXPECT_EQ(LoginVC::presentFrom(screen), LoginVC::current());
    EXPECT_EQ(field("LoginVC.account")->text(), "mine");
}

// A login screen can also be opened where no screen waits for the outcome; it must then come up
// with an empty delegate.
TEST_F(LoginVCTest, HubCardOpensTheLoginScreenWithoutDelegate) {
    launch();
    // A tap at a fixed point, so this test depends on the layout of the home screen. The install
    // panel has to be closed before the card can be reached.
    h.tapAt(187, 720);
    h.advance(0.5);
    ui::Automation::tap(ui::Automation::first(ui::Automation::findByIdentifier("InstallToolView.close")));
    ASSERT_TRUE(h.tap("点击登录"));
    h.advance(0.5);
    ASSERT_TRUE(loginShown());
    EXPECT_FALSE(LoginVC::current()->delegate.lock());
    EXPECT_FALSE(h.shows("省钱攻略"));
}

// The row is stored before the launch, with autologin 1, so the app starts with a restored user
// and signs in again by itself.
TEST_F(LoginVCTest, RestoredUserIsSignedInAgainAtLaunchThenTheVipPopup) {
    h.storeUser("alice", "auth-a", "tok-a", 1);
    std::vector<std::string> order;
    h.reply("login_by_auth", [&](const devserver::RecordedRequest&) {
        // Recorded inside the reply handlers, that is, in the order in which the server gets the
        // requests; the popup may be asked for only after the re-login.
        order.push_back("login_by_auth");
        return ok(user("alice", "auth-b", "tok-b"));
    });
    h.reply("kefu_vip_pop", [&](const devserver::RecordedRequest&) {
        order.push_back("kefu_vip_pop");
        return ok(Json{{"content", "会员福利"}, {"gold", "8"}, {"mt_id", "2"}, {"endtime", "0"}});
    });
    h.launchPastSplash();
    ASSERT_TRUE(TempData::getuserdata());
    // "tok-b" comes from the reply, while the stored row had "tok-a": the session uses the renewed
    // token, not the restored one.
    EXPECT_EQ(TempData::getuserdata()->token, "tok-b");
    EXPECT_EQ(order, (std::vector<std::string>{"login_by_auth", "kefu_vip_pop"}));
    EXPECT_EQ(h.posted("login").size(), 1u);
    EXPECT_EQ(Automation::findByClass("VIPPrizeAlertView").size(), 1u);
    EXPECT_TRUE(h.shows("会员福利"));
    EXPECT_TRUE(h.shows("金币X8"));
}

// A refused re-login at launch is silent: the user is signed out, but neither `loginOut` nor
// `login` is posted, no popup is asked for and no login screen comes up.
TEST_F(LoginVCTest, RefusedReloginAtLaunchSignsOutWithoutLoginOut) {
    h.storeUser("alice", "auth-a", "tok-a", 1);
    h.reply("login_by_auth", refused("登录已过期"));
    h.launchPastSplash();
    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_TRUE(h.posted("loginOut").empty());
    EXPECT_TRUE(h.posted("login").empty());
    EXPECT_TRUE(h.requests("kefu_vip_pop").empty());
    EXPECT_TRUE(Automation::findByClass("VIPPrizeAlertView").empty());
    EXPECT_FALSE(LoginVC::current());
    // The row keeps its old auth, token and autologin 1, unlike after a sign-out by the user,
    // which blanks them.
    EXPECT_EQ(userRow("alice"), (Json{{"auth", "auth-a"}, {"token", "tok-a"}, {"autologin", 1}}));
}

}  // namespace
