#pragma once
// The page of one medal, presented from a user home header: the medal at the user's level with its
// gradient title, a link to the achievement tasks that raise it and the picture of the kind's levels.
#include <cstdint>
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/GradientLabel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "shell/BaseVC.h"

class UserLevelVC : public BaseVC {
public:
    // 1 "壕气冲天", 2 "签到达人", 3 "点评达人", 4 "乐于助人".
    std::int32_t levelType = 0;
    std::int32_t level = 0;  // 0: not yet lit
    void setLevelType(std::int32_t t) { levelType = t; }
    void setLevel(std::int32_t l) { level = l; }

    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<ui::ImageView> levelImg, explainImg;
    std::shared_ptr<ui::GradientLabel> titleLab;
    std::shared_ptr<ui::Button> taskBtn;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The title and the medal image for a kind and level; both empty for another kind.
    static std::pair<std::string, std::string> titleAndImage(std::int32_t levelType, std::int32_t level);
};
