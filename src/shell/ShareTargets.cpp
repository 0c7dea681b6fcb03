/*
 * Builds the row of share buttons and carries a chosen share over to WeChat or QQ. A panel
 * receives the tapped tag and calls the matching send method. Both send methods store the pending
 * share in TempData just before sending, where the code that handles the app's answer can find it.
 * WeChat sends may wait for a picture to load, while QQ sends go out at once and have their
 * immediate result turned into an alert.
 */
#include "shell/ShareTargets.h"

#include <cmath>

#include "data/TempData.h"
#include "kit/Kit.h"
#include "platform/foundation/Settings.h"
#include "platform/render/Jpeg.h"
#include "platform/render/QRCode.h"
#include "platform/services/QQ.h"
#include "platform/services/WeChat.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ImageSource.h"
#include "shell/ToolClass.h"

std::shared_ptr<ui::View> ShareTargets::targetRow(double width, std::function<void(int tag)> tapped,
                                                  const std::string& fifthTitle, const std::string& fifthIcon) {
    const std::string titles[] = {"朋友圈", "微信好友", "QQ好友", "QQ空间", fifthTitle};
    const std::string icons[] = {"bt_invite_1", "bt_invite_2", "bt_invite_3", "bt_invite_4", fifthIcon};
    // A width of 375 gives squares of 75: the icon takes 55 by 55 from the top and the caption
    // sits at y 57 to 73.
    const double side = width / 5;
    auto row = std::make_shared<ui::View>(ui::Rect{0, 0, width, side});
    // The five buttons share one callable instead of each holding a copy, and it lives as long as
    // any of their handlers.
    auto shared = std::make_shared<std::function<void(int)>>(std::move(tapped));
    for (int i = 0; i < 5; ++i) {
        auto btn = std::make_shared<ui::Button>(ui::Rect{side * i, 0, side, side});
        btn->setTag(101 + i);
        btn->setIdentifier("share." + std::to_string(101 + i));
        btn->addSubview(Kit::imageView({10, 0, side - 20, side - 20}, icons[i]));
        auto caption = Kit::label({0, side - 18, side, 16}, 13, 0x666666);
        caption->setText(titles[i]);
        caption->setTextAlignment(ui::TextAlignment::Center);
        btn->addSubview(caption);
        // The tag is captured by value, since i is gone when the tap comes; the buttons report 101
        // to 105 from left to right.
        btn->addAction(ui::TouchUpInside, [shared, tag = 101 + i](ui::Control&) {
            if (*shared) (*shared)(tag);
        });
        row->addSubview(btn);
    }
    return row;
}

// The type check comes first because get would throw on a number or null.
std::string ShareTargets::text(const Json& dic, const char* key) {
    const Json& v = foundation::member(dic, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

bool ShareTargets::checkWeChat() {
    auto& wechat = services::WeChat::shared();
    if (wechat.isWXAppInstalled() && wechat.isWXAppSupportApi()) return true;
    ToolClass::showMessage("请先安装微信！");
    return false;
}

ui::ImagePtr ShareTargets::thumbImageWithImage(const ui::ImagePtr& image, double limitSize) {
    if (!image || image->empty()) return nullptr;
    const double w = image->pointWidth(), h = image->pointHeight();
    // Pictures are only ever shrunk; a small one is returned as the same object.
    if (w <= limitSize && h <= limitSize) return image;
    double newW, newH;
    // The longer side becomes the limit: with 100, a 400 by 200 picture turns into 100 by 50, and
    // a 200 by 400 one into 50 by 100.
    if (w / h > 1) {
        newW = limitSize;
        newH = limitSize * h / w;
    } else {
        newH = limitSize;
        newW = limitSize * w / h;
    }
    // Very thin pictures would round to nothing: 1000 by 2 gives a height of 0.2, which is raised
    // to 1.
    return render::resizeImage(*image, std::max(1, int(std::lround(newW))), std::max(1, int(std::lround(newH))));
}

void ShareTargets::sendWeChat(int scene, const std::string& title, const std::string& description,
                              const std::string& url, const std::string& icon, const Json& pending) {
    services::WeChatSendRequest request;
    request.scene = scene;
    request.message.title = title;
    request.message.description = description;
    request.message.webpageUrl = url;
    // Holds its own copies of the request and the pending data because it may run after sendWeChat
    // has returned; mutable lets it add the thumbnail to its copy. Without a usable picture the
    // message goes out with no thumbnail.
    auto handOver = [request, pending](const ui::ImagePtr& picture) mutable {
        if (auto thumb = thumbImageWithImage(picture, 100)) {
            request.message.thumbData = render::Jpeg::encode(*thumb, 1.0).value_or("");
        }
        TempData::setShareTypeData(pending);
        services::WeChat::shared().sendReq(request);
    };
    // Without an icon there is nothing to wait for, so the hand-over runs before sendWeChat
    // returns.
    if (icon.empty()) return handOver(nullptr);
    ui::ImageSource::load(icon, handOver);
}

void ShareTargets::sendQQ(const std::string& url, const std::string& title, const std::string& description,
                          const std::string& icon, bool zone, const Json& pending) {
    services::QQNewsObject news;
    news.url = url;
    news.title = title;
    news.description = description;
    news.previewImageURL = icon;
    news.cflag = zone ? 1 : 0;
    // Must precede the send, because QQShareTool::onResp reads this data when QQ answers and posts
    // it with the success notification.
    TempData::setShareTypeData(pending);
    handleSendResult(services::QQ::shared().sendReq(news));
}

void ShareTargets::handleSendResult(int result) {
    std::string message;
    switch (result) {
        case -1: message = "发送失败"; break;
        case 1: message = "未安装手Q"; break;
        case 2: message = "API接口不支持"; break;
        case 3:
        case 4:
        case 5: message = "发送参数错误"; break;
        case 6: message = "App未注册"; break;
        // Codes not listed, 0 among them, leave before an alert is created.
        default: return;
    }
    auto alert = ui::AlertController::create("Error", message, ui::AlertController::Style::Alert);
    alert->addAction("取消", ui::AlertAction::Style::Cancel, nullptr);
    // With no current controller to present from, the alert is dropped silently.
    if (auto vc = ToolClass::getCurrentVC()) vc->present(alert, true);
}

std::shared_ptr<void> ShareTargets::registerQQ() {
    return services::QQ::shared().registerApp(foundation::Settings::shared().text("qq_app_id"));
}
