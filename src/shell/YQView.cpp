/*
 * Lays out a row of share targets over a QR code, both fed from one invitation dictionary. A tap
 * picks the texts for its target and sends them along with a small record of what is being shared.
 * When a share success notification arrives, its flag and game id are read under the same keys
 * that record uses and go to the server with the signed-in user's name and token. The QR code is
 * drawn once while the panel is built, and saving uses that same picture.
 */
#include "shell/YQView.h"

#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "net/ServerController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/render/QRCode.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ImageSource.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/PhotoAlbum.h"
#include "platform/ui/Screen.h"
#include "shell/ShareTargets.h"
#include "shell/ToolClass.h"

// The dictionary must be set before initSubview, which reads the link from it for the QR code.
// Anything but an object becomes an empty one, so the lookups always work on an object.
std::shared_ptr<YQView> YQView::create(ui::Rect frame, const Json& dic) {
    auto v = std::make_shared<YQView>(frame);
    v->shareDic = dic.is_object() ? dic : Json::object();
    v->qqRegistration_ = ShareTargets::registerQQ();
    v->initSubview();
    std::weak_ptr<YQView> weak = v;
    foundation::NotificationCenter::defaultCenter().addObserver(
        "gameShareSuccess",
        [weak](const foundation::Notification& n) {
            if (auto self = weak.lock()) self->gameShareSuccess(n.userInfo);
        },
        v->observer_);
    return v;
}

void YQView::initSubview() {
    const double w = frame().width(), h = frame().height();
    // Taken from the screen's width and not the frame's; the separator, the caption and the QR
    // code are all placed from it.
    const double side = ui::Screen::width() / 5;
    addSubview(Kit::imageView({0, 0, w, 20}, "bt_invite_line"));
    auto white = std::make_shared<ui::View>(ui::Rect{0, 20, w, h - 20});
    white->setBackgroundColor(ui::Color::white());
    addSubview(white);

    std::weak_ptr<YQView> weak = std::static_pointer_cast<YQView>(sharedView());
    white->addSubview(ShareTargets::targetRow(w, [weak](int tag) {
        if (auto self = weak.lock()) self->btnClick(tag);
    }));
    white->addSubview(Kit::line({10, side + 10, w - 20, 0.5}, 0xBEEFEF));
    auto face = Kit::label({0, side + 20, w, 20}, 16, 0x666666);
    face->setText("面对面邀请");
    face->setTextAlignment(ui::TextAlignment::Center);
    white->addSubview(face);

    // Whatever height remains goes to the code. At 300 high on a 375 wide screen, side is 75 and
    // qrSide is 300 - 110 - 75 = 115. The code then ends at 240 inside the white area, 10 above
    // the hint. A lower frame or a wider screen shrinks it.
    const double qrSide = h - 110 - side;
    ewmImgView = std::make_shared<ui::ImageView>(ui::Rect{(w - qrSide) / 2, side + 50, qrSide, qrSide});
    ewmImgView->setIdentifier("YQView.qr");
    // Image views commonly ignore touches by default, and the long press would then never arrive.
    ewmImgView->setUserInteractionEnabled(true);
    auto press = std::make_shared<ui::LongPressGestureRecognizer>();
    press->addAction([weak](ui::GestureRecognizer& g) {
        // A long press reports several states while the finger is down; acting on the first alone
        // asks once per press.
        if (g.state() != ui::GestureRecognizer::State::Began) return;
        if (auto self = weak.lock()) self->saveQRCode();
    });
    ewmImgView->addGestureRecognizer(press);
    white->addSubview(ewmImgView);

    auto hint = Kit::label({0, white->frame().height() - 30, w, 20}, 16, 0x666666);
    hint->setText("长按可保存至手机");
    hint->setTextAlignment(ui::TextAlignment::Center);
    white->addSubview(hint);

    // Read once, so changing shareDic later does not redraw the code. With no picture the view
    // stays blank and saveQRCode does nothing.
    ewmImg = logoQrCode(ShareTargets::text(shareDic, "url"));
    if (ewmImg) ewmImgView->setImage(ewmImg);
}

ui::ImagePtr YQView::logoQrCode(const std::string& url) {
    return render::makeLogoQRImage(url, 10, ui::ImageSource::named("bt_mine_logo"), 100);
}

