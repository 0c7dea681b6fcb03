#include <gtest/gtest.h>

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
