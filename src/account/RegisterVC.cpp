/*
 * Lays out the mobile registration form, requests the SMS code and sends the registration. The
 * agreement tick governs the register button, and setTicked changes both together, also when the
 * tick is changed on the user-name screen. A good reply runs through the shared sign-in
 * bookkeeping before the delegate is told and the screen pops. The reply handler holds the screen
 * weakly, so a user who leaves early is still signed in when the reply comes.
 */
#include "account/RegisterVC.h"

#include <algorithm>

#include "account/AccountForm.h"
#include "account/ClauseLineView.h"
#include "account/ServiceClauseVC.h"
#include "account/SignInBookkeeping.h"
#include "account/UserHelper.h"
#include "account/UsernameRegisterVC.h"
#include "data/UserDefaultKey.h"
#include "kit/CodeCountdown.h"
#include "net/DeviceInfo.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "shell/ToolClass.h"

namespace {
constexpr double kRow = AccountForm::kRowHeight;
}

void RegisterVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    initSubview();
}

void RegisterVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    // Set at each appearance, because the bar belongs to the shared navigation controller and
    // another screen may have hidden it.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void RegisterVC::initSubview() {
    auto self = this->self<RegisterVC>();
    const double W = view()->frame().width();
    const double rowW = W - 30;

    scrollView_ = AccountForm::scrollArea(*view(), navHeight);

    // y is the running top edge: each block advances it by its own height and gap, and the last
    // value goes to fitContent. A new row must advance it in the same way.
    double y = 20;
    auto mobRow = AccountForm::whiteRow({15, y, rowW, kRow}, "bt_login_phone", "手机号");
    mobField_ = AccountForm::field(mobRow, 100, 15, "请输入11位手机号", ui::KeyboardType::NumberPad, "RegisterVC.mobile");
    scrollView_->addSubview(mobRow);
    y += kRow + 15;

    auto codeRow = AccountForm::whiteRow({15, y, rowW, kRow}, "zrv_mine_code", "验证码");
    // The button has to exist before the field, whose third argument comes from the button's left
    // edge: in a row 345 wide, a button at 245 gives 345 - 245 + 10 = 110.
    codeBtn_ = AccountForm::codeButton(codeRow, "获取验证码", true);
    codeField_ = AccountForm::field(codeRow, 100, rowW - codeBtn_->frame().x() + 10, "请输入验证码",
                                    ui::KeyboardType::NumberPad, "RegisterVC.code");
    codeBtn_->addTarget(self, &RegisterVC::getCode, ui::TouchUpInside);
    // Grey while locked, orange again afterwards.
    countdown_ = CodeCountdown::attach(codeBtn_, CodeCountdown::Options::restyled(
                                                     "RegisterVC", ToolClass::colorWithHex(0xEAEAEA),
                                                     ToolClass::colorWithHex(0xFF982C),
                                                     ToolClass::colorWithHex(0xFF982C), ui::Color::white()));
    scrollView_->addSubview(codeRow);
    y += kRow + 15;

    auto psdRow = AccountForm::whiteRow({15, y, rowW, kRow}, "bt_login_lock", "密  码");
    psdField_ = AccountForm::field(psdRow, 100, kRow + 4, "请输入6-18位登录密码", ui::KeyboardType::ASCIICapable,
                                   "RegisterVC.password");
    psdField_->setSecureTextEntry(true);
    eyeButton_ = AccountForm::eyeButton(psdRow, "RegisterVC.eye");
    eyeButton_->addTarget(self, &RegisterVC::eyeClick, ui::TouchUpInside);
    scrollView_->addSubview(psdRow);
    y += kRow + 12;

    clause_ = ClauseLineView::create({20, y, rowW, 24});
    std::weak_ptr<RegisterVC> weak = self;
    // The screen owns clause_, which owns this closure, so a strong pointer here would keep the
    // screen alive for good. The handler asks for the opposite of the present state through
    // setTicked, which takes the register button along.
    clause_->onTick = [weak] {
        if (auto s = weak.lock()) s->setTicked(!s->clause_->isTicked());
    };
    clause_->onClause = [weak] {
        if (auto s = weak.lock(); s && s->navigationController()) {
            s->navigationController()->push(std::make_shared<ServiceClauseVC>(), true);
        }
    };
    scrollView_->addSubview(clause_);
    y += 24 + 20;

    registerButton_ = AccountForm::actionButton({15, y, rowW, kRow}, "立即注册");
    registerButton_->addTarget(self, &RegisterVC::registerClick, ui::TouchUpInside);
    scrollView_->addSubview(registerButton_);
    y += kRow + 10;

    auto toName = AccountForm::textButton({W - 15 - 90, y, 90, 30}, "用户名注册", 0x009BF8);
    toName->contentHorizontalAlignment = ui::ContentHorizontalAlignment::Right;
    toName->addTarget(self, &RegisterVC::toUsernameRegister, ui::TouchUpInside);
    scrollView_->addSubview(toName);
    y += 30 + 20;

    AccountForm::fitContent(*scrollView_, y);
}

