/*
 * Shows the bound mobile number, requests a code for the signed-in user and submits the code with
 * the new password. Both requests identify the account by the username read from TempData when the
 * button is tapped; the number on screen is for display and is not sent. A successful change signs
 * the user out and returns to the root of the navigation stack, and the sign-out does not depend
 * on this screen still existing.
 */
#include "account/ModifyLoginPsdVC.h"

#include <algorithm>
#include <optional>

#include "account/AccountForm.h"
#include "account/SignInBookkeeping.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/CodeCountdown.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "shell/ToolClass.h"

namespace {

constexpr double kRow = AccountForm::kRowHeight;
constexpr double kCaption = 100;

void logError(const NetError& e) { foundation::logf("error %s", e.message.c_str()); }

// Gives no value, not an empty string, when nobody is signed in, so the requests can tell the two
// apart.
std::optional<std::string> signedInName() {
    auto user = TempData::getuserdata();
    return user ? std::optional<std::string>(user->username) : std::nullopt;
}

}  // namespace

void ModifyLoginPsdVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    initSubview();
}

void ModifyLoginPsdVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    // The bar is shared by the screens of the navigation controller, so its state is set again on
    // each appearance.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void ModifyLoginPsdVC::initSubview() {
    auto self = this->self<ModifyLoginPsdVC>();
    const double W = view()->frame().width();
    const double rowW = W - 30;

    scrollView_ = AccountForm::scrollArea(*view(), navHeight);

    double y = 20;
    auto mobRow = AccountForm::greyRow({15, y, rowW, kRow}, "绑定手机号", kCaption);
    // Fills the row between caption and right margin: a 345-point row leaves 345 - 100 - 15 = 230
    // points.
    mobLabel_ = Kit::label({kCaption, 0, rowW - kCaption - 15, kRow}, 15, 0x333333);
    auto user = TempData::getuserdata();
    // Read once while building. Without a signed-in user an empty number is passed, so the row
    // still gets built.
    mobLabel_->setText(ToolClass::getjiamiphonenum(user ? user->mob : ""));
    mobRow->addSubview(mobLabel_);
    scrollView_->addSubview(mobRow);
    y += kRow + 15;

    auto codeRow = AccountForm::greyRow({15, y, rowW, kRow}, "验  证  码", kCaption);
    codeBtn_ = AccountForm::codeButton(codeRow, "发送验证码", false, 80);
    // Needs the finished button: its x gives the right inset, so the field ends 10 points before
    // it.
    codeField_ = AccountForm::field(codeRow, kCaption, rowW - codeBtn_->frame().x() + 10, "请输入验证码",
                                    ui::KeyboardType::NumberPad, "ModifyLoginPsdVC.code");
    codeBtn_->addTarget(self, &ModifyLoginPsdVC::getCode, ui::TouchUpInside);
    countdown_ = CodeCountdown::attach(codeBtn_, CodeCountdown::Options::plain("ModifyLoginPsdVC"));
    scrollView_->addSubview(codeRow);
    y += kRow + 15;

    auto psdRow = AccountForm::greyRow({15, y, rowW, kRow}, "新登录密码", kCaption);
    psdField_ = AccountForm::field(psdRow, kCaption, 15, "请设置登录密码", ui::KeyboardType::ASCIICapable,
                                   "ModifyLoginPsdVC.password");
    psdField_->setSecureTextEntry(true);
    scrollView_->addSubview(psdRow);
    y += kRow + 30;

    auto sure = AccountForm::actionButton({15, y, rowW, kRow}, "确定修改", 17, 5);
    sure->addTarget(self, &ModifyLoginPsdVC::sureClick, ui::TouchUpInside);
    scrollView_->addSubview(sure);
    y += kRow + 20;

    AccountForm::fitContent(*scrollView_, y);
}

void ModifyLoginPsdVC::getCode() {
    codeField_->resignFirstResponder();
    psdField_->resignFirstResponder();
    // The reply goes to the countdown's handler, so countdown_ must be attached before the button
    // can be tapped. initSubview does both.
    ServerController::getCodeByUsername(signedInName(), countdown_->onReply(), logError);
}

void ModifyLoginPsdVC::sureClick() {
    codeField_->resignFirstResponder();
    psdField_->resignFirstResponder();
    std::weak_ptr<ModifyLoginPsdVC> weak = self<ModifyLoginPsdVC>();
    // These options govern how ReplyCheck treats a "no_login" reply. With asDelegate off, a login
    // screen opened for it does not report back here.
    ReplyOptions options;
    options.toastNoLogin = true;
    options.asDelegate = false;
    options.clearUser = false;
    ServerController::modifyPsdByCode(signedInName(), codeField_->text(), psdField_->text(),
                                      ReplyCheck::handle(weak, [weak](const Json&) {
                                          ToolClass::showMessage("登录密码修改成功");
                                          // The old auth must not sign the user in again at the next launch.
                                          SignInBookkeeping::signOut();
                                          // The message and the sign-out have already run at this
                                          // point. Only the navigation needs the screen, so it
                                          // alone is skipped when the screen is gone.
                                          auto self = weak.lock();
                                          if (self && self->navigationController()) {
                                              self->navigationController()->popToRoot(true);
                                          }
                                      }, options),
                                      logError);
}
