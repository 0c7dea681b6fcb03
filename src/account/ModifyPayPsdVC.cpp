/*
 * Offers two forms on one screen, chosen by flag when the view loads: setting a first pay password
 * in six boxes, or changing it with an SMS code. Setting runs from addPayPsd to bindName, changing
 * from initSubView through getCode to finish. Both end in saveReply, which checks the reply, shows
 * the message, tells the delegate and pops the screen. The controls of the form that was not
 * chosen are not created, so each action belongs to its own form.
 */
#include "account/ModifyPayPsdVC.h"

#include <algorithm>

#include "account/AccountForm.h"
#include "account/TTPasswordView.h"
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
#include "platform/ui/Utf16.h"
#include "shell/ToolClass.h"

namespace {

constexpr double kRow = 44;
constexpr double kCaption = 90;

void logError(const NetError& e) { foundation::logf("error %s", e.message.c_str()); }

// Used by saveReply for both forms, so a "no_login" reply is treated alike whether the password
// was being set or changed.
ReplyOptions keepUserOnNoLogin() {
    ReplyOptions options;
    options.toastNoLogin = true;
    options.asDelegate = false;
    options.clearUser = false;
    return options;
}

}  // namespace

void ModifyPayPsdVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    const double W = view()->frame().width();
    const double H = view()->frame().height();
    // Starts below the navigation bar and gives up the same height, so the bottom edges of scroll
    // view and screen meet.
    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, navHeight, W, H - navHeight});
    mainScroll->setAlwaysBounceVertical(true);
    mainScroll->setKeyboardDismissMode(ui::ScrollView::KeyboardDismissMode::OnDrag);
    view()->addSubview(mainScroll);
    // flag is read once, here, so it has to be set before the view loads. A value other than "1"
    // gives the change form.
    if (flag == "1") {
        setTitle("设置支付密码");
        addPayPsd();
    } else {
        setTitle("修改支付密码");
        initSubView();
    }
    // The bar took its items before the view loaded.
    if (auto nav = navigationController()) nav->updateNavigationBar();
}

void ModifyPayPsdVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

// ---- the set form

void ModifyPayPsdVC::addPayPsd() {
    auto self = this->self<ModifyPayPsdVC>();
    const double W = view()->frame().width();
    double y = 30;

    auto hint = Kit::label({0, y, W, 20}, 13, 0x666666);
    hint->setText("请设置安全码，以保障您的资金安全");
    hint->setTextAlignment(ui::TextAlignment::Center);
    mainScroll->addSubview(hint);
    y += 20 + 20;

    // Centred: with W at 375, x is (375 - 256.5) / 2 = 59.25.
    psdView = TTPasswordView::create({(W - 256.5) / 2, y, 256.5, 39});
    psdView->setElementColor(ToolClass::colorWithHex(0xEEEEEE));
    psdView->setElementCount(6);
    // The screen owns psdView and psdView keeps the block. A strong capture would make a cycle and
    // neither would be released.
    std::weak_ptr<ModifyPayPsdVC> weak = self;
    psdView->setPasswordBlock([weak](const std::string& entry) {
        auto s = weak.lock();
        // Partial entries are ignored, so deleting a digit after a full entry leaves the older six
        // in psd. That is why bindName reads the boxes again.
        if (s && ui::Utf16::length(entry) == 6) s->psd = entry;
    });
    mainScroll->addSubview(psdView);
    y += 39 + 30;

    auto save = AccountForm::actionButton({15, y, W - 30, kRow}, "保存", 15, 3);
    save->addTarget(self, &ModifyPayPsdVC::bindName, ui::TouchUpInside);
    mainScroll->addSubview(save);
}

void ModifyPayPsdVC::bindName() {
    // Only what the boxes show: a shorter entry is not a pay password, and an older complete one
    // is no longer what the person sees.
    const std::string entry = psdView->text();
    // A wrong length stops here with a message and no request is sent.
    if (ui::Utf16::length(entry) != 6) {
        ToolClass::showMessage("请输入6位支付密码");
        return;
    }
    // psd is optional and is dereferenced in the call below; this assignment guarantees it holds a
    // value.
    psd = entry;
    auto user = TempData::getuserdata();
    std::weak_ptr<ModifyPayPsdVC> weak = self<ModifyPayPsdVC>();
    // Username and token are read from TempData at the tap. Without a signed-in user both go as no
    // value, not as empty strings.
    ServerController::setAccountSafeInfo(
        user ? std::optional<std::string>(user->username) : std::nullopt,
        user ? std::optional<std::string>(user->token) : std::nullopt, std::string(), std::string(), std::string(),
        *psd, [weak](const Json& reply) { saveReply(weak, reply, "支付密码绑定成功"); }, logError);
}

