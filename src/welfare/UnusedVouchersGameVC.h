#pragma once
// "代金券限制使用说明": a static explanation of the general first-charge coupon, presented over the
// screen on top with a close button that dismisses it.
#include "shell/BaseVC.h"

class UnusedVouchersGameVC : public BaseVC {
public:
    UnusedVouchersGameVC() { setTitle("代金券限制使用说明"); }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void initSubview();
};
