#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/render/Assets.h"

namespace fs = std::filesystem;
using render::Assets;

namespace {

struct Drawing {
    std::string name;
    double width = 0, height = 0;  // the size it declares, in points
};

std::vector<Drawing> drawings() {
    std::vector<Drawing> out;
    const std::regex size(R"re(<svg [^>]*?width="([0-9.]+)" height="([0-9.]+)")re");
    for (auto& entry : fs::directory_iterator(foundation::Paths::resources())) {
        if (entry.path().extension() != ".svg") continue;
        auto text = foundation::readFile(entry.path());
        std::smatch m;
        if (!text || !std::regex_search(*text, m, size)) continue;
        out.push_back({entry.path().stem().string(), std::stod(m[1]), std::stod(m[2])});
    }
    std::sort(out.begin(), out.end(), [](const Drawing& a, const Drawing& b) { return a.name < b.name; });
    return out;
}

// What a drawing looks like with its colours left out: per pixel its coverage and whether it is of the
// drawing's main colour or stands out from it (a tile's glyph, a button's words). One glyph in two
// colours is one drawing; two labels on one button are two.
std::string shape(const ui::Image& img) {
    auto rgb = [](std::uint32_t v, int& r, int& g, int& b) {
        int a = int(v >> 24);
        r = a ? int((v >> 16) & 0xff) * 255 / a : 0;
        g = a ? int((v >> 8) & 0xff) * 255 / a : 0;
        b = a ? int(v & 0xff) * 255 / a : 0;
    };
    std::map<std::uint32_t, int> counts;  // opaque colours, coarsely
    for (std::uint32_t v : img.pixels) {
        if ((v >> 24) < 200) continue;
        int r, g, b;
        rgb(v, r, g, b);
        ++counts[std::uint32_t((r >> 4) << 8 | (g >> 4) << 4 | (b >> 4))];
    }
    int mr = 0, mg = 0, mb = 0;
    if (!counts.empty()) {
        auto main = std::max_element(counts.begin(), counts.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; })->first;
        mr = int((main >> 8) & 0xf) * 16 + 8, mg = int((main >> 4) & 0xf) * 16 + 8, mb = int(main & 0xf) * 16 + 8;
    }
    std::string key = std::to_string(img.width) + "x" + std::to_string(img.height) + ":";
    key.reserve(key.size() + img.pixels.size());
    for (std::uint32_t v : img.pixels) {
        int a = int(v >> 24), r, g, b;
        rgb(v, r, g, b);
        bool apart = a >= 64 && std::abs(r - mr) + std::abs(g - mg) + std::abs(b - mb) > 150;
        key.push_back(char((a >> 4) * 2 + (apart ? 1 : 0)));
    }
    return key;
}

