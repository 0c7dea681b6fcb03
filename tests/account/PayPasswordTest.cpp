// The pay password: the set form's six boxes and its six-character rule, the change form with its
// code, the prompt before a payment, and the box entry itself.
#include <gtest/gtest.h>

#include "account/ModifyPayPsdVC.h"
#include "account/PopPasswordView.h"
#include "account/TTPasswordView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Window.h"
#include "ScreenFixture.h"

using screens::ok;
using screens::refused;
using ui::Automation;

namespace {

// Stands in for the screen that opens the form and is told when the password is saved. The tests
// read the count twice, so a refusal must leave it at 0 and a success must raise it to exactly 1.
class PayOpenerVC : public BaseVC, public ModifyPayPsdVCDelegate {
public:
    void bindPayPsdSuccess() override { ++saved; }
    int saved = 0;
};

// Writes the three callbacks into one list in the order they arrive, so a single comparison checks
// which calls came, in what order and with which code.
class PromptDelegate : public PopPasswordViewDelegate {
public:
    void useStoreCode(const std::string& code) override { events.push_back("code:" + code); }
    void disAction() override { events.push_back("close"); }
    void forget_payPsd() override { events.push_back("forget"); }
    std::vector<std::string> events;
};

// Gives one string per box in the order of dataSource, and an empty string for a box without a
// character. Four characters in six boxes therefore read as "1", "2", "3", "4", "", "".
std::vector<std::string> boxTexts(const TTPasswordView& v) {
    std::vector<std::string> out;
    for (const auto& box : v.dataSource) out.push_back(box->text());
    return out;
}

}  // namespace

class PayPasswordTest : public ScreenFixture {
protected:
    // Takes the first box entry found on screen and returns null when there is none, so a caller
    // has to assert the result before using it.
    std::shared_ptr<TTPasswordView> boxes() {
        auto all = Automation::findByClass("TTPasswordView");
        return all.empty() ? nullptr : std::dynamic_pointer_cast<TTPasswordView>(all.front());
    }
    // The flag chooses the form: "1" brings up the six boxes, an empty one the form with account
    // and code. Flag and delegate are set before the push, so both are in place when the screen
    // appears.
    std::shared_ptr<ModifyPayPsdVC> open(const std::string& flag, const std::shared_ptr<PayOpenerVC>& opener) {
        auto vc = std::make_shared<ModifyPayPsdVC>();
        vc->setFlag(flag);
        vc->setDelegete(opener);
        return push(vc);
    }
};

TEST_F(PayPasswordTest, SetFormSendsOnlySixCharactersAsTyped) {
    launch();
    signIn("alice", "tok-a");
    // TearDown searches every log line for these strings as a whole, so a password a test types
    // has to be listed here in full to be covered.
    secrets = {"012345", "tok-a"};
    auto opener = push<PayOpenerVC>();
    open("1", opener);
    EXPECT_TRUE(h.shows("设置支付密码"));
    EXPECT_TRUE(h.shows("请设置安全码，以保障您的资金安全"));
    auto entry = boxes();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->frame().size, (ui::Size{256.5, 39}));
    ASSERT_EQ(entry->dataSource.size(), 6u);
    // The keyboard is up at once.
    EXPECT_TRUE(ui::Keyboard::shared().isVisible());

    // Five characters: nothing is sent.
    Automation::type("01234");
    h.idle();
    tapText("保存");
    EXPECT_TRUE(h.toastShown("请输入6位支付密码"));
    EXPECT_TRUE(h.requests("userinfo_add").empty());
    h.advance(2);

    // The sixth closes the keyboard; the text goes as typed, leading zero and all.
    Automation::tap(entry);
    Automation::type("5");
    h.idle();
    EXPECT_FALSE(ui::Keyboard::shared().isVisible());
    // The reply is queued before the tap, because the tap itself sends the request. The second
    // argument is the state that leads to the login screen below, where a plain refusal only shows
    // its message.
    h.reply("userinfo_add", refused("请先登录", "no_login"));
    tapText("保存");
    auto sent = h.requests("userinfo_add");
    ASSERT_EQ(sent.size(), 1u);
    // The complete key list is compared, so a field added to the request or dropped from it fails
    // here even when the values checked below are right.
    EXPECT_EQ(sent[0].keys(),
              (std::vector<std::string>{"api", "mob", "paypassword", "sfzid", "sfzname", "tgid", "token", "username"}));
    EXPECT_EQ(sent[0].value("paypassword"), "012345");
    EXPECT_EQ(sent[0].value("username"), "alice");
    for (const char* key : {"mob", "sfzid", "sfzname"}) EXPECT_EQ(sent[0].value(key), "") << key;
    // An expired session: the login screen without a delegate, the user kept.
    h.advance(0.5);
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    // With no delegate on this login screen, nobody would be told of a successful sign-in; the
    // form underneath simply stays as it was.
    EXPECT_FALSE(login->delegate.lock());
    EXPECT_TRUE(TempData::getuserdata());
    tapText("取消");
    h.advance(2);

    // Nothing is typed again: the second attempt sends the six characters still held by the boxes
    // after the login screen was cancelled.
    h.reply("userinfo_add", ok());
    tapText("保存");
    EXPECT_TRUE(h.toastShown("支付密码绑定成功"));
    // Exactly one call means that neither the short entry nor the expired session was reported as
    // a success.
    EXPECT_EQ(opener->saved, 1);
    h.advance(0.5);
    EXPECT_EQ(h.currentVC(), opener);
}

