// The user home snapshot: the journey from the server, the picture of the whole list with its QR
// footer, the share panel over the screen, the report of a snapshot share, and a lost sign-in.
#include <gtest/gtest.h>
#include <zbar.h>

#include <filesystem>
#include <fstream>

#include "account/LoginVC.h"
#include "community/ShareUserHomeCell.h"
#include "community/ShareUserHomeVC.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/PackageImages.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/QQ.h"
#include "platform/services/WeChat.h"
#include "platform/ui/Automation.h"
#include "platform/ui/ImageSource.h"
#include "platform/ui/PhotoAlbum.h"
#include "platform/ui/Screen.h"
#include "shell/AppDelegate.h"
#include "shell/KBTabbarController.h"
#include "support/AppHarness.h"
#include "support/LoginSteps.h"
#include "support/Replies.h"

using test::AppHarness;
using ui::Automation;

namespace {

// Runs the snapshot screen inside a launched app against prepared server replies, from the journey
// request to the report of a finished share. A test sets the reply first and then calls open(),
// which presents the screen and lets the answer arrive; share() brings up the panel and
// tapTarget() picks a destination on it. Results are read from the table, the saved picture, the
// recorded requests and the toasts. The signed-in user and the WeChat and QQ services are shared
// by the process, so SetUp puts them into a known state before each test.
const std::string kLink = "http://www.quenzo.test/download?from=userhome";

using test::ok;

// Fills only the first of the four text keys and leaves the others out of the reply, so journey(2)
// has no medal_info or count_info at all. The count must not exceed 4, the length of the key list.
// The url is Json so that a test can pass any value.
Json journey(int texts, const Json& url = kLink) {
    Json data{{"url", url}};
    const char* keys[] = {"reg_info", "user_level_info", "medal_info", "count_info"};
    for (int i = 0; i < texts; ++i) data[keys[i]] = "第" + std::to_string(i + 1) + "段旅程";
    return ok(data);
}

// Decoded QR texts of a part of a picture (pixels).
std::vector<std::string> scanQR(const ui::Image& image, int x0, int y0, int w, int h) {
    std::vector<unsigned char> grey(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixels lie row by row, so the picture's full width is the stride even when only a
            // part is read. The part must lie inside the picture, as nothing here checks the
            // bounds.
            std::uint32_t p = image.pixels[std::size_t(y0 + y) * image.width + (x0 + x)];
            grey[std::size_t(y) * w + x] = static_cast<unsigned char>(((p >> 16 & 0xff) + (p >> 8 & 0xff) + (p & 0xff)) / 3);
        }
    zbar::ImageScanner scanner;
    // Every symbology is switched off first and QR switched on after it; in the reverse order QR
    // would be off too.
    scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    // Y800 is one grey byte per pixel. The image uses this buffer without copying it, so the
    // vector has to live until the scan is done.
    zbar::Image z(unsigned(w), unsigned(h), "Y800", grey.data(), grey.size());
    scanner.scan(z);
    std::vector<std::string> out;
    for (auto s = z.symbol_begin(); s != z.symbol_end(); ++s) out.push_back(s->get_data());
    // Detaches the buffer, which belongs to the vector. The decoded texts are already copied into
    // the result.
    z.set_data(nullptr, 0);
    return out;
}

class ShareUserHomeVCTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.launchPastSplash();
        render::PackageImages::install();
        // Reset comes before the registration, so that WeChat starts from a clean state with only
        // this app id.
        services::WeChat::shared().reset();
        services::WeChat::shared().registerApp(foundation::Settings::shared().text("wechat_app_id"));
        services::QQ::shared().reset();
        // Drops any mark of a share left by an earlier test, since a share's answer can hand it
        // back.
        TempData::setShareTypeData(nullptr);
        user = std::make_shared<UserModel>();
        user->username = "alice";
        // A distinctive value that the logs are searched for after the shares.
        user->token = "tok-secret-1";
        user->uid = 7;
        user->user_nickname = "爱丽丝";
        TempData::setuserdata(user);
    }
    // The harness is a member of the fixture and still exists here; it is destroyed only after
    // TearDown.
    void TearDown() override { ui::ImageSource::setLoader(nullptr); }
    // Presented by the home page as it does: modally, backFlag "1", with the user it shows.
    std::shared_ptr<ShareUserHomeVC> open() {
        auto vc = std::make_shared<ShareUserHomeVC>();
        // Flag and user are set before presenting, because the journey request carries the user's
        // name.
        vc->setBackFlag("1");
        vc->setUserModel(user);
        h.app()->kbVC->present(vc, true);
        settle();
        return vc;
    }
    void settle(double s = 1) {
        // The first idle handles what is already under way, the advance runs animations and
        // timers, and the second idle handles whatever those set off.
        h.idle();
        h.advance(s);
        h.idle();
    }
    std::shared_ptr<ui::TableView> table() {
        return std::dynamic_pointer_cast<ui::TableView>(
            Automation::first(Automation::findByIdentifier("ShareUserHomeVC.table")));
    }
    void tapTarget(int tag) {
        h.advance(2.1);
        auto targets = Automation::findByIdentifier("share." + std::to_string(tag));
        ASSERT_FALSE(targets.empty());
        // If more than one view carries the tag, the last one found is tapped. The tags used below
        // are 102 for WeChat, 103 for QQ and 105 for saving to the album. A failed ASSERT above
        // leaves only this helper, and the calling test goes on.
        Automation::tap(targets.back());
        h.idle();
        h.advance(0.3);
    }
    // "立即分享", then the panel.
    void share() {
        h.advance(2.1);
        ASSERT_TRUE(h.tap("立即分享"));
        h.idle();
        h.advance(0.3);
        ASSERT_TRUE(Automation::isTextShown("保存图片"));
    }
    std::shared_ptr<UserModel> user;
    AppHarness h;
};

}  // namespace

