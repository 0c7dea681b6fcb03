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
    // the points header's grey shop button
    {"zrv_task_shop1", {"#F6F6F6"}},
    {"zrv_task_shop2", {"#F6F6F6"}},
    {"zrv_task_shop3", {"#F6F6F6"}},
    {"zrv_task_shop4", {"#F6F6F6"}},
    // the VIP pop-up's close, on the dim layer over a page and over the tab bar's centre button
    {"zrv_vip_close", {"#999999", "#995B1A"}},
};

// Pictures that are grounds themselves, photographs or pages: nothing is drawn on a ground under them.
const std::map<std::string, const char*> kNoGround = {
};

// Pictures that words are written on, and the colour of those words: the words must stand out from
// the picture's own main colour.
const std::map<std::string, std::uint32_t> kWordsOn = {
    {"zrv_user_rect", 0xFF982C},  // the medal page's link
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
        if (contrast(c, ground) < 1.04) continue;
        ++ink.pixels;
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
            const int least = std::max(4, int(img->pixels.size() / 400));
            if (ink.pixels < least || ink.ratio < kLeastContrast) {
                char buf[200];
                std::snprintf(buf, sizeof buf, "%s: #%s on %s (#%s) is %.2f : 1 (%d pixels of ink)", name.c_str(),
                              hex(ink.main).c_str(), g.c_str(), hex(*ground).c_str(), ink.ratio, ink.pixels);
                faint.push_back(buf);
            }
        }
    }
    EXPECT_GT(checked, 300);
    EXPECT_TRUE(faint.empty()) << faint.size() << " pictures cannot be told from their ground:\n"
                               << ::testing::PrintToString(faint);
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
