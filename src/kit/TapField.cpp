#include "kit/TapField.h"

std::shared_ptr<TapField> TapField::create(ui::Rect frame, std::function<void()> action) {
    auto f = std::make_shared<TapField>(frame);
    f->action = std::move(action);
    f->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(f));
    return f;
}

bool TapField::textFieldShouldBeginEditing(ui::TextField&) {
    // Held while the action runs: it may replace this field.
    auto keep = weak_from_this().lock();
    if (auto f = action) f();
    return false;
}
