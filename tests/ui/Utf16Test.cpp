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
