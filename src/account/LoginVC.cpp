/*
 * Presents the login form, sends what was typed and turns the reply into a session. presentFrom is
 * the entry: it reuses a login screen that is up, or checks the opener and presents a new one.
 * userLogin copies the fields and passes them to loginReply, which hands a good reply to
 * SignInBookkeeping and then answers the delegate, clears the return marker and dismisses. A
 * registration started from here ends the same way through registerSuccess. A weak static pointer
 * to the last login screen is what keeps a second one from being presented.
 */
#include "account/LoginVC.h"

#include <algorithm>

#include "account/AccountForm.h"
#include "account/ForgetPsdVC.h"
#include "account/RegisterVC.h"
#include "account/SignInBookkeeping.h"
#include "account/UserHelper.h"
#include "data/DBHelper.h"
#include "data/GIKeychain.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyboardAvoider.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "shell/BaseNavVC.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"

namespace {

constexpr double kRowHeight = AccountForm::kRowHeight;

// The login screen last seen on show.
std::weak_ptr<LoginVC>& lastShown() {
    // Weak, so this record does not keep a dismissed login screen alive. It is returned by
    // reference because presentFrom and viewWillAppear assign through it.
    static std::weak_ptr<LoginVC> s;
    return s;
}

// On the app's screens: under the key window's root, directly or through presentations. A screen
// that was popped or dismissed but is still held (by a reply, say) is not; a login screen presented
// from it would have no presenter to dismiss it once that screen goes.
bool onScreenStack(std::shared_ptr<ui::ViewController> vc) {
    auto window = ui::Application::shared().keyWindow();
    if (!window) return false;
    const auto root = window->rootViewController();
    // Each round climbs to the outermost parent, compares it with the root, then steps to whoever
    // presented it. A screen inside a presented navigation controller takes two rounds: the first
    // ends at that controller, the second at the presenter's outermost parent. A popped screen has
    // neither parent nor presenter, so vc becomes null and the answer is false. The limit of 64
    // ends the walk even if the chain loops.
    for (int depth = 0; vc && depth < 64; ++depth) {
        auto top = vc;
        while (auto p = top->parent()) top = p;
        if (top == root) return true;
        vc = top->presentingViewController();
    }
    return false;
}

}  // namespace

// ---- presenting

std::shared_ptr<LoginVC> LoginVC::current() {
    auto vc = lastShown().lock();
    // The pointer may still lock after a dismissal, because a pending reply can hold the screen.
    // isShown therefore decides, not the lock alone.
    return vc && vc->isShown() ? vc : nullptr;
}

std::shared_ptr<LoginVC> LoginVC::presentFrom(const std::shared_ptr<ui::ViewController>& screen, bool asDelegate,
                                              const std::string& flag, std::function<void()> completion) {
    if (auto up = current()) {
        // One login screen at a time: a second request finds the first, showing what is stored now.
        if (up->isViewLoaded()) up->refreshAccountRow();
        // Nothing is presented on this path, so the completion runs at once. The second caller's
        // delegate and flag are not taken over: the first opener keeps its own.
        if (completion) completion();
        return up;
    }
    auto opener = screen ? screen : ToolClass::getCurrentVC();
    if (!opener) {
        foundation::log("login: no screen to present from");
        return nullptr;
    }
    if (!onScreenStack(opener)) {
        foundation::log("login: the screen asking for it is no longer shown");
        return nullptr;
    }
    auto login = std::make_shared<LoginVC>();
    if (asDelegate) {
        // An opener that is not a LoginVCDelegate makes the cast null, and the login screen then
        // runs without a delegate.
        if (auto d = std::dynamic_pointer_cast<LoginVCDelegate>(opener)) login->setDelegate(d);
    }
    login->setFlag(flag);
    // Recorded before presenting, so current() can find this screen without waiting for its
    // viewWillAppear.
    lastShown() = login;
    opener->present(std::make_shared<BaseNavVC>(login), true, std::move(completion));
    return login;
}

