// The share panels: what each target hands to WeChat and QQ, the pending share description, the
// thumbnail rule, the QR code and its saving, and the report of a successful share.
#include <gtest/gtest.h>
#include <zbar.h>

#include <filesystem>
#include <fstream>

#include "data/TempData.h"
#include "data/UserModel.h"
#include "platform/foundation/Settings.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/ImageLoader.h"
#include "platform/render/PackageImages.h"
#include "platform/ui/ImageSource.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/QQ.h"
#include "platform/services/WeChat.h"
#include "platform/ui/Automation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/PhotoAlbum.h"
#include "platform/ui/Window.h"
#include "shell/AppDelegate.h"
#include "shell/ShareTargets.h"
#include "shell/YQView.h"
#include "shell/ZRVWebShareView.h"
#include "support/AppHarness.h"

using test::AppHarness;
using ui::Automation;

namespace {

// The query carries two parameters, so the exact comparisons below fail if a separator is cut or
// escaped on the way to an app, the clipboard or the QR code.
const std::string kLink = "http://www.quenzo.test/invite?u=alice&code=8848";

// Each text is different, so a target that reads another target's key fails its check. The icon's
// file name also tells the fetcher in SetUp how large a picture to answer with.
Json invitation() {
    return {{"url", kLink},
            {"icon", "http://pics.test/200x100.png"},
            {"wx_title", "微信标题"},
            {"wx_description", "微信描述"},
            {"wx_group", "朋友圈标题"},
            {"qq_title", "QQ标题"},
            {"qq_description", "QQ描述"},
            {"qqzone_title", "空间标题"},
            {"qqzone_description", "空间描述"}};
}

// Decoded QR texts of a picture.
std::vector<std::string> scanQR(const ui::Image& image) {
    // One grey byte per pixel, as Y800 expects. The width is widened before the multiplication, so
    // the product is computed in size_t.
    std::vector<unsigned char> grey(std::size_t(image.width) * image.height);
    for (std::size_t i = 0; i < grey.size(); ++i) {
        std::uint32_t p = image.pixels[i];
        // Plain mean of the three colour bytes with alpha ignored: 0xff3366cc gives (51 + 102 +
        // 204) / 3 = 119.
        grey[i] = static_cast<unsigned char>(((p >> 16 & 0xff) + (p >> 8 & 0xff) + (p & 0xff)) / 3);
    }
    zbar::ImageScanner scanner;
    // The order matters: everything is switched off first, then QR alone is switched on. Swapped,
    // the second call would disable QR as well and no symbol would be found.
    scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    // zbar reads the pixels from grey without copying them, so grey has to stay alive and
    // unchanged until the scan is over.
    zbar::Image z(unsigned(image.width), unsigned(image.height), "Y800", grey.data(), grey.size());
    scanner.scan(z);
    std::vector<std::string> out;
    for (auto s = z.symbol_begin(); s != z.symbol_end(); ++s) out.push_back(s->get_data());
    // Detaches the borrowed buffer before the locals are destroyed. The texts were already copied
    // into out, so they don't depend on it.
    z.set_data(nullptr, 0);
    return out;
}

// Each test starts with the launched app, a signed-in user and pictures made in memory. Panels are
// added to the real window and driven by taps on their identifiers; the checks then read what the
// service singletons, TempData and the pasteboard received.
class SharePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because launching provides the window that showInvitation adds its panels
        // to.
        h.launchPastSplash();
        render::PackageImages::install();
        auto u = std::make_shared<UserModel>();
        u->username = "alice";
        // A recognisable value, so that the last check of the successful-share test can search the
        // log lines for it.
        u->token = "tok-secret-1";
        TempData::setuserdata(u);
        // Pictures by their size in the URL ("200x100.png"); anything else fails.
        render::ImageLoader::shared().setFetcher([](const std::string& url, std::function<void(bool, std::string)> done) {
            int w = 0, hgt = 0;
            // The text after the last slash carries the size: "200x100.png" yields 200 and 100,
            // and both numbers read make sscanf return 2. "broken.png" yields no number and is
            // answered as a failed download.
            auto slash = url.rfind('/');
            if (std::sscanf(url.c_str() + slash + 1, "%dx%d.png", &w, &hgt) != 2) return done(false, "");
            auto img = ui::Image::make(w, hgt, 0xff3366ccu);
            done(true, render::encodePng(*img));
        });
    }
    // The loader is a global hook, so it is cleared rather than left set for the next test.
    void TearDown() override { ui::ImageSource::setLoader(nullptr); }
    // Forgets what was sent; the app stays registered.
    static void resetWeChat() {
        services::WeChat::shared().reset();
        services::WeChat::shared().registerApp(foundation::Settings::shared().text("wechat_app_id"));
    }
    // Puts the panel in the bottom 300 points of the screen. The window keeps it until the caller
    // removes it, and a panel left behind still offers targets with the same identifiers.
    std::shared_ptr<YQView> showInvitation(const Json& dic, int gameid = 0) {
        auto v = YQView::create({0, ui::Screen::height() - 300, ui::Screen::width(), 300}, dic);
        v->setGameid(gameid);
        h.app()->window->addSubview(v);
        return v;
    }
    // A tap on a target, past the targets' 2 s tap throttle.
    void tapTarget(int tag) {
        h.advance(2.1);
        // With several panels on screen one identifier matches several views, and the last match
        // is tapped. The ASSERT leaves only this helper, so after a missing target the test itself
        // runs on to its own checks.
        auto targets = Automation::findByIdentifier("share." + std::to_string(tag));
        ASSERT_FALSE(targets.empty());
        Automation::tap(targets.back());
        // Runs the queued work and then a little virtual time, so that a picture load and the send
        // that follows it are finished when the helper returns.
        h.idle();
        h.advance(0.3);
    }
    AppHarness h;
};

