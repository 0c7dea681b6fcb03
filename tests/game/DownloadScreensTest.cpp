/*
 * Drives the detail, download manager and trust guide screens in a running app, with scripted API
 * answers and a local host serving the packages. A fixture test sets the download mode and the
 * user, pushes a screen, taps through the automation layer and moves the virtual clock before it
 * looks at texts, toasts, requests and opened URLs. The mode, the network status, the download
 * list and the opened URLs are shared state, so they are set before the tap that depends on them,
 * and URL counts are compared with a value taken earlier. Moving the clock also waits for running
 * transfers, so a test that needs one in mid-flight pumps the loop instead. The last tests check
 * size texts, the progress bar, the trust link and the repair prompt without the package host.
 */
#include <gtest/gtest.h>

#include "DownloadSupport.h"
#include "data/DBHelper.h"
#include "data/GameModel.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "devserver/PackageHost.h"
#include "game/DownloadButton.h"
#include "game/DownloadCell.h"
#include "game/DownloadTool/DownloadManager.h"
#include "game/InstallToolView.h"
#include "net/RequestRoad.h"
#include "game/ManagerDownloadVC.h"
#include "game/TrustVC.h"
#include "game/ZYProGressView.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Automation.h"
#include "platform/ui/NavigationController.h"
#include "platform/services/Reachability.h"
#include "net/GameApi.h"
#include "account/LoginVC.h"
#include "game/MobGameDetailVC.h"
#include "game/GameDetailVC.h"
#include "shell/BaseNavVC.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"
#include "support/AppHarness.h"

using devserver::PackageHost;
using services::Reachability;
using Item = std::shared_ptr<OneDownloadItem>;

namespace {

// Launches the app past its splash with two small packages, 77 and 78, on the host. Users are
// signed out until signIn() is called.
class DownloadScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.start());
        host.add("77.ipa", 40000);
        host.add("78.ipa", 40000);
        TempData::setLocalPortNum(test::freeLoopbackPort());
        h.launchPastSplash();
        TempData::setLocalPortNum(test::freeLoopbackPort());
        // The scripted answer carries a message, so a test can check that the app keeps quiet
        // about it.
        h.reply("game_favorite_add", Json{{"state", "ok"}, {"msg", "收藏成功"}});
    }

    // Puts a user straight into the shared data, with no login request. Without it a tap on the
    // download button leads to the login screen.
    void signIn() {
        auto user = std::make_shared<UserModel>();
        user->username = "tester";
        TempData::setuserdata(user);
    }

    // The game record gameinfo answers for this id.
    Json game(const std::string& id) {
        // The links contain the host's address, so the host must be running when a record is made.
        // A test copies the record and changes a field to get another kind of game.
        return Json{{"gameid", id},
                    {"gamename", "游戏" + id},
                    {"game_type", 2},
                    {"comment_count", "0"},
                    {"goods_count", 0},
                    {"is_favorite", 0},
                    {"is_ios_lost", 0},
                    {"game_download_ipa", host.url(id + ".ipa")},
                    {"game_download_plist", host.manifestUrl(id + ".ipa")},
                    {"game_download", "itms-services://?action=download-manifest&url=" + host.manifestUrl(id + ".ipa")}};
    }

    // The real detail screen of the game, pushed once its record is what gameinfo answers.
    template <class VC = MobGameDetailVC>
    std::shared_ptr<VC> openDetail(Json record) {
        auto id = foundation::str(record, "gameid");
        // The answer has to be in place before the push, because the screen fetches its record
        // once it opens. A later call replaces the answer for the next screen.
        h.reply("gameinfo", Json{{"state", "ok"}, {"msg", ""}, {"data", record}});
        auto vc = std::make_shared<VC>();
        vc->setGameid(id);
        h.currentVC()->navigationController()->push(vc, false);
        h.advance(1);
        return vc;
    }

    std::string labelText(const std::shared_ptr<MobGameDetailVC>& vc) {
        // "(none)" means the button has no progress label; an empty string means the label exists
        // and shows nothing.
        auto lab = vc->downloadButton->progressLab;
        return lab ? lab->text() : "(none)";
    }
    std::string buttonTitle(const std::shared_ptr<MobGameDetailVC>& vc) {
        return vc->downloadButton->downBtn->currentTitle();
    }
    // The clock does not move past a running transfer, so a download started by this tap has ended
    // by the time the call returns.
    void tapButton() {
        ui::Automation::tap(ui::Automation::first(ui::Automation::findByIdentifier("download-button")));
        h.advance(0.5);
    }
    Item item(const std::string& id) { return DownloadManager::manager()->itemForGameId(id); }
    bool settled() {
        for (auto& i : DownloadManager::manager()->allItemArray) {
            // Relies on the order of the status values: downloading and waiting lie below paused.
            // A status beyond the known ones counts as settled.
            if (i->downloadStatus < OneDownloadItem::kPaused) return false;
        }
        return true;
    }

    test::AppHarness h;
    PackageHost host;
};

