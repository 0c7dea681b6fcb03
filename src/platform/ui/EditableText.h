#pragma once
// What the text field and the text view share: the text with its caret (a UTF-16 range), its font,
// colour and alignment, the keyboard it asks for, and the way a change is offered and applied.
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Utf16.h"
#include "platform/ui/AttributedString.h"

namespace ui {

enum class KeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad, EmailAddress, DecimalPad };
enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Done };

class EditableText {
public:
    virtual ~EditableText() = default;

    const std::string& text() const { return text_; }
    // From code: sends nothing; the caret goes to the end.
    void setText(const std::string& text);
    const Font& font() const { return font_; }
    void setFont(const Font& f);
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& c);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a);
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType k) { keyboardType_ = k; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType r) { returnKeyType_ = r; }
    // The caret (or selected range), in UTF-16 units.
    TextRange selectedRange() const { return selection_; }

protected:
    explicit EditableText(const Font& font) : font_(font) {}

    // The text or its look changed: show it again.
    virtual void editableTextDidChange() = 0;

    // Offers the replacement of `range` (clamped to the text) to `allow`; when allowed, applies it
    // to the text as it is then (`allow` may have changed it), puts the caret after it and shows it.
    bool applyReplacement(TextRange range, const std::string& replacement,
                          const std::function<bool(TextRange)>& allow);
    // What backspace removes: the selection, else the character before the caret (both units of
    // a surrogate pair); nothing at the start.
    std::optional<TextRange> backwardDeletionRange() const;
    void moveCaretToEnd() { selection_ = {Utf16::length(text_), 0}; }

    std::string text_;
    TextRange selection_;
    Font font_;
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
};

}  // namespace ui