TEST_F(ShareUserHomeVCTest, TheJourneyFillsFourRowsUnderTheHeader) {
    struct Case {
        int texts;
        std::vector<std::string> shown;
    };
    // Texts missing from the reply become empty rows; the number of rows stays at four.
    for (const Case& c : {Case{1, {"第1段旅程", "", "", ""}}, Case{2, {"第1段旅程", "第2段旅程", "", ""}},
                          Case{4, {"第1段旅程", "第2段旅程", "第3段旅程", "第4段旅程"}}}) {
        SCOPED_TRACE(c.texts);
        h.reply("community_user_journey", journey(c.texts));
        auto vc = open();
        auto requests = h.requests("community_user_journey");
        ASSERT_FALSE(requests.empty());
        // Requests add up over the cases, as all of them use one harness, so the newest is the one
        // to check.
        EXPECT_EQ(requests.back().value("username"), "alice");
        auto tv = table();
        ASSERT_TRUE(tv);
        ASSERT_EQ(tv->numberOfRows(0), 4);
        for (int row = 0; row < 4; ++row) {
            auto cell = std::dynamic_pointer_cast<ShareUserHomeCell>(tv->cellForRow({0, row}));
            ASSERT_TRUE(cell) << row;
            EXPECT_EQ(cell->contentLab->text(), c.shown[std::size_t(row)]);
            // The table must use the height computed for the same text, otherwise bubbles would be
            // cut off or leave gaps.
            EXPECT_EQ(tv->rectForRow({0, row}).height(), ShareUserHomeCell::cellHeight(c.shown[std::size_t(row)]));
        }
        // The header as another user's page shows it, its top-left button hidden; no footer on screen.
        EXPECT_TRUE(Automation::isTextShown("爱丽丝"));
        EXPECT_TRUE(vc->headView && vc->headView->mineBtn && vc->headView->mineBtn->isHidden());
        EXPECT_GT(tv->tableHeaderView()->frame().height(), 0);
        // The footer belongs to the picture only and must not show while the user scrolls the
        // list.
        EXPECT_FALSE(Automation::first(Automation::findByIdentifier("ShareUserHomeVC.footer")));
        EXPECT_TRUE(Automation::isTextShown("立即分享"));
        ASSERT_TRUE(Automation::first(Automation::findByIdentifier("ShareUserHomeVC.close")));
        // Closing is checked and also needed: the next case presents a new screen from the same
        // controller.
        Automation::tap(Automation::first(Automation::findByIdentifier("ShareUserHomeVC.close")));
        settle();
        EXPECT_FALSE(h.app()->kbVC->presentedViewController());
    }
}

