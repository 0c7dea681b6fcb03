// The extended settings (festival entry, tab-bar and header skin against pictures the dev server
// serves, with their Caches files) and the version check.
#include <gtest/gtest.h>

#include <filesystem>

#include "HomeFixture.h"
#include "data/TempData.h"
#include "data/UserDefaultKey.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/PackageImages.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Application.h"
#include "platform/ui/TabBarController.h"
#include "shell/AppDelegate.h"
#include "shell/KBTabbar.h"
#include "shell/KBTabbarController.h"
#include "shell/ToolClass.h"
#include "shell/UpdateView.h"

using namespace hometest;
namespace fs = std::filesystem;

namespace {

// Pictures decoded and fetched as the app does, from the dev server.
class HomeSkinTest : public HomeTest {
protected:
    void SetUp() override { render::PackageImages::install(); }
    void TearDown() override { ui::ImageSource::setLoader(nullptr); }
    std::string picture(const std::string& kind, int n) {
        return "http://127.0.0.1:" + std::to_string(h.server().ports().front()) + "/demo-img/" + kind + "-" +
               std::to_string(n) + ".png";
    }
    fs::path caches() const { return foundation::Paths::caches(); }
    ui::TabBarItem& item(int slot) { return h.app()->kbVC->viewControllers().at(slot)->tabBarItem(); }
};

// Each slot's pictures are fetched once into "<base>@2x.jpg" in Caches and shown; a readable cache
// file is used as it is; a slot whose file cannot be written keeps its look; bad colour text gives
// no colour while the good one applies.
TEST_F(HomeSkinTest, TabBarSkinThroughTheCache) {
    fs::create_directories(caches());
    // Slot 1 ("交易"): its selected picture is cached already, as a 7 x 5 picture.
    {
        auto img = ui::Image::make(7, 5, 0xFF00FF00);
        ASSERT_TRUE(foundation::writeFileAtomically(caches() / "icon-12@2x.jpg", render::encodePng(*img)));
    }
    // Slot 3 ("赚金"): its selected picture's cache name is taken by a folder, so the write fails.
    fs::create_directories(caches() / "icon-14@2x.jpg" / "taken");
    set("get_extends_info",
        ok({{"app_bottom_info_switch", 1},
            {"app_bottom_info",
             {{"index_button_selecte_icon", picture("icon", 11)},
              {"server_button_selected_icon", picture("icon", 12)},
              {"center_button_icon", picture("avatar", 13)},
              {"message_button_selected_icon", picture("icon", 14)},
              {"mine_button_selected_icon", picture("icon", 15)},
              {"index_button_default_icon", picture("icon", 21)},
              {"server_button_default_icon", picture("icon", 22)},
              {"message_button_default_icon", picture("icon", 24)},
              {"mine_button_default_icon", "http://127.0.0.1/"},  // no base name: nothing
              {"button_selected_color", "#123456"},
              {"button_default_color", "not a colour"}}}}));
    launch();
    h.advance(1);
    for (const char* name : {"icon-11@2x.jpg", "icon-12@2x.jpg", "avatar-13@2x.jpg", "icon-15@2x.jpg",
                             "icon-21@2x.jpg", "icon-22@2x.jpg", "icon-24@2x.jpg"}) {
        EXPECT_TRUE(fs::is_regular_file(caches() / name)) << name;
    }
    ASSERT_TRUE(item(0).selectedImage && item(0).image);
    EXPECT_EQ(item(0).selectedImage->width, 120);
    EXPECT_EQ(item(0).image->width, 120);
    // "@2x" files hold two pixels per point: a 120-pixel picture takes 60 points of the slot.
    EXPECT_DOUBLE_EQ(item(0).selectedImage->pointWidth(), 60);
    EXPECT_DOUBLE_EQ(item(0).image->pointWidth(), 60);
    EXPECT_EQ(item(0).selectedTitleColor, ui::Color::fromHex(0x123456));
    EXPECT_EQ(item(0).titleColor, ui::Color::fromHex(0x999999));  // "not a colour": the default stays
    // The cached picture unchanged.
    ASSERT_TRUE(item(1).selectedImage);
    EXPECT_EQ(item(1).selectedImage->width, 7);
    // The failed write: the slot's selected picture and colours as they were; its normal picture applies.
    ASSERT_TRUE(item(3).selectedImage);
    EXPECT_EQ(item(3).selectedImage->name, "msg_color");
    EXPECT_EQ(item(3).selectedTitleColor, ui::Color::fromHex(0xFF982C));
    ASSERT_TRUE(item(3).image);
    EXPECT_EQ(item(3).image->width, 120);
    // The URL without a base name set nothing.
    ASSERT_TRUE(item(4).image);
    EXPECT_EQ(item(4).image->name, "mine");
    // The centre button shows its picture.
    auto centre = h.app()->kbVC->kbTabbar->centerBtn->imageFor(0);
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->width, 100);
    EXPECT_DOUBLE_EQ(centre->pointWidth(), 50);
    EXPECT_DOUBLE_EQ(item(1).selectedImage->pointWidth(), 3.5);
}

