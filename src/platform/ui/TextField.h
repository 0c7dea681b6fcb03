#pragma once
// A one-line text input. A tap (or becomeFirstResponder) asks the delegate whether editing may
// begin: a veto keeps the keyboard down, so the field acts as a button. Typed text, backspace and
// return arrive through the responder; each change is offered to the delegate as a UTF-16 range and
// a replacement, and an accepted change sends EditingChanged. Text set from code sends nothing.
#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/EditableText.h"
#include "platform/ui/Label.h"
#include "platform/ui/Utf16.h"

namespace ui {

class TextField;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField& tf) { (void)tf; return true; }
    virtual void textFieldDidBeginEditing(TextField& tf) { (void)tf; }
    virtual bool textFieldShouldEndEditing(TextField& tf) { (void)tf; return true; }
    virtual void textFieldDidEndEditing(TextField& tf) { (void)tf; }
    // range in UTF-16 units of the current text; replacement empty for a deletion.
    virtual bool shouldChangeCharacters(TextField& tf, TextRange range, const std::string& replacement) {
        (void)tf; (void)range; (void)replacement;
        return true;
    }
    virtual bool textFieldShouldClear(TextField& tf) { (void)tf; return true; }
    virtual bool textFieldShouldReturn(TextField& tf) { (void)tf; return true; }
};

class TextField : public Control, public EditableText {
public:
    enum class ViewMode { Never, WhileEditing, UnlessEditing, Always };

    explicit TextField(Rect frame = {});
    static std::shared_ptr<TextField> create(Rect frame = {});

    void setDelegate(std::weak_ptr<TextFieldDelegate> d) { delegate_ = std::move(d); }
    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }

    // Text, font, colour, alignment, keyboard and return key: EditableText.
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& p);
    const Color& placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(const Color& c);
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool s);
    ViewMode clearButtonMode() const { return clearMode_; }
    void setClearButtonMode(ViewMode m);
    // Views at the left/right inside the field (e.g. an icon).
    void setLeftView(std::shared_ptr<View> v, ViewMode mode = ViewMode::Always);
    void setRightView(std::shared_ptr<View> v, ViewMode mode = ViewMode::Always);

    bool isEditing() const { return isFirstResponder(); }
    void setSelectedRange(TextRange r);

    // Offers a replacement to the delegate and applies it when accepted (also what typing does).
    bool replace(TextRange range, const std::string& replacement);
    // The clear button's action.
    void clear();

    // What is drawn: the text (bullets when secure) or the placeholder.
    const std::shared_ptr<Label>& textLabel() const { return label_; }
    bool isShowingPlaceholder() const { return text_.empty(); }
    Rect caretRect() const;

    bool canBecomeFirstResponder() const override;
    bool canResignFirstResponder() const override;
    bool takesTextInput() const override { return true; }
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void returnKeyPressed() override;
    void touchesEnded(const Touch& t) override;
    void setEnabled(bool e) override;
    void layoutSubviews() override;
    void didMoveToSuperview() override {
        Control::didMoveToSuperview();
        layoutSubviews();
    }

protected:
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;
    void editableTextDidChange() override { refresh(); }

private:
    void refresh();
    bool shows(ViewMode m) const;

    std::weak_ptr<TextFieldDelegate> delegate_;
    std::string placeholder_;
    Color placeholderColor_ = Color::fromHex(0xC7C7CD);
    bool secure_ = false;
    ViewMode clearMode_ = ViewMode::Never;
    std::shared_ptr<Label> label_;
    std::shared_ptr<View> caret_;
    std::shared_ptr<Control> clearButton_;
    std::shared_ptr<View> leftView_, rightView_;
    ViewMode leftMode_ = ViewMode::Always, rightMode_ = ViewMode::Always;
};

}  // namespace ui
