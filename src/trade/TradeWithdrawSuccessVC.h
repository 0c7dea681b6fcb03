#pragma once
// "详情" after a gold withdrawal: "申请提现成功" with the date, the amount as sent, the bank card and
// the days it takes; "完成" returns to the root screen.
#include <memory>
#include <string>

#include "kit/ResultCard.h"
#include "platform/ui/ScrollView.h"
#include "shell/BaseVC.h"

class TradeWithdrawSuccessVC : public BaseVC {
public:
    TradeWithdrawSuccessVC() { setTitle("详情"); }

    std::string withdrawNum;
    void setWithdrawNum(const std::string& n) { withdrawNum = n; }

    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<ResultCard> recoveryView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void finish();
};
