#pragma once
// Anything that can receive touches and typed text: views and view controllers. Touches a
// responder does not handle go on to its next responder. One responder at a time is the first
// responder; when it takes text, the simulated keyboard shows.
#include <memory>
#include <string>

#include "platform/ui/Touch.h"

namespace ui {

class Responder : public std::enable_shared_from_this<Responder> {
public:
    virtual ~Responder();

    virtual std::shared_ptr<Responder> nextResponder() const { return nullptr; }

    virtual void touchesBegan(const Touch& t);
    virtual void touchesMoved(const Touch& t);
    virtual void touchesEnded(const Touch& t);
    virtual void touchesCancelled(const Touch& t);

    // First responder. A responder that refuses (canBecome... false) keeps the old one.
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const;
    static std::shared_ptr<Responder> firstResponder();

    // Text input (text fields and text views): typed text, backspace and the return key arrive here.
    virtual bool takesTextInput() const { return false; }
    virtual void insertText(const std::string& text) { (void)text; }
    virtual void deleteBackward() {}
    virtual void returnKeyPressed() {}

protected:
    virtual void didBecomeFirstResponder() {}
    virtual void didResignFirstResponder() {}
};

}  // namespace ui