void LoginVC::installExpiredLoginPrompt() {
    ReplyCheck::setExpiredLoginPrompt([](const std::weak_ptr<ui::ViewController>& screen, const ReplyOptions& options) {
        auto s = screen.lock();
        // A null screen must stop here. presentFrom takes null to mean the current top screen and
        // would open the login over something unrelated to the reply.
        if (!s) {
            foundation::log("session expired; the screen has gone");
            return;
        }
        presentFrom(s, options.asDelegate, options.loginFlag ? "1" : "");
    });
}

bool LoginVC::isShown() const {
    auto nav = navigationController();
    // presentFrom presents the navigation controller, not this screen, so the presenter has to be
    // looked up on that controller. Without one, the screen itself is the container.
    const ui::ViewController* container = nav ? static_cast<const ui::ViewController*>(nav.get()) : this;
    auto presenter = container->presentingViewController();
    return presenter && !(presenter->isBeingDismissed() && presenter->presentedViewController().get() == container);
}

// ---- building

void LoginVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    initSubview();
}

void LoginVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
    lastShown() = self<LoginVC>();
    // Runs on each appearance, including the return from registration or password recovery,
    // because the saved accounts may have changed in between.
    refreshAccountRow();
}

void LoginVC::initSubview() {
    auto self = this->self<LoginVC>();
    const double W = view()->frame().width();
    const double H = view()->frame().height();

    auto bg = std::make_shared<ui::ImageView>(ui::Rect{0, 0, W, H});
    bg->setImageNamed("bt_login_bg");
    bg->setContentMode(ui::ContentMode::AspectFill);
    view()->addSubview(bg);

    scrollView_ = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, W, H});
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setAlwaysBounceVertical(true);
    scrollView_->setKeyboardDismissMode(ui::ScrollView::KeyboardDismissMode::OnDrag);
    view()->addSubview(scrollView_);

    auto cancel = std::make_shared<ui::Button>(ui::Rect{W - 65, statusHeight + 5, 50, 34});
    cancel->setTitle("取消");
    cancel->setTitleColor(ToolClass::colorWithHex(0x999999));
    cancel->setFont(ui::Font::system(15));
    cancel->addTarget(self, &LoginVC::back, ui::TouchUpInside);
    scrollView_->addSubview(cancel);

    // The logo, both rows and "登录" make one form that the keyboard lifts whole, so "登录" stays in
    // reach while typing on a short phone.
    const double formTop = statusHeight + 60;
    // The height is 0 for now; it is set once the position of the login button, the last child, is
    // known. Children use coordinates inside the form.
    auto form = std::make_shared<ui::View>(ui::Rect{0, formTop, W, 0});
    form->setIdentifier("LoginVC.form");
    scrollView_->addSubview(form);

    auto logo = std::make_shared<ui::ImageView>(ui::Rect{(W - 80) / 2, 0, 80, 80});
    logo->setImageNamed("bt_login_logo");
    logo->setCornerRadius(12);
    logo->setClipsToBounds(true);
    form->addSubview(logo);

    const double rowW = W - 60;
    double y = 80 + 45;

    auto accRow = AccountForm::whiteRow({30, y, rowW, kRowHeight}, "bt_login_user", "账  号");
    // The right inset equals the width of the drop-down square placed at the row's right end, so
    // the text stops before it.
    accountField_ = AccountForm::field(accRow, 100, kRowHeight, "请输入用户名/手机号", ui::KeyboardType::NamePhonePad,
                                       "LoginVC.account");
    downButton_ = std::make_shared<ui::Button>(ui::Rect{rowW - kRowHeight, 0, kRowHeight, kRowHeight});
    downButton_->setImageNamed("bt_down");
    downButton_->setIdentifier("LoginVC.more");
    downButton_->addTarget(self, &LoginVC::moreAccount, ui::TouchUpInside);
    // Hidden until refreshAccountRow finds a saved account to offer.
    downButton_->setHidden(true);
    accRow->addSubview(downButton_);
    form->addSubview(accRow);
    y += kRowHeight + 15;

    auto psdRow = AccountForm::whiteRow({30, y, rowW, kRowHeight}, "bt_login_lock", "密  码");
    psdField_ = AccountForm::field(psdRow, 100, kRowHeight + 4, "请输入登录密码", ui::KeyboardType::ASCIICapable,
                                   "LoginVC.password");
    psdField_->setSecureTextEntry(true);
    eyeButton_ = AccountForm::eyeButton(psdRow, "LoginVC.eye");
    eyeButton_->addTarget(self, &LoginVC::eyeClick, ui::TouchUpInside);
    form->addSubview(psdRow);
    y += kRowHeight + 30;

    auto login = AccountForm::actionButton({30, y, rowW, kRowHeight}, "登录");
    login->addTarget(self, &LoginVC::userLogin, ui::TouchUpInside);
    form->addSubview(login);
    // The form now ends at the bottom edge of the login button. The frame is set before the
    // keyboard avoider is given the form to keep whole.
    form->setFrame({0, formTop, W, login->frame().maxY()});
    ui::KeyboardAvoider::shared().keepWhole(form);
    // Up to here y counted from the top of the form. Adding formTop turns it into a scroll view
    // position for the two buttons below, which are not in the form.
    y += formTop + kRowHeight + 12;

    auto reg = std::make_shared<ui::Button>(ui::Rect{30, y, 80, 30});
    reg->setTitle("快速注册");
    reg->setTitleColor(ToolClass::colorWithHex(0x009BF8));
    reg->setFont(ui::Font::system(14));
    reg->contentHorizontalAlignment = ui::ContentHorizontalAlignment::Left;
    reg->addTarget(self, &LoginVC::registerClick, ui::TouchUpInside);
    scrollView_->addSubview(reg);

    auto forget = std::make_shared<ui::Button>(ui::Rect{W - 30 - 90, y, 90, 30});
    forget->setTitle("忘记密码？");
    forget->setTitleColor(ToolClass::colorWithHex(0x6A6A6A));
    forget->setFont(ui::Font::system(14));
    forget->contentHorizontalAlignment = ui::ContentHorizontalAlignment::Right;
    forget->addTarget(self, &LoginVC::forgetClick, ui::TouchUpInside);
    scrollView_->addSubview(forget);
    y += 30 + 20;

    // The content is at least as high as the screen and grows beyond it only when the controls
    // need more room.
    scrollView_->setContentSize({W, std::max(H, y)});
    refreshAccountRow();
}

