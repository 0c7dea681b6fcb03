#pragma once
// The invitation panel: the five share targets for the server's invitation texts, a face-to-face QR
// code of the invitation link that a long press saves to the album, and a report of every
// successful share to the server so that the inviter is rewarded.
#include <memory>

#include "platform/foundation/Json.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
}

class YQView : public ui::View {
public:
    // -initWithFrame:dic: the opener's frame (x 0, y screen height, screen width, 300 high) and the
    // invitation dictionary (`invite_info`).
    static std::shared_ptr<YQView> create(ui::Rect frame, const Json& dic);
    explicit YQView(ui::Rect frame) : ui::View(frame) {}

    Json shareDic;
    int gameid = 0;
    void setGameid(int id) { gameid = id; }
    ui::ImagePtr ewmImg;
    std::shared_ptr<ui::ImageView> ewmImgView;

    void btnClick(int tag);
    void saveQRCode();
    void gameShareSuccess(const Json& info);
    static ui::ImagePtr logoQrCode(const std::string& url);

private:
    void initSubview();
    Json pendingShare() const;
    std::shared_ptr<void> qqRegistration_;
    std::shared_ptr<int> observer_ = std::make_shared<int>(0);
};
