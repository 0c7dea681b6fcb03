#pragma once
// Binds a mobile number to the signed-in account ("绑定手机", flag "1") or removes the bound one
// ("解绑手机", any other flag or none). The view is chosen once, when the screen loads. Success
// refreshes the user, posts `login`, tells the opener bindSuccess and pops.
#include <memory>
#include <string>

#include "account/BindMobVCDelegate.h"
#include "platform/foundation/Json.h"
#include "shell/BaseVC.h"

namespace ui {
class Button;
class ScrollView;
class TextField;
}  // namespace ui
class CodeCountdown;

class BindMobVC : public BaseVC {
public:
    std::string flag;
    std::weak_ptr<BindMobVCDelegate> delegete;
    void setFlag(const std::string& f) { flag = f; }
    void setDelegete(std::weak_ptr<BindMobVCDelegate> d) { delegete = std::move(d); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void initBindView();
    void initUnbindView();
    void getCode();
    void bindClick();
    void unbindClick();
    void toService();
    void endFieldEditing();
    static void bindReply(const std::weak_ptr<BindMobVC>& weak, const Json& reply, bool binding);

    bool binding_ = false;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::TextField> mobField_;  // bind view only
    std::shared_ptr<ui::TextField> codeField_;
    std::shared_ptr<ui::Button> codeBtn_;
    std::shared_ptr<CodeCountdown> countdown_;
};