TEST_F(ShareUserHomeVCTest, BadRepliesGiveEmptyTextsAndARefusalOnlyItsToast) {
    // A number is shown as its digits, while an array gives an empty text. The null, the absent
    // count_info and the numeric url must not stop the four rows from appearing.
    h.reply("community_user_journey",
            ok({{"reg_info", 42}, {"user_level_info", Json::array()}, {"medal_info", nullptr}, {"url", 5}}));
    open();
    auto tv = table();
    ASSERT_EQ(tv->numberOfRows(0), 4);
    auto first = std::dynamic_pointer_cast<ShareUserHomeCell>(tv->cellForRow({0, 0}));
    EXPECT_EQ(first->contentLab->text(), "42");
    EXPECT_EQ(std::dynamic_pointer_cast<ShareUserHomeCell>(tv->cellForRow({0, 1}))->contentLab->text(), "");
    h.app()->kbVC->dismiss(false);
    settle();

    // A successful reply whose data is not a dictionary still builds the four rows, unlike the
    // refusal further down, which builds none.
    for (const Json& data : {Json("not a dictionary"), Json::array(), Json(nullptr)}) {
        h.reply("community_user_journey", ok(data));
        open();
        EXPECT_EQ(table()->numberOfRows(0), 4);
        h.app()->kbVC->dismiss(false);
        settle();
    }

    h.reply("community_user_journey", Json{{"state", "error"}, {"msg", "服务器繁忙"}, {"data", ""}});
    open();
    EXPECT_TRUE(h.toastShown("服务器繁忙"));
    EXPECT_EQ(table()->numberOfRows(0), 0);
    EXPECT_FALSE(Automation::isTextShown("立即分享"));
    // The refusal's data is an empty string and not "no_login", so the user stays signed in.
    EXPECT_TRUE(TempData::getuserdata());
}

TEST_F(ShareUserHomeVCTest, ThePictureHoldsTheWholeListWithItsFooterWhichThenLeaves) {
    // Long texts: the list is taller than the screen.
    std::string longText;
    for (int i = 0; i < 30; ++i) longText += "一路走来，你在江湖留下了许多足迹。";
    Json reply = journey(4);
    reply["data"]["count_info"] = longText;
    h.reply("community_user_journey", reply);
    open();
    auto tv = table();
    const double contentH = tv->contentSize().height;
    // 118 is the height the footer adds. The sum has to exceed the screen, otherwise a picture of
    // just the visible part could pass the checks below.
    ASSERT_GT(contentH + 118, ui::Screen::height());
    const double lastRowTop = tv->rectForRow({0, 3}).y();
    // Taking the picture must not leave the list scrolled, so the offset is compared afterwards.
    const ui::Point offset = tv->contentOffset();

    share();
    // The footer left the list one turn after the picture.
    EXPECT_FALSE(Automation::first(Automation::findByIdentifier("ShareUserHomeVC.footer")));
    EXPECT_DOUBLE_EQ(tv->contentSize().height, contentH);
    EXPECT_EQ(tv->contentOffset(), offset);

    // The folder is emptied first, so that the one file expected below can only come from this
    // save.
    std::filesystem::remove_all(ui::PhotoAlbum::folder());
    tapTarget(105);
    EXPECT_TRUE(h.toastShown("成功保存到相册"));
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(ui::PhotoAlbum::folder())) files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u);
    std::ifstream in(files[0], std::ios::binary);
    auto picture = render::decodeImage(std::string((std::istreambuf_iterator<char>(in)), {}));
    ASSERT_TRUE(picture);
    const double scale = ui::Screen::scale();
    EXPECT_EQ(picture->width, int(ui::Screen::width() * scale));
    // The content height can be fractional, so rounding to whole pixels may differ by one.
    EXPECT_NEAR(picture->height, (contentH + 118) * scale, 1);

    // Takes points of the list's own coordinates and scales them to pixels. This works because the
    // picture begins at the top of the content, not at the visible part.
    auto px = [&](double x, double y) { return picture->pixels[std::size_t(y * scale) * picture->width + std::size_t(x * scale)]; };
    // The bubble starts at x = 42 and its text at 52, so 46 hits the plain padding between them.
    EXPECT_EQ(px(46, lastRowTop + 60), 0xFFFFF6EDu);     // the last row's bubble
    EXPECT_EQ(px(300, contentH + 5), 0xFFF2F2F2u);      // the footer's ground
    // The QR code with the logo over its middle scans back to the link.
    auto codes = scanQR(*picture, int(40 * scale), int((contentH + 10) * scale), int(100 * scale), int(100 * scale));
    // The scanned square covers 40 to 140 across and 10 to 110 below the content, inside the
    // footer's 118. Exactly one code must be found there.
    EXPECT_EQ(codes, std::vector<std::string>{kLink});
    // Neither the share nor the close button is in it: at the share button's place is the list.
    EXPECT_NE(px(ui::Screen::width() / 2, ui::Screen::height() - 25), 0xFFFF982Cu);

    // A second tap takes a new picture and opens a new panel.
    Automation::tapAt({ui::Screen::width() / 2, 100});
    // The tap near the top lands outside the panel and closes it, which makes the share button
    // reachable again.
    h.advance(0.3);
    EXPECT_FALSE(Automation::isTextShown("保存图片"));
    share();
}

