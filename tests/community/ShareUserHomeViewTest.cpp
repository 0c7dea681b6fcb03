// The snapshot's share panel: the picture as an image to each target with the snapshot's mark, the
// WeChat check, the QQ result alert, saving to the album, and closing by the dim layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "community/ShareUserHomeView.h"
#include "data/TempData.h"
#include "platform/foundation/Settings.h"
#include "platform/render/ImageCodec.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/QQ.h"
#include "platform/services/WeChat.h"
#include "platform/ui/Automation.h"
#include "platform/ui/PhotoAlbum.h"
#include "platform/ui/Window.h"
#include "shell/AppDelegate.h"
#include "support/AppHarness.h"

using test::AppHarness;
using ui::Automation;

namespace {

// The exact object a share has to leave in TempData. The whole Json is compared, so an extra key,
// or the number 3 in place of the text "3", would fail.
const Json kMark{{"flag", "3"}};

// WeChat, QQ and TempData are reached through shared or static calls and would carry state from
// one test into the next, so SetUp puts them back before each test.
class ShareUserHomeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.launchPastSplash();
        services::WeChat::shared().reset();
        // Registered after the reset, so that whatever the reset clears cannot take the
        // registration with it.
        services::WeChat::shared().registerApp(foundation::Settings::shared().text("wechat_app_id"));
        services::QQ::shared().reset();
        TempData::setShareTypeData(nullptr);
    }
    // The panel over the window with a 120 x 90 point picture at scale 2.
    std::shared_ptr<ShareUserHomeView> open() {
        auto host = h.app()->window;
        // These are pixels: at scale 2 they make 120 x 90 points. expectThePicture looks for the
        // pixel size again after the round trip through the share.
        auto picture = ui::Image::make(240, 180, 0xff3366ccu);
        picture->scale = 2;
        auto v = ShareUserHomeView::create(host->bounds(), picture);
        host->addSubview(v);
        // Long enough for the slide, which the first test finds finished after 0.25 s, so taps
        // land on a bar at rest.
        h.advance(0.3);
        return v;
    }
    // A tap on a target, past the targets' 2 s tap throttle.
    void tapTarget(int tag) {
        h.advance(2.1);
        auto targets = Automation::findByIdentifier("share." + std::to_string(tag));
        // A fatal assertion leaves only this helper. The calling test goes on, so a missing target
        // shows here first and then again in the checks that follow.
        ASSERT_FALSE(targets.empty());
        Automation::tap(targets.back());
        h.idle();
        h.advance(0.3);
    }
    // Checks the bytes handed to a target: a JPEG by its two opening bytes, then by decoding it.
    // The size must be the full 240 x 180 pixels, which shows that the share does not shrink the
    // picture to its 120 x 90 points. Colours are not compared.
    static void expectThePicture(const std::string& jpeg) {
        ASSERT_EQ(jpeg.substr(0, 2), std::string("\xFF\xD8"));
        auto decoded = render::decodeImage(jpeg);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, 240);
        EXPECT_EQ(decoded->height, 180);
    }
    AppHarness h;
};

}  // namespace

