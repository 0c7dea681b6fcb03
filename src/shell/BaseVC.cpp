#include "shell/BaseVC.h"

#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"

void BaseVC::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    statusHeight = ui::Application::shared().statusBarFrame().height();
    // The container's bar covers the status bar here; its own part is the 44 points below it.
    navigationHeight = navigationController() ? ui::Screen::navigationBarHeight() : 0;
    auto tabs = tabBarController();
    tabHeight = tabs ? tabs->tabBar()->frame().height() : 0;
    navHeight = statusHeight + navigationHeight;
}

void BaseVC::back() {
    if (backFlag == "1") {
        dismiss(true);
    } else if (auto nav = navigationController()) {
        nav->pop(true);
    }
}
