#pragma once
// Times as text in the date patterns the screens use ("yyyy-MM-dd HH:mm", "MM月dd日"), in the
// process's time zone (TZ, else the system's), numbers only and no locale.
#include <cstdint>
#include <string>
#include <string_view>

namespace foundation {

// Pattern letters, repeated for a wider zero-padded field: y (yy: the last two digits), M, d, H (0-23),
// h (1-12), a (AM/PM), m, s. Text in single quotes is copied, '' is a quote, and every character
// that is not an ASCII letter is copied as it is. Any other letter (or MMM, a month by name) makes
// the whole result empty, as does an empty pattern: a half-formatted date would mislead.
std::string formatDate(std::int64_t unixSeconds, std::string_view pattern);

}  // namespace foundation
