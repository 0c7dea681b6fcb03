#pragma once
// "账号回收" result page: "回收成功" with the date, the charge, the ratio, the proceeds and where and
// when they arrive; "完成" returns to the root screen.
#include <cstdint>
#include <memory>

#include "kit/Money.h"
#include "kit/ResultCard.h"
#include "platform/ui/ScrollView.h"
#include "shell/BaseVC.h"

class AccountRecoverySuccessVC : public BaseVC {
public:
    AccountRecoverySuccessVC() { setTitle("账号回收"); }

    Money chargeNum;
    std::int32_t recycle_discount = 0;
    Money canGetNum;
    std::int32_t type = 2;  // 2 gold, 1 withdrawal to the bank card
    void setChargeNum(Money m) { chargeNum = m; }
    void setRecycle_discount(std::int32_t d) { recycle_discount = d; }
    void setCanGetNum(Money m) { canGetNum = m; }
    void setType(std::int32_t t) { type = t; }

    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<ResultCard> recoveryView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void finish();
};