TEST_F(ShareUserHomeViewTest, TheBarSlidesUpWithFiveTargetsAndTheDimLayerClosesIt) {
    auto host = h.app()->window;
    const double w = host->bounds().width(), hgt = host->bounds().height();
    auto v = ShareUserHomeView::create(host->bounds(), ui::Image::make(10, 10));
    host->addSubview(v);
    // The presentation frame is the position on screen in mid-animation. The bar starts with its
    // top at the window's bottom edge and rises by its own height of w / 5 + 20, which is 95
    // points on a window 375 wide.
    EXPECT_DOUBLE_EQ(v->backView->presentationFrame().y(), hgt);
    h.advance(0.1);
    EXPECT_GT(v->backView->presentationFrame().y(), hgt - (w / 5 + 20));
    h.advance(0.15);
    EXPECT_DOUBLE_EQ(v->backView->presentationFrame().y(), hgt - (w / 5 + 20));
    for (const char* title : {"朋友圈", "微信好友", "QQ好友", "QQ空间", "保存图片"})
        EXPECT_TRUE(Automation::isTextShown(title)) << title;
    EXPECT_FALSE(Automation::isTextShown("复制链接"));

    auto mask = Automation::first(Automation::findByIdentifier("ShareUserHomeView.mask"));
    ASSERT_TRUE(mask);
    // Tapped by position and not through the view, so the dim layer must really be the one that
    // receives touches above the bar.
    Automation::tapAt({w / 2, 100});
    h.advance(0.1);
    // Closing fades first and removes the panel when the fade ends: after 0.1 s it is still
    // attached and partly transparent, after 0.25 s it is gone.
    EXPECT_TRUE(v->superview());
    EXPECT_LT(v->blackView->presentationAlpha(), 1);
    h.advance(0.15);
    EXPECT_FALSE(v->superview());
    EXPECT_FALSE(Automation::isTextShown("保存图片"));
}

TEST_F(ShareUserHomeViewTest, EachTargetGetsThePictureAndTheSnapshotMark) {
    auto v = open();
    // WeChat: an image message to the timeline, then to a chat.
    for (int tag : {101, 102}) {
        SCOPED_TRACE(tag);
        // Cleared in each round, so the mark found afterwards was written by this target and not
        // by the one before.
        TempData::setShareTypeData(nullptr);
        tapTarget(tag);
        const auto& sent = services::WeChat::shared().sent();
        ASSERT_FALSE(sent.empty());
        // Scene 1 is the timeline and scene 0 a chat, so tag 101 must give 1 and tag 102 must give
        // 0.
        EXPECT_EQ(sent.back().scene, tag == 101 ? 1 : 0);
        EXPECT_FALSE(sent.back().bText);
        EXPECT_TRUE(sent.back().message.title.empty());
        EXPECT_TRUE(sent.back().message.description.empty());
        EXPECT_TRUE(sent.back().message.thumbData.empty());
        EXPECT_TRUE(sent.back().message.webpageUrl.empty());
        expectThePicture(sent.back().message.imageData);
        EXPECT_EQ(TempData::getShareTypeData(), kMark);
        // Plays the outside app's answer, so this share is over before the next target is tapped.
        services::OutsideApps::answerNext(services::Outcome::Cancel, "wechat");
        h.advance(0.5);
    }
    // QQ: a picture to a friend (control flag 2), then to QQ zone with the texts it has.
    for (int tag : {103, 104}) {
        SCOPED_TRACE(tag);
        TempData::setShareTypeData(nullptr);
        tapTarget(tag);
        const auto& sent = services::QQ::shared().sentImages();
        ASSERT_FALSE(sent.empty());
        // Each record pairs the image object with a flag that is true when it went to QQ zone.
        const auto& [image, zone] = sent.back();
        EXPECT_EQ(zone, tag == 104);
        expectThePicture(image.data);
        // The preview is the full picture again, byte for byte, with no smaller copy made.
        EXPECT_EQ(image.previewImageData, image.data);
        EXPECT_EQ(image.title, tag == 104 ? "bbb" : "");
        EXPECT_EQ(image.description, tag == 104 ? "aaa" : "");
        if (tag == 103) {
            EXPECT_EQ(image.cflag, 2u);
        }
        EXPECT_EQ(TempData::getShareTypeData(), kMark);
        services::OutsideApps::answerNext(services::Outcome::Cancel, "qq");
        h.advance(0.5);
    }
    // The totals show that no tap sent twice and that neither app received a share meant for the
    // other.
    EXPECT_EQ(services::WeChat::shared().sent().size(), 2u);
    EXPECT_EQ(services::QQ::shared().sentImages().size(), 2u);
    EXPECT_TRUE(services::QQ::shared().sent().empty());  // no news objects
    EXPECT_TRUE(v->superview());                          // open after every share
}