TEST_F(DownloadScreensTest, ModeOneOnWifiCollectsAddsAndOpensTheManager) {
    // Set before the screen is opened, since the button is built to suit the mode.
    TempData::setDownTypeNum(1);
    signIn();
    auto vc = openDetail(game("77"));
    EXPECT_EQ(buttonTitle(vc), "立即下载");  // no item yet
    tapButton();
    // One tap does three things: it adds the item, opens the manager and adds the game to the
    // favourites.
    ASSERT_TRUE(item("77"));
    EXPECT_TRUE(h.shows("下载管理"));
    EXPECT_FALSE(vc->navView->pointLab->isHidden());
    h.idle();
    auto collects = h.requests("game_favorite_add");
    ASSERT_EQ(collects.size(), 1u);
    EXPECT_EQ(collects[0].value("type").value_or(""), "1");
    // The favourite is a side effect of the download, so the server's message for it must not
    // appear as a toast.
    EXPECT_FALSE(h.toastShown("收藏成功"));
}

// The BT screen hosts the same button; back from the manager it follows the game's item, and
// once the item is gone it offers "下载游戏" with the red dot off.
TEST_F(DownloadScreensTest, BtScreenFollowsTheItemOnAppearing) {
    TempData::setDownTypeNum(1);
    signIn();
    auto g = game("77");
    g["game_type"] = 1;
    auto vc = openDetail<GameDetailVC>(g);
    tapButton();
    EXPECT_TRUE(h.logged("url " + host.url("77.ipa")));
    EXPECT_TRUE(h.shows("下载管理"));
    // The loop is pumped until the package is down, so the button has a finished item to show on
    // the way back.
    ASSERT_TRUE(test::pumpUntil([&] { return settled(); }));
    h.currentVC()->navigationController()->pop(false);
    h.advance(1);
    EXPECT_EQ(h.currentVC(), vc);
    EXPECT_EQ(buttonTitle(vc), "安装");
    EXPECT_FALSE(vc->navView->pointLab->isHidden());

    DownloadManager::manager()->removeItem(item("77"));
    // The item was removed behind the screen's back. Going to the manager and returning makes the
    // screen appear again, which is when the button looks its item up.
    ui::Automation::tap(ui::Automation::first(ui::Automation::findByIdentifier("nav-down")));
    h.advance(1);
    EXPECT_TRUE(h.shows("下载管理"));
    h.currentVC()->navigationController()->pop(false);
    h.advance(1);
    EXPECT_EQ(buttonTitle(vc), "下载游戏");
    EXPECT_EQ(labelText(vc), "");
    EXPECT_TRUE(vc->navView->pointLab->isHidden());
}