// The header skin: title colours, the underline, a header picture W x W*h/w that takes no touches,
// the shown page selected again; a width of 0 gives a picture of no height. The festival entry.
TEST_F(HomeSkinTest, HeaderSkinAndFestival) {
    struct Case {
        double width, height, expected;
    };
    for (const auto& c : {Case{750, 176, 375.0 * 176 / 750}, Case{0, 176, 0}}) {
        SCOPED_TRACE(c.width);
        HomeApp t;
        t.set("get_extends_info",
              ok({{"interstitial_switch", 1},
                  {"interstitial", {{"pic", ""}, {"page_type", "gamecenter"}, {"param", Json::object()}}},
                  {"app_header_info_switch", 1},
                  {"app_header_info",
                   {{"default_color", "#00ff00"},
                    {"selected_color", "#0000ff"},
                    {"ios_header_bg1", ""},
                    {"ios_header_bg2", ""},
                    {"header_bg_width", c.width},
                    {"header_bg_height", c.height}}}}));
        auto home = t.launch();
        ASSERT_TRUE(home && home->headerPicture);
        EXPECT_EQ(foundation::str(TempData::getFestivalData(), "page_type"), "gamecenter");
        EXPECT_EQ(home->headerPicture->frame(), (ui::Rect{0, 0, 375, c.expected}));
        EXPECT_FALSE(home->headerPicture->isUserInteractionEnabled());
        EXPECT_EQ(home->greenLineView->backgroundColor(), ui::Color::fromHex(0x0000FF));
        EXPECT_EQ(home->btBtn->titleColorFor(0), std::optional<ui::Color>(ui::Color::fromHex(0x0000FF)));
        EXPECT_EQ(home->cpsBtn->titleColorFor(0), std::optional<ui::Color>(ui::Color::fromHex(0x00FF00)));
        // Taps pass through the header picture to the titles.
        ASSERT_TRUE(t.h.tap("折扣"));
        t.h.advance(0.5);
        EXPECT_EQ(TempData::getViewShowTypeData(), 2);
    }
}

// Switched off, or absent, the skin leaves the default look.
TEST_F(HomeSkinTest, SwitchedOffLeavesTheDefaults) {
    set("get_extends_info", ok({{"app_bottom_info_switch", 0},
                                {"app_bottom_info", {{"index_button_selecte_icon", picture("icon", 11)}}},
                                {"app_header_info_switch", 1},
                                {"interstitial_switch", 0},
                                {"interstitial", {{"page_type", "gamecenter"}}}}));
    launch();
    EXPECT_FALSE(fs::exists(caches() / "icon-11@2x.jpg"));
    EXPECT_EQ(item(0).selectedImage->name, "home_color");
    EXPECT_FALSE(home->headerPicture);
    EXPECT_TRUE(TempData::getFestivalData().is_null() || TempData::getFestivalData().empty());
}

