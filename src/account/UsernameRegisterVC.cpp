/*
 * Builds the user-name registration form in code and sends what was typed to the server. The
 * layout is made once, when the view loads; after that the state of the agreement tick decides
 * whether the register button can be pressed. A press compares the two passwords and sends the
 * request, and the reply handler hands an accepted account to the shared sign-in bookkeeping,
 * whose continuation informs the delegate and then leaves the screen. Callbacks hold the screen
 * weakly, so a late reply does not keep it alive.
 */
#include "account/UsernameRegisterVC.h"

#include <algorithm>

#include "account/AccountForm.h"
#include "account/ClauseLineView.h"
#include "account/ServiceClauseVC.h"
#include "account/SignInBookkeeping.h"
#include "account/UserHelper.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "shell/ToolClass.h"

namespace {
constexpr double kRow = AccountForm::kRowHeight;
}

void UsernameRegisterVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    initSubview();
}

void UsernameRegisterVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    // Set on every appearance, not once at load, because the bar belongs to the navigation
    // controller and other screens on the stack can change it.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

// y is the running top edge: each block is placed at y, then y grows by the block's height plus
// the gap below it. The password row, for instance, starts at 20 + kRow + 15. A new row must
// advance y in the same way, or everything after it overlaps and the content height comes out
// short.
void UsernameRegisterVC::initSubview() {
    auto self = this->self<UsernameRegisterVC>();
    const double W = view()->frame().width();
    const double rowW = W - 30;

    scrollView_ = AccountForm::scrollArea(*view(), navHeight);

    double y = 20;
    auto nameRow = AccountForm::whiteRow({15, y, rowW, kRow}, "bt_login_user", "用户名");
    nameField_ = AccountForm::field(nameRow, 100, 15, "小写字母开头6-18位用户名", ui::KeyboardType::NamePhonePad,
                                    "UsernameRegisterVC.name");
    scrollView_->addSubview(nameRow);
    y += kRow + 15;

    auto psdRow = AccountForm::whiteRow({15, y, rowW, kRow}, "bt_login_lock", "密  码");
    psdField_ = AccountForm::field(psdRow, 100, kRow + 4, "请输入6-18位登录密码", ui::KeyboardType::ASCIICapable,
                                   "UsernameRegisterVC.password");
    psdField_->setSecureTextEntry(true);
    eyeButton_ = AccountForm::eyeButton(psdRow, "UsernameRegisterVC.eye");
    eyeButton_->addTarget(self, &UsernameRegisterVC::eyeClick, ui::TouchUpInside);
    scrollView_->addSubview(psdRow);
    y += kRow + 15;

    auto againRow = AccountForm::whiteRow({15, y, rowW, kRow}, "bt_mine_psd1", "确  认");
    psdField2_ = AccountForm::field(againRow, 100, kRow + 4, "请再次输入密码", ui::KeyboardType::ASCIICapable,
                                    "UsernameRegisterVC.again");
    psdField2_->setSecureTextEntry(true);
    eyeButton2_ = AccountForm::eyeButton(againRow, "UsernameRegisterVC.eye2");
    eyeButton2_->addTarget(self, &UsernameRegisterVC::eyeClick2, ui::TouchUpInside);
    scrollView_->addSubview(againRow);
    y += kRow + 12;

    clause_ = ClauseLineView::create({20, y, rowW, 24});
    // The screen owns clause_ and clause_ owns these closures, so capturing self strongly would
    // form a cycle that is never freed.
    std::weak_ptr<UsernameRegisterVC> weak = self;
    clause_->onTick = [weak] {
        auto s = weak.lock();
        if (!s) return;
        // Read before setTicked changes it, because the listener is told the old state. Unticking
        // a ticked box gives was = true, then setTicked(false), then tickClauseClick(true).
        const bool was = s->clause_->isTicked();
        s->setTicked(!was);
        if (s->tickClauseClick) s->tickClauseClick(was);
    };
    clause_->onClause = [weak] {
        if (auto s = weak.lock(); s && s->navigationController()) {
            s->navigationController()->push(std::make_shared<ServiceClauseVC>(), true);
        }
    };
    scrollView_->addSubview(clause_);
    y += 24 + 20;

    registerButton_ = AccountForm::actionButton({15, y, rowW, kRow}, "立即注册");
    registerButton_->addTarget(self, &UsernameRegisterVC::registerClick, ui::TouchUpInside);
    scrollView_->addSubview(registerButton_);
    y += kRow + 10;

    auto toMobile = AccountForm::textButton({W - 15 - 110, y, 110, 30}, "手机快速注册", 0x009BF8);
    toMobile->contentHorizontalAlignment = ui::ContentHorizontalAlignment::Right;
    toMobile->addTarget(self, &UsernameRegisterVC::toMobileRegister, ui::TouchUpInside);
    scrollView_->addSubview(toMobile);
    y += 30 + 20;

    AccountForm::fitContent(*scrollView_, y);
    // Must come last: setTicked uses both clause_ and registerButton_. tickClause is read only
    // here, so a value set after the view has loaded has no effect.
    setTicked(tickClause == 0);
}

