/*
 * Formats a Unix time by walking the pattern once from left to right. formatDate converts the time
 * to local calendar fields, copies quoted text and non-letters, and passes each run of one
 * repeated letter to appendField. A run that appendField refuses discards everything written so
 * far.
 */
#include "platform/foundation/DatePattern.h"

#include <ctime>

namespace foundation {

namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The width is a minimum and never cuts: 7 at width 2 gives "07", 2024 at width 1 gives "2024".
void appendNumber(std::string& out, long value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out += digits;
}

// One run of a pattern letter; false for a letter (or a width of it) not supported.
bool appendField(std::string& out, char letter, std::size_t count, const std::tm& tm) {
    switch (letter) {
        case 'y': {
            long year = tm.tm_year + 1900L;
            // Only a run of exactly two shortens the year, 2024 to "24"; other lengths are minimum
            // widths.
            if (count == 2) {
                appendNumber(out, year % 100, 2);
            } else {
                appendNumber(out, year, count);
            }
            return true;
        }
        case 'M':
            if (count > 2) return false;
            // tm_mon counts from 0, so January needs the added 1.
            appendNumber(out, tm.tm_mon + 1, count);
            return true;
        case 'd': appendNumber(out, tm.tm_mday, count); return true;
        case 'H': appendNumber(out, tm.tm_hour, count); return true;
        // Midnight and noon both show as 12, and 13 becomes 1.
        case 'h': appendNumber(out, tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12, count); return true;
        case 'm': appendNumber(out, tm.tm_min, count); return true;
        case 's': appendNumber(out, tm.tm_sec, count); return true;
        case 'a':
            if (count > 3) return false;
            out += tm.tm_hour < 12 ? "AM" : "PM";
            return true;
        default: return false;
    }
}

}  // namespace

std::string formatDate(std::int64_t unixSeconds, std::string_view pattern) {
    if (pattern.empty()) return "";
    auto t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // Fails when the year does not fit the calendar structure.
    if (!localtime_r(&t, &tm)) return "";
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        // Tested before the quoted state, so a doubled quote yields one quote inside quoted text
        // as well: 'o''clock' gives o'clock.
        if (c == '\'') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                out += '\'';
                i += 2;
            } else {
                quoted = !quoted;  // an unclosed quote runs to the end
                ++i;
            }
        } else if (quoted || !isLetter(c)) {
            out += c;
            ++i;
        } else {
            // "HHmm" is thus read as two runs of two letters.
            std::size_t count = 1;
            while (i + count < pattern.size() && pattern[i + count] == c) ++count;
            if (!appendField(out, c, count, tm)) return "";
            i += count;
        }
    }
    return out;
}

}  // namespace foundation
