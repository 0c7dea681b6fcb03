#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/MainLoop.h"
#include "platform/render/Assets.h"

using render::Assets;

namespace {

// The least contrast between a picture's ink and the ground it is shown on. The family's own
// colours meet it on the grounds they are used on (the brand orange on white is 2.1 : 1, on the light
// grey of rows and buttons 1.9 : 1; the hint grey on white 2.8 : 1); a mark that a person cannot tell
// from its ground is about 1.1 : 1.
constexpr double kLeastContrast = 1.8;

// Where a picture is not shown on white: the grounds of every place that shows it, each a colour
// ("#RRGGBB") or a package picture the picture lies on (its average colour). The dim layer of a
// pop-up (black at 0.4) over white is #999999.
const std::map<std::string, std::vector<std::string>> kGrounds = {
    // on the accent colour: the lesson pill, the pop-ups' header strips, the earn button
    {"zrv_rebate_lesson", {"#FF982C"}},
    {"zrv_msg_rule", {"#FF982C"}},
    {"zrv_task_jf", {"#FF982C"}},
    {"zrv_task_tick", {"#FF982C"}},  // on the task's "领取" button
    // the points header's grey shop button
    {"zrv_task_shop1", {"#F6F6F6"}},
    {"zrv_task_shop2", {"#F6F6F6"}},
    {"zrv_task_shop3", {"#F6F6F6"}},
    {"zrv_task_shop4", {"#F6F6F6"}},
    // the VIP pop-up's close, on the dim layer over a page and over the tab bar's centre button
    {"zrv_vip_close", {"#999999", "#995B1A"}},
    // white marks on coloured strips, buttons and badges
    {"zrv_home_tip", {"#FF982C"}},
    {"bt_home_gift1", {"#FF8137"}},
    {"bt_search_white", {"#FF982C"}},
    {"zrv_ser_hao", {"#FF982C"}},
    {"zrv_ser_cha", {"#AC9CF8"}},
    {"zrv_task_logo1", {"#E77752"}},
    {"zrv_task_logo2", {"#23B1D9"}},
    {"zrv_task_logo3", {"#E77752"}},
    {"zrv_task_logo4", {"#739FF8"}},
    // white marks on the headers' pictures
    {"bt_back_white", {"zrv_user_bg1", "bt_invite_bg", "zrv_ser_bg", "zrv_rebate_bg1"}},
    {"zrv_mine_down_white", {"zrv_user_bg1"}},
    {"zrv_task_help", {"zrv_user_bg1"}},
    {"bt_right_white", {"zrv_cen_bg"}},
    {"zrv_task_point2", {"zrv_task_bg1"}},
    {"zrv_task_help2", {"zrv_task_bg1"}},
    {"zrv_user_v", {"zrv_user_vbg", "#FFFFFF", "zrv_task_bg1"}},
    {"zrv_user_add", {"zrv_user_bg2"}},
    {"zrv_user_mine", {"zrv_user_bg2"}},
};

// Pictures that are grounds themselves, photographs or pages: nothing is drawn on a ground under them.
const std::map<std::string, const char*> kNoGround = [] {
    std::map<std::string, const char*> m;
    auto add = [&](const char* why, std::initializer_list<const char*> names) {
        for (const char* n : names) m[n] = why;
    };
    add("a page or a full-screen guide: its words lie on its own ground",
        {"bt_login_bg", "bt_yd_1", "bt_yd_2", "bt_yd_3", "bt_yd_4", "bt_home_guide1", "bt_home_yd", "zrv_rebate_des",
         "zrv_tra_process", "zrv_user_level1", "zrv_user_level2", "zrv_user_level3", "zrv_user_level4", "zrv_user_level5"});
    add("the background picture of a header, card or badge: the ground of what lies on it",
        {"bt_ser_bg", "bt_rank_bg1", "bt_mob_nav2", "zrv_h5_bg1", "zrv_home_giftBg", "zrv_mob_discountBg1", "zrv_rebate_bg3",
         "zrv_rebate_bg33", "zrv_rebate_bg4", "zrv_rebate_bg44", "zrv_ser_vipbg", "zrv_task_bg2", "zrv_task_bg4",
         "zrv_task_downBg", "zrv_task_kuang1", "zrv_task_kuang2", "zrv_user_rankbg1", "zrv_user_levelBg", "zrv_user_vbg",
         "zrv_vip_head", "zrv_vip_zs", "zrv_user_tra", "bt_cen_line", "zrv_rebate_btnbg", "zrv_user_tra1", "zrv_user_tra2",
         "zrv_wd_tra"});
    add("the tail of a remark bubble, in the bubble's own colour: part of its ground",
        {"bt_bubble_up", "bt_bubble_down"});
    add("a picture still loading: a quiet grey stand-in",
        {"bt_head", "bt_place_head", "bt_place_horizon", "bt_place_vertical", "upload_user_icon", "zrv_mine_styleHead"});
    add("a hairline or a rule beside a title, light by design",
        {"bt_invite_line", "bt_mob_line1", "bt_mob_line3", "zrv_wd_line1", "zrv_wd_line2", "zrv_h5_left", "zrv_h5_right",
         "zrv_user_leftLine", "zrv_user_rightLine"});
    add("never shown: a server operation's name spelled like a picture's", {"bt_index_page_v3"});
    return m;
}();

// Pictures that words are written on, and the colour of those words: the words must stand out from
// the picture's own main colour.
const std::map<std::string, std::uint32_t> kWordsOn = {
    {"zrv_user_rect", 0xFF982C},     // the medal page's link
    {"zrv_user_vbg", 0xFF982C},      // the level's name on its badge
    {"zrv_user_levelBg", 0xFFFFFF},  // a ranking row's place
};

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb rgbOf(std::uint32_t hex) {
    return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0};
}

