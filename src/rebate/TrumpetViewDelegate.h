#pragma once
// The receiver of the sub-account picker's choice.
#include "platform/foundation/Json.h"

class TrumpetViewDelegate {
public:
    virtual ~TrumpetViewDelegate() = default;
    // The chosen sub-account dictionary (its display name under `username`).
    virtual void chooseTrumpet(const Json& entry) { (void)entry; }
};
