#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"

using namespace ui;

TEST(Color, FromHex) {
    Color c = Color::fromHex(0xFFFF982C);  // higher bits ignored
    EXPECT_DOUBLE_EQ(c.r, 1.0);
    EXPECT_DOUBLE_EQ(c.g, 152 / 255.0);
    EXPECT_DOUBLE_EQ(c.b, 44 / 255.0);
    EXPECT_DOUBLE_EQ(c.a, 1.0);
    EXPECT_EQ(c.hexString(), "#FF982C");
}

TEST(TextLayout, SingleLineGrowsWithTextAndFont) {
    Font f = Font::system(15);
    Size one = TextLayout::measure("加载中", f, {0, 0});
    Size two = TextLayout::measure("加载中加载中", f, {0, 0});
    EXPECT_GT(one.width, 0);
    EXPECT_NEAR(two.width, 2 * one.width, 0.01);
    EXPECT_NEAR(one.width, 45, 0.01);  // CJK characters are one em wide
    EXPECT_DOUBLE_EQ(one.height, two.height);
    EXPECT_GT(TextLayout::measure("加载中", Font::system(30), {0, 0}).height, one.height * 1.9);
    EXPECT_EQ(TextLayout::measure("", f, {100, 100}), (Size{0, 0}));
}

namespace {

std::size_t openFiles() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

}  // namespace

// A font opened by name is read as FreeType asks, not mapped whole, and gives the glyphs the
// file's own bytes give; a face the file lacks, or no file, fails and keeps nothing open.
TEST(TextLayout, FontFilesAreReadNotMapped) {
    EXPECT_GT(TextLayout::measure("加载中", Font::system(15), {0, 0}).width, 0);
    const char* path = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), 1u << 20);
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    const std::size_t filesBefore = openFiles();
    for (FT_Long index : {0, 2}) {
        FT_Face byName = nullptr, fromBytes = nullptr;
        ASSERT_EQ(FT_New_Face(library, path, index, &byName), 0);
        ASSERT_EQ(FT_New_Memory_Face(library, bytes.data(), FT_Long(bytes.size()), index, &fromBytes), 0);
        EXPECT_NE(byName->stream->read, nullptr);  // read through the stream, not a mapping
        EXPECT_EQ(byName->num_glyphs, fromBytes->num_glyphs);
        // Glyphs across the whole file, so reads go to blocks read long before and to new ones.
        auto same = [&](bool loaded) {
            ASSERT_TRUE(loaded);
            const FT_Outline& a = byName->glyph->outline;
            const FT_Outline& b = fromBytes->glyph->outline;
            ASSERT_EQ(a.n_points, b.n_points);
            ASSERT_EQ(a.n_contours, b.n_contours);
            for (int i = 0; i < a.n_points; ++i) {
                ASSERT_EQ(a.points[i].x, b.points[i].x);
                ASSERT_EQ(a.points[i].y, b.points[i].y);
                ASSERT_EQ(a.tags[i], b.tags[i]);
            }
            EXPECT_EQ(byName->glyph->metrics.horiAdvance, fromBytes->glyph->metrics.horiAdvance);
        };
        const int flags = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING;
        for (FT_ULong c : {0x52A0u, 0x8F7Du, 0x4E2Du, 0x8D5Au, 0x91D1u, 0x6211u, 0x7684u, 0x41u}) {
            SCOPED_TRACE(c);
            same(FT_Load_Char(byName, c, flags) == 0 && FT_Load_Char(fromBytes, c, flags) == 0);
            EXPECT_GT(byName->glyph->outline.n_points, 0);
        }
        for (int round = 0; round < 2; ++round) {
            for (FT_UInt g = 1; g < FT_UInt(byName->num_glyphs); g += 97) {
                SCOPED_TRACE(g);
                same(FT_Load_Glyph(byName, g, flags) == 0 && FT_Load_Glyph(fromBytes, g, flags) == 0);
            }
        }
        FT_Done_Face(byName);
        FT_Done_Face(fromBytes);
    }
    FT_Face none = nullptr;
    EXPECT_NE(FT_New_Face(library, path, 99, &none), 0);
    EXPECT_NE(FT_New_Face(library, "/nonexistent/font.ttc", 0, &none), 0);
    EXPECT_EQ(openFiles(), filesBefore);
    FT_Done_FreeType(library);
}

TEST(TextLayout, MultiLineWrapsAtWidthAndCountsLines) {
    Font f = Font::system(17);
    std::string text(std::string("网络连接失败，请检查您的网络") + "网络连接失败，请检查您的网络");
    double line = TextLayout::lineHeight(f);
    Size s = TextLayout::measure(text, f, {300, 9000});
    EXPECT_LE(s.width, 300);
    EXPECT_NEAR(s.height, 2 * line, 0.01);  // 28 characters of 17 points: 17 on the first line
    Size narrow = TextLayout::measure(text, f, {100, 9000});
    EXPECT_NEAR(narrow.height, 6 * line, 0.01);  // 5 characters a line
    // The height limit leaves out lines that do not fit.
    Size limited = TextLayout::measure(text, f, {100, 2.5 * line});
    EXPECT_NEAR(limited.height, 2 * line, 0.01);
}

TEST(TextLayout, LineSpacingAndKernWiden) {
    Font f = Font::system(14);
    AttributedString plain("一二三四五六七八九十一二三四五六七八九十");
    AttributedString spaced = plain;
    spaced.paragraph().lineSpacing = 6;
    Size a = TextLayout::measure(plain, f, {100, 1000}, LineBreakMode::CharWrap);
    Size b = TextLayout::measure(spaced, f, {100, 1000}, LineBreakMode::CharWrap);
    EXPECT_NEAR(b.height - a.height, 6 * 2, 0.01);  // three lines, two gaps
    AttributedString kerned = plain;
    kerned.setKern(2, 0, kerned.length());
    EXPECT_GT(TextLayout::measure(kerned, f, {0, 0}).width, TextLayout::measure(plain, f, {0, 0}).width + 30);
}

TEST(TextLayout, RunsUseUtf16Ranges) {
    AttributedString s("a😀b");
    EXPECT_EQ(s.length(), 4u);
    EXPECT_EQ(s.byteOffset(1), 1u);
    EXPECT_EQ(s.byteOffset(3), 5u);
    s.setColor(Color::red(), 3, 1);
    EXPECT_EQ(s.attributesAt(3).color, Color::red());
    EXPECT_FALSE(s.attributesAt(0).color);
}

TEST(Label, SizeThatFitsAndTruncation) {
    auto label = std::make_shared<Label>(Rect{0, 0, 60, 20});
    label->setFont(Font::system(15));
    label->setText("测试一段很长的文字");
    Size natural = label->sizeThatFits({0, 0});
    EXPECT_NEAR(natural.width, 15 * 9, 0.01);
    auto layout = label->makeLayout();
    EXPECT_TRUE(layout->isTruncated());
    EXPECT_LE(layout->size().width, 60.01);
    label->setNumberOfLines(0);
    Size wrapped = label->sizeThatFits({60, 0});
    EXPECT_GT(wrapped.height, natural.height * 2);
}

TEST(Label, ShrinksToFitOneLine) {
    auto label = std::make_shared<Label>(Rect{0, 0, 25, 16});
    label->setFont(Font::system(10));
    label->setText("999+");
    label->setAdjustsFontSizeToFitWidth(true);
    EXPECT_LE(label->effectiveFont().size(), 10);
    auto layout = label->makeLayout();
    EXPECT_LE(layout->size().width, 25.01);
}
