#pragma once
// The prompt for the pay password ("open") or the security code (any other type) before a payment:
// a dimmed screen with a card, six boxes, a close button and "忘记密码？". Six characters go to the
// delegate as useStoreCode; failPassword shows the tries left and clears the entry.
#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

namespace ui {
class Label;
}
class TTPasswordView;

class PopPasswordViewDelegate {
public:
    virtual ~PopPasswordViewDelegate() = default;
    virtual void useStoreCode(const std::string& code) = 0;
    virtual void disAction() = 0;
    virtual void forget_payPsd() = 0;
};

class PopPasswordView : public ui::View {
public:
    // The finished prompt, screen-sized.
    static std::shared_ptr<PopPasswordView> initViewwithtype(const std::string& type);
    explicit PopPasswordView(ui::Rect frame) : ui::View(frame) {}

    std::weak_ptr<PopPasswordViewDelegate> delegate;
    std::string type;
    std::shared_ptr<TTPasswordView> password;
    std::shared_ptr<ui::Label> tip;

    void setDelegate(std::weak_ptr<PopPasswordViewDelegate> d) { delegate = std::move(d); }
    // "密码错误，您还有%@次机会" with the tries left (a number or a text), and the entry cleared.
    void failPassword(const Json& count);
    void disbtnAction();
    void to_forget();

private:
    void build();
};
