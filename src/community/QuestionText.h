#pragma once
// The question's text as the Q&A screens show it in the rich-text label: behind the question-mark
// picture, at a font size, cut for the centre's rows. What the user typed is escaped after the cut,
// so "<", ">" and "&" show as typed and never open a tag.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/foundation/Json.h"

class QuestionText {
public:
    // A text longer than `units` UTF-16 units becomes its first `units` (never half a pair) and "...".
    static std::string cut(const std::string& content, std::size_t units);
    // "<img src='zrv_wd_wen.png'><font size=N> %@</font>" around the escaped content.
    static std::string markup(const std::string& content, int fontSize);

    // A count as the reply gives it; "0" when missing, empty or of another shape.
    static std::string count(const Json& dict, std::string_view key);

    static constexpr const char* kPicture = "zrv_wd_wen";
};