void LoginVC::refreshAccountRow() {
    // The fields do not exist before initSubview has run, so an earlier call does nothing.
    if (!accountField_) return;
    std::optional<std::string> newest;
    {
        DBHelper db;
        auto row = db.getOneAcc();
        // The name is copied out before the database is closed. With no saved account the optional
        // stays empty, which selects the second branch below.
        if (row.next()) newest = row.stringForColumn("account");
        db.close();
    }
    const std::string& typed = accountField_->text();
    // What the person typed stays; a value that came from the table follows the table.
    const bool ours = typed.empty() || (prefilled_ && typed == *prefilled_);
    if (newest) {
        // Say the field was filled with "amy" and the newest account is now "bob". If it still
        // reads "amy" it becomes "bob"; if the person changed it to "amy2" it stays.
        if (ours) {
            accountField_->setText(*newest);
            prefilled_ = newest;
        }
        accountField_->setPlaceholder("请输入用户名/手机号");
        downButton_->setHidden(false);
    } else {
        if (ours) {
            accountField_->setText("");
            prefilled_.reset();
        }
        accountField_->setPlaceholder("请输入手机号或账号");
        downButton_->setHidden(true);
        // With no saved accounts left, an open picker would have nothing valid to offer.
        if (auto p = picker_.lock()) p->removeFromSuperview();
    }
}

// ---- actions

void LoginVC::endFieldEditing() {
    accountField_->resignFirstResponder();
    psdField_->resignFirstResponder();
}

void LoginVC::eyeClick() { AccountForm::toggleEye(*psdField_, *eyeButton_); }

