/*
 * Shortens a question's text, wraps it as rich-text markup and reads counts with a fallback,
 * keeping no state.
 */
#include "community/QuestionText.h"

#include "platform/ui/Markup.h"
#include "platform/ui/Utf16.h"

std::string QuestionText::cut(const std::string& content, std::size_t units) {
    if (ui::Utf16::length(content) <= units) return content;
    // The dots come on top of the limit: "abcdef" with units 4 becomes "abcd...", seven units
    // long.
    return ui::Utf16::prefix(content, units) + "...";
}

std::string QuestionText::markup(const std::string& content, int fontSize) {
    return std::string("<img src='") + kPicture + ".png'><font size=" + std::to_string(fontSize) + "> " +
           ui::Markup::escape(content) + "</font>";
}

std::string QuestionText::count(const Json& dict, std::string_view key) {
    std::string t = foundation::str(dict, key);
    return t.empty() ? "0" : t;
}