double luminance(const Rgb& c) {
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double contrast(const Rgb& a, const Rgb& b) {
    double la = luminance(a), lb = luminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

struct Ink {
    int pixels = 0;     // drawn pixels that differ from the ground at all
    int standing = 0;   // those of them with the least contrast or more
    Rgb main;           // the most common colour among them
    double ratio = 1;   // its contrast with the ground
};

// The picture laid on the ground: its ink is what it draws (at least half opaque) that can be told
// from the ground at all; its main colour is the most common one, coarsely.
Ink inkOn(const ui::Image& img, const Rgb& ground) {
    struct Bucket {
        int n = 0;
        double r = 0, g = 0, b = 0;
    };
    std::map<int, Bucket> buckets;
    Ink ink;
    for (std::uint32_t v : img.pixels) {
        const int a = int(v >> 24);
        if (a < 128) continue;
        const double k = 1 - a / 255.0;
        const Rgb c{((v >> 16) & 0xff) / 255.0 + ground.r * k, ((v >> 8) & 0xff) / 255.0 + ground.g * k,
                    (v & 0xff) / 255.0 + ground.b * k};
        const double ratio = contrast(c, ground);
        if (ratio < 1.04) continue;
        ++ink.pixels;
        ink.standing += ratio >= kLeastContrast;
        Bucket& bk = buckets[int(c.r * 15.99) << 8 | int(c.g * 15.99) << 4 | int(c.b * 15.99)];
        ++bk.n, bk.r += c.r, bk.g += c.g, bk.b += c.b;
    }
    if (buckets.empty()) return ink;
    const Bucket& top = std::max_element(buckets.begin(), buckets.end(), [](const auto& x, const auto& y) {
                            return x.second.n < y.second.n;
                        })->second;
    ink.main = {top.r / top.n, top.g / top.n, top.b / top.n};
    ink.ratio = contrast(ink.main, ground);
    return ink;
}

std::string hex(const Rgb& c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", int(std::lround(c.r * 255)), int(std::lround(c.g * 255)),
                  int(std::lround(c.b * 255)));
    return buf;
}

// A ground named in the list: a colour, or a picture's average colour where it is at least half opaque.
std::optional<Rgb> groundColour(const std::string& ground) {
    if (ground.size() == 7 && ground[0] == '#') return rgbOf(std::uint32_t(std::stoul(ground.substr(1), nullptr, 16)));
    auto img = Assets::find(ground, 2);
    if (!img) return std::nullopt;
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (std::uint32_t v : img->pixels) {
        const int a = int(v >> 24);
        if (a < 128) continue;
        r += ((v >> 16) & 0xff) * 255.0 / a, g += ((v >> 8) & 0xff) * 255.0 / a, b += (v & 0xff) * 255.0 / a;
        ++n;
    }
    if (n == 0) return std::nullopt;
    return Rgb{r / n / 255, g / n / 255, b / n / 255};
}

}  // namespace