// The version check, a start at a time: offered against installed, forced, the day between optional
// offers, numbers that are no numbers, the labelled event of build 252.
TEST(HomeVersionTest, VersionTable) {
    struct Case {
        const char* what;
        std::int64_t installed;
        Json data;
        std::optional<std::int64_t> lastAgo;  // lastTime stored this many seconds before the start
        bool prompt;
        bool stamped;     // lastTime moved to the start
        bool event;       // updateFailedCount with the offered number
    };
    const std::vector<Case> cases = {
        {"same build", 100, {{"vercode", 100}, {"isforce", 0}}, std::nullopt, false, false, false},
        {"older build", 100, {{"vercode", "99"}, {"isforce", 0}}, std::nullopt, false, false, false},
        {"newer, first offer", 100, {{"vercode", 101}, {"isforce", 0}, {"updateContent", "a|b|c"}}, std::nullopt, true, true, false},
        {"newer, 23 h after the last", 100, {{"vercode", 101}, {"isforce", 0}}, 23 * 3600, false, true, false},
        {"newer, a day and a second after", 100, {{"vercode", 101}, {"isforce", 0}}, 86401, true, true, false},
        {"forced, a minute after", 100, {{"vercode", 101}, {"isforce", 1}}, 60, true, false, false},
        {"forced, no content", 100, {{"vercode", 101}, {"isforce", 1}, {"updateContent", "无竖线"}}, std::nullopt, true, false, false},
        {"no number", 100, {{"vercode", "abc"}, {"isforce", 1}}, std::nullopt, false, false, false},
        {"build 252 offered 253", 252, {{"vercode", 253}, {"isforce", 0}}, 60, false, true, true},
        {"build 252 offered 252", 252, {{"vercode", 252}, {"isforce", 0}}, std::nullopt, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HomeApp t;
        HomeVC::setBuildNumber(c.installed);
        t.set("getAppVersion", ok(c.data));
        const std::int64_t start = ToolClass::getCurrentTime();
        const auto last = c.lastAgo ? std::to_string(start - *c.lastAgo) : std::string();
        if (c.lastAgo) foundation::UserDefaults::standard().setObject(last, UserDefaultKey::lastTime);
        auto home = t.launch();
        ASSERT_TRUE(home);
        const bool shown = home->updateView && home->updateView->superview();
        EXPECT_EQ(shown, c.prompt);
        if (shown) {
            EXPECT_EQ(home->updateView->force, foundation::integer(c.data, "isforce"));
        }
        const auto stamp = foundation::UserDefaults::standard().stringForKey(UserDefaultKey::lastTime);
        if (c.stamped) {
            ASSERT_TRUE(stamp);
            EXPECT_GE(std::stoll(*stamp), start);
            EXPECT_LE(std::stoll(*stamp), start + 10);
        } else if (c.lastAgo) {
            EXPECT_EQ(stamp, last);
        } else {
            EXPECT_FALSE(stamp);
        }
        const auto& events = services::Analytics::shared().labelledEvents();
        const bool counted = std::find(events.begin(), events.end(),
                                       std::pair<std::string, std::string>{"updateFailedCount", "253.00"}) != events.end();
        EXPECT_EQ(counted, c.event);
        HomeVC::setBuildNumber(0);
    }
}

// "立即更新" opens `appdir` only as a web address; anything else opens nothing and logs no address.
TEST(HomeVersionTest, UpdateOpensOnlyWebAddresses) {
    for (const std::string appdir : {"https://example.com/app", "file:///etc/passwd", "itms-services://x"}) {
        SCOPED_TRACE(appdir);
        HomeApp t;
        HomeVC::setBuildNumber(100);
        t.set("getAppVersion", ok({{"vercode", 101}, {"isforce", 1}, {"appdir", appdir}}));
        auto home = t.launch();
        ASSERT_TRUE(home && home->updateView);
        const auto before = ui::Application::shared().openedURLs().size();
        EXPECT_TRUE(t.h.tap("立即更新"));
        const auto& opened = ui::Application::shared().openedURLs();
        const bool web = appdir.rfind("https://", 0) == 0;
        ASSERT_EQ(opened.size(), before + (web ? 1 : 0));
        if (web) {
            EXPECT_EQ(opened.back(), appdir);
        }
        for (const auto& line : t.h.logs()) EXPECT_EQ(line.find(appdir), std::string::npos) << line;
        HomeVC::setBuildNumber(0);
    }
}

}  // namespace
