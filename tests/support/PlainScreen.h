#pragma once
// A screen with nothing but its title, to push under or over the screen a test drives.
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/BaseVC.h"

namespace test {

class PlainScreen : public BaseVC {
public:
    explicit PlainScreen(std::string title) { setTitle(title); }
    void viewDidLoad() override {
        BaseVC::viewDidLoad();
        auto label = std::make_shared<ui::Label>(ui::Rect{0, navHeight + 40, view()->frame().width(), 30});
        label->setText(title());
        label->setTextAlignment(ui::TextAlignment::Center);
        view()->addSubview(label);
    }
    // Its container's bar is shown again (the home tab hides it).
    void viewWillAppear(bool animated) override {
        BaseVC::viewWillAppear(animated);
        if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
    }
};

}  // namespace test
