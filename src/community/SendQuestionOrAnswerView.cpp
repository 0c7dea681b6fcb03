/*
 * Builds the input panel and hands its text to submitText, making no request itself. create runs
 * build, which makes the labels, the text box and the button, so the opener can set their texts as
 * soon as it has the view. Typing goes through textViewDidChange, which trims the text and
 * refreshes the placeholder. The button runs send, which ends in dismiss; a tap on the backdrop
 * goes straight to dismiss.
 */
#include "community/SendQuestionOrAnswerView.h"

#include <algorithm>

#include "kit/Kit.h"
#include "kit/TextLimit.h"
#include "shell/ToolClass.h"

std::shared_ptr<SendQuestionOrAnswerView> SendQuestionOrAnswerView::create(ui::Rect frame) {
    auto v = std::make_shared<SendQuestionOrAnswerView>(frame);
    // build calls sharedView, which needs a shared_ptr to own the view already, so this can't move
    // into the constructor.
    v->build();
    return v;
}

void SendQuestionOrAnswerView::build() {
    auto self = std::static_pointer_cast<SendQuestionOrAnswerView>(sharedView());
    std::weak_ptr<SendQuestionOrAnswerView> weak = self;
    setIdentifier("SendQuestionOrAnswerView");
    const double W = frame().width();

    auto panel = std::make_shared<ui::View>(ui::Rect{0, 0, W, 140});
    panel->setBackgroundColor(ui::Color::white());
    panel->setIdentifier("SendQuestionOrAnswerView.panel");

    tipLab = Kit::label({10, 10, W - 80, 30}, 13, 0x999999);
    tipLab->setNumberOfLines(0);
    tipLab->setText("向Ta请教...");
    panel->addSubview(tipLab);

    auto box = std::make_shared<ui::View>(ui::Rect{10, 40, W - 20, 90});
    box->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    box->setCornerRadius(15);
    panel->addSubview(box);
    replyText = ui::TextView::create({10, 0, box->frame().width() - 20, 90});
    replyText->setFont(ui::Font::system(14));
    replyText->setTextColor(ui::Color::fromHex(0x333333));
    replyText->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    replyText->setIdentifier("SendQuestionOrAnswerView.text");
    replyText->setDelegate(self);
    box->addSubview(replyText);
    placeLab = PlaceholderLabel::create(replyText, "向Ta请教...");

    sendBtn = Kit::button({W - 80, 7, 60, 26}, "提交", 13, 0xFFFFFF, 0xFF982C, 13);
    // The view owns the button and the bar, so their closures hold it weakly; a strong capture
    // would form a cycle and keep it alive.
    sendBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->send();
    });
    panel->addSubview(sendBtn);

    KeyboardBar::Options o;
    o.maskTap = KeyboardBar::MaskTap::Nothing;  // the bar goes as a whole, below
    bar_ = KeyboardBar::show(self, panel, o);
    bar_->onMaskTap = [weak] {
        if (auto s = weak.lock()) s->dismiss();
    };
}

void SendQuestionOrAnswerView::textViewDidChange(ui::TextView& tv) {
    // A negative limit counts as 0. Cast straight to size_t, -1 would become a huge limit.
    TextLimit::cut(tv, static_cast<std::size_t>(std::max(wordLimit, 0)));
    placeLab->update();
}

void SendQuestionOrAnswerView::send() {
    const std::string text = replyText->text();
    if (text.empty()) {
        ToolClass::showMessage(emptyToast);
        return;
    }
    // submitText may drop the last outside reference to the view, and dismiss still uses its
    // members afterwards.
    auto keep = sharedView();
    // Calls a copy, so the handler may replace or clear submitText while it runs. The bar closes
    // even when no handler is set.
    if (auto f = submitText) f(text);
    dismiss();
}

void SendQuestionOrAnswerView::dismiss() {
    std::weak_ptr<SendQuestionOrAnswerView> weak = std::static_pointer_cast<SendQuestionOrAnswerView>(sharedView());
    bar_->dismiss([weak] {
        if (auto s = weak.lock()) s->removeFromSuperview();
    });
}
