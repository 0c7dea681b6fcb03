#pragma once
// The login screen every screen presents when it needs a signed-in user, and the rule by which it
// is presented. A successful login runs the sign-in bookkeeping, answers the opener's loginSuccess
// and dismisses the screen; a refusal shows the server's msg and keeps the screen as typed.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "account/MoreAccountView.h"
#include "account/RegisterDelegate.h"
#include "platform/foundation/Json.h"
#include "shell/BaseVC.h"

namespace ui {
class Button;
class ScrollView;
class TextField;
}  // namespace ui

// The screen that opened the login screen. Both methods are optional.
class LoginVCDelegate {
public:
    virtual ~LoginVCDelegate() = default;
    // A login or a registration through this login screen succeeded.
    virtual void loginSuccess() {}
    // The login was refused.
    virtual void loginFail() {}
};

class LoginVC : public BaseVC, public RegisterDelegate, public MoreAccountViewDelegate {
public:
    // "1": a cancel leaves the return marker {flag: "1"} in the session store.
    std::string flag;
    std::weak_ptr<LoginVCDelegate> delegate;
    void setFlag(const std::string& f) { flag = f; }
    void setDelegate(std::weak_ptr<LoginVCDelegate> d) { delegate = std::move(d); }

    // The one way to open the login screen: as the root of a new BaseNavVC, presented modally and
    // animated from `screen` (none: the current top screen, as the hub and the router do). `screen`
    // becomes the delegate when `asDelegate` and it is a LoginVCDelegate. While a login screen is
    // already up no second one is presented: that one reads the saved accounts again and is returned.
    // A screen that is no longer shown (popped or dismissed, still held by something) gets none.
    static std::shared_ptr<LoginVC> presentFrom(const std::shared_ptr<ui::ViewController>& screen,
                                                bool asDelegate = true, const std::string& flag = {},
                                                std::function<void()> completion = {});
    // The login screen on show (presented and not being dismissed), if any.
    static std::shared_ptr<LoginVC> current();
    // Installs the expired-login prompt of the reply convention (ReplyCheck): the login screen for
    // the screen that got "no_login", with it as delegate when asked. A screen that has gone by the
    // reply gets none.
    static void installExpiredLoginPrompt();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Cancel: the return marker when flag is "1", then the container is dismissed.
    void back() override;
    void registerSuccess() override;
    void chooseAccount(const std::string& account) override;
    void saveToKeychain();
    void userLogin();

private:
    void initSubview();
    // The account row from the newest saved account: prefill, the drop-down button, the placeholder.
    void refreshAccountRow();
    void eyeClick();
    void moreAccount();
    void registerClick();
    void forgetClick();
    void endFieldEditing();
    void dismissContainer();
    bool isShown() const;
    static void loginReply(const std::weak_ptr<LoginVC>& weak, const Json& reply, const std::string& account,
                           const std::string& password);

    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::TextField> accountField_;
    std::shared_ptr<ui::TextField> psdField_;
    std::shared_ptr<ui::Button> eyeButton_;
    std::shared_ptr<ui::Button> downButton_;
    std::weak_ptr<MoreAccountView> picker_;
    // What the account field was last filled with from the table (replaced when the table changes,
    // unless the person typed something else since).
    std::optional<std::string> prefilled_;
};
