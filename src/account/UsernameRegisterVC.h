#pragma once
// "用户名注册（不推荐）": registration with a user name and a password typed twice, pushed by the
// mobile registration, whose agreement tick it starts from and mirrors back on every change.
#include <functional>
#include <memory>
#include <string>

#include "account/UsernameRegisterDelegate.h"
#include "platform/foundation/Json.h"
#include "shell/BaseVC.h"

namespace ui {
class Button;
class ScrollView;
class TextField;
}  // namespace ui
class ClauseLineView;

class UsernameRegisterVC : public BaseVC {
public:
    // 0: the agreement starts ticked; any other value: unticked.
    int tickClause = 0;
    // Told on every change of the tick, with the state from before the change.
    std::function<void(bool)> tickClauseClick;
    std::weak_ptr<UsernameRegisterDelegate> delegate;

    void setTickClause(int t) { tickClause = t; }
    void setTickClauseClick(std::function<void(bool)> block) { tickClauseClick = std::move(block); }
    void setDelegate(std::weak_ptr<UsernameRegisterDelegate> d) { delegate = std::move(d); }

    UsernameRegisterVC() { setTitle("用户名注册（不推荐）"); }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void initSubview();
    void setTicked(bool ticked);
    void eyeClick();
    void eyeClick2();
    void registerClick();
    void toMobileRegister();
    static void registerReply(const std::weak_ptr<UsernameRegisterVC>& weak, const Json& reply,
                              const std::string& username, const std::string& password);

    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::TextField> nameField_;
    std::shared_ptr<ui::TextField> psdField_;
    std::shared_ptr<ui::Button> eyeButton_;
    std::shared_ptr<ui::TextField> psdField2_;
    std::shared_ptr<ui::Button> eyeButton2_;
    std::shared_ptr<ClauseLineView> clause_;
    std::shared_ptr<ui::Button> registerButton_;
};
