// Attributed text from HTML markup: what is kept, what is dropped, what never leaves the machine.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "platform/ui/HtmlText.h"

namespace {

using ui::AttributedString;
using ui::Color;
using ui::Font;
using ui::HtmlText;

// The base font and colour passed here are what the later tests expect wherever the markup sets
// nothing valid.
AttributedString read(const std::string& html) {
    return HtmlText::attributedString(html, Font::system(12), Color::fromHex(0x666666));
}

// The index in UTF-16 units of a piece of the text (ASCII and BMP pieces only).
std::size_t at(const AttributedString& s, const std::string& piece) {
    // find() counts UTF-8 bytes, while attributes are indexed in UTF-16 units. A Chinese character
    // here takes three bytes but one unit. A missing piece is reported, and the index returned is
    // then the length of the whole text.
    auto byte = s.text().find(piece);
    EXPECT_NE(byte, std::string::npos) << piece;
    return ui::utf16Length(s.text().substr(0, byte));
}

TEST(HtmlTextTest, TextOfTheMarkup) {
    struct Case {
        std::string html;
        std::string text;
    };
    // Whitespace runs shrink to one space and vanish at block edges. Adjoining blocks are parted
    // by a single newline, while each br adds its own, so two in a row leave an empty line.
    // Unknown tags give up their contents, but script, style and title are dropped with theirs.
    const Case cases[] = {
        {"", ""},
        {"纯文本", "纯文本"},
        {"第一行\n   第二行", "第一行 第二行"},
        {"<p>一、首充返利</p><p>二、每日礼包</p>", "一、首充返利\n二、每日礼包"},
        {"上<br>下<br/><br>底", "上\n下\n\n底"},
        {"<div>甲<div>乙</div>丙</div>", "甲\n乙\n丙"},
        {"&lt;b&gt; &amp; &quot;x&quot; &#x4E2D;&#25991; &copy;", "<b> & \"x\" 中文 ©"},
        {"<foo>未知</foo><bar x=1>标签</bar>", "未知标签"},
        {"<script>alert('x')</script><style>p{color:red}</style>留下", "留下"},
        {"<html><head><title>标题</title><meta charset=utf-8></head><body>正文</body></html>", "正文"},
        {"<ul><li>一</li><li>二</li></ul>", "• 一\n• 二"},
        {"<p>  前后空白  </p>  ", "前后空白"},
        {"<img src=\"x.png\">图后", "图后"},
        {"<p>未闭合<b>粗", "未闭合粗"},
    };
    for (const auto& c : cases) EXPECT_EQ(read(c.html).text(), c.text) << c.html;
}

TEST(HtmlTextTest, ColoursFromAttributesAndInlineStyles) {
    auto s = read("<font color=\"#FF0000\">红</font><span style=\"color: rgb(0, 128, 0)\">绿</span>"
                  "<span style='font-size:30px;color:#00f'>蓝</span><font color=\"teal\">青</font>"
                  "<font color=\"nonsense\">默</font>");
    // Every character is one UTF-16 unit, so the indexes below are simply positions in this
    // string.
    ASSERT_EQ(s.text(), "红绿蓝青默");
    EXPECT_EQ(s.attributesAt(0).color, Color::fromHex(0xFF0000));
    EXPECT_EQ(s.attributesAt(1).color, Color::fromHex(0x008000));
    EXPECT_EQ(s.attributesAt(2).color, Color::fromHex(0x0000FF));
    EXPECT_EQ(s.attributesAt(3).color, Color::fromHex(0x008080));
    // An unknown colour name is ignored and the base colour from read() stays.
    EXPECT_EQ(s.attributesAt(4).color, Color::fromHex(0x666666));
    // A colour holds inside nested tags and ends with its element.
    auto n = read("<span style=\"color:#123456\">外<b>内</b></span>后");
    EXPECT_EQ(n.attributesAt(at(n, "内")).color, Color::fromHex(0x123456));
    EXPECT_EQ(n.attributesAt(at(n, "后")).color, Color::fromHex(0x666666));
}

TEST(HtmlTextTest, BoldAndLinesKeepTheGivenSize) {
    auto s = read("<b>粗</b><strong>重</strong><span style=\"font-weight:700\">七</span>"
                  "<span style=\"font-weight:400\">常</span><h1>题</h1><u>下</u><s>删</s>"
                  "<font size=\"7\" face=\"Times\">大</font>");
    // The heading is a block, so it gets a newline on either side; the inline tags around it add
    // none.
    ASSERT_EQ(s.text(), "粗重七常\n题\n下删大");
    for (const char* bold : {"粗", "重", "七", "题"}) {
        auto f = s.attributesAt(at(s, bold)).font;
        ASSERT_TRUE(f.has_value()) << bold;
        EXPECT_TRUE(f->isBold()) << bold;
        // Even the h1 stays at 12 points: a heading adds weight but not size.
        EXPECT_EQ(f->size(), 12) << bold;
    }
    EXPECT_FALSE(s.attributesAt(at(s, "常")).font->isBold());
    EXPECT_TRUE(s.attributesAt(at(s, "下")).underline);
    EXPECT_TRUE(s.attributesAt(at(s, "删")).strikethrough);
    // The markup's own face and size never win.
    EXPECT_EQ(s.attributesAt(at(s, "大")).font, Font::system(12));
}

TEST(HtmlTextTest, ColourTexts) {
    struct Case {
        std::string text;
        bool ok;
        std::uint32_t rgb;
    };
    // Short forms double each digit, so #abc becomes AABBCC. Names ignore case and outer spaces,
    // alpha is dropped, and components are clamped to 0..255: 300 becomes FF and -4 becomes 00. A
    // wrong digit count, a non-hex digit or a missing component is refused.
    const Case cases[] = {{"#abc", true, 0xAABBCC}, {"#A0B1C2", true, 0xA0B1C2}, {" RED ", true, 0xFF0000},
                          {"rgba(1, 2, 3, 0.5)", true, 0x010203}, {"rgb(300,-4,7)", true, 0xFF0007},
                          {"#12345", false, 0}, {"#ggg", false, 0}, {"rgb(1,2)", false, 0}, {"", false, 0}};
    for (const auto& c : cases) {
        Color out;
        EXPECT_EQ(HtmlText::parseColor(c.text, out), c.ok) << c.text;
        // The output colour is compared only on success; nothing is promised here about its value
        // after a refusal.
        if (c.ok) {
            EXPECT_EQ(out, Color::fromHex(c.rgb)) << c.text;
        }
    }
}

TEST(HtmlTextTest, NothingTheMarkupNamesIsFetched) {
    // A listener the markup points at: no connection may arrive.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at 0, so the system picks a free one. It is read back below to build the
    // address used in the markup.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // The kernel completes and queues connections by itself, so an attempt made during the read
    // would be waiting for accept().
    ASSERT_EQ(::listen(fd, 8), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
    // Each way of naming an outside resource is tried once: document type, style sheet, picture,
    // frame and script.
    const std::string html = "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"" + url + "/dtd\">"
                             "<link rel=\"stylesheet\" href=\"" + url + "/a.css\"><img src=\"" + url +
                             "/a.png\"><iframe src=\"" + url + "/f\">框</iframe><script src=\"" + url +
                             "/s.js\">document.write('跑了')</script>文字";
    EXPECT_EQ(read(html).text(), "文字");
    ::fcntl(fd, F_SETFL, O_NONBLOCK);
    // The socket was made non-blocking first, so an empty queue fails at once instead of hanging
    // the test.
    EXPECT_LT(::accept(fd, nullptr, nullptr), 0);
    ::close(fd);
}

TEST(HtmlTextTest, DeepOrBrokenMarkupNeverFails) {
    std::string deep;
    // Opens 40000 nested elements and closes none.
    for (int i = 0; i < 20000; ++i) deep += "<div><b>";
    deep += "底";
    // The parser gives up past its depth limit; what it kept is shown.
    read(deep);
    EXPECT_EQ(read("<div><div><div><b>底</b></div></div></div>").text(), "底");
    // The explicit length of 3 keeps the zero byte inside the string; without it the string would
    // end after "a".
    EXPECT_EQ(read(std::string("a\0b", 3)).text().substr(0, 1), "a");
    read("<<<>>><p <b =\"\" </ </p>&#xFFFFFFFF;&#0;&bogus;");
    // None of this is valid UTF-8: FF and FE never occur in it, and C3 lacks its second byte.
    read("\xff\xfe\xc3");
}

}  // namespace
