// Date patterns in a fixed zone: the fields and their widths, the year boundary, literals and quotes,
// and the patterns that give nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/foundation/DatePattern.h"
#include "support/LocalZone.h"

namespace {

// The number of letters is a minimum width, so yyyyy gives 02026 and HHH gives 007, while yy keeps
// the last two digits. Two quotes in a row stand for one, inside a quoted part or outside, and an
// unclosed quote runs to the end. A letter or width with no meaning here, such as a bare T, EEE or
// MMM, empties the whole result instead of leaving a partial date.
TEST(DatePatternTest, FieldsLiteralsAndRefusals) {
    test::LocalZone zone("Asia/Shanghai");
    struct Case {
        std::int64_t at;
        const char* pattern;
        const char* shown;
    };
    const std::int64_t lastSecond2025 = 1767196799;  // 2025-12-31 23:59:59 +08:00
    const std::int64_t march5 = 1772665689;          // 2026-03-05 07:08:09 +08:00
    // Midnight and noon are the edges of the 12-hour clock: hours 0 and 12 both show as 12, told
    // apart by AM and PM. The time above is 25689 seconds after this midnight, which is 07:08:09.
    const std::int64_t midnight = 1772640000;        // 2026-03-05 00:00:00 +08:00
    const std::int64_t noon = 1772683200;            // 2026-03-05 12:00:00 +08:00
    const Case cases[] = {
        {0, "yyyy-MM-dd HH:mm:ss", "1970-01-01 08:00:00"},
        {-1, "yyyy-MM-dd HH:mm:ss", "1970-01-01 07:59:59"},
        {2147483647, "yyyy/MM/dd HH:mm:ss", "2038/01/19 11:14:07"},
        {lastSecond2025, "yyyy-MM-dd HH:mm:ss", "2025-12-31 23:59:59"},
        {lastSecond2025 + 1, "yyyy-MM-dd HH:mm:ss", "2026-01-01 00:00:00"},
        {lastSecond2025, "yy/M/d H:m:s", "25/12/31 23:59:59"},
        {lastSecond2025 + 1, "yy/M/d H:m:s", "26/1/1 0:0:0"},
        {march5, "yy/M/d H:m:s", "26/3/5 7:8:9"},
        {1118120645, "yy-M-d", "05-6-7"},
        {march5, "MM-dd HH:mm", "03-05 07:08"},
        {march5, "MM月dd日", "03月05日"},
        {march5, "MM月dd日 HH:mm", "03月05日 07:08"},
        {march5, "（MM-dd HH:mm）", "（03-05 07:08）"},
        {march5, "dd", "05"},
        {march5, "y", "2026"},
        {march5, "yyyyy HHH", "02026 007"},
        {march5, "hh:mm a", "07:08 AM"},
        {lastSecond2025, "h:mm a", "11:59 PM"},
        {midnight, "h a", "12 AM"},
        {noon, "h a", "12 PM"},
        {march5, "yyyy-MM-dd'T'HH:mm", "2026-03-05T07:08"},
        {march5, "'at' HH''mm", "at 07'08"},
        {march5, "'it''s' H", "it's 7"},
        {march5, "''", "'"},
        {march5, "'open HH", "open HH"},
        {march5, "", ""},
        {march5, "yyyy-MM-ddTHH", ""},
        {march5, "EEE HH:mm", ""},
        {march5, "MMM d", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(foundation::formatDate(c.at, c.pattern), c.shown) << c.pattern << " @" << c.at;
}

TEST(DatePatternTest, FollowsTheProcessZone) {
    {
        // The inner block ends this zone before the next one is set, so the same instant is
        // formatted under each in turn.
        test::LocalZone zone("UTC");
        EXPECT_EQ(foundation::formatDate(0, "yyyy-MM-dd HH:mm"), "1970-01-01 00:00");
    }
    test::LocalZone zone("America/Los_Angeles");
    EXPECT_EQ(foundation::formatDate(0, "yyyy-MM-dd HH:mm"), "1969-12-31 16:00");
}

}  // namespace
