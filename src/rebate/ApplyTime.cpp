/*
 * Reads the text digit by digit without throwing, so input with no leading number ends as 0, and
 * elapsed builds on that result.
 */
#include "rebate/ApplyTime.h"

#include <cctype>
#include <cstdint>
#include <limits>

#include "shell/ToolClass.h"

std::int32_t ApplyTime::seconds(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::int64_t v = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        v = v * 10 + (text[i] - '0');
        // Stopping at the first value past the 32-bit limit keeps v from overflowing on long
        // input: "99999999999" ends here at 9999999999 and is clamped below.
        if (v > std::numeric_limits<std::int32_t>::max()) break;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

std::int64_t ApplyTime::elapsed(const std::string& addtime) {
    return static_cast<std::int64_t>(ToolClass::getCurrentTime()) - seconds(addtime);
}
