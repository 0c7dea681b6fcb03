/*
 * Offers one of two forms, chosen by the flag at load time: one binds a typed mobile number, the
 * other releases the bound one. Both share the code field, the code button with its countdown and
 * the getCode handler, which branches on the stored mode. The two submit handlers end in the same
 * static bindReply, which keeps the screen open on a refused reply. On success it refreshes the
 * user, notifies observers, tells the opener and only then pops.
 */
#include "account/BindMobVC.h"

#include <algorithm>
#include <optional>

#include "account/AccountForm.h"
#include "account/UserHelper.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/CodeCountdown.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"

namespace {

constexpr double kRow = AccountForm::kRowHeight;
constexpr double kCaption = 80;

void logError(const NetError& e) { foundation::logf("error %s", e.message.c_str()); }

// Takes a pointer to a UserModel member, so one helper serves mob, username and token. Without a
// session user it returns an empty optional instead of an empty string.
std::optional<std::string> userValue(std::string UserModel::*field) {
    auto user = TempData::getuserdata();
    return user ? std::optional<std::string>((*user).*field) : std::nullopt;
}

}  // namespace

void BindMobVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    // Fixed here for the life of the screen; changing flag afterwards has no effect, so the opener
    // must set it before the push.
    binding_ = flag == "1";
    setTitle(binding_ ? "绑定手机" : "解绑手机");
    // The bar took its items before the view loaded.
    if (auto nav = navigationController()) nav->updateNavigationBar();
    // Has to exist before either form is built, as both add their rows to it.
    scrollView_ = AccountForm::scrollArea(*view(), navHeight);
    if (binding_) {
        initBindView();
    } else {
        initUnbindView();
    }
}

void BindMobVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

// y runs down the form as each row is added, and its final value tells fitContent how tall the
// content is. A new row must therefore advance y as well.
void BindMobVC::initBindView() {
    auto self = this->self<BindMobVC>();
    const double W = view()->frame().width();
    const double rowW = W - 30;
    double y = 20;

    auto mobRow = AccountForm::greyRow({15, y, rowW, kRow}, "手机号", kCaption);
    mobField_ = AccountForm::field(mobRow, kCaption, 15, "请输入您的手机号码", ui::KeyboardType::NumberPad,
                                   "BindMobVC.mobile");
    scrollView_->addSubview(mobRow);
    y += kRow + 15;

    auto codeRow = AccountForm::greyRow({15, y, rowW, kRow}, "验证码", kCaption);
    // Made before the field, whose width argument is worked out from the button's x position.
    codeBtn_ = AccountForm::codeButton(codeRow, "获取验证码", false, 80);
    codeField_ = AccountForm::field(codeRow, kCaption, rowW - codeBtn_->frame().x() + 10, "请输入验证码",
                                    ui::KeyboardType::NumberPad, "BindMobVC.code");
    codeBtn_->addTarget(self, &BindMobVC::getCode, ui::TouchUpInside);
    countdown_ = CodeCountdown::attach(codeBtn_, CodeCountdown::Options::plain("BindMobVC"));
    scrollView_->addSubview(codeRow);
    y += kRow + 30;

    auto bind = AccountForm::actionButton({15, y, rowW, kRow}, "绑定手机", 17, 5);
    bind->addTarget(self, &BindMobVC::bindClick, ui::TouchUpInside);
    scrollView_->addSubview(bind);
    y += kRow + 20;
    AccountForm::fitContent(*scrollView_, y);
}