TEST_F(DownloadScreensTest, CellularAsksFirst) {
    TempData::setDownTypeNum(1);
    signIn();
    // Set before the tap, as the network is judged at that moment.
    Reachability::shared().setStatus(Reachability::ViaWWAN);
    auto vc = openDetail(game("77"));
    tapButton();
    EXPECT_TRUE(h.shows("温馨提示"));
    ASSERT_TRUE(h.tap("取消"));
    h.advance(0.5);
    // Declining must leave nothing behind: no item is added and the question is gone.
    EXPECT_FALSE(item("77"));
    EXPECT_FALSE(h.shows("温馨提示"));
    h.advance(2.5);
    tapButton();
    ASSERT_TRUE(h.tap("继续"));
    h.advance(0.5);
    EXPECT_TRUE(item("77"));
    // The consent is kept on the button as "continue", after which the same tap path adds the item
    // and opens the manager.
    EXPECT_EQ(vc->downloadButton->wifiOrOtner.value_or(""), "continue");
    EXPECT_TRUE(h.shows("下载管理"));
}

// The button's look for each status of the game's item, and what a tap does.
TEST_F(DownloadScreensTest, ButtonByStatus) {
    TempData::setDownTypeNum(1);
    signIn();
    auto dm = DownloadManager::manager();
    // The item is finished before the screen is opened, so the button must find it by game id and
    // start out with the install title.
    dm->addDownloadTaskWithUrl(host.url("77.ipa"), "http://m/77.plist", "七七", "77", "ipa", std::nullopt);
    ASSERT_TRUE(test::pumpUntil([&] { return settled(); }));
    auto vc = openDetail(game("77"));
    EXPECT_EQ(buttonTitle(vc), "安装");
    tapButton();
    // The manifest link comes from the item and not from the game record, whose manifest lies on
    // the package host.
    EXPECT_EQ(ui::Application::shared().openedURLs().back(), "itms-services://?action=download-manifest&url=http://m/77.plist");
    EXPECT_EQ(item("77")->downloadStatus, OneDownloadItem::kFinished);

    struct Case { std::uint64_t status; const char* text; const char* title; };
    // The percentage is 1234 of 10000 bytes, shown as 12.34%. Status 9 is none of the known ones
    // and brings up the error title.
    const Case cases[] = {
        {OneDownloadItem::kPaused, "暂停中...", ""},
        {OneDownloadItem::kWaiting, "等待中...", ""},
        {OneDownloadItem::kDownloading, "已下载12.34%", ""},
        {9, "已下载12.34%", "下载错误"},
    };
    for (const auto& c : cases) {
        // The byte counts are set before updateModel, because the label is worked out from them
        // when the screen follows the change.
        item("77")->currentBytesWritten = 1234;
        item("77")->totalBytesWritten = 10000;
        dm->updateModel(item("77"), c.status);
        h.idle();
        EXPECT_EQ(labelText(vc), c.text) << c.status;
        EXPECT_EQ(buttonTitle(vc), c.title) << c.status;
    }
    // The bar gets the fraction with two decimals: 0.1234 becomes 0.12, while the label keeps
    // 12.34%.
    EXPECT_EQ(vc->downloadButton->progress->fraction(), 0.12);
    h.advance(2.5);
    tapButton();
    EXPECT_TRUE(h.toastShown("下载错误，请删除下载进程并重新下载"));

    // An unknown total reads 0.
    item("77")->totalBytesWritten = 0;
    dm->updateModel(item("77"), OneDownloadItem::kDownloading);
    h.idle();
    EXPECT_EQ(labelText(vc), "已下载0.00%");
    // The item was merely marked as downloading with no transfer behind it, so it is put back to
    // paused before the test ends.
    item("77")->downloadStatus = OneDownloadItem::kPaused;
}

