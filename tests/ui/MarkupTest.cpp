// The markup of rich-text lines: what each tag does, what stays literal, and escaping.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Markup.h"
#include "platform/ui/Utf16.h"

namespace {

using ui::Markup;
using ui::MarkupText;

// A compact picture of what was read: "[name]" for a picture, "{N:…}" around text at size N.
std::string describe(const MarkupText& m) {
    // Steps through the text one UTF-16 unit at a time, so the strings given to it must hold only
    // characters of a single unit. An emoji would be cut in half, which is why the test with emoji
    // compares positions directly.
    std::string out;
    std::size_t length = ui::Utf16::length(m.text);
    // Index of the run being read or awaited. One cursor is enough only while the runs are sorted,
    // do not overlap and are not empty. Nested fonts fit this because they arrive as separate
    // runs, such as {12:a}{20:b}{12:c}.
    std::size_t run = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (run < m.sizes.size() && m.sizes[run].location == i) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "{%g:", m.sizes[run].points);
            out += buf;
        }
        // A picture takes up one unit of the text as a mark. Its name is printed in place of that
        // mark, so the mark itself must be skipped.
        bool picture = false;
        for (const auto& p : m.pictures)
            if (p.location == i) {
                out += "[" + p.name + "]";
                picture = true;
            }
        if (!picture) out += ui::Utf16::substring(m.text, {i, 1});
        // The end of a run is exclusive: a run at 0 of length 2 closes after unit 1. Moving the
        // cursor on here lets an adjoining run open at the very next unit.
        if (run < m.sizes.size() && m.sizes[run].location + m.sizes[run].length == i + 1) {
            out += "}";
            ++run;
        }
    }
    return out;
}

TEST(MarkupTest, ReadsTheTags) {
    struct Case {
        const char* name;
        std::string markup;
        std::string shown;
    };
    // What is not understood stays in the text as typed, including sources that are paths or URLs.
    // A font tag with a refused size is different: it disappears, keeps the enclosing size and
    // still pairs with its own closing tag, so "abc" comes out as one run of 12. Sizes count from
    // 1 to 100. Entities are decoded once, so &amp;lt; gives &lt; and not a bracket.
    const Case cases[] = {
        {"plain", "累计签到天数排名", "累计签到天数排名"},
        {"empty", "", ""},
        {"picture", "<img src='zrv_wd_wen.png'>问", "[zrv_wd_wen]问"},
        {"picture, double quotes, closed", "<IMG SRC=\"zrv_wd_wen@2x.png\" />问", "[zrv_wd_wen]问"},
        {"picture without extension", "<img src=zrv_user_tra2>", "[zrv_user_tra2]"},
        {"font", "<font size=12>十二</font>后", "{12:十二}后"},
        {"font, quoted size", "<font size='16'> 问</font>", "{16: 问}"},
        {"the question line", "<img src='zrv_wd_wen.png'><font size=16> 好玩吗</font>", "[zrv_wd_wen]{16: 好玩吗}"},
        {"break tag", "上<br>中<br/>下<BR />", "上\n中\n下\n"},
        {"line break", "一行\n     二行", "一行\n     二行"},
        {"nested font", "<font size=12>a<font size=20>b</font>c</font>d", "{12:a}{20:b}{12:c}d"},
        {"unclosed font runs to the end", "x<font size=14>yz", "x{14:yz}"},
        {"size 0 keeps the font", "<font size=0>a</font>", "a"},
        {"size 101 keeps the font", "<font size=101>a</font>", "a"},
        {"sizes 1 and 100 count", "<font size=1>a</font><font size=100>b</font>", "{1:a}{100:b}"},
        {"a bad size keeps the enclosing one", "<font size=12>a<font size=abc>b</font>c</font>", "{12:abc}"},
        {"unknown tag", "<b>粗</b>", "<b>粗</b>"},
        {"stray closing tag", "a</font>b", "a</font>b"},
        {"broken tag", "<font size=12 a>x</font", "<font size=12 a>x</font"},
        {"unterminated tag", "<img src='a.png'", "<img src='a.png'"},
        {"less-than alone", "1 < 2 > 0", "1 < 2 > 0"},
        {"entities", "&lt;b&gt; &amp; &amp;lt;", "<b> & &lt;"},
        {"unknown entity", "&nbsp;&quot;", "&nbsp;&quot;"},
        {"picture by path", "<img src='../../etc/passwd'>", "<img src='../../etc/passwd'>"},
        {"picture by URL", "<img src='http://h/a.png'>", "<img src='http://h/a.png'>"},
        {"picture by absolute path", "<img src='/tmp/a.png'>", "<img src='/tmp/a.png'>"},
        {"picture without src", "<img alt='a.png'>", "<img alt='a.png'>"},
        {"pictures in a font", "<font size=14>a<img src='x.png'>b</font>", "{14:a[x]b}"},
    };
    // EXPECT lets the remaining cases run after a failure, and the name tells which one failed.
    for (const auto& c : cases) EXPECT_EQ(describe(Markup::read(c.markup)), c.shown) << c.name;
}