// Every package picture, laid on the ground of each place that shows it, draws ink a person can tell
// from that ground.
TEST(PackageContrastTest, EveryPictureStandsOutFromItsGround) {
    foundation::MainLoop::main().reset(true);
    const auto names = Assets::allNames();
    ASSERT_GT(names.size(), 300u);
    std::vector<std::string> faint;
    int checked = 0;
    for (const auto& name : names) {
        if (kNoGround.count(name)) continue;
        auto img = Assets::find(name, 2);
        ASSERT_TRUE(img) << name;
        auto grounds = kGrounds.count(name) ? kGrounds.at(name) : std::vector<std::string>{"#FFFFFF"};
        for (const std::string& g : grounds) {
            const auto ground = groundColour(g);
            ASSERT_TRUE(ground) << name << " on " << g;
            const Ink ink = inkOn(*img, *ground);
            ++checked;
            // Its strokes, its words or its tile stand out (one drawn pixel in 25 at least): a fill under
            // them may be light, as the box of an empty list's picture is.
            const int least = std::max({4, int(img->pixels.size() / 400), ink.pixels / 25});
            if (ink.standing < least) {
                char buf[200];
                std::snprintf(buf, sizeof buf, "%s: #%s on %s (#%s) is %.2f : 1 (%d of %d pixels of ink stand out)",
                              name.c_str(), hex(ink.main).c_str(), g.c_str(), hex(*ground).c_str(), ink.ratio,
                              ink.standing, ink.pixels);
                faint.push_back(buf);
            }
        }
    }
    EXPECT_GT(checked, 300);
    std::string list;
    for (const auto& f : faint) list += "  " + f + "\n";
    EXPECT_TRUE(faint.empty()) << faint.size() << " pictures cannot be told from their ground:\n" << list;
}

// The lists above name pictures the package has, and no picture is both checked on a ground and
// exempt from one.
TEST(PackageContrastTest, TheListsNamePicturesOfThePackage) {
    for (const auto& [name, grounds] : kGrounds) {
        EXPECT_TRUE(Assets::exists(name)) << name;
        EXPECT_FALSE(grounds.empty()) << name;
        EXPECT_EQ(kNoGround.count(name), 0u) << name;
        for (const auto& g : grounds) EXPECT_TRUE(groundColour(g)) << name << " on " << g;
    }
    for (const auto& [name, why] : kNoGround) {
        EXPECT_TRUE(Assets::exists(name)) << name;
        EXPECT_GT(std::string(why).size(), 10u) << name;
    }
    for (const auto& [name, colour] : kWordsOn) EXPECT_TRUE(Assets::exists(name)) << name;
}

// Words written on a package picture stand out from the picture's main colour.
TEST(PackageContrastTest, WordsStandOutFromThePictureUnderThem) {
    foundation::MainLoop::main().reset(true);
    for (const auto& [name, words] : kWordsOn) {
        auto img = Assets::find(name, 2);
        ASSERT_TRUE(img) << name;
        // The picture's main colour on the page: its ink on white, or white where it draws white.
        const Ink ink = inkOn(*img, rgbOf(0x000000));
        const double ratio = contrast(ink.main, rgbOf(words));
        EXPECT_GE(ratio, kLeastContrast) << name << ": words #" << std::hex << words << " on #" << hex(ink.main);
    }
}
