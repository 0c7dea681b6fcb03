#pragma once
// Receives QQ's answer to a share, for one callback URL.
#include "platform/services/QQ.h"

class QQShareTool : public services::QQDelegate {
public:
    void onResp(const services::QQResponse& response) override;
};
