#pragma once
// The bottom input bar for a question, an answer or a service remark: a dim backdrop (a tap closes
// the bar, sending nothing) and a white panel riding on the keyboard with a title line, a text box
// with its placeholder and the submit button. The opener makes it over the navigation container's
// bounds, adds it there, sets the texts and `wordLimit`, focuses `replyText` and sets `submitText`;
// the bar removes itself.
#include <functional>
#include <memory>
#include <string>

#include "kit/KeyboardBar.h"
#include "kit/PlaceholderLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

class SendQuestionOrAnswerView : public ui::View, public ui::TextViewDelegate {
public:
    static std::shared_ptr<SendQuestionOrAnswerView> create(ui::Rect frame);
    explicit SendQuestionOrAnswerView(ui::Rect frame) : ui::View(frame) {}

    // Most UTF-16 units the text keeps; a bar left at 0 keeps nothing.
    int wordLimit = 0;
    std::shared_ptr<ui::Label> tipLab;
    std::shared_ptr<PlaceholderLabel> placeLab;
    std::shared_ptr<ui::Button> sendBtn;
    std::shared_ptr<ui::TextView> replyText;
    std::function<void(const std::string&)> submitText;

    // The keyboard goes over 0.2 s, then the bar removes itself.
    void dismiss();

    void textViewDidChange(ui::TextView& tv) override;

    static constexpr const char* emptyToast = "请输入内容";

private:
    void build();
    void send();
    std::shared_ptr<KeyboardBar> bar_;
};
