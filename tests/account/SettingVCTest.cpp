// The "更多设置" list in the launched app against the dev server: the cache row and its clearing,
// the line switch, the update check and the install-mode switch; the cooperation page's address.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "account/CooperateVC.h"
#include "account/SettingVC.h"
#include "data/TempData.h"
#include "data/UserDefaultKey.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/ImageLoader.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TabBarController.h"
#include "game/TrustVC.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"
#include "support/AppHarness.h"
#include "support/Replies.h"
#include "support/SilentLine.h"

using test::AppHarness;
using ui::Automation;

namespace {

using test::ok;

class SettingVCTest : public ::testing::Test {
protected:
    void SetUp() override { h.launchPastSplash(); }
    // The indicator is shared by the whole process, so one left on screen would still be visible
    // to the next test.
    void TearDown() override { ui::ProgressHUD::dismiss(); }
    std::shared_ptr<SettingVC> open() {
        auto vc = std::make_shared<SettingVC>();
        ToolClass::pushVC(vc);
        h.advance(1);
        return vc;
    }
    // Moves the clock on by only 0.2 s, so that short-lived toasts and marks can still be seen.
    // Tests that need a screen change or a reply add their own waiting time.
    void tapRow(const std::string& title) {
        ASSERT_TRUE(h.tap(title)) << title;
        h.advance(0.2);
    }
    // Empties the folder and writes a single file, so the size on disk is exactly the number asked
    // for. The test calls it before opening the screen, whose row then shows that size.
    static void fillCache(std::uintmax_t bytes) {
        auto dir = render::ImageLoader::shared().diskFolder();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "a", std::ios::binary) << std::string(bytes, 'x');
    }
    AppHarness h;
};

TEST(SettingVCCacheText, UnitRule) {
    // The unit is chosen from the raw byte count before any rounding. 524288 / 1024 gives 512.00K,
    // and 1048575 is one byte short of a megabyte, so it stays in K and its 1023.999 rounds up to
    // 1024.00K.
    EXPECT_EQ(SettingVC::cacheText(0), "0.00K");
    EXPECT_EQ(SettingVC::cacheText(524288), "512.00K");
    EXPECT_EQ(SettingVC::cacheText(1048576), "1.00M");
    EXPECT_EQ(SettingVC::cacheText(1048575), "1024.00K");
}

TEST_F(SettingVCTest, CacheShownThenCleared) {
    fillCache(524288);
    open();
    EXPECT_TRUE(h.shows("512.00K"));
    tapRow("清理缓存");
    // The toast names the size from before the clearing, while the row already reads a plain "0",
    // not the "0.00K" of a cache that was empty on opening.
    EXPECT_TRUE(h.toastShown("清理缓存(512.00K)"));
    EXPECT_TRUE(h.shows("0"));
    h.advance(1);
    EXPECT_EQ(render::ImageLoader::shared().diskSize(), 0u);
}

TEST_F(SettingVCTest, NoCacheFolderReadsZero) {
    // A missing folder has to count as 0 bytes and not as an error.
    std::filesystem::remove_all(render::ImageLoader::shared().diskFolder());
    open();
    EXPECT_TRUE(h.shows("0.00K"));
}