TEST_F(DownloadScreensTest, TapPausesAndContinuesADownload) {
    TempData::setDownTypeNum(1);
    signIn();
    auto vc = openDetail(game("77"));
    // Slow enough for a package of 40000 bytes to be caught while it is still running.
    host.setThrottle(8000);
    auto dm = DownloadManager::manager();
    dm->addDownloadTaskWithUrl(host.url("77.ipa"), "m", "七七", "77", "ipa", std::nullopt);
    // Pumps until the first bytes arrive; advancing the clock would run the download to its end.
    ASSERT_TRUE(test::pumpUntil([&] { return item("77")->currentBytesWritten > 0; }));
    EXPECT_NE(labelText(vc).find("已下载"), std::string::npos);
    // A tap on the running download pauses it; while a transfer runs, the loop is pumped, not idled.
    ui::Automation::tap(ui::Automation::first(ui::Automation::findByIdentifier("download-button")));
    // The pause is complete once the transfer has wound up; after that the clock can be advanced
    // again.
    ASSERT_TRUE(test::pumpUntil([&] { return foundation::MainLoop::main().workInFlight() == 0; }));
    EXPECT_EQ(item("77")->downloadStatus, OneDownloadItem::kPaused);
    EXPECT_EQ(labelText(vc), "暂停中...");
    h.advance(2.5);
    host.setThrottle(0);
    tapButton();
    // No further waiting is needed: the advance inside tapButton() lasts until the resumed
    // transfer is over.
    EXPECT_EQ(item("77")->downloadStatus, OneDownloadItem::kFinished);
    EXPECT_EQ(buttonTitle(vc), "安装");
    // Compares the whole package, so a gap or a doubled stretch at the point of the pause would
    // show.
    EXPECT_EQ(foundation::readFile(DownloadManager::getFilePath("77.ipa")).value_or(""), PackageHost::bytes(0, 40000));
}

TEST_F(DownloadScreensTest, RepairSignedOutAndOtherModes) {
    // Under repair: the title and a toast on every tap, signed in or not.
    TempData::setDownTypeNum(1);
    auto g = game("77");
    g["is_ios_lost"] = 1;
    auto vc = openDetail(g);
    EXPECT_EQ(buttonTitle(vc), "修复中...");
    // Nobody is signed in, yet the toast appears instead of the login screen: the repair mark is
    // looked at before the user is.
    tapButton();
    EXPECT_TRUE(h.toastShown("打开【APP修复工具】查看进度！"));

    // Signed out: the login screen.
    h.currentVC()->navigationController()->pop(false);
    h.advance(1);
    // The same signed-out state with a game not under repair: the tap leads to the login screen
    // and no item is added.
    auto plain = openDetail(game("78"));
    tapButton();
    h.advance(1);
    EXPECT_FALSE(item("78"));
    EXPECT_TRUE(h.shows("登录", true));
}

TEST_F(DownloadScreensTest, ModeZeroDownloadsWithoutAProgressBar) {
    TempData::setDownTypeNum(0);
    signIn();
    auto vc = openDetail(game("77"));
    // This mode still downloads through the manager, but the button has no bar, so code that
    // updates progress must cope with a null one.
    EXPECT_FALSE(vc->downloadButton->progress);
    EXPECT_EQ(buttonTitle(vc), "立即下载");
    tapButton();
    EXPECT_TRUE(item("77"));
    EXPECT_TRUE(h.shows("下载管理"));
}

TEST_F(DownloadScreensTest, ModeTwoShowsTheOnlineInstall) {
    TempData::setDownTypeNum(2);
    signIn();
    auto vc = openDetail(game("77"));
    EXPECT_FALSE(vc->downloadButton->progress);
    tapButton();
    h.idle();
    EXPECT_TRUE(h.shows("贴士"));
    EXPECT_TRUE(h.shows("设备信任"));
    EXPECT_EQ(h.requests("game_favorite_add").size(), 1u);
    // exists() is asked first, because looking the item up goes through manager(), which would
    // create the manager.
    EXPECT_FALSE(DownloadManager::exists() && item("77"));
    // The install link is the one in the game record, passed on unchanged, as there is no item to
    // take it from.
    EXPECT_TRUE(h.logged("url itms-services://?action=download-manifest&url=" + host.manifestUrl("77.ipa")));
    // "设备信任" opens the device-management page and leaves the overlay.
    const auto before = ui::Application::shared().openedURLs().size();
    ASSERT_TRUE(h.tap("设备信任"));
    h.idle();
    ASSERT_EQ(ui::Application::shared().openedURLs().size(), before + 1);
    EXPECT_EQ(ui::Application::shared().openedURLs().back(), TrustVC::deviceManagementURL());
    EXPECT_TRUE(h.shows("贴士"));
}

