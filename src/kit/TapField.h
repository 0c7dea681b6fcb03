#pragma once
// A text field that acts as a button: it never takes the focus or typed text, and a tap runs its
// action (open a picker, a list, another screen); code still sets its text. Placeholder, font and
// colours are the field's own.
#include <functional>
#include <memory>

#include "platform/ui/TextField.h"

class TapField : public ui::TextField, public ui::TextFieldDelegate {
public:
    static std::shared_ptr<TapField> create(ui::Rect frame, std::function<void()> action);
    explicit TapField(ui::Rect frame) : ui::TextField(frame) {}

    std::function<void()> action;
    bool textFieldShouldBeginEditing(ui::TextField&) override;
};
