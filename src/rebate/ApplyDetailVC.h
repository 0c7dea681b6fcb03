#pragma once
// "申请详情" of one BT rebate application: the prize detail with the rebate's notes, the container's
// own back button and, for a returned application, the reason it was returned.
#include "rebate/H5ApplyDetailVC.h"

class ApplyDetailVC : public H5ApplyDetailVC {
public:
    ApplyDetailVC() { game_type = 1; }

protected:
    const Look& look() const override;
    void returnedBar() override;
};
