#pragma once
// Length limits of typed text, counted in UTF-16 units (a surrogate pair is never split). Two
// kinds, as the screens ask:
// - refuse: a change that would pass the limit is refused and the leading part of its replacement
//   that still fits goes in instead (call from the delegate's should-change; optionally with the
//   toast "亲，字数超过啦~" and the keyboard dropped);
// - cut: after each change a text over the limit is cut to its first units (call after the change,
//   or install() it on a field).
#include <cstddef>
#include <string>

#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

class TextLimit {
public:
    enum class Refusal { Quiet, ToastAndDropKeyboard };

    // Answers what the delegate's should-change answers; on a refusal it applies the fitting part
    // itself (through the view, so the delegate hears of that change as of any other).
    static bool refuse(ui::TextView& view, ui::TextRange range, const std::string& replacement, std::size_t limit,
                       Refusal how = Refusal::Quiet);
    static bool refuse(ui::TextField& field, ui::TextRange range, const std::string& replacement, std::size_t limit,
                       Refusal how = Refusal::Quiet);
    // The leading part of `replacement` that fits, or nothing when the whole change fits.
    static std::optional<std::string> fitting(const std::string& text, ui::TextRange range,
                                              const std::string& replacement, std::size_t limit);

    // Cuts the text to its first `limit` units when longer; says whether it cut.
    static bool cut(ui::TextView& view, std::size_t limit);
    static bool cut(ui::TextField& field, std::size_t limit);
    // Cuts the field after every typed change (before the screen's own actions added later).
    static void install(ui::TextField& field, std::size_t limit);

    static constexpr const char* overLimitToast = "亲，字数超过啦~";
};