TEST_F(DownloadScreensTest, ManagerRowsEditModeTickAndAutoInstall) {
    TempData::setDownTypeNum(1);
    auto dm = DownloadManager::manager();
    dm->addDownloadTaskWithUrl(host.url("77.ipa"), "http://m/77.plist", "七七", "77", "ipa", std::nullopt);
    dm->addDownloadTaskWithUrl(host.url("78.ipa"), "http://m/78.plist", "七八", "78", "ipa", std::nullopt);
    // Running until idle finishes both downloads. Item 78 is then marked paused by hand to give
    // the screen two different rows, although its file is complete.
    h.idle();
    dm->updateModel(item("78"), OneDownloadItem::kPaused);
    auto vc = ManagerDownloadVC::create();
    h.currentVC()->navigationController()->push(vc, false);
    h.advance(1.0);
    EXPECT_TRUE(h.shows("下载管理"));
    EXPECT_TRUE(h.shows("七七"));
    EXPECT_TRUE(h.shows("七八"));
    // Sizes use decimal units: 40000 bytes are 40.00KB.
    EXPECT_TRUE(h.shows("40.00KB/40.00KB"));
    EXPECT_TRUE(h.shows("安装"));
    EXPECT_TRUE(h.shows("下载完成"));
    EXPECT_TRUE(h.shows("继续"));
    EXPECT_TRUE(h.shows("暂停中"));

    // Each status's button and tick word.
    dm->updateModel(item("78"), OneDownloadItem::kWaiting);
    h.advance(1.0);
    EXPECT_TRUE(h.shows("暂停"));
    EXPECT_TRUE(h.shows("等待中"));
    // Assigned directly, so nothing announces the change; the screen picks it up on its own within
    // the second advanced below. No bytes arrive, hence a speed of 0B/s.
    item("78")->downloadStatus = OneDownloadItem::kDownloading;
    h.advance(1.0);
    EXPECT_TRUE(h.shows("0B/s"));
    dm->updateModel(item("78"), OneDownloadItem::kPaused);
    h.advance(1.0);

    ASSERT_TRUE(h.tap("管理"));
    h.advance(0.5);
    EXPECT_TRUE(h.shows("取消"));
    // One delete button for each of the two rows, in place of the install and continue buttons.
    EXPECT_EQ(ui::Automation::findByText("删除").size(), 2u);
    EXPECT_FALSE(h.shows("继续"));
    for (auto& i : dm->allItemArray) EXPECT_EQ(i->deleteState, 1);
    ASSERT_TRUE(h.tap("取消"));
    h.advance(0.5);
    EXPECT_TRUE(h.shows("管理"));
    EXPECT_TRUE(h.shows("继续"));

    // The completion callback installs every later finished download, also after the screen went.
    std::filesystem::remove(DownloadManager::getFilePath("78.ipa"));
    item("78")->totalBytesWritten = 0;
    ASSERT_TRUE(h.tap("继续"));
    h.currentVC()->navigationController()->pop(false);
    // Gives up the test's own reference after the pop. The completion callback set by the screen
    // still has to work, so it must not rely on the screen being alive.
    vc.reset();
    h.advance(1.0);
    EXPECT_EQ(item("78")->downloadStatus, OneDownloadItem::kFinished);
    // Opens the manifest of 78, the item that has just finished, and not that of 77 in the first
    // row.
    EXPECT_EQ(ui::Application::shared().openedURLs().back(), "itms-services://?action=download-manifest&url=http://m/78.plist");
}

