#pragma once
// "省钱攻略": the money-saving guide, one long picture; a tap on its last 100 points closes it.
#include <memory>

#include "platform/ui/ScrollView.h"
#include "shell/BaseVC.h"

class GameGuideVC : public BaseVC {
public:
    GameGuideVC() { setTitle("省钱攻略"); }

    std::shared_ptr<ui::ScrollView> mainScroll;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
};