// Names that truly mean one thing, so may share a drawing: the states of one control, one chevron or
// tick used in many places, the plain grounds behind things, one meaning in several places.
const std::vector<std::set<std::string>> kSameMeaning = {
    // plain grounds and frames (no meaning of their own)
    {"bt_invite_bg", "bt_login_bg", "bt_rank_bg1", "bt_rank_bg2", "bt_rank_bg3", "bt_ser_bg", "zrv_h5_bg1",
     "zrv_home_giftBg", "zrv_home_searchBg", "zrv_mob_bg", "zrv_mob_bg1", "zrv_mob_discountBg",
     "zrv_mob_discountBg1", "zrv_mob_discountBg2", "zrv_rebate_bg1", "zrv_rebate_bg11", "zrv_rebate_bg2",
     "zrv_rebate_bg22", "zrv_rebate_bg3", "zrv_rebate_bg33", "zrv_rebate_bg4", "zrv_rebate_bg44", "zrv_ser_vipbg",
     "zrv_task_bg2", "zrv_task_bg3", "zrv_task_bg4", "zrv_task_bg5", "zrv_task_bg6", "zrv_user_bg1", "zrv_user_bg2",
     "zrv_user_rankbg1", "zrv_user_rankbg2", "zrv_user_rankbg3", "zrv_user_rankbg4", "zrv_wd_bg"},
    {"zrv_mob_rect", "zrv_task_kuang1", "zrv_task_kuang3", "zrv_user_rect"},
    {"zrv_user_levelBg", "zrv_user_vbg"},
    // chevrons, ticks, closes, rules
    {"bt_arr_yellow1", "bt_arr_yellow2", "bt_login_right", "bt_more", "bt_right", "bt_right_white", "zrv_h5_right",
     "zrv_home_arr", "zrv_home_giftArr", "zrv_mine_arr", "zrv_move_more", "zrv_task_traR", "zrv_tra_arr",
     "zrv_user_right", "zrv_wd_more"},
    {"bt_back", "bt_back_white", "zrv_h5_left", "zrv_task_traL", "zrv_user_left"},
    {"bt_mine_arr_up", "zrv_home_sj"},
    {"bt_down", "bt_down1", "zrv_mine_down1"},
    {"bt_cen_tick", "bt_login_tick1", "bt_login_tick2", "bt_mine_check", "bt_mine_check1", "bt_mine_check2",
     "bt_mine_check3", "bt_mine_tick", "zrv_home_tick", "zrv_mob_tick1", "zrv_mob_tick2", "zrv_rebate_tick",
     "zrv_task_tick", "zrv_task_tick1", "zrv_tra_tick"},
    {"zrv_mob_untick", "zrv_tra_untick", "zrv_tra_untick1"},
    {"bt_close", "bt_mob_close", "close", "xm_close", "zrv_close", "zrv_close_gray", "zrv_ser_cha", "zrv_user_close",
     "zrv_user_closeB", "zrv_vip_close"},
    {"bt_cen_line", "bt_invite_line", "bt_mob_line1", "bt_mob_line3", "zrv_rebate_line", "zrv_user_leftLine",
     "zrv_user_rightLine", "zrv_wd_line1", "zrv_wd_line2"},
    {"bt_search", "bt_search_white"},
    // "nothing here" pictures and the placeholders of pictures still loading
    {"bt_mob_none3", "bt_none1", "bt_none14", "bt_none4", "bt_none8", "zrv_tra_none"},
    {"bt_none13", "zrv_mob_none4", "zrv_none7", "zrv_tra_none2", "zrv_user_noneTracks", "zrv_user_not"},
    {"bt_head", "bt_place_head", "upload_user_icon", "zrv_mine_styleHead"},
    // the states of one control or mark
    {"home", "home_color"}, {"mine", "mine_color"}, {"msg", "msg_color"}, {"trade", "trade_color"},
    {"zrv_mine_down", "zrv_mine_down_white"}, {"zrv_ser_head1", "zrv_ser_head2"},
    {"zrv_home_zan", "zrv_home_zanColor", "zrv_home_zanblack", "zrv_user_dz", "zrv_ser_hao"},
    {"zrv_task_fresh1", "zrv_task_fresh2", "zrv_task_fresh3", "zrv_task_fresh4"},
    {"zrv_task_shop1", "zrv_task_shop2", "zrv_task_shop3", "zrv_task_shop4"},
    // medals and level marks: one shape, the kind in its colour and the level in its dots
    {"hao_0", "ping_0", "qian_0", "zhu_0"}, {"hao_1", "ping_1", "qian_1", "zhu_1"},
    {"hao_2", "ping_2", "qian_2", "zhu_2"}, {"hao_3", "ping_3", "qian_3", "zhu_3"},
    {"hao_4", "ping_4", "qian_4", "zhu_4"}, {"hao_5", "ping_5", "qian_5", "zhu_5"},
    {"zrv_user_level1", "zrv_user_level2", "zrv_user_level3", "zrv_user_level4", "zrv_user_level5"},
    {"bt_rank_1", "bt_rank_2", "bt_rank_3"}, {"zrv_user_rank1", "zrv_user_rank2", "zrv_user_rank3"},
    {"zrv_user_crown", "zrv_user_crown1", "zrv_user_crown2", "zrv_user_crown3"},
    {"bt_yd_1", "bt_yd_2", "bt_yd_3", "bt_yd_4"},
    // one meaning shown in several places
    {"zrv_home_point", "zrv_user_point1", "zrv_user_point2", "zrv_home_pointColor"},  // a bullet
    {"zrv_mine_jfdetail", "zrv_task_gold1", "zrv_task_gold2", "zrv_task_gold3", "zrv_task_jf", "zrv_task_point1",
     "zrv_task_point2", "zrv_user_point", "zrv_user_lv1", "zrv_vip_point"},  // points
    {"bt_mine_gold", "zrv_mine_jbdetail"},                                      // gold
    {"bt_home_gift1", "bt_home_gift2", "zrv_mob_gift"},                         // a gift
    {"bt_login_user", "bt_mine_user", "zrv_mine_human"},                        // a person
    {"zrv_user_hd", "zrv_wd_da", "zrv_wd_help"},                                // an answer
    {"zrv_mine_help", "zrv_rebate_help", "zrv_ser_help", "zrv_task_help", "zrv_task_help1"},  // what is this?
    {"bt_mine_tip1", "zrv_home_tip", "zrv_task_jf1", "zrv_tra_tip"},            // a tip
    {"bt_mine_tip", "zrv_h5_tip"},                                              // "温馨提示"
    {"zrv_home_comment", "zrv_mob_msgColor", "zrv_user_dp"},                    // comments
    {"zrv_home_rule", "zrv_msg_rule", "zrv_task_help2"},                        // rules
    {"zrv_home_msgblack", "zrv_msg_msg"},                                       // replies
    {"zrv_home_clock", "zrv_tra_click"},                                        // search history
    {"zrv_home_gl", "zrv_rebate_lesson"},                                       // a guide to read
    {"zrv_home_service", "zrv_tra_func4"}, {"zrv_h5_service", "zrv_kf", "zrv_ser_link2"},  // customer service
    {"zrv_ser_ques4", "zrv_user_yh"},                                           // a question
    {"zrv_ser_vip", "zrv_user_v"},                                              // VIP
    {"zrv_task_qian", "zrv_user_lv3"},                                          // signing in
    {"zrv_user_all", "zrv_vip_voucher"},                                        // a voucher
    {"bt_home_share", "zrv_share"}, {"bt_login_logo", "bt_mine_logo"}, {"bt_login_phone", "bt_ser_mob"},
    {"bt_mine_link", "zrv_ser_link1"},
};

}  // namespace

