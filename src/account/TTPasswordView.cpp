/*
 * Spreads the text of one hidden input field over a row of display-only boxes. The field holds the
 * entry: an edit is first checked against the number of boxes, then copied into them and reported
 * to the block. The box count must be set before anything can be typed, since with no boxes every
 * non-empty entry is refused.
 */
#include "account/TTPasswordView.h"

#include "platform/ui/Utf16.h"

std::shared_ptr<TTPasswordView> TTPasswordView::create(ui::Rect frame) {
    auto v = std::make_shared<TTPasswordView>(frame);
    v->build();
    return v;
}

void TTPasswordView::build() {
    auto self = std::static_pointer_cast<TTPasswordView>(sharedView());
    std::weak_ptr<TTPasswordView> weak = self;
    field_ = ui::TextField::create(bounds());
    field_->setHidden(true);
    field_->setKeyboardType(ui::KeyboardType::NumberPad);
    field_->setTag(kFieldTag);
    field_->setIdentifier("TTPasswordView.field");
    field_->setDelegate(self);
    field_->addAction(ui::EditingChanged, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->textChanged();
    });
    addSubview(field_);
    textField = field_;
    onTap([weak] {
        if (auto s = weak.lock()) s->field_->becomeFirstResponder();
    });
    field_->becomeFirstResponder();
}

std::string TTPasswordView::text() const { return field_ ? field_->text() : std::string(); }

void TTPasswordView::setElementCount(std::size_t count) {
    elementCount = count;
    if (count == 0) return;
    for (std::size_t i = 0; i < count; ++i) {
        auto box = ui::TextField::create({});
        box->setBorder(0.5, elementColor);
        box->setBackgroundColor(ui::Color::white());
        box->setTextAlignment(ui::TextAlignment::Center);
        box->setSecureTextEntry(true);
        // The boxes take no input themselves, so a touch is left to the view's own tap handler,
        // which focuses the hidden field.
        box->setEnabled(false);
        box->setUserInteractionEnabled(false);
        box->setTag(static_cast<int>(i + 1));
        insertSubviewBelow(box, field_);
        dataSource.push_back(box);
    }
    layoutBoxes();
}

void TTPasswordView::setElementColor(const ui::Color& color) {
    elementColor = color;
    for (auto& box : dataSource) box->setBorder(0.5, color);
}

void TTPasswordView::setElementMargin(std::size_t margin) {
    elementMargin = margin;
    layoutBoxes();
}

void TTPasswordView::layoutSubviews() {
    ui::View::layoutSubviews();
    layoutBoxes();
}

void TTPasswordView::layoutBoxes() {
    if (field_) field_->setFrame({0, 0, frame().width(), frame().height()});
    const std::size_t n = dataSource.size();
    // Without boxes, n - 1 would wrap around and the width would be divided by zero.
    if (n == 0) return;
    const double gap = static_cast<double>(elementMargin);
    // Gaps lie only between boxes: a width of 290 with six boxes and margin 10 gives (290 - 50) /
    // 6 = 40 each, and the third box starts at 100.
    const double w = (frame().width() - gap * static_cast<double>(n - 1)) / static_cast<double>(n);
    for (std::size_t i = 0; i < n; ++i) {
        dataSource[i]->setFrame({(w + gap) * static_cast<double>(i), 0, w, frame().height()});
    }
}

// The text is judged as it would be after the edit, so deleting, or replacing a selected digit,
// still works in a full entry.
bool TTPasswordView::shouldChangeCharacters(ui::TextField& tf, ui::TextRange range, const std::string& replacement) {
    // No character past the last box.
    const std::string next = ui::Utf16::replace(tf.text(), range, replacement);
    return ui::Utf16::length(next) <= dataSource.size();
}

void TTPasswordView::textChanged() {
    const std::string entry = field_->text();
    const std::size_t len = ui::Utf16::length(entry);
    if (len > dataSource.size()) return;
    for (std::size_t i = 0; i < dataSource.size(); ++i) {
        dataSource[i]->setText(i < len ? ui::Utf16::substring(entry, {i, 1}) : std::string());
    }
    // The keyboard closes before the block runs. The block also hears partial and empty entries,
    // so its owner must check the length.
    if (len == dataSource.size() && len > 0) field_->resignFirstResponder();
    if (passwordBlock) passwordBlock(entry);
}

void TTPasswordView::clearText() {
    field_->setText("");
    // Called directly so that the boxes are emptied and the block is told of the empty entry.
    textChanged();
}

void TTPasswordView::setNoSecure() {
    for (auto& box : dataSource) box->setSecureTextEntry(false);
}