// ---- the agreement tick

void RegisterVC::setTicked(bool ticked) {
    clause_->setTicked(ticked);
    registerButton_->setBackgroundColor(ToolClass::colorWithHex(ticked ? 0xFF982C : 0xCBCBCB));
    // registerClick does not test the tick itself, so this enabled state is what ties registration
    // to the agreement.
    registerButton_->setEnabled(ticked);
}

// ---- actions

void RegisterVC::endFieldEditing() {
    mobField_->resignFirstResponder();
    codeField_->resignFirstResponder();
    psdField_->resignFirstResponder();
}

void RegisterVC::eyeClick() { AccountForm::toggleEye(*psdField_, *eyeButton_); }

void RegisterVC::getCode() {
    endFieldEditing();
    // The reply goes straight to the handler that the countdown supplies; the error handler given
    // here only logs.
    ServerController::getMobCode(mobField_->text(), std::string("1"), countdown_->onReply(),
                                 [](const NetError& e) { foundation::logf("error %s", e.message.c_str()); });
}

void RegisterVC::markInstallation() {
    auto& defaults = foundation::UserDefaults::standard();
    // A stored "NO" marks the work as done. The first call writes the mark and a fresh deviceId;
    // later calls return here, so the id stays the same over repeated registrations.
    if (defaults.stringForKey(UserDefaultKey::UUID) == std::optional<std::string>("NO")) return;
    defaults.setObject("NO", UserDefaultKey::UUID);
    defaults.setObject(DeviceInfo::newUUID(), UserDefaultKey::deviceId);
}

void RegisterVC::registerClick() {
    // Sent as typed, empty or not: the server says what is missing.
    const std::string code = codeField_->text();
    const std::string password = psdField_->text();
    const std::string mobile = mobField_->text();
    // Runs before the request is built, so a new deviceId is already stored when
    // UserHelper::deviceId is called.
    markInstallation();
    endFieldEditing();
    std::weak_ptr<RegisterVC> weak = self<RegisterVC>();
    // The reply closure carries copies of the number and password as they were sent, since the
    // fields can be edited, or the screen can go, before the answer arrives.
    ServerController::userRegisterByMobile(
        password, UserHelper::deviceId(), UserHelper::clientId(), mobile, code,
        [weak, mobile, password](const Json& reply) { registerReply(weak, reply, mobile, password); }, {});
}

void RegisterVC::registerReply(const std::weak_ptr<RegisterVC>& weak, const Json& reply, const std::string& mobile,
                               const std::string& password) {
    const Json& data = foundation::member(reply, "data");
    // An ok state alone is not enough: the bookkeeping below needs a usable user dictionary in
    // "data".
    if (!ReplyCheck::isOk(reply) || !SignInBookkeeping::isUserDictionary(data)) {
        std::string msg = ReplyCheck::msg(reply);
        // The fixed text covers just the reply that claims success but brings neither a usable
        // user nor a message; otherwise the server's own words are shown.
        if (msg.empty() && ReplyCheck::isOk(reply)) msg = "注册失败，请稍后再试";
        ToolClass::showMessage(msg);
        return;
    }
    SignInBookkeeping::Path path;
    // The remembered account and the keychain entry come from the values sent, not from the reply.
    path.accounts = {mobile};
    path.keychain = SignInBookkeeping::Path::Keychain{mobile, password, false};
    // Only these last steps need the screen. The locked pointer keeps it alive through the
    // delegate call and the pop.
    path.then = [weak](const std::shared_ptr<UserModel>&) {
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->delegate.lock()) d->registerSuccess();
        if (auto nav = self->navigationController()) nav->pop(true);
    };
    SignInBookkeeping::run(data, path);
}

void RegisterVC::toUsernameRegister() {
    auto next = std::make_shared<UsernameRegisterVC>();
    next->setDelegate(self<RegisterVC>());
    // The number runs opposite to the bool: 0 stands for ticked and 1 for not ticked.
    next->setTickClause(clause_->isTicked() ? 0 : 1);
    std::weak_ptr<RegisterVC> weak = self<RegisterVC>();
    // The other screen reports the state from before its tap: ours takes the new one.
    next->setTickClauseClick([weak](bool wasTicked) {
        if (auto s = weak.lock()) s->setTicked(!wasTicked);
    });
    if (auto nav = navigationController()) nav->push(next, true);
}

void RegisterVC::usernameRegisterSuccess() {
    // Ends with the same two steps as a mobile registration, but starts no bookkeeping from here.
    if (auto d = delegate.lock()) d->registerSuccess();
    if (auto nav = navigationController()) nav->pop(true);
}