TEST_F(PayPasswordTest, ChangeFormUsesTheAccountFieldAndACode) {
    launch();
    signIn("alice", "tok-a");
    secrets = {"654321", "778899"};
    auto opener = push<PayOpenerVC>();
    open("", opener);
    for (const char* text : {"修改支付密码", "登录账号", "新支付密码", "验  证  码", "发送验证码", "确定修改",
                             "请设置登录密码", "请输入验证码"}) {
        EXPECT_TRUE(h.shows(text)) << text;
    }
    auto account = field("ModifyPayPsdVC.account");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->text(), "alice");
    // The name comes from the signed-in user and cannot be edited, so the code and the new
    // password always go to that account.
    EXPECT_FALSE(account->isEnabled());
    EXPECT_TRUE(field("ModifyPayPsdVC.password")->isSecureTextEntry());
    auto sure = button("确定修改");
    ASSERT_TRUE(sure);
    ASSERT_TRUE(sure->currentBackgroundImage());

    h.reply("get_code_by_name", ok());
    tapText("发送验证码");
    // The code is requested by user name, so this form never needs the phone number.
    ASSERT_EQ(h.requests("get_code_by_name").size(), 1u);
    EXPECT_EQ(h.requests("get_code_by_name")[0].value("username"), "alice");

    typeInto("ModifyPayPsdVC.password", "654321");
    typeInto("ModifyPayPsdVC.code", "778899");
    // The refusal comes first to show that the form stays open with its texts. The second tap
    // sends the same values without any retyping.
    h.reply("edit_paypwd", refused("验证码错误"));
    tapText("确定修改");
    EXPECT_TRUE(h.toastShown("验证码错误"));
    EXPECT_EQ(opener->saved, 0);
    h.advance(2);

    h.reply("edit_paypwd", ok());
    tapText("确定修改");
    auto sent = h.requests("edit_paypwd");
    // The harness keeps the requests of the whole test, so the refused attempt is entry 0 and the
    // accepted one entry 1.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].keys(), (std::vector<std::string>{"api", "appid", "code", "newpwd", "tgid", "username"}));
    EXPECT_EQ(sent[1].value("username"), "alice");
    EXPECT_EQ(sent[1].value("code"), "778899");
    EXPECT_EQ(sent[1].value("newpwd"), "654321");
    EXPECT_TRUE(h.toastShown("支付密码修改成功"));
    EXPECT_EQ(opener->saved, 1);
    h.advance(0.5);
    EXPECT_EQ(h.currentVC(), opener);
}

