/*
 * Turns QQ's answer to a sent message into a notification and a toast, and clears the stored
 * controller data for every response type.
 */
#include "shell/QQShareTool.h"

#include "data/TempData.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "shell/ToolClass.h"

void QQShareTool::onResp(const services::QQResponse& response) {
    if (response.type == services::QQResponse::kSendMessage) {
        // The emptiness test keeps a missing result from counting as success, whatever toInt makes
        // of it.
        if (foundation::toInt(Json(response.result)) == 0 && !response.result.empty()) {
            // Announced like a WeChat share, so the invitation panels report it as well.
            Json pending = TempData::getShareTypeData();
            foundation::NotificationCenter::defaultCenter().post("gameShareSuccess", nullptr, pending);
            TempData::setShareTypeData(nullptr);
            ToolClass::showMessage("分享成功");
        } else {
            ToolClass::showMessage("分享失败");
        }
    }
    TempData::setcontrollerdata(nullptr);
}
