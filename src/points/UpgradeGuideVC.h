#pragma once
// "升级攻略": the static upgrade guide, one tall picture in a scroll view.
#include <memory>

#include "platform/ui/ScrollView.h"
#include "shell/BaseVC.h"

class UpgradeGuideVC : public BaseVC {
public:
    UpgradeGuideVC() { setTitle("升级攻略"); }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::shared_ptr<ui::ScrollView> scrollView;
};