// Target 101 sends wx_group as the title with an empty description; target 102 sends wx_title and
// wx_description. The scene number tells the two apart on WeChat's side.
TEST_F(SharePanelTest, WeChatTargetsStoreThePendingShareThenSend) {
    struct Case {
        int tag, gameid, scene;
        std::string title, description;
        Json pending;
    };
    // Without a game the pending share is just flag "1". With game 57 it becomes flag "2" plus the
    // id as a string, "57", not as a number.
    const std::vector<Case> cases = {
        {101, 0, 1, "朋友圈标题", "", {{"flag", "1"}}},
        {102, 0, 0, "微信标题", "微信描述", {{"flag", "1"}}},
        {102, 57, 0, "微信标题", "微信描述", {{"flag", "2"}, {"gameid", "57"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // Both stores are emptied for each row. The first two rows expect the same pending share,
        // so a leftover from the first would let the second pass without anything being stored.
        resetWeChat();
        TempData::setShareTypeData(nullptr);
        auto v = showInvitation(invitation(), c.gameid);
        tapTarget(c.tag);
        const auto& sent = services::WeChat::shared().sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].scene, c.scene);
        EXPECT_FALSE(sent[0].bText);
        EXPECT_EQ(sent[0].message.title, c.title);
        EXPECT_EQ(sent[0].message.description, c.description);
        EXPECT_EQ(sent[0].message.webpageUrl, kLink);
        EXPECT_EQ(TempData::getShareTypeData(), c.pending);
        // Takes the panel away so that the next row's tap can only find its own targets.
        v->removeFromSuperview();
    }

    // Without WeChat: a toast, nothing sent, nothing stored.
    resetWeChat();
    services::WeChat::shared().setInstalled(false);
    TempData::setShareTypeData(nullptr);
    showInvitation(invitation());
    for (int tag : {101, 102}) tapTarget(tag);
    EXPECT_TRUE(h.toastShown("请先安装微信！"));
    EXPECT_TRUE(services::WeChat::shared().sent().empty());
    EXPECT_TRUE(TempData::getShareTypeData().is_null());
}

// The longer side is brought down to 100 and the other follows in proportion: 200x100 becomes
// 100x50, and 100x300 becomes 33x100. A picture that already fits, such as 80x60, is not enlarged.
TEST_F(SharePanelTest, ThumbnailsFitIntoOneHundredPoints) {
    struct Case {
        std::string icon;
        int w, h;  // 0: no thumbnail
    };
    for (const Case& c : {Case{"200x100.png", 100, 50}, Case{"80x60.png", 80, 60}, Case{"100x300.png", 33, 100},
                          Case{"broken.png", 0, 0}, Case{"", 0, 0}}) {
        SCOPED_TRACE(c.icon);
        resetWeChat();
        Json dic = invitation();
        dic["icon"] = c.icon.empty() ? "" : "http://pics.test/" + c.icon;
        auto v = showInvitation(dic);
        tapTarget(102);
        // Holds for the failing and the empty icon too: a missing picture costs the thumbnail, not
        // the share.
        ASSERT_EQ(services::WeChat::shared().sent().size(), 1u);
        const std::string& thumb = services::WeChat::shared().sent()[0].message.thumbData;
        if (c.w == 0) {
            EXPECT_TRUE(thumb.empty());
        } else {
            // The fetcher delivered PNG, so these leading bytes show that the thumbnail was
            // encoded anew instead of being passed on.
            ASSERT_EQ(thumb.substr(0, 2), std::string("\xFF\xD8"));  // JPEG
            auto decoded = render::decodeImage(thumb);
            ASSERT_TRUE(decoded);
            EXPECT_EQ(decoded->width, c.w);
            EXPECT_EQ(decoded->height, c.h);
        }
        v->removeFromSuperview();
    }
    // Called directly, the helper is measured in points. 100 * 100 / 300 is 33.3, and the
    // tolerance also accepts a width rounded to 33.
    auto tall = ShareTargets::thumbImageWithImage(ui::Image::make(100, 300), 100);
    EXPECT_NEAR(tall->pointWidth(), 33.3, 0.5);
}

// Checks both QQ targets when the send succeeds, then the alert for each result code. Codes 3 and
// 5 share one text, while 0 and 7 raise no alert.
TEST_F(SharePanelTest, QQTargetsAndTheirResultAlert) {
    struct Case {
        int result;
        std::string message;  // "" no alert
    };
    const std::vector<Case> cases = {{-1, "发送失败"}, {0, ""},       {1, "未安装手Q"}, {2, "API接口不支持"},
                                     {3, "发送参数错误"}, {5, "发送参数错误"}, {6, "App未注册"}, {7, ""}};
    auto v = showInvitation(invitation());
    EXPECT_TRUE(services::QQ::shared().isRegistered());
    for (int tag : {103, 104}) {
        SCOPED_TRACE(tag);
        tapTarget(tag);
        ASSERT_FALSE(services::QQ::shared().sent().empty());
        // Taken as a copy, so it stays valid whatever later sends do to the list.
        const auto news = services::QQ::shared().sent().back();
        EXPECT_EQ(news.url, kLink);
        // QQ is handed the picture's address, whereas WeChat gets thumbnail bytes.
        EXPECT_EQ(news.previewImageURL, "http://pics.test/200x100.png");
        EXPECT_EQ(news.title, tag == 104 ? "空间标题" : "QQ标题");
        EXPECT_EQ(news.description, tag == 104 ? "空间描述" : "QQ描述");
        EXPECT_EQ(news.cflag, tag == 104 ? 1u : 0u);
        EXPECT_EQ(TempData::getShareTypeData(), (Json{{"flag", "1"}}));
        EXPECT_FALSE(Automation::isTextShown("Error"));
        // The share just sent is still waiting for its answer. Cancelling it settles it before the
        // next target is tapped.
        services::OutsideApps::answerNext(services::Outcome::Cancel, "qq");
        h.advance(0.5);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        // Has to be set before the tap, because it decides the result of the send that the tap
        // causes.
        services::QQ::shared().setNextSendResult(c.result);
        // Odd codes go through 104 and even ones through 103, so both targets take part. -1 % 2 is
        // -1 in C++, which counts as true, so -1 uses 104.
        tapTarget(c.result % 2 ? 104 : 103);
        EXPECT_EQ(Automation::isTextShown("Error"), !c.message.empty());
        if (!c.message.empty()) {
            EXPECT_TRUE(Automation::isTextShown(c.message));
            // The alert is closed before the next row, so that the following tap reaches the panel
            // and the next "Error" check doesn't see the old one.
            ASSERT_TRUE(h.tap("取消"));
            h.advance(0.5);
        }
    }
    // The window and v each hold a reference. Once both have let go of the panel, the QQ
    // registration it brought is gone as well.
    v->removeFromSuperview();
    v.reset();
    EXPECT_FALSE(services::QQ::shared().isRegistered());
}

TEST_F(SharePanelTest, CopyLinkStoresNoPendingShare) {
    // Emptied first, so the null check at the end can only mean that copying stored nothing.
    TempData::setShareTypeData(nullptr);
    auto v = showInvitation(invitation());
    tapTarget(105);
    EXPECT_EQ(ui::Pasteboard::general().string(), kLink);
    EXPECT_TRUE(h.toastShown("链接已复制到剪切板"));
    EXPECT_TRUE(TempData::getShareTypeData().is_null());
}

// One answer from the other app reaches each panel still on screen, not just the tapped one: three
// are opened, one is removed, and a single share brings two reports.
TEST_F(SharePanelTest, EveryLivePanelReportsASuccessfulShare) {
    auto first = showInvitation(invitation());
    auto second = showInvitation(invitation());
    auto gone = showInvitation(invitation());
    // The local pointer still keeps this panel alive, so it is leaving the window, not being
    // destroyed, that silences it.
    gone->removeFromSuperview();  // off the screen: it no longer reports
    tapTarget(102);
    ASSERT_TRUE(services::OutsideApps::answerNext(services::Outcome::Success, "wechat"));
    h.advance(0.5);
    EXPECT_TRUE(h.toastShown("分享成功"));
    auto reports = h.requests("add_invite");
    ASSERT_EQ(reports.size(), 2u);
    for (const auto& r : reports) {
        EXPECT_EQ(r.value("username"), "alice");
        // No game is reported as an empty string, not as "0".
        EXPECT_EQ(r.value("gameid"), "");
        EXPECT_EQ(r.value("type"), "1");
    }
    EXPECT_TRUE(TempData::getShareTypeData().is_null());

    // A game's panel, through QQ, and a refused report.
    second->removeFromSuperview();
    // With second removed, first is the only reporter left, so the total rises from 2 to 3. Its
    // game id is changed on the live panel and must show up in the next report.
    first->setGameid(57);
    // Queued before the share, since the report goes out as soon as the answer arrives. The
    // server's msg is what the user then sees as the toast.
    h.reply("add_invite", Json{{"state", "error"}, {"msg", "今日奖励已达上限"}, {"data", ""}});
    tapTarget(103);
    ASSERT_TRUE(services::OutsideApps::answerNext(services::Outcome::Success, "qq"));
    h.advance(0.5);
    reports = h.requests("add_invite");
    ASSERT_EQ(reports.size(), 3u);
    // The harness keeps the requests of the whole test, so the new report is the third entry.
    EXPECT_EQ(reports[2].value("gameid"), "57");
    EXPECT_EQ(reports[2].value("type"), "2");
    EXPECT_TRUE(h.toastShown("今日奖励已达上限"));

    // Cancelled or failed shares report nothing.
    for (auto outcome : {services::Outcome::Cancel, services::Outcome::Failure}) {
        tapTarget(102);
        ASSERT_TRUE(services::OutsideApps::answerNext(outcome, "wechat"));
        h.advance(0.5);
    }
    // Still three: neither of the two outcomes added a report.
    EXPECT_EQ(h.requests("add_invite").size(), 3u);
    EXPECT_TRUE(h.toastShown("分享失败"));
    for (const auto& line : h.logs()) EXPECT_EQ(line.find("tok-secret-1"), std::string::npos) << line;
}

TEST_F(SharePanelTest, QRCodeWithItsLogoScansBackToTheLink) {
    auto v = showInvitation(invitation());
    // The picture is there right after creation, without advancing the clock.
    ASSERT_TRUE(v->ewmImg);
    auto qr = Automation::first(Automation::findByIdentifier("YQView.qr"));
    ASSERT_TRUE(qr);
    // Exactly one symbol with exactly the link. The logo hides some modules, so this also proves
    // that enough of the code remains for error correction.
    EXPECT_EQ(scanQR(*v->ewmImg), std::vector<std::string>{kLink});
    // The logo really covers the centre.
    const auto& img = *v->ewmImg;
    int white = 0;
    for (int y = img.height / 2 - 40; y < img.height / 2 + 40; ++y)
        for (int x = img.width / 2 - 40; x < img.width / 2 + 40; ++x)
            white += img.pixels[std::size_t(y) * img.width + x] == 0xffffffffu;
    EXPECT_LT(white, 6400 * 9 / 10);

    // Saving: the question, then the album.
    Automation::longPress(qr);
    h.advance(0.3);
    ASSERT_TRUE(Automation::isTextShown("是否保存到相册"));
    ASSERT_TRUE(h.tap("保存"));
    h.advance(0.5);
    EXPECT_TRUE(h.toastShown("成功保存到相册"));
    EXPECT_FALSE(std::filesystem::is_empty(ui::PhotoAlbum::folder()));

    // An album that cannot be written.
    std::filesystem::remove_all(ui::PhotoAlbum::folder());
    // A plain file now stands where the folder was, so nothing can be created beneath that path,
    // whatever the user's permissions. The folder must go first, and the temporary stream closes
    // the file at the end of the statement.
    std::ofstream(ui::PhotoAlbum::folder()) << "not a folder";
    h.advance(2);
    Automation::longPress(qr);
    h.advance(0.3);
    ASSERT_TRUE(h.tap("保存"));
    h.advance(0.5);
    EXPECT_TRUE(h.toastShown("保存失败"));
}

// Four links that give no code: missing, empty, 4000 characters, which is beyond the 2953 bytes
// the largest QR code holds, and a number instead of a string.
TEST_F(SharePanelTest, NoLinkNoPictureAndNothingToSave) {
    for (const Json& url : {Json(nullptr), Json(""), Json(std::string(4000, 'a')), Json(42)}) {
        // Cut to 20 characters so that a failure doesn't print the 4000-letter link.
        SCOPED_TRACE(url.dump().substr(0, 20));
        Json dic = invitation();
        // Null stands for an absent key here, so the key is erased rather than set to null.
        if (url.is_null()) dic.erase("url"); else dic["url"] = url;
        auto v = showInvitation(dic);
        EXPECT_FALSE(v->ewmImg);
        auto qr = Automation::first(Automation::findByIdentifier("YQView.qr"));
        // The picture's view exists even when empty. The long press therefore lands on it, and the
        // missing question is the panel's own decision.
        ASSERT_TRUE(qr);
        Automation::longPress(qr);
        h.advance(0.3);
        EXPECT_FALSE(Automation::isTextShown("是否保存到相册"));
        v->removeFromSuperview();
    }
}

TEST_F(SharePanelTest, WebSharePanel) {
    const Json page{{"share_title", "活动标题"},
                    {"share_text", "活动内容"},
                    {"share_target_url", "http://www.quenzo.test/act/1"},
                    {"share_image", "http://pics.test/80x60.png"}};
    auto host = h.app()->window;
    // After 0.3 s the opening movement must be over, with the panel's lower edge resting on that
    // of its host.
    auto open = [&] {
        auto v = ZRVWebShareView::create(host->bounds(), page);
        host->addSubview(v);
        h.advance(0.3);
        EXPECT_DOUBLE_EQ(v->backView->frame().maxY(), host->bounds().height());
        return v;
    };
    auto v = open();
    tapTarget(101);
    tapTarget(102);
    const auto& sent = services::WeChat::shared().sent();
    // The list isn't reset in this test, so the count of two relies on it being empty after SetUp.
    ASSERT_EQ(sent.size(), 2u);
    // As with the invitation, 101 has only a title, here filled from share_text. 102 sends title
    // and text separately.
    EXPECT_EQ(sent[0].message.title, "活动内容");
    EXPECT_EQ(sent[0].message.description, "");
    EXPECT_EQ(sent[1].message.title, "活动标题");
    EXPECT_EQ(sent[1].message.description, "活动内容");
    EXPECT_EQ(sent[1].message.webpageUrl, "http://www.quenzo.test/act/1");
    // A web page has its own flag, "3", distinct from "1" and "2" of the invitation panels.
    EXPECT_EQ(TempData::getShareTypeData(), (Json{{"flag", "3"}}));
    tapTarget(104);
    EXPECT_EQ(services::QQ::shared().sent().back().cflag, 1u);
    EXPECT_EQ(services::QQ::shared().sent().back().title, "活动标题");
    tapTarget(105);
    // Unlike the invitation panel, which copies the bare link, this one joins title, text and link
    // with line breaks.
    EXPECT_EQ(ui::Pasteboard::general().string(), "活动标题\n活动内容\nhttp://www.quenzo.test/act/1");

    // A successful share closes it without a report.
    tapTarget(102);
    ASSERT_TRUE(services::OutsideApps::answerNext(services::Outcome::Success, "wechat"));
    h.advance(0.5);
    EXPECT_TRUE(Automation::findByClass("ZRVWebShareView").empty());
    EXPECT_TRUE(h.requests("add_invite").empty());

    // The mask closes it; a request with odd values gives empty texts.
    open();
    // A point near the top of the screen, above the panel, so the tap meets the mask.
    h.tapAt(187, 100);
    h.advance(0.5);
    EXPECT_TRUE(Automation::findByClass("ZRVWebShareView").empty());
    auto odd = ZRVWebShareView::create(host->bounds(), Json{{"share_title", 5}, {"share_text", Json::array()}});
    host->addSubview(odd);
    h.advance(0.3);
    tapTarget(105);
    // The number, the array and the absent link each count as an empty text. Three empty parts
    // joined by two line breaks leave just "\n\n".
    EXPECT_EQ(ui::Pasteboard::general().string(), "\n\n");
}

}  // namespace
