/*
 * Measures the surrounding bars once at load and supplies the back buttons that subclasses can
 * install. Either button leads to the virtual back(), so a subclass that overrides it changes what
 * the tap does. The heights stay 0 until viewDidLoad() has run, so layout that uses them must come
 * after it.
 */
#include "shell/BaseVC.h"

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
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
    // Tested first, since a screen presented inside a BaseNavVC also has a navigation controller,
    // where popping the root would not dismiss it.
    if (backFlag == "1") {
        dismiss(true);
    } else if (auto nav = navigationController()) {
        nav->pop(true);
    }
}

void BaseVC::setOwnBackButton() {
    auto btn = std::make_shared<ui::Button>(ui::Rect{0, 0, 50, 44});
    btn->setImageNamed("bt_back");
    btn->setIdentifier("own-back");
    btn->contentHorizontalAlignment = ui::ContentHorizontalAlignment::Left;
    // Needs the controller to be owned by a shared_ptr already, so this can't run in a
    // constructor; the weak pointer keeps button and controller from owning each other.
    std::weak_ptr<BaseVC> weak = std::static_pointer_cast<BaseVC>(shared_from_this());
    btn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto vc = weak.lock()) vc->back();
    });
    navigationItem().setLeftItem(ui::BarButtonItem::withView(btn));
    if (auto nav = navigationController(); nav && nav->topViewController().get() == this) nav->updateNavigationBar();
}

void BaseVC::addOwnBackButton() {
    if (backFlag != "1") return;
    auto btn = std::make_shared<ui::Button>(ui::Rect{0, 0, 20, 20});
    btn->setImageNamed("bt_back");
    btn->setIdentifier("own-back");
    std::weak_ptr<BaseVC> weak = std::static_pointer_cast<BaseVC>(shared_from_this());
    btn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto vc = weak.lock()) vc->back();
    });
    navigationItem().setLeftItem(ui::BarButtonItem::withView(btn));
}