TEST_F(SettingVCTest, LineSwitch) {
    open();
    h.server().setFault(1, {devserver::Fault::Kind::Refuse});
    h.server().setFault(2, {devserver::Fault::Kind::Refuse});
    tapRow("切换线路");
    h.idle();
    h.advance(0.3);
    EXPECT_TRUE(ui::ProgressHUD::isVisible());
    EXPECT_EQ(ui::ProgressHUD::status(), "切换成功");
    EXPECT_EQ(TempData::getAppBaseURl(), h.server().lineUrls()[2]);
    h.advance(1.2);
    EXPECT_FALSE(ui::ProgressHUD::isVisible());

    // All five lines down: the indicator goes without a success mark, the fallback toasts and line 1
    // is current again.
    for (int line = 1; line <= 5; ++line) h.server().setFault(line, {devserver::Fault::Kind::Refuse});
    h.advance(3.5);
    // The text must not be on screen yet, or the loop below would take an old toast for the one it
    // waits for.
    ASSERT_FALSE(h.shows("网络连接失败，请检查您的网络"));
    tapRow("切换线路");
    bool toasted = false, marked = false;
    // The toast and the mark come and go, so one look at the end could miss either. The loop looks
    // every 0.2 s for 5 s and remembers whether each was ever seen.
    for (int i = 0; i < 25; ++i) {
        h.idle();
        h.advance(0.2);
        toasted = toasted || h.shows("网络连接失败，请检查您的网络");
        marked = marked || (ui::ProgressHUD::isVisible() && ui::ProgressHUD::status() == "切换成功");
    }
    EXPECT_TRUE(toasted);
    EXPECT_FALSE(marked);
    EXPECT_FALSE(ui::ProgressHUD::isVisible());
    EXPECT_EQ(TempData::getAppBaseURl(), h.server().lineUrls()[0]);
    h.server().clearFaults();
}

// Line 1 takes requests and never answers while lines 2 to 5 work: the launch's requests get
// through on line 2 after line 1's tries of 15 s each, and the app stays there. The line switch gets
// to line 2 after one try; with every line silent it toasts after five.
TEST(SettingVCSilentLine, TheAppGetsThroughOnTheNextLine) {
    // Declared before the harness and therefore destroyed after it, so the silent lines exist for
    // as long as the app may be using them.
    test::SilentLine silent[5];
    AppHarness h;
    auto urls = h.server().lineUrls();
    urls[0] = silent[0].url();
    foundation::Settings::shared().merge(Json{{"lines", urls}});
    h.launchPastSplash();
    // The splash is over, yet the dev server has seen nothing: the requests are still waiting on
    // the silent line.
    EXPECT_TRUE(h.server().requests().empty());
    h.advance(40);
    EXPECT_EQ(TempData::getAppBaseURl(), urls[1]);
    EXPECT_FALSE(h.requests().empty());
    for (const auto& r : h.requests()) EXPECT_NE(r.line, 1) << r.api();
    EXPECT_FALSE(h.toastShown("网络连接失败，请检查您的网络"));

    ToolClass::pushVC(std::make_shared<SettingVC>());
    h.advance(1);
    auto switched = [] { return ui::ProgressHUD::isVisible() && ui::ProgressHUD::status() == "切换成功"; };
    ASSERT_TRUE(h.tap("切换线路"));
    h.advance(14.9);
    EXPECT_FALSE(switched());
    h.advance(0.2);
    EXPECT_TRUE(switched());
    EXPECT_EQ(TempData::getAppBaseURl(), urls[1]);
    h.advance(2);

    for (int k = 1; k < 5; ++k) urls[k] = silent[k].url();
    foundation::Settings::shared().merge(Json{{"lines", urls}});
    ASSERT_TRUE(h.tap("切换线路"));
    h.advance(74.9);
    EXPECT_FALSE(h.toastShown("网络连接失败，请检查您的网络"));
    h.advance(0.2);
    EXPECT_TRUE(h.toastShown("网络连接失败，请检查您的网络"));
    EXPECT_FALSE(switched());
    EXPECT_FALSE(ui::ProgressHUD::isVisible());
    EXPECT_EQ(TempData::getAppBaseURl(), urls[0]);
}

