#pragma once
// A multi-line text input that scrolls when its text is taller than itself. Changes are offered to
// the delegate as a UTF-16 range and a replacement; the return key offers "\n".
#include <memory>
#include <string>

#include "platform/ui/EditableText.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Utf16.h"

namespace ui {

class TextView;

class TextViewDelegate : public ScrollViewDelegate {
public:
    virtual bool textViewShouldBeginEditing(TextView& tv) { (void)tv; return true; }
    virtual void textViewDidBeginEditing(TextView& tv) { (void)tv; }
    virtual bool textViewShouldEndEditing(TextView& tv) { (void)tv; return true; }
    virtual void textViewDidEndEditing(TextView& tv) { (void)tv; }
    virtual bool shouldChangeText(TextView& tv, TextRange range, const std::string& replacement) {
        (void)tv; (void)range; (void)replacement;
        return true;
    }
    virtual void textViewDidChange(TextView& tv) { (void)tv; }
};

class TextView : public ScrollView, public EditableText {
public:
    explicit TextView(Rect frame = {});
    static std::shared_ptr<TextView> create(Rect frame = {});

    void setDelegate(std::weak_ptr<TextViewDelegate> d);
    std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }

    // Text, font, colour, alignment, keyboard and return key: EditableText.
    bool isEditable() const { return editable_; }
    void setEditable(bool e) { editable_ = e; }
    // Space around the text: 8 above and below, 5 at the sides, as the phone's text views have.
    EdgeInsets textContainerInset{8, 5, 8, 5};

    void setSelectedRange(TextRange r) { selection_ = Utf16::clamp(text_, r); }
    bool replace(TextRange range, const std::string& replacement);

    const std::shared_ptr<Label>& textLabel() const { return label_; }
    // The height the text needs at this width (the fitting height screens grow their bars by).
    Size sizeThatFits(Size fits) const override;

    bool canBecomeFirstResponder() const override;
    bool canResignFirstResponder() const override;
    bool takesTextInput() const override { return editable_; }
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void returnKeyPressed() override { insertText("\n"); }
    void touchesEnded(const Touch& t) override;
    void layoutSubviews() override;
    void didMoveToSuperview() override {
        ScrollView::didMoveToSuperview();
        layoutSubviews();
    }

protected:
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;
    void editableTextDidChange() override { refresh(); }

private:
    void refresh();
    std::weak_ptr<TextViewDelegate> delegate_;
    bool editable_ = true;
    std::shared_ptr<Label> label_;
};

}  // namespace ui
