/*
 * Checks colours, text measurement, line breaking, attribute ranges and labels against real fonts.
 * Most expectations rest on Chinese characters being as wide as the font size, which lets widths
 * and line counts be worked out by hand. Measuring, laying out and drawing a label are compared
 * with one another, because a label sized by one and drawn by another would lose lines. One test
 * goes below the layout, to FreeType and the process's memory map, to see font pages leave memory
 * and return unchanged.
 */
#include <gtest/gtest.h>

#include <ft2build.h>
#include <pango/pango.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/FontFiles.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"

using namespace ui;

TEST(Color, FromHex) {
    // The low 24 bits are FF, 98 and 2C, that is 255, 152 and 44, each divided by 255. Alpha is 1
    // without being given.
    Color c = Color::fromHex(0xFFFF982C);  // higher bits ignored
    EXPECT_DOUBLE_EQ(c.r, 1.0);
    EXPECT_DOUBLE_EQ(c.g, 152 / 255.0);
    EXPECT_DOUBLE_EQ(c.b, 44 / 255.0);
    EXPECT_DOUBLE_EQ(c.a, 1.0);
    EXPECT_EQ(c.hexString(), "#FF982C");
}

TEST(TextLayout, SingleLineGrowsWithTextAndFont) {
    // A width or height of 0 means no limit, so the text stays on one line.
    Font f = Font::system(15);
    Size one = TextLayout::measure("加载中", f, {0, 0});
    Size two = TextLayout::measure("加载中加载中", f, {0, 0});
    EXPECT_GT(one.width, 0);
    EXPECT_NEAR(two.width, 2 * one.width, 0.01);
    EXPECT_NEAR(one.width, 45, 0.01);  // CJK characters are one em wide
    EXPECT_DOUBLE_EQ(one.height, two.height);
    // Twice the font size should give about twice the height; 1.9 leaves room for rounding.
    EXPECT_GT(TextLayout::measure("加载中", Font::system(30), {0, 0}).height, one.height * 1.9);
    // An empty text takes no height either, not that of one blank line.
    EXPECT_EQ(TextLayout::measure("", f, {100, 100}), (Size{0, 0}));
}

namespace {

// Lines of /proc/self/maps naming `path`.
std::size_t mappingsOf(const std::string& path) {
    std::ifstream maps("/proc/self/maps");
    std::size_t n = 0;
    // The comparison adds 0 or 1, so a file mapped in several pieces counts once for each line.
    for (std::string line; std::getline(maps, line);) n += line.find(path) != std::string::npos;
    return n;
}

// The bytes of the mapping that starts at `base` now in this process.
std::size_t residentAt(const void* base) {
    std::ifstream smaps("/proc/self/smaps");
    // True while the lines being read belong to the wanted mapping; the next header line decides
    // it anew.
    bool in = false;
    for (std::string line; std::getline(smaps, line);) {
        const std::string first = line.substr(0, line.find(' '));
        // A mapping's header line begins with its address range, two hex numbers joined by a dash.
        // The detail lines below it begin with a name and a colon, which the character check turns
        // away.
        const bool mapping = first.find('-') != std::string::npos &&
                             first.find_first_not_of("0123456789abcdef-") == std::string::npos;
        // The start address must match exactly, so an address in the middle of a mapping is not
        // found. The size is given in kB, hence the factor 1024.
        if (mapping)
            in = std::stoull(first.substr(0, first.find('-')), nullptr, 16) == reinterpret_cast<std::uintptr_t>(base);
        else if (in && line.rfind("Rss:", 0) == 0)
            return std::stoull(line.substr(4)) * 1024;
    }
    // Also the answer when no mapping starts at base, so a zero has meaning only beside an earlier
    // reading above zero.
    return 0;
}

}  // namespace

