/*
 * Text, style and caret are stored here, and each change ends in editableTextDidChange(), which
 * the subclass uses to redraw. User edits go through applyReplacement(), which can be refused.
 */
#include "platform/ui/EditableText.h"

namespace ui {

void EditableText::setText(const std::string& text) {
    text_ = text;
    moveCaretToEnd();
    editableTextDidChange();
}

void EditableText::setFont(const Font& f) {
    font_ = f;
    editableTextDidChange();
}

void EditableText::setTextColor(const Color& c) {
    textColor_ = c;
    editableTextDidChange();
}

void EditableText::setTextAlignment(TextAlignment a) {
    alignment_ = a;
    editableTextDidChange();
}

bool EditableText::applyReplacement(TextRange range, const std::string& replacement,
                                    const std::function<bool(TextRange)>& allow) {
    range = Utf16::clamp(text_, range);
    if (allow && !allow(range)) return false;
    range = Utf16::clamp(text_, range);
    text_ = Utf16::replace(text_, range, replacement);
    // The caret is counted in UTF-16 units: replacing {2, 3} with "ab" leaves it at 4.
    selection_ = Utf16::clamp(text_, {range.location + Utf16::length(replacement), 0});
    editableTextDidChange();
    return true;
}

std::optional<TextRange> EditableText::backwardDeletionRange() const {
    TextRange r = selection_;
    if (r.length > 0) return r;
    if (r.location == 0) return std::nullopt;
    // With the caret at 2 after a surrogate pair, {1, 1} is clamped to start at 0, giving {0, 2}.
    std::size_t start = Utf16::clamp(text_, {r.location - 1, 1}).location;
    return TextRange{start, r.location - start};
}

}  // namespace ui
