// The home tab's start: the settings reply and its failure, the install mode, the local port, the
// guide, the sign-in button, the sign-in refresh and the page titles.
#include <gtest/gtest.h>

#include <algorithm>

#include "HomeFixture.h"
#include "data/TempData.h"
#include "data/UserDefaultKey.h"
#include "devserver/DevServer.h"
#include "game/DownloadTool/LocalPortRule.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/TabBarController.h"
#include "shell/AppDelegate.h"
#include "shell/KBTabbarController.h"

using namespace hometest;
using test::AppHarness;

namespace {

std::optional<std::string> stored(const char* key) { return foundation::UserDefaults::standard().stringForKey(key); }
void store(const char* key, const std::string& value) { foundation::UserDefaults::standard().setObject(value, key); }

// The page shown: TempData's show type, its view made and the paging area at its position.
void expectShown(const HomeVC& home, int code, int position) {
    EXPECT_EQ(TempData::getViewShowTypeData(), code);
    EXPECT_DOUBLE_EQ(home.mainScroll->contentOffset().x, position * ui::Screen::width());
    EXPECT_EQ(home.homeView != nullptr, code == 1);
    EXPECT_EQ(home.mobView != nullptr, code == 2);
    EXPECT_EQ(home.h5View != nullptr, code == 3);
}

using HomeSettingsTest = HomeTest;

// The first page by `index_page`; the four titles are there whatever the reply says.
TEST(HomeFirstPageTest, FirstPageByIndexPage) {
    struct Case {
        const char* what;
        Json data;
        int code, position;
    };
    const std::vector<Case> cases = {
        {"bt", {{"menu_data", {{"index_page", "bt"}}}}, 1, 0},
        {"normal", {{"menu_data", {{"index_page", "normal"}}}}, 2, 1},
        {"h5", {{"menu_data", {{"index_page", "h5"}}}}, 3, 3},
        {"empty text", {{"menu_data", {{"index_page", ""}}}}, 3, 3},
        {"no menu_data", Json::object(), 3, 3},
        {"menu_data not a dictionary", {{"menu_data", "bt"}}, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HomeApp t;
        t.set("app_init", ok(c.data));
        auto home = t.launch();
        ASSERT_TRUE(home);
        t.h.advance(0.5);
        expectShown(*home, c.code, c.position);
        for (const char* title : {"BT版", "折扣", "精品", "H5"}) EXPECT_TRUE(t.h.find(title)) << title;
        EXPECT_EQ(t.asked("get_extends_info"), 1u);
    }
}

TEST_F(HomeSettingsTest, ReplyStoresItsValues) {
    set("app_init", ok({{"receive_intergral", "30"},
                        {"invite_type", 2},
                        {"show_invite", 0},
                        {"ios_download_type", 1},
                        {"menu_data", {{"index_page", "bt"}}}}));
    launch();
    EXPECT_EQ(stored(UserDefaultKey::receive_intergral), "30");
    EXPECT_EQ(TempData::getInvitationData(), 2);
    EXPECT_EQ(TempData::getShowInvitationData(), 0);
    EXPECT_EQ(TempData::getDownTypeNum(), 1);
}

// A refusal toasts, builds with the defaults and still asks for the extended settings.
TEST_F(HomeSettingsTest, RefusalBuildsWithDefaults) {
    set("app_init", refused("维护中"));
    h.launch();
    EXPECT_TRUE(h.toastShown("维护中"));
    h.advance(3.5);
    home = std::dynamic_pointer_cast<HomeVC>(h.currentVC());
    ASSERT_TRUE(home);
    expectShown(*home, 1, 0);
    EXPECT_FALSE(stored(UserDefaultKey::receive_intergral));
    EXPECT_EQ(asked("get_extends_info"), 1u);
}

// No settings at all: built on the BT page, the stored mode normalised, no extended settings asked.
TEST_F(HomeSettingsTest, TransportFailureBuildsOnTheBtPage) {
    store(UserDefaultKey::downloadType, "5");
    for (int line = 1; line <= 6; ++line) h.server().setFault(line, devserver::Fault{devserver::Fault::Kind::Status500});
    launch();
    h.advance(2);
    ASSERT_TRUE(home);
    EXPECT_GE(asked("app_init"), 1u);
    EXPECT_TRUE(home->btBtn && home->mainScroll);
    expectShown(*home, 1, 0);
    EXPECT_EQ(stored(UserDefaultKey::downloadType), "2");
    EXPECT_EQ(TempData::getDownTypeNum(), 2);
    EXPECT_EQ(asked("get_extends_info"), 0u);
    h.server().clearFaults();
}

// The install mode: the server's type applied when it changed, else the user's mode normalised.
TEST(HomeInstallModeTest, ModeTable) {
    struct Case {
        const char* what;
        Json serverType;                          // ios_download_type (null: absent)
        std::optional<std::string> storedType;    // default_ios_download_type before
        std::optional<std::string> storedMode;    // downloadType before
        std::string mode;                         // downloadType after
        std::optional<std::string> typeAfter;     // default_ios_download_type after
    };
    const std::vector<Case> cases = {
        {"3 after 1", 3, "1", "2", "1", "3"},
        {"3 again keeps the user's 2", 3, "3", "2", "2", "3"},
        {"3 again keeps the user's 1", 3, "3", "1", "1", "3"},
        {"2 first time", 2, std::nullopt, std::nullopt, "2", "2"},
        {"1 first time", 1, std::nullopt, "2", "1", "1"},
        {"4 gives online", 4, "1", "1", "2", "4"},
        {"absent equals absent", nullptr, std::nullopt, "7", "2", std::nullopt},
        {"absent, no mode stored", nullptr, std::nullopt, std::nullopt, "1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HomeApp t;
        Json data = {{"menu_data", {{"index_page", "bt"}}}};
        if (!c.serverType.is_null()) data["ios_download_type"] = c.serverType;
        t.set("app_init", ok(data));
        if (c.storedType) store(UserDefaultKey::default_ios_download_type, *c.storedType);
        if (c.storedMode) store(UserDefaultKey::downloadType, *c.storedMode);
        t.launch();
        EXPECT_EQ(stored(UserDefaultKey::downloadType), c.mode);
        EXPECT_EQ(TempData::getDownTypeNum(), std::stoi(c.mode));
        EXPECT_EQ(stored(UserDefaultKey::default_ios_download_type), c.typeAfter);
    }
}

// A stored port is reused; none (or one that is no number) picks one of the ten and stores it.
TEST(HomePortTest, StoredPortReusedElsePicked) {
    const std::vector<std::optional<std::string>> before = {"20003", std::nullopt, "abc"};
    for (const auto& value : before) {
        SCOPED_TRACE(value.value_or("none"));
        HomeApp t;
        if (value) store(UserDefaultKey::localPort, *value);
        else foundation::UserDefaults::standard().removeObjectForKey(UserDefaultKey::localPort);  // the harness stores a free one
        t.launch();
        const auto port = stored(UserDefaultKey::localPort);
        ASSERT_TRUE(port);
        if (value == "20003") {
            EXPECT_EQ(*port, "20003");
        } else {
            const int p = std::stoi(*port);
            EXPECT_NE(std::find(LocalPortRule::kPorts.begin(), LocalPortRule::kPorts.end(), p),
                      LocalPortRule::kPorts.end());
        }
        EXPECT_EQ(std::to_string(TempData::getLocalPortNum()), *port);
    }
}

// After a sign-in (or out) with neither the discount nor the H5 page made, only the invitation
// settings are asked again, and only the two invitation values change.
TEST_F(HomeSettingsTest, LoginWithoutDiscountOrH5PageAsksOnlySettings) {
    set("app_init", ok({{"menu_data", {{"index_page", "bt"}}}, {"invite_type", 1}, {"show_invite", 1},
                        {"receive_intergral", "5"}}));
    launch();
    const auto settingsBefore = asked("app_init");
    set("app_init", ok({{"menu_data", {{"index_page", "normal"}}}, {"invite_type", 3}, {"show_invite", 0},
                        {"receive_intergral", "99"}, {"ios_download_type", 2}}));
    for (const char* name : {"login", "loginOut"}) {
        SCOPED_TRACE(name);
        h.server().clearRequests();
        foundation::NotificationCenter::defaultCenter().post(name);
        h.idle();
        EXPECT_EQ(asked("app_init"), 1u);
        EXPECT_EQ(asked("zk_index_page_v3"), 0u);
        EXPECT_EQ(asked("h5_index_page_v3"), 0u);
        EXPECT_EQ(asked("bt_index_page_v3"), 0u);
        EXPECT_EQ(TempData::getInvitationData(), 3);
        EXPECT_EQ(TempData::getShowInvitationData(), 0);
        EXPECT_EQ(stored(UserDefaultKey::receive_intergral), "5");
        EXPECT_EQ(TempData::getViewShowTypeData(), 1);
    }
    EXPECT_GE(settingsBefore, 1u);
    // A refusal toasts; nothing else changes.
    set("app_init", refused("稍后再试"));
    foundation::NotificationCenter::defaultCenter().post("login");
    h.idle();
    EXPECT_TRUE(h.toastShown("稍后再试"));
    EXPECT_EQ(TempData::getInvitationData(), 3);
}

// The sign-in button sits 34 points higher on the notched phone; a tap selects "赚金".
TEST(HomeSignButtonTest, FramesAt812And667) {
    struct Case {
        ui::DeviceProfile profile;
        double y;
    };
    for (const auto& c : {Case{ui::DeviceProfile::notched(), 812 - 34 - 139}, Case{ui::DeviceProfile::standard(), 667 - 139}}) {
        SCOPED_TRACE(c.y);
        AppHarness::Options o;
        o.profile = c.profile;
        HomeApp t(o);
        auto home = t.launch();
        ASSERT_TRUE(home && home->signBtn);
        EXPECT_EQ(home->signBtn->frame(), (ui::Rect{375 - 90, c.y, 80, 80}));
        auto button = ui::Automation::first(ui::Automation::findByIdentifier("zrv_home_sign"));
        ASSERT_TRUE(button);
        ui::Automation::tap(button);
        t.h.idle();
        EXPECT_EQ(t.h.app()->kbVC->selectedIndex(), 3);
    }
}

// The guide: shown on a fresh start, "is_yd" stored at once, gone after "朕知道了", never again.
TEST(HomeGuideTest, ShownOncePerInstallation) {
    AppHarness::Options o;
    o.guideSeen = false;
    HomeApp t(o);
    auto home = t.launch();
    ASSERT_TRUE(home);
    EXPECT_TRUE(t.h.shows("朕知道了"));
    EXPECT_EQ(stored(UserDefaultKey::is_yd), "1");
    ASSERT_TRUE(home->mask);
    const double W = 375, H = 812;
    auto guide = home->mask->subviews().front();
    EXPECT_EQ(guide->frame(), (ui::Rect{0, H - W * 947 / 750 - 34, W, W * 947 / 750}));
    EXPECT_TRUE(t.h.tap("朕知道了"));
    EXPECT_FALSE(t.h.shows("朕知道了"));
    EXPECT_FALSE(home->mask);
    // A second home on the same installation shows none.
    auto again = std::make_shared<HomeVC>();
    again->view();
    t.h.idle();
    EXPECT_FALSE(again->mask);
    EXPECT_FALSE(t.h.shows("朕知道了"));
}

// The titles select their pages (codes 1, 2, 4, 3 by position), the views made once and kept; a
// swipe that comes to rest selects the page it rests on.
TEST_F(HomeSettingsTest, TitlesAndSwipeSelectPages) {
    launch();
    ASSERT_TRUE(home);
    struct Case {
        const char* title;
        int code, position;
    };
    const double W = ui::Screen::width();
    for (const auto& c : {Case{"折扣", 2, 1}, Case{"精品", 4, 2}, Case{"H5", 3, 3}, Case{"BT版", 1, 0}}) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(h.tap(c.title));
        h.advance(0.5);
        EXPECT_EQ(TempData::getViewShowTypeData(), c.code);
        EXPECT_DOUBLE_EQ(home->mainScroll->contentOffset().x, c.position * W);
        EXPECT_DOUBLE_EQ(home->greenLineView->frame().x(), h.find(c.title)->frame().x());
    }
    auto bt = home->homeView;
    auto mob = home->mobView;
    EXPECT_TRUE(bt && mob && home->h5View && home->boutiqueView);
    ASSERT_TRUE(h.tap("折扣"));
    h.advance(0.5);
    EXPECT_EQ(home->mobView, mob);
    EXPECT_EQ(home->homeView, bt);
    // A swipe from the discount page on to the boutique page.
    const double y = home->mainScroll->frame().y() + 300;
    ui::Automation::drag({W - 40, y}, {40, y}, 0.3, 10);
    h.advance(1);
    EXPECT_EQ(TempData::getViewShowTypeData(), 4);
    EXPECT_DOUBLE_EQ(home->mainScroll->contentOffset().x, 2 * W);
    // switchHomeShowView: 1-4 select, anything else is ignored.
    for (const auto& [show, code] : std::vector<std::pair<Json, int>>{{3, 3}, {9, 3}, {"x", 3}, {1, 1}}) {
        foundation::NotificationCenter::defaultCenter().post("switchHomeShowView", nullptr, Json{{"show", show}});
        h.advance(0.5);
        EXPECT_EQ(TempData::getViewShowTypeData(), code) << show;
    }
}

}  // namespace