TEST_F(DownloadScreensTest, ManagerInstallAsksOffWifiAndDeletesInEditMode) {
    TempData::setDownTypeNum(1);
    auto dm = DownloadManager::manager();
    dm->addDownloadTaskWithUrl(host.url("77.ipa"), "http://m/77.plist", "七七", "77", "ipa", std::nullopt);
    h.idle();
    // Changed to cellular after the download is done, so the question below comes from the install
    // alone.
    Reachability::shared().setStatus(Reachability::ViaWWAN);
    auto vc = ManagerDownloadVC::create();
    h.currentVC()->navigationController()->push(vc, false);
    h.advance(1.0);
    auto before = ui::Application::shared().openedURLs().size();
    ASSERT_TRUE(h.tap("安装"));
    h.advance(0.5);
    EXPECT_TRUE(h.shows("温馨提示"));
    ASSERT_TRUE(h.tap("暂不安装"));
    h.advance(0.5);
    // Declining opens nothing; the count stays at its earlier value and rises by one only after
    // consent.
    EXPECT_EQ(ui::Application::shared().openedURLs().size(), before);
    h.advance(2.0);
    ASSERT_TRUE(h.tap("安装"));
    h.advance(0.5);
    ASSERT_TRUE(h.tap("继续安装"));
    h.advance(0.5);
    EXPECT_EQ(ui::Application::shared().openedURLs().size(), before + 1);

    ASSERT_TRUE(h.tap("管理"));
    h.advance(0.5);
    ASSERT_TRUE(h.tap("删除"));
    h.advance(0.5);
    // Deleting takes away the item, its row and its file together.
    EXPECT_TRUE(dm->allItemArray.empty());
    EXPECT_FALSE(h.shows("七七"));
    EXPECT_FALSE(std::filesystem::exists(DownloadManager::getFilePath("77.ipa")));
    // Leaving in edit mode turns it off.
    h.currentVC()->navigationController()->pop(false);
    h.advance(1.0);
    // The test still holds the screen after the pop, so its button can be read. It was popped
    // while edit mode was on.
    EXPECT_FALSE(vc->managerBtn->isSelected());
}

TEST_F(DownloadScreensTest, TipLinkPushesTheTrustGuide) {
    auto vc = ManagerDownloadVC::create();
    h.currentVC()->navigationController()->push(vc, false);
    h.advance(1.0);
    ASSERT_TRUE(ui::Automation::tapText("② 若游戏提示“未受信任...”,请戳→如何设置信任？"));
    h.advance(1.0);
    // The cast gives null for any other kind of screen, so this checks that the guide is now on
    // top.
    EXPECT_TRUE(std::dynamic_pointer_cast<TrustVC>(h.currentVC()));
    EXPECT_TRUE(h.shows("点我去信任"));
    // Its button opens the same page as the install overlay's "设备信任".
    const auto before = ui::Application::shared().openedURLs().size();
    ASSERT_TRUE(h.tap("点我去信任"));
    h.idle();
    // The count must rise by one; looking at the last URL alone could match one opened earlier.
    ASSERT_EQ(ui::Application::shared().openedURLs().size(), before + 1);
    EXPECT_EQ(ui::Application::shared().openedURLs().back(), TrustVC::deviceManagementURL());
}

// Presented with backFlag "1", the manager and the trust guide carry their own back button, which
// dismisses them; pushed, they have none of their own.
TEST_F(DownloadScreensTest, PresentedGuideAndManagerDismissByTheirOwnBack) {
    // Functions instead of ready screens, so each one is created inside the loop and gets its flag
    // before it is presented.
    std::vector<std::function<std::shared_ptr<BaseVC>()>> makers = {
        [] { return ManagerDownloadVC::create(); }, [] { return std::make_shared<TrustVC>(); }};
    for (auto& make : makers) {
        auto vc = make();
        vc->setBackFlag("1");
        auto opener = h.currentVC();
        opener->present(std::make_shared<BaseNavVC>(vc), false, {});
        h.advance(1);
        ASSERT_TRUE(opener->presentedViewController());
        auto back = ui::Automation::findByIdentifier("own-back");
        // Exactly one back button: a second would mean that a screen underneath or the navigation
        // bar brought its own.
        ASSERT_EQ(back.size(), 1u);
        ui::Automation::tap(back.front());
        h.advance(1);
        EXPECT_FALSE(opener->presentedViewController());
    }
    auto pushed = ManagerDownloadVC::create();
    h.currentVC()->navigationController()->push(pushed, false);
    h.advance(1);
    EXPECT_TRUE(ui::Automation::findByIdentifier("own-back").empty());
}

