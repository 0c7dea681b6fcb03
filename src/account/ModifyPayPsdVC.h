#pragma once
// The pay password: flag "1" sets a first one in six boxes ("设置支付密码"); anything else changes
// it with an SMS code ("修改支付密码"). Success tells the opener bindPayPsdSuccess and pops.
#include <memory>
#include <optional>
#include <string>

#include "account/ModifyPayPsdVCDelegate.h"
#include "platform/foundation/Json.h"
#include "shell/BaseVC.h"

namespace ui {
class Button;
class ScrollView;
class TextField;
class View;
}  // namespace ui
class CodeCountdown;
class TTPasswordView;

class ModifyPayPsdVC : public BaseVC {
public:
    std::string flag;
    std::weak_ptr<ModifyPayPsdVCDelegate> delegete;
    void setFlag(const std::string& f) { flag = f; }
    void setDelegete(std::weak_ptr<ModifyPayPsdVCDelegate> d) { delegete = std::move(d); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void addPayPsd();
    void initSubView();
    void bindName();
    void getCode();
    void finish();
    // A grey captioned row.
    std::shared_ptr<ui::View> createView(const std::string& caption, double y);

private:
    static void saveReply(const std::weak_ptr<ModifyPayPsdVC>& weak, const Json& reply, const std::string& done);

    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<TTPasswordView> psdView;
    // The last complete six-character entry of the set form.
    std::optional<std::string> psd;
    std::shared_ptr<ui::TextField> accText;
    std::shared_ptr<ui::TextField> psdText;
    std::shared_ptr<ui::TextField> codeText;
    std::shared_ptr<ui::Button> codeBtn;
    std::shared_ptr<CodeCountdown> countdown_;
};