// Where a scanner could read differently from a pattern matcher: entities in any case, what a
// tag-shaped run keeps literal, the whitespace and digits allowed inside tags (ASCII's only),
// sizes and picture names at their edges, and malformed UTF-8.
TEST(MarkupTest, EdgesOfTheScanner) {
    struct Case {
        const char* name;
        std::string markup;
        std::string shown;
    };
    // An entity inside a complete unknown tag stays as it is, but "<b " followed by another tag is
    // plain text, so its entity is decoded. A size takes up to three digits before the point, so
    // 007 is 7 and 0012 is refused. Picture names lose their extension and a 2x or 3x scale in any
    // case. The Kelvin sign lowercases to k in Unicode, so matching must ignore case for ASCII
    // only. The cut-off sequence e4 bd becomes one replacement character, not one for each byte.
    const Case cases[] = {
        {"entities in any case", "&LT;&Gt;&AMP;", "<>&"},
        {"entity inside an unknown tag", "<b title=&amp;>x", "<b title=&amp;>x"},
        {"entity after a tag cut short", "<b &amp;<br>", "<b &\n"},
        {"name with digits", "<h1>t</h1><font1 size=12>u", "<h1>t</h1><font1 size=12>u"},
        {"closing tag with spaces or slash", "<font size=12>a</font >b<font size=14>c</font/>d", "{12:a}b{14:c}d"},
        {"closing tag with an attribute", "<font size=12>a</font size=1>", "{12:a</font size=1>}"},
        {"break with spaces", "a<br / >b<br\t/>c", "a\nb\nc"},
        {"break with an attribute", "<br class=x>", "<br class=x>"},
        {"tab, vertical tab and line feed inside", "<font\tsize\v=\n12>a</font>", "{12:a}"},
        {"no-break space inside", "<font\u00A0size=12>a</font>", "<font\u00A0size=12>a</font>"},
        {"ideographic space inside", "<img\u3000src='a.png'>", "<img\u3000src='a.png'>"},
        {"ideographic space after a bare value", "<img src=a.png\u3000>", "<img src=a.png\u3000>"},
        {"bare value ended by a slash", "<img src=a.png/>", "[a]"},
        {"bare value then a quote", "<font size=12'>a", "<font size=12'>a"},
        {"unclosed quote", "<img src='a.png>b", "<img src='a.png>b"},
        {"first of two sizes", "<font size=12 size=20>a</font>", "{12:a}"},
        {"font without a size", "<font size=12>a<font color=red>b</font></font>", "{12:ab}"},
        {"decimal size", "<font size=12.5>a</font>", "{12.5:a}"},
        {"leading zeros", "<font size=007>a</font>", "{7:a}"},
        {"size cut after the point", "<font size=12.>a</font>", "a"},
        {"five decimals", "<font size=1.23456>a</font>", "a"},
        {"four digits", "<font size=0012>a</font>", "a"},
        {"fullwidth digits", "<font size=１２>a</font>", "a"},
        {"Arabic-Indic digit", "<font size=1٢>a</font>", "a"},
        {"picture name in capitals", "<img src='A_b-1@2X.PNG'>", "[A_b-1]"},
        {"jpeg and gif", "<img src=a.jpeg><img src=\"b@3x.gif\">", "[a][b]"},
        {"other extension", "<img src='a.bmp'>", "<img src='a.bmp'>"},
        {"other scale", "<img src='a@4x.png'>", "<img src='a@4x.png'>"},
        {"two extensions", "<img src='a.png.png'>", "<img src='a.png.png'>"},
        {"empty source", "<img src=''>", "<img src=''>"},
        {"Kelvin sign in a name", "<img src='\u212A.png'>", "<img src='\u212A.png'>"},
        {"malformed bytes", "\xff<br>\xe4\xbd<img src='a.png'>", "\uFFFD\n\uFFFD[a]"},
    };
    for (const auto& c : cases) EXPECT_EQ(describe(Markup::read(c.markup)), c.shown) << c.name;
}