TEST_F(SettingVCTest, UpdateCheck) {
    struct Case {
        int vercode, isforce;
        bool prompt, cancel;
    };
    // Version 1 counts as up to date and version 2 brings the prompt. A forced update still
    // prompts but offers no way to cancel.
    const std::vector<Case> cases{{1, 0, false, false}, {2, 0, true, true}, {2, 1, true, false}};
    for (const auto& c : cases) {
        // Packs both numbers into one label for failure messages: version 2 with force 1 reads as
        // 21.
        SCOPED_TRACE(c.vercode * 10 + c.isforce);
        h.reply("getAppVersion", ok(Json{{"vercode", c.vercode}, {"isforce", c.isforce},
                                         {"updateContent", "感谢|再见|修复问题"}, {"appdir", "http://127.0.0.1/x"}}));
        auto vc = open();
        tapRow("检查更新");
        h.advance(1);
        EXPECT_EQ(h.toastShown("已是最新版本"), !c.prompt);
        EXPECT_EQ(!Automation::findByClass("UpdateView").empty(), c.prompt);
        if (c.prompt) {
            EXPECT_EQ(h.shows("取消"), c.cancel);
            // It covers the tab bar too.
            auto prompt = Automation::first(Automation::findByClass("UpdateView"));
            EXPECT_EQ(prompt->superview().get(), vc->tabBarController()->view().get());
            ASSERT_TRUE(h.tap("立即更新"));
            h.advance(0.5);
            auto opened = ui::Application::shared().openedURLs();
            ASSERT_FALSE(opened.empty());
            EXPECT_EQ(opened.back(), "http://127.0.0.1/x");
            // The prompt sits on the tab bar's view and not on the settings screen, so going back
            // to the root would not remove it, and the next case could find the old one.
            prompt->removeFromSuperview();
        }
        vc->navigationController()->popToRoot(false);
        h.advance(3.5);
    }
}

TEST_F(SettingVCTest, InstallModeSwitchOnlyWhileTheServerAllows) {
    struct Case {
        std::optional<std::string> server;
        bool switches;
    };
    // Only "1" and "2" allow the switch. Any other stored value, or none at all, leaves the mode
    // as it is.
    const std::vector<Case> cases{{"1", true}, {"2", true}, {"0", false}, {"3", false}, {std::nullopt, false}};
    auto& defaults = foundation::UserDefaults::standard();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server.value_or("none"));
        if (c.server) {
            defaults.setObject(*c.server, UserDefaultKey::default_ios_download_type);
        } else {
            // The defaults outlive a single pass, so the case without a value has to delete what
            // the case before it stored.
            defaults.removeObjectForKey(UserDefaultKey::default_ios_download_type);
        }
        // Every case starts in mode 1, so a tap that works gives 2 and one that is not allowed
        // leaves 1.
        TempData::setDownTypeNum(1);
        auto vc = open();
        EXPECT_TRUE(h.shows("先下载,后安装(推荐)"));
        EXPECT_TRUE(h.shows("下载管理"));
        tapRow("游戏下载方式");
        EXPECT_EQ(TempData::getDownTypeNum(), c.switches ? 2 : 1);
        EXPECT_EQ(h.shows("在线安装"), c.switches);
        EXPECT_EQ(h.shows("下载管理"), !c.switches);
        if (c.switches) {
            // The choice is kept in the defaults as text in addition to the current value, and
            // switching back has to update both.
            EXPECT_EQ(defaults.stringForKey(UserDefaultKey::downloadType).value_or(""), "2");
            tapRow("游戏下载方式");
            EXPECT_EQ(TempData::getDownTypeNum(), 1);
            EXPECT_TRUE(h.shows("下载管理"));
            EXPECT_EQ(defaults.stringForKey(UserDefaultKey::downloadType).value_or(""), "1");
        }
        vc->navigationController()->popToRoot(false);
        h.advance(0.5);
    }
}

TEST_F(SettingVCTest, RowsOpenTheirScreens) {
    open();
    tapRow("商务合作");
    h.advance(1);
    EXPECT_EQ(h.currentVC()->title(), "商务合作");
    EXPECT_EQ(CooperateVC::pageURL(), "http://www.quenzo.test/index.php/gf/cooperate?appid=12");
    // Returns to the settings list first, because the next row to be tapped is on that screen.
    h.currentVC()->navigationController()->pop(false);
    h.advance(0.5);
    tapRow("设备信任");
    h.advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<TrustVC>(h.currentVC()));
}

}  // namespace
