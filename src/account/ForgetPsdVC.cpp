/*
 * Builds a scrolling form once in viewDidLoad and then works in two separate requests: getCode
 * asks for an SMS code for the typed number, and sureClick sends number, code and new password
 * together. The actions read the text fields at the moment of the tap, so the fields are the only
 * copy of what was typed. Replies arrive later through callbacks; the one for the password change
 * holds the screen weakly and pops it on success.
 */
#include "account/ForgetPsdVC.h"

#include <algorithm>

#include "account/AccountForm.h"
#include "kit/CodeCountdown.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"

namespace {

constexpr double kRow = AccountForm::kRowHeight;

// Both requests use this as their network failure handler. It writes to the log alone, so the form
// stays up with its text and can be sent again.
void logError(const NetError& e) { foundation::logf("error %s", e.message.c_str()); }

}  // namespace

void ForgetPsdVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    initSubview();
}

void ForgetPsdVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    // LoginVC hides the bar of the navigation controller they share, so it has to be shown again
    // on each appearance.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void ForgetPsdVC::initSubview() {
    auto self = this->self<ForgetPsdVC>();
    const double W = view()->frame().width();
    const double rowW = W - 30;

    scrollView_ = AccountForm::scrollArea(*view(), navHeight);

    double y = 20;
    auto mobRow = AccountForm::whiteRow({15, y, rowW, kRow}, "", "手机号");
    mobField_ = AccountForm::field(mobRow, 80, 15, "请输入绑定的手机号码", ui::KeyboardType::NumberPad,
                                   "ForgetPsdVC.mobile");
    scrollView_->addSubview(mobRow);
    y += kRow + 15;

    auto codeRow = AccountForm::whiteRow({15, y, rowW, kRow}, "", "验证码");
    codeBtn_ = AccountForm::codeButton(codeRow, "获取验证码", true);
    // The button is built first because its x sets the field's right inset. In a 345-point row
    // with the button at x 245, the inset is 345 - 245 + 10 = 110, which leaves a 10-point gap.
    codeField_ = AccountForm::field(codeRow, 80, rowW - codeBtn_->frame().x() + 10, "请输入验证码",
                                    ui::KeyboardType::NumberPad, "ForgetPsdVC.code");
    codeBtn_->addTarget(self, &ForgetPsdVC::getCode, ui::TouchUpInside);
    countdown_ = CodeCountdown::attach(codeBtn_, CodeCountdown::Options::restyled(
                                                     "ForgetPsdVC", ToolClass::colorWithHex(0xEAEAEA),
                                                     ToolClass::colorWithHex(0xFF982C),
                                                     ToolClass::colorWithHex(0xFF982C), ui::Color::white()));
    scrollView_->addSubview(codeRow);
    y += kRow + 15;

    auto psdRow = AccountForm::whiteRow({15, y, rowW, kRow}, "", "新密码");
    psdField_ = AccountForm::field(psdRow, 80, kRow + 4, "请设置新的登录密码", ui::KeyboardType::ASCIICapable,
                                   "ForgetPsdVC.password");
    psdField_->setSecureTextEntry(true);
    eyeButton_ = AccountForm::eyeButton(psdRow, "ForgetPsdVC.eye");
    eyeButton_->addTarget(self, &ForgetPsdVC::eyeClick, ui::TouchUpInside);
    scrollView_->addSubview(psdRow);
    y += kRow + 30;

    auto sure = AccountForm::actionButton({15, y, rowW, kRow}, "确定");
    sure->addTarget(self, &ForgetPsdVC::sureClick, ui::TouchUpInside);
    scrollView_->addSubview(sure);
    y += kRow + 15;

    // Text and arrow are centred as one block of about 200 points. With W at 375 the text runs
    // from 87.5 to 271.5, and the 14-point arrow follows up to 285.5.
    auto help = AccountForm::textButton({(W - 200) / 2, y, 184, 30}, "无法找回密码，请联系客服", 0x009BF8);
    help->addTarget(self, &ForgetPsdVC::toHumanServer, ui::TouchUpInside);
    scrollView_->addSubview(help);
    auto arrow = Kit::imageView({help->frame().maxX(), y + 8, 14, 14}, "bt_login_right");
    arrow->setContentMode(ui::ContentMode::AspectFit);
    scrollView_->addSubview(arrow);
    y += 30 + 20;

    AccountForm::fitContent(*scrollView_, y);
}

void ForgetPsdVC::endFieldEditing() {
    mobField_->resignFirstResponder();
    codeField_->resignFirstResponder();
    psdField_->resignFirstResponder();
}

void ForgetPsdVC::eyeClick() { AccountForm::toggleEye(*psdField_, *eyeButton_); }

void ForgetPsdVC::getCode() {
    endFieldEditing();
    // The number goes out as typed, even when empty. The reply is handed to the countdown attached
    // to the button, not handled here.
    ServerController::getMobCode(mobField_->text(), std::string("2"), countdown_->onReply(), logError);
}

void ForgetPsdVC::sureClick() {
    std::weak_ptr<ForgetPsdVC> weak = self<ForgetPsdVC>();
    ServerController::getBackPsdByMobile(
        mobField_->text(), codeField_->text(), psdField_->text(),
        [weak](const Json& reply) {
            if (!ReplyCheck::isOk(reply)) {
                ToolClass::showMessage(ReplyCheck::msg(reply));
                return;
            }
            ToolClass::showMessage("密码修改成功，请重新登录");
            // The success message above does not need the screen. If it has been released
            // meanwhile, only the pop is skipped.
            auto self = weak.lock();
            if (self && self->navigationController()) self->navigationController()->pop(true);
        },
        logError);
}

void ForgetPsdVC::toHumanServer() {
    if (auto nav = navigationController()) nav->push(std::make_shared<HumanServerVC>(), true);
}