TEST(MarkupTest, PositionsCountUtf16Units) {
    // The emoji is a surrogate pair, two units, so the picture mark is at 2 and the sized run
    // starts at 3. That run is 3 long: two units for the second emoji and one for b.
    auto m = Markup::read("😀<img src='a.png'><font size=12>😀b</font>");
    ASSERT_EQ(m.pictures.size(), 1u);
    EXPECT_EQ(m.pictures[0].location, 2u);
    ASSERT_EQ(m.sizes.size(), 1u);
    EXPECT_EQ(m.sizes[0], (MarkupText::SizeRun{3, 3, 12}));
    EXPECT_EQ(m.text, std::string("😀") + Markup::kPictureMark + "😀b");
}

TEST(MarkupTest, EscapedTextShowsAsTyped) {
    // Strings that look like markup or are already escaped. For "&lt;" to show as typed, escape
    // has to replace the ampersand as well as the brackets.
    const std::string typed[] = {
        "</font>",
        "<img src='zrv_wd_wen.png'>",
        "a &lt; b && c > d",
        "<font size=99>大</font>",
        "第一行\n第二行",
        "<br>",
        "",
    };
    for (const auto& t : typed) {
        // The typed text sits between real tags, so a typed "</font>" must not end the run of 16
        // early. The space before it keeps the run from being empty when the typed text is empty.
        auto inLine = Markup::read("<img src='zrv_wd_wen.png'><font size=16> " + Markup::escape(t) + "</font>");
        EXPECT_EQ(describe(inLine), "[zrv_wd_wen]{16: " + t + "}") << t;
        // On its own, escaped text must come back unchanged and leave no picture or size behind.
        auto alone = Markup::read(Markup::escape(t));
        EXPECT_EQ(alone.text, t);
        EXPECT_TRUE(alone.pictures.empty());
        EXPECT_TRUE(alone.sizes.empty());
    }
}

TEST(MarkupTest, AttributedTextTakesTheSizesInTheLabelsFace) {
    auto m = Markup::read("a<font size=20>b</font>");
    // The font passed in covers text outside any run. A run changes only its size, so b stays bold
    // at 20, and the colour applies inside runs too.
    auto s = m.attributed(ui::Font::boldSystem(12), ui::Color::fromHex(0x999999));
    EXPECT_EQ(s.attributesAt(0).font, ui::Font::boldSystem(12));
    EXPECT_EQ(s.attributesAt(1).font, ui::Font::boldSystem(20));
    EXPECT_EQ(s.attributesAt(1).color, ui::Color::fromHex(0x999999));
}

TEST(MarkupTest, LongRunsStayQuick) {
    // A tag that never closes, many opened fonts and many stray brackets must not blow up.
    std::string letters = "<" + std::string(30000, 'a');
    EXPECT_EQ(Markup::read(letters).text, letters);
    std::string fonts;
    // Leaves 3000 fonts open at once. None is closed, yet only the x may be shown.
    for (int i = 0; i < 3000; ++i) fonts += "<font size=12>";
    EXPECT_TRUE(Markup::read(fonts + "x").text == "x");
    // Each bracket could start a tag. Searching from each one to the end would take about 450
    // million steps (30000 squared, halved). No time limit is checked here, so a slowdown shows
    // only in how long the test runs.
    std::string brackets(30000, '<');
    EXPECT_EQ(Markup::read(brackets).text, brackets);
}

}  // namespace
