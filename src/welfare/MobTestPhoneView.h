#pragma once
// "领首充，只差一步": before a first-charge coupon is given the account needs a bound mobile. With
// the user's bound number (`phoneNum`, shown masked) "领取" only asks the server to check it
// (`mobile_check`); without one the person types a mobile, gets a code (`get_code`) and "领取" binds
// it (`mobile_bound`). Either success refreshes the user, closes and hands `cardModel` to the delegate.
// Each pop-up runs its own code countdown, which ends with it.
#include <memory>
#include <string>

#include "kit/OverlayView.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

class CardModel;
class CodeCountdown;

class MobTestPhoneViewDelegate {
public:
    virtual ~MobTestPhoneViewDelegate() = default;
    virtual void bondMobileSuccess(const std::shared_ptr<CardModel>& model) { (void)model; }
};

class MobTestPhoneView : public OverlayView {
public:
    // -initWithFrame:, then phoneNum, cardModel and delegate.
    static std::shared_ptr<MobTestPhoneView> create(ui::Rect frame);
    explicit MobTestPhoneView(ui::Rect frame) : OverlayView(frame) {}
    ~MobTestPhoneView() override;

    // The bound mobile, or empty when there is none.
    std::string phoneNum;
    void setPhoneNum(const std::string& phone);
    std::shared_ptr<CardModel> cardModel;
    std::weak_ptr<MobTestPhoneViewDelegate> delegate;

    std::shared_ptr<ui::TextField> phoneText;
    std::shared_ptr<ui::TextField> codeText;
    std::shared_ptr<ui::Button> codeBtn;

    void getCode();
    void testPhone();
    // Closes with the keyboard put away.
    void dismiss();

private:
    void initSubview();
    std::shared_ptr<ui::TextField> addRow(double y, const std::string& caption, const std::string& placeholder,
                                          double fieldWidth);
    void succeeded(const Json& reply);

    std::string mobile;  // where the code went
    std::shared_ptr<CodeCountdown> countdown_;
};