TEST_F(ShareUserHomeViewTest, WithoutAUsableWeChatOnlyTheToast) {
    struct Case {
        bool installed, supportsApi;
    };
    // Each case fails one half of the check and passes the other, so both halves are needed to
    // refuse the share.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.installed);
        services::WeChat::shared().setInstalled(c.installed);
        services::WeChat::shared().setSupportsApi(c.supportsApi);
        auto v = open();
        for (int tag : {101, 102}) {
            tapTarget(tag);
            EXPECT_TRUE(h.shows("请先安装微信！")) << tag;
            h.advance(3.5);
            EXPECT_FALSE(h.shows("请先安装微信！"));
        }
        EXPECT_TRUE(services::WeChat::shared().sent().empty());
        // The mark is written only once the WeChat check has passed; a refused tap leaves TempData
        // null.
        EXPECT_TRUE(TempData::getShareTypeData().is_null());
        // The QQ targets still work.
        tapTarget(103);
        EXPECT_EQ(services::QQ::shared().sentImages().size(), 1u);
        EXPECT_EQ(TempData::getShareTypeData(), kMark);
        services::OutsideApps::answerNext(services::Outcome::Cancel, "qq");
        h.advance(0.5);
        // Emptied in each round, so the count of one above holds for the second case too.
        services::QQ::shared().reset();
        TempData::setShareTypeData(nullptr);
        v->removeFromSuperview();
    }
}

TEST_F(ShareUserHomeViewTest, AQQFriendSendShowsItsResultAlert) {
    struct Case {
        int result;
        std::string message;  // "" no alert
    };
    // Result codes of a send with the alert text each must give. Code 0 is the accepted send and
    // the only one here without an alert.
    const std::vector<Case> cases = {{-1, "发送失败"}, {0, ""}, {1, "未安装手Q"}, {2, "API接口不支持"},
                                     {4, "发送参数错误"}, {6, "App未注册"}};
    auto v = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        services::QQ::shared().setNextSendResult(c.result);
        tapTarget(103);
        EXPECT_EQ(Automation::isTextShown("Error"), !c.message.empty());
        if (!c.message.empty()) {
            EXPECT_TRUE(Automation::isTextShown(c.message));
            // The alert is dismissed before the next round, so that the next tap reaches the panel
            // and an old alert cannot pass for a new one.
            ASSERT_TRUE(h.tap("取消"));
            h.advance(0.5);
        }
        // A refused send keeps the mark until the next share result.
        EXPECT_EQ(TempData::getShareTypeData(), kMark);
    }
    // QQ zone's send result is not read.
    services::QQ::shared().setNextSendResult(4);
    tapTarget(104);
    EXPECT_FALSE(Automation::isTextShown("Error"));
}

TEST_F(ShareUserHomeViewTest, TwoSavesMakeTwoFilesAndAFailedSaveSaysSo) {
    auto v = open();
    // Starts from no folder at all, so the files counted below come from this test and the save
    // has to create the folder itself.
    std::filesystem::remove_all(ui::PhotoAlbum::folder());
    for (int i = 0; i < 2; ++i) {
        tapTarget(105);
        EXPECT_TRUE(h.shows("成功保存到相册")) << i;
        h.advance(3.5);
        EXPECT_FALSE(h.shows("成功保存到相册"));
    }
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(ui::PhotoAlbum::folder())) files.push_back(e.path());
    // Two files prove that the second save picked a name of its own and did not overwrite the
    // first.
    ASSERT_EQ(files.size(), 2u);
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        auto saved = render::decodeImage(bytes);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->width, 240);
    }
    EXPECT_TRUE(TempData::getShareTypeData().is_null());  // saving is no share

    std::filesystem::remove_all(ui::PhotoAlbum::folder());
    // A plain file now stands where the folder should be, so the save cannot write into it. The
    // temporary stream closes at the end of the statement, before the tap. The remove_all at the
    // start of a later run deletes this file as well.
    std::ofstream(ui::PhotoAlbum::folder()) << "not a folder";
    tapTarget(105);
    EXPECT_TRUE(h.toastShown("保存失败"));
    EXPECT_TRUE(v->superview());
}