TEST(DownloadCellSizes, DecimalUnits) {
    struct Case { std::int64_t n; const char* text; };
    // The unit is chosen before rounding. 999999 is below a million, so it is divided by 1000 to
    // 999.999, which rounds to "1000.00KB" and not to "1.00MB".
    const Case cases[] = {{0, "0B"}, {999, "999B"}, {1000, "1.00KB"}, {1500000, "1.50MB"}, {2000000000, "2.00GB"},
                          {999999, "1000.00KB"}};
    for (const auto& c : cases) EXPECT_EQ(DownloadCell::fileSize(c.n), c.text) << c.n;
}

TEST(TrustGuide, DeviceManagementBySystemVersion) {
    test::AppHarness h{test::AppHarness::Options{.server = false}};
    auto& settings = foundation::Settings::shared();
    settings.merge(Json{{"repair_host", "https://repair.quenzo.test/"}, {"system_version", "9.3"}});
    EXPECT_EQ(TrustVC::deviceManagementURL(), "prefs:root=General&path=ManagedConfigurationList");
    // Merging replaces the version and leaves the host set above in place. "10" must count as
    // newer than "9.3", which a plain comparison of the texts would get wrong.
    settings.merge(Json{{"system_version", "10"}});
    EXPECT_EQ(TrustVC::deviceManagementURL(), "https://repair.quenzo.test/Wm1/Tpl/Public/images/dornex.mobileprovision");
}

TEST(ProgressBar, ValueTextSetsTheFillAndIsNotKept) {
    auto bar = ZYProGressView::create({0, 0, 200, 40});
    bar->setProgressValue("1.00");
    // The fill is the fraction of the bar's width: 1.00 of 200 is 200, and 0 leaves nothing.
    EXPECT_EQ(bar->viewTop->frame().width(), 200);
    bar->setProgressValue("0");
    EXPECT_EQ(bar->viewTop->frame().width(), 0);
    // The setter acts on the fill and does not store the text, so reading the property back gives
    // nothing.
    EXPECT_FALSE(bar->progressValue());
}

}  // namespace

namespace {

TEST(RepairToolPrompt, ZoomsInAndItsButtonOpensTheProfileService) {
    test::AppHarness h{test::AppHarness::Options{.server = false}};
    h.launchPastSplash();
    // Set after the launch and before the tap; the link opened by the button starts with this
    // host.
    foundation::Settings::shared().merge(Json{{"repair_tool_host", "https://tool.quenzo.test"}});
    auto host = h.currentVC()->view();
    auto prompt = InstallToolView::create(host->bounds());
    host->addSubview(prompt);
    EXPECT_EQ(prompt->backView->transform().a, 1.0);  // the model value at once, drawn from 0.5 over 0.25 s
    EXPECT_TRUE(h.shows("防闪退修复工具"));
    h.advance(0.5);
    ASSERT_TRUE(h.tap("立即安装（1秒）"));
    // The button removes the prompt as well as opening the link; the test's own reference keeps
    // the view alive so that its parent can be checked.
    EXPECT_FALSE(prompt->superview());
    ASSERT_FALSE(ui::Application::shared().openedURLs().empty());
    EXPECT_EQ(ui::Application::shared().openedURLs().back(),
              "https://tool.quenzo.test/index.php/index/createmoblieconfig?tgid=" + RequestRoad::gettgid() + "&appid=12");
}

}  // namespace