// Each drawing's rasterised pixels cover the size it declares at both scales the build makes: shown at
// that size it is drawn pixel for pixel, never scaled up.
TEST(PackageDrawingsTest, EveryDrawingIsRasterisedAtItsDeclaredSize) {
    foundation::MainLoop::main().reset(true);
    auto all = drawings();
    ASSERT_GT(all.size(), 300u);
    std::vector<std::string> small;
    for (const auto& d : all) {
        for (double scale : {2.0, 3.0}) {
            auto img = Assets::find(d.name, scale);
            ASSERT_TRUE(img) << d.name;
            if (img->width < std::ceil(d.width * scale) - 1 || img->height < std::ceil(d.height * scale) - 1)
                small.push_back(d.name + "@" + std::to_string(int(scale)));
        }
        // Made for the screen, it is as many points as it declares: an image view of that size shows it
        // pixel for pixel.
        auto img = Assets::find(d.name, 3);
        EXPECT_NEAR(img->pointWidth(), d.width, 0.5) << d.name;
        EXPECT_NEAR(img->pointHeight(), d.height, 0.5) << d.name;
    }
    EXPECT_TRUE(small.empty()) << ::testing::PrintToString(small);
}

// One meaning, one drawing: two names whose drawings have the same shape (colours left out) must be in
// one of the families of names that mean the same thing.
TEST(PackageDrawingsTest, UnrelatedNamesNeverShareADrawing) {
    std::map<std::string, std::vector<std::string>> byShape;
    for (const auto& d : drawings()) {
        auto img = Assets::find(d.name, 2);
        ASSERT_TRUE(img) << d.name;
        byShape[shape(*img)].push_back(d.name);
    }
    std::vector<std::string> shared;
    for (const auto& [key, names] : byShape) {
        if (names.size() < 2) continue;
        bool oneMeaning = std::any_of(kSameMeaning.begin(), kSameMeaning.end(), [&](const std::set<std::string>& f) {
            return std::all_of(names.begin(), names.end(), [&](const std::string& n) { return f.count(n) > 0; });
        });
        if (!oneMeaning) shared.push_back(::testing::PrintToString(names));
    }
    EXPECT_TRUE(shared.empty()) << "drawings shared by unrelated names:\n" << ::testing::PrintToString(shared);
}

// A picture says what happened: a list with nothing in it is empty, while the picture shown after a
// load that failed (a tap on it asks again) says so and never claims there is nothing.
TEST(PackageDrawingsTest, EmptyAndFailedLoadPicturesSayWhichTheyAre) {
    struct Case {
        const char* name;
        const char* words;
        bool empty;
    };
    const Case cases[] = {{"bt_none5", "加载失败，点击重试", false},
                          {"zrv_mob_none4", "这里空空如也~", true},
                          {"bt_none2", "这里空空如也~", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = foundation::readFile(foundation::Paths::resources() / (std::string(c.name) + ".svg"));
        ASSERT_TRUE(text);
        EXPECT_NE(text->find(c.words), std::string::npos);
        EXPECT_EQ(text->find("空空如也") != std::string::npos, c.empty);
    }
}
