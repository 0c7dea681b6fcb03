/*
 * Implements a one-line text input from a label, a caret view, a clear button and optional side
 * views. Setters that change the look store their value and call refresh(), which copies the state
 * into the subviews and lays them out at once. Typed text and deletions go through replace(),
 * where the delegate can refuse them, while clear() has its own delegate question. Focus changes
 * refresh the field first, then tell the delegate, then send the control actions.
 */
#include "platform/ui/TextField.h"

#include <algorithm>

#include "platform/ui/KeyboardAvoider.h"

namespace ui {

namespace {

// The clear button: a grey circle with a cross, drawn from plain views.
class ClearButton : public Control {
public:
    explicit ClearButton(Rect f) : Control(f) {
        setBackgroundColor(Color::fromHex(0xC7C7CD));
        setCornerRadius(f.width() / 2);
        auto cross = std::make_shared<Label>(Rect(0, 0, f.width(), f.height()));
        cross->setText("×");
        cross->setFont(Font::system(13));
        cross->setTextColor(Color::white());
        cross->setTextAlignment(TextAlignment::Center);
        cross_ = cross;
    }
    // The cross waits in cross_ until the button has a superview, since the constructor cannot add
    // children.
    void didMoveToSuperview() override {
        Control::didMoveToSuperview();
        if (!cross_->superview()) addSubview(cross_);
    }
    std::shared_ptr<Label> cross_;
};

// One dot per character (code point), whatever its length in UTF-16.
std::string bullets(const std::string& text) {
    std::string s;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so the two bytes of
    // "é" give one dot.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) s += "•";
    return s;
}

}  // namespace

TextField::TextField(Rect frame) : Control(frame), EditableText(Font::system(17)) {
    label_ = std::make_shared<Label>();
    label_->setUserInteractionEnabled(false);
    caret_ = std::make_shared<View>();
    caret_->setBackgroundColor(Color::fromHex(0x007AFF));
    caret_->setHidden(true);
    caret_->setUserInteractionEnabled(false);
    auto clear = std::make_shared<ClearButton>(Rect(0, 0, 16, 16));
    clear->setHidden(true);
    clear->addAction(TouchUpInside, [this](Control&) { this->clear(); });
    clearButton_ = clear;
    // No shared pointer owns the field yet, so this sets contents and frames but adds no subviews;
    // a later layout adds them.
    refresh();
}

std::shared_ptr<TextField> TextField::create(Rect frame) { return std::make_shared<TextField>(frame); }

void TextField::setPlaceholder(const std::string& p) {
    placeholder_ = p;
    refresh();
}

void TextField::setPlaceholderColor(const Color& c) {
    placeholderColor_ = c;
    refresh();
}

void TextField::setSecureTextEntry(bool s) {
    secure_ = s;
    refresh();
}

void TextField::setClearButtonMode(ViewMode m) {
    clearMode_ = m;
    refresh();
}

// Null removes the current view. The new view keeps the size it comes with; layout only moves it
// to the left edge and centres it vertically.
void TextField::setLeftView(std::shared_ptr<View> v, ViewMode mode) {
    if (leftView_) leftView_->removeFromSuperview();
    leftView_ = std::move(v);
    leftMode_ = mode;
    if (leftView_ && !weak_from_this().expired()) addSubview(leftView_);
    refresh();
}

void TextField::setRightView(std::shared_ptr<View> v, ViewMode mode) {
    if (rightView_) rightView_->removeFromSuperview();
    rightView_ = std::move(v);
    rightMode_ = mode;
    if (rightView_ && !weak_from_this().expired()) addSubview(rightView_);
    refresh();
}

// Clamped to the text, because insertText() later replaces whatever range is stored here.
void TextField::setSelectedRange(TextRange r) {
    selection_ = Utf16::clamp(text_, r);
    refresh();
}

void TextField::setEnabled(bool e) {
    Control::setEnabled(e);
    if (!e && isFirstResponder()) resignFirstResponder();
}

bool TextField::shows(ViewMode m) const {
    switch (m) {
        case ViewMode::Never: return false;
        case ViewMode::Always: return true;
        case ViewMode::WhileEditing: return isEditing();
        case ViewMode::UnlessEditing: return !isEditing();
    }
    return false;
}

void TextField::refresh() {
    bool placeholder = text_.empty();
    // The placeholder stays readable in a secure field; only real text turns into dots.
    label_->setText(placeholder ? placeholder_ : secure_ ? bullets(text_) : text_);
    label_->setTextColor(placeholder ? placeholderColor_ : textColor_);
    label_->setFont(font_);
    label_->setTextAlignment(alignment_);
    // An empty field hides the button even in Always mode.
    clearButton_->setHidden(!(shows(clearMode_) && !text_.empty()));
    if (leftView_) leftView_->setHidden(!shows(leftMode_));
    if (rightView_) rightView_->setHidden(!shows(rightMode_));
    caret_->setHidden(!isEditing());
    setNeedsLayout();
    // Run directly as well, so the label and caret frames match the new text without waiting for
    // the next layout pass.
    layoutSubviews();
}

void TextField::layoutSubviews() {
    if (!label_->superview() && !weak_from_this().expired()) {
        insertSubview(label_, 0);
        addSubview(caret_);
        addSubview(clearButton_);
    }
    // Catches side views that were set before a shared pointer owned the field.
    for (auto& v : {leftView_, rightView_})
        if (v && !v->superview() && !weak_from_this().expired()) addSubview(v);
    Rect b = bounds();
    double left = 0, right = 0;
    if (leftView_ && !leftView_->isHidden()) {
        Size s = leftView_->frame().size;
        leftView_->setFrame({0, (b.height() - s.height) / 2, s.width, s.height});
        left = s.width;
    }
    if (rightView_ && !rightView_->isHidden()) {
        Size s = rightView_->frame().size;
        rightView_->setFrame({b.width() - s.width, (b.height() - s.height) / 2, s.width, s.height});
        right = s.width;
    }
    if (!clearButton_->isHidden()) {
        // In a field 300 wide with no right view the button spans 278 to 294 and the label ends at
        // 272, leaving 6 points on either side of the button.
        clearButton_->setFrame({b.width() - right - 22, (b.height() - 16) / 2, 16, 16});
        right += 28;
    }
    // Side views wider than the field leave a label of width 0, not a negative one.
    label_->setFrame({left, 0, std::max(0.0, b.width() - left - right), b.height()});
    // While editing, a text longer than the field shows its end, where the caret is, cut at the
    // left edge rather than truncated.
    label_->setTextAlignment(alignment_);
    label_->setLineBreakMode(LineBreakMode::TruncateTail);
    // The huge width makes the label report its full one-line length instead of a fitted one.
    bool overflow = isEditing() && !text_.empty() && label_->sizeThatFits({1e6, 0}).width > label_->frame().width();
    if (overflow) {
        label_->setTextAlignment(TextAlignment::Right);
        label_->setLineBreakMode(LineBreakMode::Clip);
    }
    label_->setClipsToBounds(overflow);
    // Comes last because caretRect() reads the label's new frame.
    caret_->setFrame(caretRect());
}

// Puts the caret after the end of the text, whatever the selection is. Centred text 50 wide in a
// label 200 wide starts at 75, so the caret is at 125. Text wider than the label is capped to its
// width, which puts the caret at the right edge under every alignment.
Rect TextField::caretRect() const {
    Rect lf = label_->frame();
    double lineH = font_.size() * 1.2;
    // An empty field counts as width 0, since the label would measure the placeholder.
    double textW = text_.empty() ? 0 : std::min(lf.width(), label_->sizeThatFits({1e6, lineH}).width);
    double x = lf.x();
    if (alignment_ == TextAlignment::Center) x += (lf.width() - textW) / 2;
    else if (alignment_ == TextAlignment::Right) x += lf.width() - textW;
    return {x + textW, (lf.height() - lineH) / 2, 2, lineH};
}

bool TextField::canBecomeFirstResponder() const {
    if (!isEnabled()) return false;
    // The delegate may veto (and do something else instead: the field then acts as a button).
    auto d = delegate();
    return !d || d->textFieldShouldBeginEditing(const_cast<TextField&>(*this));
}

bool TextField::canResignFirstResponder() const {
    auto d = delegate();
    return !d || d->textFieldShouldEndEditing(const_cast<TextField&>(*this));
}

void TextField::didBecomeFirstResponder() {
    // Holds the field alive to the end of the method, as the delegate or an action may release its
    // last other owner.
    auto keep = weak_from_this().lock();
    KeyboardAvoider::shared().scheduleUpdate();
    // The caret and subviews are updated before the delegate hears of it, so its callback sees the
    // field in its editing state.
    moveCaretToEnd();
    refresh();
    if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
    sendActions(EditingDidBegin);
}

void TextField::didResignFirstResponder() {
    auto keep = weak_from_this().lock();
    KeyboardAvoider::shared().scheduleUpdate();
    refresh();
    if (auto d = delegate()) d->textFieldDidEndEditing(*this);
    sendActions(EditingDidEnd);
}

void TextField::touchesEnded(const Touch& t) {
    Control::touchesEnded(t);
    // Focus is taken on release inside the field, not on touch down.
    if (isEnabled() && !isFirstResponder() && isTouchInside(t)) becomeFirstResponder();
}

// Returns false and sends no action when the edit is not applied. The delegate is asked about the
// range applyReplacement() passes in, and having no delegate counts as consent.
bool TextField::replace(TextRange range, const std::string& replacement) {
    auto keep = weak_from_this().lock();
    auto d = delegate();
    if (!applyReplacement(range, replacement,
                          [&](TextRange r) { return !d || d->shouldChangeCharacters(*this, r, replacement); }))
        return false;
    sendActions(EditingChanged);
    return true;
}

void TextField::insertText(const std::string& text) {
    if (!isEnabled()) return;
    // Selected text is overwritten; with an empty selection this is a plain insertion.
    replace(selection_, text);
}

void TextField::deleteBackward() {
    if (!isEnabled()) return;
    if (auto r = backwardDeletionRange()) replace(*r, "");
}

void TextField::returnKeyPressed() {
    auto keep = weak_from_this().lock();
    // A refusal by the delegate stops the action; without a delegate it is sent.
    if (auto d = delegate(); d && !d->textFieldShouldReturn(*this)) return;
    sendActions(EditingDidEndOnExit);
}

// Bypasses replace(), so shouldChangeCharacters() is not asked. The delegate is consulted even
// when the field is empty, but then nothing changes and no action is sent.
void TextField::clear() {
    auto keep = weak_from_this().lock();
    if (auto d = delegate(); d && !d->textFieldShouldClear(*this)) return;
    if (text_.empty()) return;
    text_.clear();
    // The old range would point past the end of the now empty text.
    selection_ = {0, 0};
    refresh();
    sendActions(EditingChanged);
}

}  // namespace ui