void BindMobVC::initUnbindView() {
    auto self = this->self<BindMobVC>();
    const double W = view()->frame().width();
    const double rowW = W - 30;
    double y = 15;

    auto notice = Kit::label({15, y, rowW, 0}, 13 * W / 375, 0xFF0000);
    notice->setText("※注意：解绑后无法再使用该手机号登录。请牢记【个人中心的用户名】使用它登录哦！");
    notice->setNumberOfLines(0);
    notice->setLineBreakMode(ui::LineBreakMode::CharWrap);
    // The notice wraps, so its height depends on the screen width. It is first made with height 0,
    // then measured at the row width, and the rows below start 15 points under the result.
    const double noticeH = notice->sizeThatFits({rowW, 0}).height;
    notice->setFrame({15, y, rowW, noticeH});
    notice->setIdentifier("BindMobVC.notice");
    scrollView_->addSubview(notice);
    y += noticeH + 15;

    auto mobRow = AccountForm::greyRow({15, y, rowW, kRow}, "手机号", kCaption);
    auto mob = Kit::label({kCaption, 0, rowW - kCaption - 15, kRow}, 15, 0x333333);
    // The number comes from the session user and cannot be edited here; without a user an empty
    // string is passed on.
    mob->setText(ToolClass::getjiamiphonenum(userValue(&UserModel::mob).value_or("")));
    mobRow->addSubview(mob);
    scrollView_->addSubview(mobRow);
    y += kRow + 15;

    auto codeRow = AccountForm::greyRow({15, y, rowW, kRow}, "验证码", kCaption);
    codeBtn_ = AccountForm::codeButton(codeRow, "发送验证码", false, 80);
    codeField_ = AccountForm::field(codeRow, kCaption, rowW - codeBtn_->frame().x() + 10, "请输入验证码",
                                    ui::KeyboardType::NumberPad, "BindMobVC.code");
    codeBtn_->addTarget(self, &BindMobVC::getCode, ui::TouchUpInside);
    // One lock for both views.
    countdown_ = CodeCountdown::attach(codeBtn_, CodeCountdown::Options::plain("BindMobVC"));
    scrollView_->addSubview(codeRow);
    y += kRow + 30;

    auto unbind = AccountForm::actionButton({15, y, rowW, kRow}, "确定更换", 17, 5);
    unbind->addTarget(self, &BindMobVC::unbindClick, ui::TouchUpInside);
    scrollView_->addSubview(unbind);
    y += kRow + 15;

    auto service = AccountForm::textButton({W - 15 - 180, y, 180, 30}, "若无法解绑，请联系客服>", 0x666666);
    service->contentHorizontalAlignment = ui::ContentHorizontalAlignment::Right;
    service->addTarget(self, &BindMobVC::toService, ui::TouchUpInside);
    scrollView_->addSubview(service);
    y += 30 + 20;
    AccountForm::fitContent(*scrollView_, y);
}

// The unbinding form never creates mobField_, hence the null check; codeField_ exists in both
// forms.
void BindMobVC::endFieldEditing() {
    if (mobField_) mobField_->resignFirstResponder();
    codeField_->resignFirstResponder();
}

// Binding sends the code request for the number just typed. Unbinding has no number field, so it
// asks by the session's user name. In both cases the reply goes to the countdown.
void BindMobVC::getCode() {
    endFieldEditing();
    if (binding_) {
        ServerController::getMobCode(mobField_->text(), std::string("1"), countdown_->onReply(), logError);
    } else {
        ServerController::getCodeByUsername(userValue(&UserModel::username), countdown_->onReply(), logError);
    }
}

// Field texts and session values are read at the tap, so the request carries what the form shows
// at that moment. The reply handler holds the screen weakly.
void BindMobVC::bindClick() {
    std::weak_ptr<BindMobVC> weak = self<BindMobVC>();
    ServerController::bondMobile(userValue(&UserModel::username), userValue(&UserModel::token), codeField_->text(),
                                 mobField_->text(), [weak](const Json& reply) { bindReply(weak, reply, true); }, {});
}

void BindMobVC::unbindClick() {
    std::weak_ptr<BindMobVC> weak = self<BindMobVC>();
    ServerController::unbondMobile(userValue(&UserModel::username), userValue(&UserModel::token), codeField_->text(),
                                   [weak](const Json& reply) { bindReply(weak, reply, false); }, {});
}

// Static so that it can finish without the screen: the message, the user refresh and the
// notification happen even if the user has left meanwhile. The last argument only picks the
// wording.
void BindMobVC::bindReply(const std::weak_ptr<BindMobVC>& weak, const Json& reply, bool binding) {
    ReplyOptions options;
    options.toastNoLogin = true;
    options.asDelegate = false;
    options.clearUser = false;
    if (ReplyCheck::check(reply, weak, options) != ReplyCheck::Outcome::Ok) return;
    ToolClass::showMessage(binding ? "绑定成功" : "解绑成功");
    UserHelper::getUserInfo();
    // At once: observers see the old mob until the refresh answers.
    foundation::NotificationCenter::defaultCenter().post("login");
    auto self = weak.lock();
    if (!self) return;
    // The opener is told before the pop, while this screen is still on the stack. It is held
    // weakly too, so an opener that has gone is skipped.
    if (auto d = self->delegete.lock()) d->bindSuccess();
    if (auto nav = self->navigationController()) nav->pop(true);
}

void BindMobVC::toService() {
    if (auto nav = navigationController()) nav->push(std::make_shared<ServiceVC>(), true);
}
