#pragma once
// "交易须知": the trading rules as two pictures on a scrolling page under a bar that fades in.
#include <memory>

#include "platform/ui/ScrollView.h"
#include "shell/BaseVC.h"
#include "shell/NavView.h"

class TradeProcessVC : public BaseVC, public ui::ScrollViewDelegate {
public:
    TradeProcessVC();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void scrollViewDidScroll(ui::ScrollView& sv) override;

    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<NavView> navView;
};
