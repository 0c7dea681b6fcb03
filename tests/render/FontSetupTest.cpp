#include <gtest/gtest.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <fstream>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"

namespace {

// The family Pango picks for a font of the app (what the text is measured and drawn with).
std::string familyOf(const ui::Font& font) {
    PangoFontDescription* want = font.newPangoDescription();
    PangoFont* loaded = pango_context_load_font(ui::TextLayout::context(), want);
    pango_font_description_free(want);
    if (!loaded) return {};
    PangoFontDescription* got = pango_font_describe(loaded);
    std::string family = pango_font_description_get_family(got);
    pango_font_description_free(got);
    g_object_unref(loaded);
    return family;
}

}  // namespace

// The fonts come from the app's own fontconfig setup, so every machine measures alike.
TEST(FontSetupTest, ScreenFontNamesMapOntoThePackagedFaces) {
    EXPECT_EQ(familyOf(ui::Font::system(15)), "Noto Sans CJK SC");
    EXPECT_EQ(familyOf(ui::Font::named("PingFangSC-Medium", 14)), "Noto Sans CJK SC");
    EXPECT_EQ(familyOf(ui::Font::named("Helvetica-Bold", 14)), "Nimbus Sans");
    EXPECT_EQ(familyOf(ui::Font::named("Times New Roman", 14)), "Nimbus Roman");
    EXPECT_EQ(familyOf(ui::Font::named("Courier", 14)), "Nimbus Mono PS");
    EXPECT_EQ(familyOf(ui::Font::named("NoSuchFont-Regular", 14)), "Noto Sans CJK SC");

    // The process's fontconfig is the app's: only the packaged folders are searched.
    FcStrList* dirs = FcConfigGetFontDirs(FcConfigGetCurrent());
    int count = 0;
    for (FcChar8* d; (d = FcStrListNext(dirs));) {
        std::string dir = reinterpret_cast<const char*>(d);
        EXPECT_TRUE(dir.rfind("/usr/share/fonts/", 0) == 0) << dir;
        ++count;
    }
    FcStrListDone(dirs);
    EXPECT_GE(count, 3);
}

// Unhinted at 72 dpi: a Chinese character is exactly one em wide, at any size.
TEST(FontSetupTest, ChineseTextMeasuresOneEmACharacter) {
    for (double size : {12.0, 15.0, 17.0}) {
        ui::Size s = ui::TextLayout::measure("游戏中心", ui::Font::system(size), {0, 0});
        EXPECT_DOUBLE_EQ(s.width, 4 * size) << size;
        EXPECT_GT(s.height, size);
    }
}

namespace {

int unknownGlyphs(const std::string& text) {
    ui::TextLayout layout(text, ui::Font::system(15), {});
    return pango_layout_get_unknown_glyphs_count(layout.pangoLayout());
}

bool mapped(const std::string& file) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(file) != std::string::npos) return true;
    return false;
}

}  // namespace

// Thai and the rare characters of CJK extension B (real nicknames carry them) have a font: none is
// drawn as the hex box of a missing glyph. Those fonts are fallbacks, opened only for such a text.
TEST(FontSetupTest, ThaiAndExtensionBCharactersHaveAFont) {
    EXPECT_GT(unknownGlyphs("\xF4\x8F\xBF\xBD"), 0);  // a private-use character no font has: the box is counted
    const bool before = mapped("/tlwg/") || mapped("/hanazono/");
    EXPECT_EQ(unknownGlyphs("游戏中心 Game 123"), 0);
    if (!before) EXPECT_FALSE(mapped("/tlwg/") || mapped("/hanazono/"));
    EXPECT_EQ(unknownGlyphs("ไทย"), 0);
    EXPECT_EQ(unknownGlyphs("𠀀𪚥"), 0);
    EXPECT_EQ(unknownGlyphs("玩家ไทย𠀀𪚥ok"), 0);
    EXPECT_TRUE(mapped("/tlwg/Loma"));
    EXPECT_TRUE(mapped("/hanazono/"));
    // Each of them takes room, as a drawn character does.
    EXPECT_GT(ui::TextLayout::measure("𪚥", ui::Font::system(15), {0, 0}).width, 10);
    EXPECT_GT(ui::TextLayout::measure("ไทย", ui::Font::system(15), {0, 0}).width, 10);
}