TEST_F(ShareUserHomeVCTest, ANoLinkFooterKeepsAnEmptyQRAndStillShares) {
    // Neither value can become a code: the first is empty, and 4000 bytes exceed the 2953 that the
    // largest QR code holds.
    for (const Json& url : {Json(""), Json(std::string(4000, 'a'))}) {
        h.reply("community_user_journey", journey(4, url));
        auto vc = open();
        ASSERT_TRUE(vc->qrImgView);
        // The view itself exists and only its image is missing, so the footer keeps its layout.
        EXPECT_FALSE(vc->qrImgView->image());
        share();
        tapTarget(102);
        EXPECT_FALSE(services::WeChat::shared().sent().empty());
        h.app()->kbVC->dismiss(false);
        settle();
    }
}

TEST_F(ShareUserHomeVCTest, OnlyTheSnapshotsOwnSharesAreReported) {
    h.reply("community_user_journey", journey(4));
    open();
    share();
    // WeChat, through the app's share result.
    tapTarget(102);
    // Plays the part of WeChat returning with a success; the report is sent in response to that
    // answer.
    ASSERT_TRUE(services::OutsideApps::answerNext(services::Outcome::Success, "wechat"));
    settle(0.5);
    auto reports = h.requests("add_invite");
    ASSERT_EQ(reports.size(), 1u);
    // "3" marks a snapshot share, the same value as the flag posted by hand near the end. The game
    // id is empty because no game is involved.
    EXPECT_EQ(reports[0].value("type"), "3");
    EXPECT_EQ(reports[0].value("gameid"), "");
    EXPECT_EQ(reports[0].value("username"), "alice");
    // QQ: its answer hands back the stored mark as well.
    tapTarget(103);
    ASSERT_TRUE(services::OutsideApps::answerNext(services::Outcome::Success, "qq"));
    settle(0.5);
    // The count is cumulative: one report from WeChat and one from QQ.
    EXPECT_EQ(h.requests("add_invite").size(), 2u);
    // Other panels' marks, or none, report nothing here.
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Posted straight to the notification centre, without any share behind them. The null and the
    // empty object check that an info without a flag is tolerated.
    for (const Json& info : {Json{{"flag", "1"}}, Json{{"flag", "2"}, {"gameid", "57"}}, Json(nullptr), Json::object()}) {
        center.post("gameShareSuccess", nullptr, info);
        settle(0.5);
    }
    EXPECT_EQ(h.requests("add_invite").size(), 2u);
    // A refused report toasts; a failed one is quiet.
    h.reply("add_invite", Json{{"state", "error"}, {"msg", "今日奖励已达上限"}, {"data", ""}});
    center.post("gameShareSuccess", nullptr, Json{{"flag", "3"}});
    settle(0.5);
    EXPECT_TRUE(h.toastShown("今日奖励已达上限"));
    for (const auto& line : h.logs()) EXPECT_EQ(line.find("tok-secret-1"), std::string::npos) << line;
}

TEST_F(ShareUserHomeVCTest, ALostSignInPromptsWithTheReturnFlagAndASignInAsksAgain) {
    // The "no_login" in data sets this apart from an ordinary refusal: besides the toast, the
    // stored user is removed and the login screen opens.
    h.reply("community_user_journey", Json{{"state", "error"}, {"msg", "请先登录"}, {"data", "no_login"}});
    auto vc = open();
    EXPECT_TRUE(h.toastShown("请先登录"));
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->flag, "1");
    // The cast gives the address of the delegate base, which can differ from that of the whole
    // object. The login holds the delegate weakly and does not keep the screen alive.
    EXPECT_EQ(login->delegate.lock().get(), static_cast<LoginVCDelegate*>(vc.get()));
    // Both replies are set before the login is typed, since the screen asks again as soon as the
    // sign-in succeeds and would otherwise be given the refusal once more.
    h.reply("community_user_journey", journey(4));
    h.reply("login", ok({{"username", "demo"}, {"auth", "auth-1"}, {"token", "tok-1"}, {"uid", 7}, {"mob", ""},
                         {"pingtaibi", "3"}}));
    // A fatal failure inside the helper would return only from the helper; this macro ends the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(test::typeDemoLogin(h));
    settle();
    EXPECT_FALSE(LoginVC::current());
    // The refused request and a single repeat, so the sign-in must not trigger the request twice.
    EXPECT_EQ(h.requests("community_user_journey").size(), 2u);
    EXPECT_EQ(table()->numberOfRows(0), 4);
    EXPECT_TRUE(Automation::isTextShown("立即分享"));
}
