#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/foundation/MainLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"
#include "Shot.h"

using pixeltest::Px;
using pixeltest::Shot;
using ui::Color;
using ui::Rect;

namespace {

// Thumbs up, a game pad, fire, a thumbs up with a skin tone, a family joined by ZWJs, a flag.
const std::string kEmoji = "👍🎮🔥👍🏽👨‍👩‍👧🇨🇳";

struct Glyphs {
    std::vector<std::string> families;
    int count = 0;
    int missing = 0;  // drawn as the hex box of a character no font has
};

Glyphs glyphsOf(const ui::TextLayout& layout) {
    Glyphs g;
    PangoLayoutIter* it = pango_layout_get_iter(layout.pangoLayout());
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
        if (!run) continue;
        PangoFontDescription* d = pango_font_describe(run->item->analysis.font);
        g.families.push_back(pango_font_description_get_family(d));
        pango_font_description_free(d);
        for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
            ++g.count;
            if (run->glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG) ++g.missing;
        }
    } while (pango_layout_iter_next_run(it));
    pango_layout_iter_free(it);
    return g;
}

// Neither grey nor white: a colour.
bool coloured(const Px& p) {
    return p.a > 200 && std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 80;
}
bool inked(const Px& p) { return p.r < 245 || p.g < 245 || p.b < 245; }

bool emojiFontMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("NotoColorEmoji") != std::string::npos) return true;
    return false;
}

}  // namespace

// The colour font is a fallback, opened only when a text has an emoji: a process that lays out only
// other text never maps its 10 MB.
TEST(ColourEmojiTest, TheColourFontIsOpenedOnlyForEmoji) {
    if (emojiFontMapped()) GTEST_SKIP() << "an earlier test in this process laid out an emoji";
    ui::TextLayout plain("游戏中心 Game 123 ★ ©", ui::Font::system(15), {});
    EXPECT_GT(plain.size().width, 0);
    EXPECT_FALSE(emojiFontMapped());
    ui::TextLayout emoji("点赞👍", ui::Font::system(15), {});
    EXPECT_GT(emoji.size().width, plain.size().width / 4);
    EXPECT_TRUE(emojiFontMapped());
}

// Each sequence is one glyph of the colour emoji font (the tone, the joined people and the flag's
// two letters included), drawn in colour at both scales the app runs at, as wide as it was measured.
TEST(ColourEmojiTest, EmojiSequencesDrawInColourAsWideAsMeasured) {
    foundation::MainLoop::main().reset(true);
    const ui::Font font = ui::Font::system(17);
    ui::TextLayout layout(kEmoji, font, {});
    Glyphs g = glyphsOf(layout);
    EXPECT_EQ(g.count, 6);
    EXPECT_EQ(g.missing, 0);
    EXPECT_EQ(g.families, (std::vector<std::string>{"Noto Color Emoji"}));
    const double measured = ui::TextLayout::measure(kEmoji, font, {0, 0}).width;
    // The bitmaps are scaled to the font's size: an emoji is about an em and a quarter wide.
    EXPECT_NEAR(measured / 6, 17 * 1.25, 1.5);

    for (double scale : {2.0, 3.0}) {
        SCOPED_TRACE(scale);
        auto root = std::make_shared<ui::View>(Rect{0, 0, 240, 60});
        root->setBackgroundColor(Color::white());
        auto label = std::make_shared<ui::Label>(Rect{10, 10, 220, 40});
        label->setFont(font);
        label->setTextColor(Color::black());
        label->setText(kEmoji);
        root->addSubview(label);
        EXPECT_DOUBLE_EQ(label->sizeThatFits({0, 0}).width, measured);
        Shot s(*root, scale, true);
        // Every sequence's cell is drawn; most are in colour (the game pad and the family are mostly grey).
        const double cell = measured / 6;
        int colourCells = 0;
        for (int i = 0; i < 6; ++i) {
            const ui::Rect r{10 + i * cell, 10, cell, 40};
            EXPECT_GT(s.count(r, inked), int(60 * scale * scale)) << i;
            colourCells += s.count(r, coloured) > int(20 * scale * scale);
        }
        EXPECT_GE(colourCells, 4);
        // The ink spans the measured width: from the first cell's start to the last cell's end.
        int first = -1, last = -1;
        for (int x = 0; x < s.img->width; ++x) {
            bool any = false;
            for (int y = 0; y < s.img->height && !any; ++y) any = inked(s.pixel(x, y));
            if (any && first < 0) first = x;
            if (any) last = x;
        }
        ASSERT_GE(first, 0);
        const double left = first / scale, right = (last + 1) / scale;
        EXPECT_GE(left, 10 - 0.5);
        EXPECT_LE(right, 10 + measured + 0.5);
        EXPECT_NEAR(right - left, measured, 2.5);  // the glyphs' own side bearings at most
    }
}

// A face that DejaVu also draws in black and white comes from the colour font too.
TEST(ColourEmojiTest, EmojiPresentationPrefersTheColourFont) {
    ui::TextLayout layout("😀🎁⏰", ui::Font::system(15), {});
    Glyphs g = glyphsOf(layout);
    EXPECT_EQ(g.count, 3);
    EXPECT_EQ(g.missing, 0);
    EXPECT_EQ(g.families, (std::vector<std::string>{"Noto Color Emoji"}));
}
