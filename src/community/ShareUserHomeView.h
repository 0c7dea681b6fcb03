#pragma once
// The share panel of the user home snapshot: five targets on a bar that slides up over a dim layer.
// The picture goes to WeChat or QQ as an image, or into the photo album. Shares are marked
// {flag "3"} so that a successful one is reported by the snapshot screen. The panel stays open after
// every action; a tap on the dim layer closes it.
#include <memory>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

class ShareUserHomeView : public ui::View {
public:
    // -initWithFrame:qrImg: the snapshot screen's bounds and the picture taken.
    static std::shared_ptr<ShareUserHomeView> create(ui::Rect frame, ui::ImagePtr qrImg);
    explicit ShareUserHomeView(ui::Rect frame) : ui::View(frame) {}

    ui::ImagePtr qrCodeImg;  // the whole snapshot, despite the name
    std::shared_ptr<ui::View> blackView;
    std::shared_ptr<ui::View> backView;

    void btnClick(int tag);
    void blackClick();

    void shareToFriend();        // WeChat timeline
    void shareToWeixinFriend();  // WeChat chat
    void shareToQQFriend();
    void shareToQQZone();
    void saveImageToAlbum();

private:
    void initSubview();
    void shareToWeChat(int scene);
    std::shared_ptr<void> tencentOAuth_;  // the QQ registration, kept for the panel's life
    bool closing_ = false;
};