// ---- the change form

std::shared_ptr<ui::View> ModifyPayPsdVC::createView(const std::string& caption, double y) {
    const double W = view()->frame().width();
    // The row is already in the scroll view when it is returned; callers just put their controls
    // into it and advance y themselves.
    auto row = AccountForm::greyRow({15, y, W - 30, kRow}, caption, kCaption, 13, 3);
    mainScroll->addSubview(row);
    return row;
}

void ModifyPayPsdVC::initSubView() {
    auto self = this->self<ModifyPayPsdVC>();
    const double W = view()->frame().width();
    double y = 20;

    auto accRow = createView("登录账号", y);
    accText = AccountForm::field(accRow, kCaption, 15, "", ui::KeyboardType::Default, "ModifyPayPsdVC.account", 13);
    auto user = TempData::getuserdata();
    accText->setText(user ? user->username : "");
    // Locked, because getCode and finish take the username from this field. Making it editable
    // would let the requests name another account.
    accText->setEnabled(false);
    y += kRow + 15;

    auto psdRow = createView("新支付密码", y);
    psdText = AccountForm::field(psdRow, kCaption, 15, "请设置登录密码", ui::KeyboardType::NumbersAndPunctuation,
                                 "ModifyPayPsdVC.password", 13);
    psdText->setSecureTextEntry(true);
    y += kRow + 15;

    auto codeRow = createView("验  证  码", y);
    codeBtn = AccountForm::codeButton(codeRow, "发送验证码", false, 80);
    // The inset is measured from the button's left edge, so the button comes first. The row's own
    // width is used, which createView sets to W - 30.
    codeText = AccountForm::field(codeRow, kCaption, codeRow->frame().width() - codeBtn->frame().x() + 10,
                                  "请输入验证码", ui::KeyboardType::NumberPad, "ModifyPayPsdVC.code", 13);
    codeBtn->addTarget(self, &ModifyPayPsdVC::getCode, ui::TouchUpInside);
    countdown_ = CodeCountdown::attach(codeBtn, CodeCountdown::Options::plain("ModifyPayPsdVC"));
    y += kRow + 30;

    auto sure = std::make_shared<ui::Button>(ui::Rect{15, y, W - 30, kRow});
    sure->setTitle("确定修改");
    sure->setTitleColor(ui::Color::white());
    sure->setFont(ui::Font::system(15));
    sure->setBackgroundImageNamed("nav");
    sure->setCornerRadius(3);
    sure->setClipsToBounds(true);
    sure->addTarget(self, &ModifyPayPsdVC::finish, ui::TouchUpInside);
    mainScroll->addSubview(sure);
}

void ModifyPayPsdVC::getCode() {
    psdText->resignFirstResponder();
    codeText->resignFirstResponder();
    // Sends the field's text, so with no signed-in user this is an empty string, where bindName
    // would send no value.
    ServerController::getCodeByUsername(accText->text(), countdown_->onReply(), logError);
}

void ModifyPayPsdVC::finish() {
    psdText->resignFirstResponder();
    codeText->resignFirstResponder();
    std::weak_ptr<ModifyPayPsdVC> weak = self<ModifyPayPsdVC>();
    // The values go out as they stand in the fields, and saveReply acts on the server's verdict.
    ServerController::modifyPayPsdByCode(
        accText->text(), codeText->text(), psdText->text(),
        [weak](const Json& reply) { saveReply(weak, reply, "支付密码修改成功"); }, logError);
}

void ModifyPayPsdVC::saveReply(const std::weak_ptr<ModifyPayPsdVC>& weak, const Json& reply, const std::string& done) {
    // The check runs before the screen is locked, so a reply is still judged after the screen has
    // gone. An outcome other than Ok leaves the form open as typed.
    if (ReplyCheck::check(reply, weak, keepUserOnNoLogin()) != ReplyCheck::Outcome::Ok) return;
    ToolClass::showMessage(done);
    auto self = weak.lock();
    if (!self) return;
    // The delegate is told before the pop, while this screen is still on the stack. It is held
    // weakly, so an opener that has gone is skipped.
    if (auto d = self->delegete.lock()) d->bindPayPsdSuccess();
    if (auto nav = self->navigationController()) nav->pop(true);
}