// A font opened by name is mapped by the app: after a frame its pages leave the process, and the
// glyphs read again are those of the file's own bytes. A face the file lacks, or no file, fails and
// leaves nothing mapped.
TEST(TextLayout, FontPagesGoAfterAFrameAndComeBackTheSame) {
    // Runs before the mappings are counted, so whatever this measurement maps is already part of
    // the starting number.
    EXPECT_GT(TextLayout::measure("加载中", Font::system(15), {0, 0}).width, 0);
    const std::string path = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that cannot be opened leaves the vector empty, and the test stops here instead of
    // comparing nothing.
    ASSERT_GT(bytes.size(), 1u << 20);
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    const std::size_t mappingsBefore = mappingsOf(path);
    FT_Face byName = nullptr, fromBytes = nullptr;
    ASSERT_EQ(FT_New_Face(library, path.c_str(), 2, &byName), 0);
    // FreeType reads from this buffer without copying it, so bytes has to outlive the face. Both
    // faces use index 2 of the collection, or their glyphs would differ.
    ASSERT_EQ(FT_New_Memory_Face(library, bytes.data(), FT_Long(bytes.size()), 2, &fromBytes), 0);
    // A stream has a base address only when it reads from memory, so this shows that the file was
    // mapped. The address is also what residentAt looks for.
    ASSERT_NE(byName->stream->base, nullptr);
    EXPECT_EQ(byName->num_glyphs, fromBytes->num_glyphs);
    // Without scaling the outlines stay in whole font units. No size has to be set, and the points
    // can be compared for equality.
    const int flags = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING;
    // A failing ASSERT leaves just this lambda, not the test, so later glyphs are still compared.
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
    // Glyphs across the whole file, before the pages go and after.
    for (int round = 0; round < 2; ++round) {
        // A step of 97 samples the whole glyph range without loading each glyph.
        for (FT_UInt g = 1; g < FT_UInt(byName->num_glyphs); g += 97) {
            SCOPED_TRACE(g);
            same(FT_Load_Glyph(byName, g, flags) == 0 && FT_Load_Glyph(fromBytes, g, flags) == 0);
        }
        // These go through the character map, so that table is read as well as the outlines.
        for (FT_ULong c : {0x52A0u, 0x8F7Du, 0x4E2Du, 0x8D5Au, 0x91D1u, 0x6211u, 0x7684u, 0x41u}) {
            SCOPED_TRACE(c);
            same(FT_Load_Char(byName, c, flags) == 0 && FT_Load_Char(fromBytes, c, flags) == 0);
            // Two empty outlines would also compare equal, so the characters must have points.
            EXPECT_GT(byName->glyph->outline.n_points, 0);
        }
        // Over 1 MiB must be in memory first, or the zero after the release would prove nothing.
        EXPECT_GT(residentAt(byName->stream->base), 1u << 20);
        releaseFontPages();
        EXPECT_EQ(residentAt(byName->stream->base), 0u);
    }
    // The faces hold the mapping, so they are closed before the mappings are counted again.
    FT_Done_Face(byName);
    FT_Done_Face(fromBytes);
    FT_Face none = nullptr;
    // Here the file exists and may be mapped before the missing face is noticed. The count below
    // shows that the failure cleans up.
    EXPECT_NE(FT_New_Face(library, path.c_str(), 99, &none), 0);
    EXPECT_NE(FT_New_Face(library, "/nonexistent/font.ttc", 0, &none), 0);
    EXPECT_EQ(mappingsOf(path), mappingsBefore);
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
    // Half a line is left over, and a line that does not fit whole is not counted.
    EXPECT_NEAR(limited.height, 2 * line, 0.01);
}

