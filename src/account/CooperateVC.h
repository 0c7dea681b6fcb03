#pragma once
// "商务合作": the maker's business-cooperation page in a web view.
#include "shell/BaseVC.h"

class CooperateVC : public BaseVC {
public:
    CooperateVC() { setTitle("商务合作"); }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // The page's address from the maker's web host of the build's settings.
    static std::string pageURL();
};
