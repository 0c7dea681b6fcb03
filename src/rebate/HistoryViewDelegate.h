#pragma once
// The receiver of the role history picker's choice.
#include "platform/foundation/Json.h"

class HistoryViewDelegate {
public:
    virtual ~HistoryViewDelegate() = default;
    // The ticked entry {youxiqufu, jueseming, jueseid}, or null when none was ticked.
    virtual void chooseHistoryAcc(const Json& entry) { (void)entry; }
};
