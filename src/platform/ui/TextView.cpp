/*
 * Shows editable text through one wrapping label inside a scroll view. Typing and deletion both go
 * through replace(), where the delegate can veto a change before it is applied and is told once it
 * has been. refresh() copies text and style into the label, then lays out again, which recomputes
 * the label's frame and the scrollable height from the text.
 */
#include "platform/ui/TextView.h"

#include <algorithm>

#include "platform/ui/KeyboardAvoider.h"

namespace ui {

TextView::TextView(Rect frame) : ScrollView(frame), EditableText(Font::system(12)) {
    setBackgroundColor(Color::white());
    setShowsHorizontalScrollIndicator(false);
    label_ = std::make_shared<Label>();
    label_->setNumberOfLines(0);
    label_->setLineBreakMode(LineBreakMode::CharWrap);
    // Touches are meant for the view itself, whose touchesEnded() starts editing.
    label_->setUserInteractionEnabled(false);
    refresh();
}

std::shared_ptr<TextView> TextView::create(Rect frame) { return std::make_shared<TextView>(frame); }

void TextView::setDelegate(std::weak_ptr<TextViewDelegate> d) {
    delegate_ = d;
    // The scroll view gets the same object under its base type, so one delegate serves both
    // scrolling and editing. An expired pointer locks to null and leaves both without one.
    std::weak_ptr<ScrollViewDelegate> sd = d.lock();
    ScrollView::setDelegate(std::move(sd));
}

Size TextView::sizeThatFits(Size fits) const {
    double w = std::max(0.0, fits.width - textContainerInset.left - textContainerInset.right);
    double lineH = font_.size() * 1.2;
    // An empty text still takes one line: at 12 points with the default insets, 14.4 + 8 + 8 =
    // 30.4 high.
    double h = text_.empty() ? lineH : std::max(lineH, label_->sizeThatFits({w, 1e6}).height);
    return {fits.width, h + textContainerInset.top + textContainerInset.bottom};
}

void TextView::refresh() {
    label_->setText(text_);
    label_->setFont(font_);
    label_->setTextColor(textColor_);
    label_->setTextAlignment(alignment_);
    layoutSubviews();
}

void TextView::layoutSubviews() {
    ScrollView::layoutSubviews();
    // weak_from_this() is still empty when the constructor calls refresh(), so the label is
    // attached by a later layout, at the bottom of the subviews.
    if (!label_->superview() && !weak_from_this().expired()) insertSubview(label_, 0);
    double w = frame().width();
    Size fit = sizeThatFits({w, 1e6});
    label_->setFrame({textContainerInset.left, textContainerInset.top, std::max(0.0, w - textContainerInset.left - textContainerInset.right),
                      fit.height - textContainerInset.top - textContainerInset.bottom});
    setContentSize({w, fit.height});
    // A view that grew (a reply bar growing with its text) shows no blank band under the text's end:
    // at rest, the offset never passes the end of the text.
    if (!isDragging() && !isDecelerating() && !isScrollAnimating()) {
        // Content 130 high in a view 100 high may rest at offset 30 at most; content that fits
        // rests at 0.
        const double end = std::max(0.0, fit.height - frame().height());
        if (contentOffset().y > end) setContentOffset({contentOffset().x, end});
    }
}

bool TextView::canBecomeFirstResponder() const {
    if (!editable_) return false;
    auto d = delegate();
    return !d || d->textViewShouldBeginEditing(const_cast<TextView&>(*this));
}

bool TextView::canResignFirstResponder() const {
    auto d = delegate();
    return !d || d->textViewShouldEndEditing(const_cast<TextView&>(*this));
}

void TextView::didBecomeFirstResponder() {
    // Keeps the view alive to the end of the method, even if the delegate drops the last other
    // reference to it.
    auto keep = weak_from_this().lock();
    KeyboardAvoider::shared().scheduleUpdate();
    moveCaretToEnd();
    if (auto d = delegate()) d->textViewDidBeginEditing(*this);
}

void TextView::didResignFirstResponder() {
    auto keep = weak_from_this().lock();
    KeyboardAvoider::shared().scheduleUpdate();
    if (auto d = delegate()) d->textViewDidEndEditing(*this);
}

void TextView::touchesEnded(const Touch& t) {
    ScrollView::touchesEnded(t);
    if (editable_ && !isFirstResponder()) becomeFirstResponder();
}

bool TextView::replace(TextRange range, const std::string& replacement) {
    auto keep = weak_from_this().lock();
    auto d = delegate();
    if (!applyReplacement(range, replacement, [&](TextRange r) { return !d || d->shouldChangeText(*this, r, replacement); }))
        return false;
    // Keep the caret's line in view: the end of the text when typing at the end.
    if (contentSize().height > frame().height() && selection_.location == Utf16::length(text_))
        setContentOffset({0, contentSize().height - frame().height()});
    // Looked up again because the delegate may have been replaced while the change was being
    // offered and applied.
    if ((d = delegate())) d->textViewDidChange(*this);
    return true;
}

void TextView::insertText(const std::string& text) {
    if (editable_) replace(selection_, text);
}

void TextView::deleteBackward() {
    if (!editable_) return;
    // With no range to delete, the delegate is not asked at all.
    if (auto r = backwardDeletionRange()) replace(*r, "");
}

}  // namespace ui
