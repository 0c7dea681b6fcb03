#include <gtest/gtest.h>

#include "platform/ui/Utf16.h"

using ui::TextRange;
using ui::Utf16;

namespace {
const std::string kFace = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair
}

TEST(Utf16Test, LengthsCountUnits) {
    struct Case {
        std::string text;
        std::size_t units;
    } cases[] = {{"", 0}, {"abc", 3}, {"点评", 2}, {"a" + kFace + "b", 4}, {"\xFF", 1}, {"\xE4\xB8", 2}};
    for (auto& c : cases) EXPECT_EQ(Utf16::length(c.text), c.units) << c.text;
}

TEST(Utf16Test, CutsNeverSplitAPair) {
    std::string s = "ab" + kFace + "c";  // a b [hi lo] c
    EXPECT_EQ(Utf16::prefix(s, 2), "ab");
    EXPECT_EQ(Utf16::prefix(s, 3), "ab");  // would split the pair
    EXPECT_EQ(Utf16::prefix(s, 4), "ab" + kFace);
    EXPECT_EQ(Utf16::prefix(s, 99), s);
    EXPECT_EQ(Utf16::clamp(s, {3, 1}), (TextRange{2, 2}));
}

TEST(Utf16Test, ReplaceByUnitRange) {
    std::string s = "游" + kFace + "戏";
    EXPECT_EQ(Utf16::replace(s, {1, 2}, "x"), "游x戏");
    EXPECT_EQ(Utf16::replace(s, {4, 0}, "!"), s + "!");
    EXPECT_EQ(Utf16::replace(s, {9, 3}, "!"), s + "!");
    EXPECT_EQ(Utf16::substring(s, {1, 2}), kFace);
}

// What a person sees as one character is cut whole or not at all: an emoji with its skin tone, a
// family joined by ZWJs, a flag's two letters, a letter with its accent.
TEST(Utf16Test, CutsNeverSplitASequence) {
    const std::string thumb = "👍", toned = "👍🏽", family = "👨‍👩‍👧", china = "🇨🇳", usa = "🇺🇸";
    const std::string accent = "e\xCC\x81";  // e + U+0301
    struct Case {
        std::string text;
        std::size_t units;
        std::string kept;
    } cases[] = {
        {"a" + toned, 3, "a"},      {"a" + toned, 5, "a" + toned}, {"a" + family, 4, "a"},
        {"a" + family, 8, "a"},     {"a" + family, 9, "a" + family}, {china + usa, 6, china},
        {china + usa, 2, ""},       {"x" + accent, 2, "x"},        {"x" + accent + "y", 3, "x" + accent},
        {thumb + thumb, 3, thumb},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16::prefix(c.text, c.units), c.kept) << c.text << " @" << c.units;
        EXPECT_EQ(Utf16::length(c.text) >= c.units, true);
    }
    EXPECT_EQ(Utf16::length(toned), 4u);
    EXPECT_EQ(Utf16::length(family), 8u);
    EXPECT_EQ(Utf16::length(china), 4u);
}
