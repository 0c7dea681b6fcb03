#include <gtest/gtest.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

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
