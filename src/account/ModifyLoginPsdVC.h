#pragma once
// "修改登录密码": the signed-in user sets a new login password with a code sent to the bound mobile,
// and is signed out afterwards.
#include <memory>

#include "platform/foundation/Json.h"
#include "shell/BaseVC.h"

namespace ui {
class Button;
class Label;
class ScrollView;
class TextField;
}  // namespace ui
class CodeCountdown;

class ModifyLoginPsdVC : public BaseVC {
public:
    ModifyLoginPsdVC() { setTitle("修改登录密码"); }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void initSubview();
    void getCode();
    void sureClick();

    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::Label> mobLabel_;
    std::shared_ptr<ui::TextField> codeField_;
    std::shared_ptr<ui::Button> codeBtn_;
    std::shared_ptr<CodeCountdown> countdown_;
    std::shared_ptr<ui::TextField> psdField_;
};
