/*
 * Provides the app-wide pasteboard and passes each new text to onChange.
 */
#include "platform/ui/Pasteboard.h"

namespace ui {

Pasteboard& Pasteboard::general() {
    static Pasteboard p;
    return p;
}

void Pasteboard::setString(const std::string& text) {
    text_ = text;
    if (onChange) onChange(text_);
}

}  // namespace ui
