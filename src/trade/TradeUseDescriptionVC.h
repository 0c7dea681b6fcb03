#pragma once
// "使用说明": how to play a bought role, a heading and four numbered steps on a white card.
#include "shell/BaseVC.h"

class TradeUseDescriptionVC : public BaseVC {
public:
    TradeUseDescriptionVC();
    void viewDidLoad() override;
};
