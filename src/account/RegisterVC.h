#pragma once
// "手机快速注册": registration with a mobile number, an SMS code and a password, pushed by the login
// screen with itself as delegate. Success signs the user in at once (the mobile-registration row of
// the sign-in bookkeeping), tells the login screen registerSuccess and pops.
#include <memory>
#include <string>

#include "account/RegisterDelegate.h"
#include "account/UsernameRegisterDelegate.h"
#include "platform/foundation/Json.h"
#include "shell/BaseVC.h"

namespace ui {
class Button;
class ScrollView;
class TextField;
}  // namespace ui
class ClauseLineView;
class CodeCountdown;

class RegisterVC : public BaseVC, public UsernameRegisterDelegate {
public:
    std::weak_ptr<RegisterDelegate> delegate;
    void setDelegate(std::weak_ptr<RegisterDelegate> d) { delegate = std::move(d); }

    RegisterVC() { setTitle("手机快速注册"); }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The user-name screen registered and signed in: registerSuccess to the login screen, then pop.
    void usernameRegisterSuccess() override;

    // Once per installation: "NO" under UUID and a new random deviceId.
    static void markInstallation();

private:
    void initSubview();
    void setTicked(bool ticked);
    void eyeClick();
    void getCode();
    void registerClick();
    void toUsernameRegister();
    void endFieldEditing();
    static void registerReply(const std::weak_ptr<RegisterVC>& weak, const Json& reply, const std::string& mobile,
                              const std::string& password);

    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::TextField> mobField_;
    std::shared_ptr<ui::TextField> codeField_;
    std::shared_ptr<ui::Button> codeBtn_;
    std::shared_ptr<CodeCountdown> countdown_;
    std::shared_ptr<ui::TextField> psdField_;
    std::shared_ptr<ui::Button> eyeButton_;
    std::shared_ptr<ClauseLineView> clause_;
    std::shared_ptr<ui::Button> registerButton_;
};