void LoginVC::moreAccount() {
    endFieldEditing();
    // Removing the previous picker first keeps repeated taps from stacking several.
    if (auto old = picker_.lock()) old->removeFromSuperview();
    auto picker = MoreAccountView::create(view()->bounds());
    picker->setDelegate(self<LoginVC>());
    view()->addSubview(picker);
    // The view hierarchy owns the picker. The weak pointer just finds it again and empties itself
    // when the picker is gone.
    picker_ = picker;
}

void LoginVC::chooseAccount(const std::string& account) {
    accountField_->setText(account);
    // A picked account counts as typed by the person. With no prefill on record, later refreshes
    // leave it alone unless the field is emptied.
    prefilled_.reset();
}

void LoginVC::registerClick() {
    auto reg = std::make_shared<RegisterVC>();
    // Makes this screen the one told of a finished registration, through registerSuccess.
    reg->setDelegate(self<LoginVC>());
    if (auto nav = navigationController()) nav->push(reg, true);
}

void LoginVC::forgetClick() {
    if (auto nav = navigationController()) nav->push(std::make_shared<ForgetPsdVC>(), true);
}

void LoginVC::saveToKeychain() { GIKeychain::addSdkAccount(accountField_->text(), psdField_->text()); }

void LoginVC::dismissContainer() {
    if (auto nav = navigationController()) {
        nav->dismiss(true);
    } else {
        dismiss(true);
    }
}

void LoginVC::back() {
    // Stored before the dismissal starts, so the opener can already read the marker when it comes
    // back on show.
    if (flag == "1") TempData::setcontrollerdata(Json{{"flag", "1"}});
    dismissContainer();
}

void LoginVC::registerSuccess() {
    // Signed in like a login: no "cancelled" marker for the opener.
    if (auto d = delegate.lock()) d->loginSuccess();
    TempData::setcontrollerdata(nullptr);
    dismissContainer();
}

void LoginVC::userLogin() {
    // Sent as typed, empty or not: the server's refusal says what is missing.
    const std::string account = accountField_->text();
    const std::string password = psdField_->text();
    endFieldEditing();
    // The request may outlast the screen, so the callback holds it weakly but carries its own
    // copies of account and password.
    std::weak_ptr<LoginVC> weak = self<LoginVC>();
    ServerController::loginWithUsername(
        account, password, UserHelper::deviceId(), UserHelper::clientId(),
        [weak, account, password](const Json& reply) { loginReply(weak, reply, account, password); },
        [](const NetError& error) { foundation::logf("error %s", error.message.c_str()); });
}

void LoginVC::loginReply(const std::weak_ptr<LoginVC>& weak, const Json& reply, const std::string& account,
                         const std::string& password) {
    // A screen that has gone (or is going) is left alone; the session, the tables, the item for
    // the in-game SDK and `login` still follow.
    auto self = weak.lock();
    // A screen still held but no longer shown is treated as gone: its delegate gets no answer and
    // nothing is dismissed.
    if (self && !self->isShown()) self.reset();
    const Json& data = foundation::member(reply, "data");
    // An accepted reply whose data is not a user dictionary takes the failure path too, since
    // there is nothing to build a session from.
    if (!ReplyCheck::isOk(reply) || !SignInBookkeeping::isUserDictionary(data)) {
        if (self) {
            if (auto d = self->delegate.lock()) d->loginFail();
        }
        std::string msg = ReplyCheck::msg(reply);
        // The fallback text covers just the accepted reply with unusable data. A refusal keeps the
        // server's msg, even an empty one.
        if (msg.empty() && ReplyCheck::isOk(reply)) msg = "登录失败，请稍后再试";
        ToolClass::showMessage(msg);
        return;
    }
    SignInBookkeeping::Path path;
    // What was sent: the fields may have changed while the request ran.
    path.keychain = SignInBookkeeping::Path::Keychain{account, password, false};
    // Captures the screen strongly, so it stays alive for as long as this closing step is held.
    path.then = [self](const std::shared_ptr<UserModel>&) {
        if (self) {
            if (auto d = self->delegate.lock()) d->loginSuccess();
        }
        TempData::setcontrollerdata(nullptr);
        if (self) self->dismissContainer();
    };
    SignInBookkeeping::run(data, path);
}
