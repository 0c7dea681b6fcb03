#pragma once
// The opener of the sub-account picker: told of the chosen sub-account ({xh_showname, uid}).
#include "platform/foundation/Json.h"

class MoveGameSubAccountViewDelegate {
public:
    virtual ~MoveGameSubAccountViewDelegate() = default;
    virtual void chooseSubAccount(const Json& subAccount) { (void)subAccount; }
};