namespace {
// The lines of a layout as texts.
std::vector<std::string> linesOf(const TextLayout& layout) {
    std::vector<std::string> out;
    // The text and the list of lines belong to the layout and must not be freed. The strings made
    // from them are copies, so they may outlive it.
    const char* all = pango_layout_get_text(layout.pangoLayout());
    for (GSList* l = pango_layout_get_lines_readonly(layout.pangoLayout()); l; l = l->next) {
        auto* line = static_cast<PangoLayoutLine*>(l->data);
        // Start and length are byte positions in the UTF-8 text, so they can be applied to the
        // pointer directly.
        out.emplace_back(all + line->start_index, std::size_t(line->length));
    }
    return out;
}
// The marks are several bytes long in UTF-8, so whole strings are compared instead of single
// chars.
bool startsWithAny(const std::string& s, const std::vector<std::string>& marks) {
    for (const auto& m : marks)
        if (s.compare(0, m.size(), m) == 0) return true;
    return false;
}
// The length is checked first, because s.size() - m.size() would wrap around for a shorter line.
bool endsWithAny(const std::string& s, const std::vector<std::string>& marks) {
    for (const auto& m : marks)
        if (s.size() >= m.size() && s.compare(s.size() - m.size(), m.size(), m) == 0) return true;
    return false;
}
}  // namespace

// Chinese text wraps as a reader expects in both wrapping modes: no line starts with closing
// punctuation and none ends with opening punctuation; a label sized by the measure shows every line.
TEST(TextLayout, LinesNeverStartWithClosingOrEndWithOpeningPunctuation) {
    const std::vector<std::string> closing = {"。", "，", "；", "）", "、", "：", "！", "？", "”"};
    const std::vector<std::string> opening = {"（", "“"};
    struct Case {
        const char* name;
        std::string text;
        double size, width;
    };
    // Widths of nine characters (and a little), so the tenth, or the ninth, is the mark.
    const Case cases[] = {
        {"full stop", "一二三四五六七八九。十一二三四五", 14, 14 * 9 + 0.5},
        {"comma", "满足奖励要求后请联，系客服处理问题", 14, 14 * 9 + 0.5},
        {"semicolon", "游戏：某某某；区服某服；角色名某某", 14, 14 * 6 + 0.5},
        {"closing bracket", "仍有疑问请咨询客服（工作日）谢谢", 14, 14 * 9 + 0.5},
        {"opening bracket", "仍有疑问请咨询客（工作日）谢谢你", 14, 14 * 8 + 0.5},
        {"notice", "满足奖励要求后，48小时内发放奖励，如有延迟，请联系客服。", 12, 335 - 40},
        {"answer", "查看【申请记录】-【申请失败】-【详情】-查看失败原因并修改重新提交。", 13, 320 - 30},
    };
    // Example: in the full stop case 126.5 points hold nine characters of 14, and the tenth is
    // "。". A plain break would put it at the start of line two, so an earlier character has to
    // move down with it. The extra 0.5 keeps rounding from pushing out the ninth.
    for (LineBreakMode mode : {LineBreakMode::CharWrap, LineBreakMode::WordWrap}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (mode == LineBreakMode::CharWrap ? " char" : " word"));
            TextLayout::Options o;
            o.width = c.width;
            o.lineBreakMode = mode;
            TextLayout layout(c.text, Font::system(c.size), o);
            auto lines = linesOf(layout);
            // With a single line the two checks below would pass without looking at a break.
            EXPECT_GE(lines.size(), 2u);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                // The first line's start and the last line's end are set by the text, not by a
                // break, so they are exempt.
                if (i > 0) EXPECT_FALSE(startsWithAny(lines[i], closing)) << "line " << i << ": " << lines[i];
                if (i + 1 < lines.size()) EXPECT_FALSE(endsWithAny(lines[i], opening)) << "line " << i << ": " << lines[i];
            }
            // The measure is the drawing's: a label as high as the measure shows every line, uncut.
            Size measured = TextLayout::measure(c.text, Font::system(c.size), {c.width, 1000}, mode);
            EXPECT_NEAR(measured.height, layout.size().height, 0.01);
            Label label(Rect{0, 0, c.width, measured.height});
            label.setFont(Font::system(c.size));
            // 0 lifts the limit on lines; otherwise the label would cut the text whatever its
            // height.
            label.setNumberOfLines(0);
            label.setLineBreakMode(mode);
            label.setText(c.text);
            auto drawn = label.makeLayout();
            // If the label broke lines differently from the measure, it could need one more than
            // its height allows and would cut the text.
            EXPECT_EQ(drawn->lineCount(), int(lines.size()));
            EXPECT_FALSE(drawn->isTruncated());
        }
    }
    // A word longer than the line is still broken inside, where it must.
    TextLayout::Options o;
    o.width = 60;
    o.lineBreakMode = LineBreakMode::CharWrap;
    TextLayout code("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", Font::system(13), o);
    // The text has no space to break at, so several lines within the width mean that the word
    // itself was split.
    EXPECT_GE(code.lineCount(), 3);
    EXPECT_LE(code.size().width, 60.01);
}

