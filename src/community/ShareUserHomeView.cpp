/*
 * Offers one finished picture to WeChat, QQ or the photo album from a bar at the bottom. create
 * stores the picture first and then builds the views. Each button arrives in btnClick as a tag, is
 * checked and marked there if it is a share, and goes on to its own method, which encodes the
 * picture afresh for a share or saves it directly. blackClick slides the bar back down and then
 * removes the panel.
 */
#include "community/ShareUserHomeView.h"

#include "data/TempData.h"
#include "platform/render/Jpeg.h"
#include "platform/services/QQ.h"
#include "platform/services/WeChat.h"
#include "platform/ui/Animation.h"
#include "platform/ui/PhotoAlbum.h"
#include "shell/ShareTargets.h"
#include "shell/ToolClass.h"

namespace {

// Every target gets the picture as a JPEG of the best quality.
std::string jpegOf(const ui::ImagePtr& image) {
    // A null picture and a failed encoding both come back as an empty string, so callers handle
    // one kind of failure.
    if (!image) return {};
    return render::Jpeg::encode(*image, 1.0).value_or("");
}

}  // namespace

std::shared_ptr<ShareUserHomeView> ShareUserHomeView::create(ui::Rect frame, ui::ImagePtr qrImg) {
    auto v = std::make_shared<ShareUserHomeView>(frame);
    v->qrCodeImg = std::move(qrImg);
    v->tencentOAuth_ = ShareTargets::registerQQ();
    v->initSubview();
    return v;
}

void ShareUserHomeView::initSubview() {
    const double w = frame().width(), h = frame().height();
    std::weak_ptr<ShareUserHomeView> weak = std::static_pointer_cast<ShareUserHomeView>(sharedView());
    blackView = std::make_shared<ui::View>(ui::Rect{0, 0, w, h});
    blackView->setBackgroundColor(ui::Color::black(0.4));
    blackView->setIdentifier("ShareUserHomeView.mask");
    blackView->onTap([weak] {
        if (auto self = weak.lock()) self->blackClick();
    });
    addSubview(blackView);

    const double barH = w / 5 + 20;
    // Starts just below the visible area, at y = h, and the animation lifts it by its own height.
    // For a width of 375 that is 95: a row of 75 with 10 above and 10 below.
    backView = std::make_shared<ui::View>(ui::Rect{0, h, w, barH});
    backView->setBackgroundColor(ui::Color::white());
    auto row = ShareTargets::targetRow(
        w,
        [weak](int tag) {
            if (auto self = weak.lock()) self->btnClick(tag);
        },
        "保存图片", "bt_invite_6");
    row->setFrame({0, 10, w, w / 5});
    backView->addSubview(row);
    addSubview(backView);

    // The animation holds the bar and copies of the sizes, so it doesn't depend on the panel
    // staying alive.
    auto bar = backView;
    ui::Animation::animate(0.2, [bar, w, h, barH] { bar->setFrame({0, h - barH, w, barH}); });
}

void ShareUserHomeView::btnClick(int tag) {
    // Only the two WeChat targets need this check. It comes before the mark, so a share that can't
    // start leaves the stored share type as it was.
    if ((tag == 101 || tag == 102) && !ShareTargets::checkWeChat()) return;
    // Stored before sending, so the mark is in place by the time the result comes back. Saving to
    // the album, tag 105, is no share and doesn't touch it.
    if (tag >= 101 && tag <= 104) TempData::setShareTypeData(Json{{"flag", "3"}});
    switch (tag) {
        case 101: shareToFriend(); break;
        case 102: shareToWeixinFriend(); break;
        case 103: shareToQQFriend(); break;
        case 104: shareToQQZone(); break;
        case 105: saveImageToAlbum(); break;
        default: break;
    }
}

void ShareUserHomeView::shareToWeChat(int scene) {
    services::WeChatSendRequest request;
    request.scene = scene;
    request.message.imageData = jpegOf(qrCodeImg);
    services::WeChat::shared().sendReq(request);
}

// Scene 1 is the timeline and scene 0 a chat, which the two method names don't make plain.
void ShareUserHomeView::shareToFriend() { shareToWeChat(1); }
void ShareUserHomeView::shareToWeixinFriend() { shareToWeChat(0); }

void ShareUserHomeView::shareToQQFriend() {
    services::QQImageObject image;
    image.data = jpegOf(qrCodeImg);
    image.previewImageData = image.data;
    image.cflag = 2;
    ShareTargets::handleSendResult(services::QQ::shared().sendImage(image));
}

void ShareUserHomeView::shareToQQZone() {
    services::QQImageObject image;
    image.data = jpegOf(qrCodeImg);
    image.previewImageData = image.data;
    image.title = "bbb";
    image.description = "aaa";
    services::QQ::shared().sendImageToQZone(image);
}

void ShareUserHomeView::saveImageToAlbum() {
    // save takes the picture by reference, so a null one has to stop here; the user sees the same
    // message as for a failed save.
    if (!qrCodeImg) {
        ToolClass::showMessage("保存失败");
        return;
    }
    ui::PhotoAlbum::save(*qrCodeImg, [](const std::filesystem::path&, const std::string& error) {
        ToolClass::showMessage(error.empty() ? "成功保存到相册" : "保存失败");
    });
}

void ShareUserHomeView::blackClick() {
    // A second tap during the 0.2 s would start another closing animation. The flag isn't reset,
    // since closing ends the panel's use.
    if (closing_) return;
    closing_ = true;
    const double w = frame().width(), h = frame().height();
    auto mask = blackView;
    auto bar = backView;
    std::weak_ptr<ShareUserHomeView> weak = std::static_pointer_cast<ShareUserHomeView>(sharedView());
    ui::Animation::animate(
        0.2,
        [mask, bar, w, h] {
            mask->setAlpha(0);
            bar->setFrame({0, h, w, bar->frame().height()});
        },
        [weak](bool) {
            // Removal waits for the end of the animation; done earlier, it would cut the slide
            // short.
            if (auto self = weak.lock()) self->removeFromSuperview();
        });
}
