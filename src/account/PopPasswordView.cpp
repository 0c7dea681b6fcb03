/*
 * Builds a full-screen password prompt and passes what the user does to a weakly held delegate.
 * initViewwithtype stores the type before build runs, because the tip text and the hiding of typed
 * characters depend on it. The prompt does not close itself: the close button, the
 * forgotten-password button and a complete entry only call the delegate. After a wrong entry,
 * failPassword readies the same prompt for another try.
 */
#include "account/PopPasswordView.h"

#include "account/TTPasswordView.h"
#include "kit/Kit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Utf16.h"
#include "shell/ToolClass.h"

std::shared_ptr<PopPasswordView> PopPasswordView::initViewwithtype(const std::string& type) {
    auto v = std::make_shared<PopPasswordView>(ui::Screen::bounds());
    v->type = type;
    v->build();
    return v;
}

void PopPasswordView::build() {
    std::weak_ptr<PopPasswordView> weak = std::static_pointer_cast<PopPasswordView>(sharedView());
    const double W = frame().width();
    const double H = frame().height();
    setBackgroundColor(ui::Color::black(0.5));

    // The card's top lies 400 points above the bottom edge: on a 320 by 568 screen it sits at x
    // 22, y 168 and leaves 242 points free below it.
    auto card = std::make_shared<ui::View>(ui::Rect{(W - 276) / 2, H - 400, 276, 158});
    card->setBackgroundColor(ui::Color::white());
    card->setCornerRadius(11);
    addSubview(card);

    tip = Kit::label({0, 28, 276, 20}, 14, 0x000000);
    tip->setText(type == "open" ? "请输入支付密码" : "请输入安全码");
    tip->setTextAlignment(ui::TextAlignment::Center);
    card->addSubview(tip);

    auto forget = Kit::button({(276 - 80) / 2, 52, 80, 24}, "忘记密码？", 13, 0xFF0000);
    forget->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_forget();
    });
    card->addSubview(forget);

    password = TTPasswordView::create({(276 - 256) / 2, 90, 256, 37});
    password->setElementColor(ToolClass::colorWithHex(0xD5D5D5));
    password->setElementCount(6);
    if (auto field = password->textField.lock()) {
        field->setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
        // Only the "open" type hides what is typed; a security code stays readable.
        field->setSecureTextEntry(type == "open");
    }
    password->setPasswordBlock([weak](const std::string& entry) {
        auto s = weak.lock();
        // The length is counted in UTF-16 units, and an entry of any other length is dropped here,
        // so the delegate does not see partial input.
        if (!s || ui::Utf16::length(entry) != 6) return;
        if (auto d = s->delegate.lock()) d->useStoreCode(entry);
    });
    card->addSubview(password);

    // Centred on the card's top-right corner, above the card.
    auto close = std::make_shared<ui::Button>(ui::Rect{card->frame().maxX() - 15, card->frame().y() - 15, 30, 30});
    close->setImageNamed("close");
    close->setIdentifier("PopPasswordView.close");
    close->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->disbtnAction();
    });
    // The button reaches 15 points beyond the card's top and right edges, so it is a child of the
    // prompt, added after the card to lie over it.
    addSubview(close);
}

void PopPasswordView::failPassword(const Json& count) {
    tip->setText("密码错误，您还有" + foundation::toText(count) + "次机会");
    // The red tip stays during the next entry, as nothing here sets the first text or colour
    // again.
    tip->setTextColor(ToolClass::colorWithHex(0xFF3674));
    password->clearText();
}

void PopPasswordView::disbtnAction() {
    if (auto d = delegate.lock()) d->disAction();
}

void PopPasswordView::to_forget() {
    if (auto d = delegate.lock()) d->forget_payPsd();
}