TEST(TextLayout, LineSpacingAndKernWiden) {
    Font f = Font::system(14);
    AttributedString plain("一二三四五六七八九十一二三四五六七八九十");
    AttributedString spaced = plain;
    spaced.paragraph().lineSpacing = 6;
    // Seven characters of 14 fit in 100 points, so twenty take three lines.
    Size a = TextLayout::measure(plain, f, {100, 1000}, LineBreakMode::CharWrap);
    Size b = TextLayout::measure(spaced, f, {100, 1000}, LineBreakMode::CharWrap);
    EXPECT_NEAR(b.height - a.height, 6 * 2, 0.01);  // three lines, two gaps
    AttributedString kerned = plain;
    kerned.setKern(2, 0, kerned.length());
    // Twenty characters with 2 points each add about 40. The margin of 30 does not depend on
    // whether the last one gets its space.
    EXPECT_GT(TextLayout::measure(kerned, f, {0, 0}).width, TextLayout::measure(plain, f, {0, 0}).width + 30);
}

TEST(TextLayout, RunsUseUtf16Ranges) {
    AttributedString s("a😀b");
    EXPECT_EQ(s.length(), 4u);
    EXPECT_EQ(s.byteOffset(1), 1u);
    // "a" is one unit and one byte, the emoji two units and four bytes, so "b" is unit 3 and byte
    // 5.
    EXPECT_EQ(s.byteOffset(3), 5u);
    s.setColor(Color::red(), 3, 1);
    EXPECT_EQ(s.attributesAt(3).color, Color::red());
    // Characters outside the range have no colour of their own, not a default one.
    EXPECT_FALSE(s.attributesAt(0).color);
}

TEST(Label, SizeThatFitsAndTruncation) {
    auto label = std::make_shared<Label>(Rect{0, 0, 60, 20});
    label->setFont(Font::system(15));
    label->setText("测试一段很长的文字");
    Size natural = label->sizeThatFits({0, 0});
    EXPECT_NEAR(natural.width, 15 * 9, 0.01);
    auto layout = label->makeLayout();
    // The text needs 9 * 15 = 135 points and has 60, and no line count was set, so the label keeps
    // to one line and cuts it.
    EXPECT_TRUE(layout->isTruncated());
    EXPECT_LE(layout->size().width, 60.01);
    label->setNumberOfLines(0);
    Size wrapped = label->sizeThatFits({60, 0});
    // Four characters fit in 60 points, so nine need three lines.
    EXPECT_GT(wrapped.height, natural.height * 2);
}

TEST(Label, ShrinksToFitOneLine) {
    auto label = std::make_shared<Label>(Rect{0, 0, 25, 16});
    label->setFont(Font::system(10));
    label->setText("999+");
    label->setAdjustsFontSizeToFitWidth(true);
    // Fitting may shrink the font but must not enlarge it. The bound includes 10 for a text that
    // already fits.
    EXPECT_LE(label->effectiveFont().size(), 10);
    auto layout = label->makeLayout();
    EXPECT_LE(layout->size().width, 25.01);
}
