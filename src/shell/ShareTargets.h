#pragma once
// What the share panels have in common: the row of five targets (tags 101 to 105), the WeChat test,
// the hand-over to WeChat (thumbnail fetched and fitted first) and to QQ with its result alert, and
// the QQ registration a panel holds while it lives.
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

class ShareTargets {
public:
    // The five square targets across `width`, `top` points down; `tapped` gets the tag.
    // The fifth target is "复制链接" unless named (the snapshot's panel saves the picture instead).
    static std::shared_ptr<ui::View> targetRow(double width, std::function<void(int tag)> tapped,
                                               const std::string& fifthTitle = "复制链接",
                                               const std::string& fifthIcon = "bt_invite_5");

    // The text under `key`; a missing key or a value that is not text gives "".
    static std::string text(const Json& dic, const char* key);

    // False (with the toast "请先安装微信！") when WeChat is missing or cannot take shares.
    static bool checkWeChat();

    // Fetches the thumbnail from `icon`, then stores `pending` as the pending share and sends the
    // web page to the scene (0 chat, 1 timeline).
    static void sendWeChat(int scene, const std::string& title, const std::string& description,
                           const std::string& url, const std::string& icon, const Json& pending);
    // Stores `pending` and sends a news object to a QQ friend or, with `zone`, to QQ zone.
    static void sendQQ(const std::string& url, const std::string& title, const std::string& description,
                       const std::string& icon, bool zone, const Json& pending);
    // The QQ send result as the alert "Error" (nothing for success and unknown codes).
    static void handleSendResult(int result);

    // The picture fitted into limit x limit keeping its proportions (unchanged when it fits already).
    static ui::ImagePtr thumbImageWithImage(const ui::ImagePtr& image, double limitSize);

    // The QQ registration a panel holds for its life.
    static std::shared_ptr<void> registerQQ();
};