// The one place where the tick, the button's colour and its enabled state change, which keeps them
// in step. registerClick does not look at the agreement itself; it relies on the button being
// disabled.
void UsernameRegisterVC::setTicked(bool ticked) {
    clause_->setTicked(ticked);
    registerButton_->setBackgroundColor(ToolClass::colorWithHex(ticked ? 0xFF982C : 0xCBCBCB));
    registerButton_->setEnabled(ticked);
}

void UsernameRegisterVC::eyeClick() { AccountForm::toggleEye(*psdField_, *eyeButton_); }
void UsernameRegisterVC::eyeClick2() { AccountForm::toggleEye(*psdField2_, *eyeButton2_); }

void UsernameRegisterVC::toMobileRegister() {
    if (auto nav = navigationController()) nav->pop(true);
}

void UsernameRegisterVC::registerClick() {
    // Copies, so the request and the bookkeeping after it use the same values even if the fields
    // are edited while the reply is on its way.
    const std::string username = nameField_->text();
    const std::string password = psdField_->text();
    const std::string again = psdField2_->text();
    nameField_->resignFirstResponder();
    psdField_->resignFirstResponder();
    psdField2_->resignFirstResponder();
    // The only test made before sending; otherwise the name and password go out as typed and the
    // reply decides.
    if (password != again) {
        ToolClass::showMessage("两次密码不同");
        return;
    }
    std::weak_ptr<UsernameRegisterVC> weak = self<UsernameRegisterVC>();
    ServerController::userRegister(
        username, password, UserHelper::deviceId(), UserHelper::clientId(), std::string(),
        [weak, username, password](const Json& reply) { registerReply(weak, reply, username, password); },
        [](const NetError& e) { foundation::logf("error %s", e.message.c_str()); });
}

// Static, with the name and password passed in, so that a successful registration is still
// recorded when the screen has gone before the reply arrives. Only the delegate call and the pop
// need the screen.
void UsernameRegisterVC::registerReply(const std::weak_ptr<UsernameRegisterVC>& weak, const Json& reply,
                                       const std::string& username, const std::string& password) {
    const Json& data = foundation::member(reply, "data");
    // An ok status alone is not enough: without a user dictionary in data there is nothing to sign
    // in with, so that reply also counts as a failure.
    if (!ReplyCheck::isOk(reply) || !SignInBookkeeping::isUserDictionary(data)) {
        std::string msg = ReplyCheck::msg(reply);
        // The fallback text covers only an ok reply that has no usable data and no message. A
        // refused reply shows its own message, even when that is empty.
        if (msg.empty() && ReplyCheck::isOk(reply)) msg = "注册失败，请稍后再试";
        ToolClass::showMessage(msg);
        return;
    }
    SignInBookkeeping::Path path;
    path.rowName = username;
    path.accounts = {username};
    path.keychain = SignInBookkeeping::Path::Keychain{username, password, true};
    path.then = [weak](const std::shared_ptr<UserModel>&) {
        auto self = weak.lock();
        if (!self) return;
        // The delegate hears of the success before the pop starts. It is held weakly, so a
        // receiver that has gone is skipped and the screen still closes.
        if (auto d = self->delegate.lock()) d->usernameRegisterSuccess();
        if (auto nav = self->navigationController()) nav->pop(true);
    };
    SignInBookkeeping::run(data, path);
}