TEST_F(PayPasswordTest, PromptAsksPerTypeAndReportsSixCharacters) {
    launch();
    // The type decides both the question and whether the characters are masked: "open" asks for
    // the payment password hidden, "check" asks for the security code in plain text.
    struct Case {
        const char* type;
        const char* tip;
        bool hidden;
    } cases[] = {{"open", "请输入支付密码", true}, {"check", "请输入安全码", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto prompt = PopPasswordView::initViewwithtype(c.type);
        auto delegate = std::make_shared<PromptDelegate>();
        prompt->setDelegate(delegate);
        ui::Application::shared().keyWindow()->addSubview(prompt);
        h.idle();
        EXPECT_TRUE(h.shows(c.tip));
        EXPECT_EQ(prompt->password->textField.lock()->isSecureTextEntry(), c.hidden);
        EXPECT_EQ(prompt->password->textField.lock()->keyboardType(), ui::KeyboardType::NumbersAndPunctuation);

        // Five characters must report nothing and the sixth must report once. The leading zeros
        // show that the code is handled as text: as a number, 000012 would arrive as 12.
        Automation::type("00001");
        h.idle();
        EXPECT_TRUE(delegate->events.empty());
        Automation::type("2");
        h.idle();
        EXPECT_EQ(delegate->events, std::vector<std::string>{"code:000012"});

        // The remaining tries arrive as a JSON number and are put into the message. A failed try
        // also empties the text and all six boxes, so the next entry starts from nothing.
        prompt->failPassword(Json(3));
        EXPECT_TRUE(h.shows("密码错误，您还有3次机会"));
        EXPECT_EQ(prompt->tip->textColor(), ToolClass::colorWithHex(0xFF3674));
        EXPECT_EQ(prompt->password->text(), "");
        EXPECT_EQ(boxTexts(*prompt->password), std::vector<std::string>(6, ""));

        // The full entry put the keyboard away; the prompt takes taps once it has slid back.
        h.advance(0.5);
        tapText("忘记密码？");
        tapId("PopPasswordView.close");
        // The list still holds the code from the entry above. The failure added no event of its
        // own, and the two taps follow in the order they were made.
        EXPECT_EQ(delegate->events, (std::vector<std::string>{"code:000012", "forget", "close"}));
        // The prompt leaves the window before the next case, so the texts looked up there can only
        // come from that case's own prompt.
        prompt->removeFromSuperview();
        h.advance(2);
    }
}

TEST_F(PayPasswordTest, BoxEntryRefusesASeventhCharacterAndReopensOnATouch) {
    launch();
    auto entry = TTPasswordView::create({20, 300, 240, 40});
    entry->setElementMargin(6);
    entry->setElementCount(6);
    std::vector<std::string> reported;
    entry->setPasswordBlock([&](const std::string& t) { reported.push_back(t); });
    ui::Application::shared().keyWindow()->addSubview(entry);
    h.idle();
    // Box width = (240 - 6 * 5) / 6 = 35, each 41 points on.
    ASSERT_EQ(entry->dataSource.size(), 6u);
    // The second box starts at 1 * (35 + 6) = 41 and the sixth at 5 * 41 = 205. The last one ends
    // at 205 + 35 = 240, exactly the width of the view.
    EXPECT_EQ(entry->dataSource[1]->frame(), (ui::Rect{41, 0, 35, 40}));
    EXPECT_EQ(entry->dataSource[5]->frame(), (ui::Rect{205, 0, 35, 40}));
    // Box tags count from 1, not from 0, and the text field that takes the typing has a tag of its
    // own.
    EXPECT_EQ(entry->dataSource[0]->tag(), 1);
    EXPECT_EQ(entry->textField.lock()->tag(), TTPasswordView::kFieldTag);
    EXPECT_TRUE(ui::Keyboard::shared().isVisible());

    Automation::type("123456");
    h.idle();
    EXPECT_EQ(boxTexts(*entry), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_TRUE(entry->dataSource[0]->isSecureTextEntry());
    EXPECT_FALSE(ui::Keyboard::shared().isVisible());

    // A touch opens the keyboard again; a seventh character is refused and reported to nobody.
    Automation::tap(entry);
    h.idle();
    EXPECT_TRUE(ui::Keyboard::shared().isVisible());
    // The number of reports is taken before the extra key, because comparing only the last text
    // could not tell a repeated report of "123456" from none.
    const auto before = reported.size();
    Automation::type("7");
    h.idle();
    EXPECT_EQ(entry->text(), "123456");
    EXPECT_EQ(reported.size(), before);
    // Deleting works on a full entry and is reported too: two characters off "123456" empty the
    // last two boxes and send "1234".
    Automation::backspace(2);
    h.idle();
    EXPECT_EQ(boxTexts(*entry), (std::vector<std::string>{"1", "2", "3", "4", "", ""}));
    EXPECT_EQ(reported.back(), "1234");
    // The masking can be lifted after the boxes exist, and it reaches boxes that are already
    // filled.
    entry->setNoSecure();
    EXPECT_FALSE(entry->dataSource[0]->isSecureTextEntry());
    entry->removeFromSuperview();

    // No boxes: nothing drawn, nothing divided.
    auto none = TTPasswordView::create({0, 0, 100, 30});
    // With a count of 0 the width rule above would divide by zero. A count of 0 also means that
    // the entry is full from the start, so the first key is refused just like the seventh above.
    none->setElementCount(0);
    ui::Application::shared().keyWindow()->addSubview(none);
    h.idle();
    EXPECT_TRUE(none->dataSource.empty());
    Automation::type("1");
    h.idle();
    EXPECT_EQ(none->text(), "");
}
