#pragma once
// "忘记密码": a new login password for the account bound to a mobile number, with an SMS code and
// without being signed in. Success sends the person back to the login screen; the session is
// left as it is.
#include <memory>

#include "platform/foundation/Json.h"
#include "shell/BaseVC.h"

namespace ui {
class Button;
class ScrollView;
class TextField;
}  // namespace ui
class CodeCountdown;

class ForgetPsdVC : public BaseVC {
public:
    ForgetPsdVC() { setTitle("忘记密码"); }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void initSubview();
    void eyeClick();
    void getCode();
    void sureClick();
    void toHumanServer();
    void endFieldEditing();

    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::TextField> mobField_;
    std::shared_ptr<ui::TextField> codeField_;
    std::shared_ptr<ui::Button> codeBtn_;
    std::shared_ptr<CodeCountdown> countdown_;
    std::shared_ptr<ui::TextField> psdField_;
    std::shared_ptr<ui::Button> eyeButton_;
};