// Game id 0 means no particular game and gives flag "1" alone; id 42 gives flag "2" and gameid
// "42". It is built at the moment of the tap, so setGameid may be called after create.
Json YQView::pendingShare() const {
    if (gameid == 0) return Json{{"flag", "1"}};
    return Json{{"flag", "2"}, {"gameid", std::to_string(gameid)}};
}

// The tag comes from the target row and selects which keys of the dictionary are used; an unknown
// tag does nothing.
void YQView::btnClick(int tag) {
    const Json& d = shareDic;
    const std::string url = ShareTargets::text(d, "url");
    const std::string icon = ShareTargets::text(d, "icon");
    switch (tag) {
        case 101:
            // When this check fails nothing is sent, and no record is handed over.
            if (!ShareTargets::checkWeChat()) return;
            // This target has one text, wx_group, which goes in as the title with an empty
            // description.
            ShareTargets::sendWeChat(1, ShareTargets::text(d, "wx_group"), "", url, icon, pendingShare());
            break;
        case 102:
            if (!ShareTargets::checkWeChat()) return;
            ShareTargets::sendWeChat(0, ShareTargets::text(d, "wx_title"), ShareTargets::text(d, "wx_description"),
                                     url, icon, pendingShare());
            break;
        case 103:
            ShareTargets::sendQQ(url, ShareTargets::text(d, "qq_title"), ShareTargets::text(d, "qq_description"), icon,
                                 false, pendingShare());
            break;
        case 104:
            // Same call as for 103, with the flag true and the qqzone texts.
            ShareTargets::sendQQ(url, ShareTargets::text(d, "qqzone_title"),
                                 ShareTargets::text(d, "qqzone_description"), icon, true, pendingShare());
            break;
        case 105:
            // Copying happens on the device, so no pending record goes with it and this branch
            // leads to no report.
            ui::Pasteboard::general().setString(url);
            ToolClass::showMessage("链接已复制到剪切板");
            break;
        default:
            break;
    }
}

void YQView::saveQRCode() {
    // Without a link there is no picture to offer.
    if (!ewmImg) return;
    // A view cannot present an alert itself, so the screen now visible does it; without one the
    // press is dropped.
    auto current = ToolClass::getCurrentVC();
    if (!current) return;
    auto alert = ui::AlertController::create("提示", "是否保存到相册", ui::AlertController::Style::Alert);
    alert->addAction("取消", ui::AlertAction::Style::Cancel, nullptr);
    // The handler holds the picture itself and not the panel, so saving still works if the panel
    // goes away while the question is open. It was checked for null above, which the dereference
    // relies on.
    auto image = ewmImg;
    alert->addAction("保存", ui::AlertAction::Style::Default, [image](const ui::AlertAction&) {
        ui::PhotoAlbum::save(*image, [](const std::filesystem::path&, const std::string& error) {
            ToolClass::showMessage(error.empty() ? "成功保存到相册" : "保存失败");
        });
    });
    current->present(alert, true);
}

void YQView::gameShareSuccess(const Json& info) {
    // A panel that was taken off the screen is gone for the person, even while something holds it.
    if (!superview()) return;
    const Json& id = foundation::member(info, "gameid");
    // A share without a game has no gameid in its record; it is reported as an empty text.
    const std::string gameidText = id.is_null() ? std::string() : foundation::toText(id);
    const auto type = static_cast<std::int32_t>(foundation::toInt(foundation::member(info, "flag")));
    auto user = TempData::getuserdata();
    // Without a signed-in user both values are absent rather than empty, and the report is still
    // made.
    ServerController::shareGameSuccess(
        user ? std::optional<std::string>(user->username) : std::nullopt,
        user ? std::optional<std::string>(user->token) : std::nullopt, gameidText, type,
        [](const Json& reply) {
            // Success is silent; the person sees a message only when the server's state is
            // something other than "ok". The handler captures nothing, so the panel may be gone by
            // the time the reply comes.
            if (foundation::toText(foundation::member(reply, "state")) != "ok") {
                ToolClass::showMessage(foundation::toText(foundation::member(reply, "msg")));
            }
        },
        {});
}
