#include "shell/StandIns.h"

#include "account/LoginVC.h"
#include "data/TempData.h"
#include "game/DownloadTool/LocalPortRule.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/ToolClass.h"

void HomeVC::viewDidLoad() {
    LocalPortRule::choose();
    StandInVC::viewDidLoad();
}

void StandInVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    auto label = std::make_shared<ui::Label>(ui::Rect{0, navHeight + 40, view()->frame().width(), 30});
    label->setText(title());
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setTextColor(ToolClass::colorWithHex(0x666666));
    view()->addSubview(label);
    // Presented modally as its container's root: its own back button, which dismisses it.
    auto nav = navigationController();
    if (backFlag == "1" && nav && !nav->viewControllers().empty() && nav->viewControllers().front().get() == this) {
        auto btn = std::make_shared<ui::Button>(ui::Rect{0, 0, 20, 20});
        btn->setImageNamed("bt_back");
        btn->setIdentifier("own-back");
        std::weak_ptr<StandInVC> weak = self<StandInVC>();
        btn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto vc = weak.lock()) vc->back();
        });
        navigationItem().setLeftItem(ui::BarButtonItem::withView(btn));
    }
}

void ListStandInVC::viewDidLoad() {
    StandInVC::viewDidLoad();
    table = std::make_shared<ui::View>(view()->bounds());
    table->setIdentifier(title() + ".table");
    view()->addSubview(table);
}

std::shared_ptr<InstallToolView> InstallToolView::create(ui::Rect frame) {
    auto v = std::make_shared<InstallToolView>(frame);
    v->setBackgroundColor(ui::Color::black(0.4));
    v->onTap([] {});
    auto card = std::make_shared<ui::View>(ui::Rect{40, frame.height() / 2 - 110, frame.width() - 80, 220});
    card->setBackgroundColor(ui::Color::white());
    card->setCornerRadius(10);
    v->addSubview(card);
    auto title = std::make_shared<ui::Label>(ui::Rect{0, 40, card->frame().width(), 30});
    title->setText("防闪退修复工具");
    title->setFont(ui::Font::boldSystem(18));
    title->setTextColor(ToolClass::colorWithHex(0x333333));
    title->setTextAlignment(ui::TextAlignment::Center);
    card->addSubview(title);
    std::weak_ptr<InstallToolView> weak = v;
    auto install = std::make_shared<ui::Button>(ui::Rect{(card->frame().width() - 150) / 2, 140, 150, 35});
    install->setTitle("立即安装（1秒）");
    install->setFont(ui::Font::system(14));
    install->setTitleColor(ui::Color::white());
    install->setBackgroundColor(ToolClass::colorWithHex(0x009BF8));
    install->setCornerRadius(17.5);
    install->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto self = weak.lock()) self->installToolNow();
    });
    card->addSubview(install);
    auto close = std::make_shared<ui::Button>(ui::Rect{frame.width() - 70, card->frame().y() - 40, 30, 30});
    close->setImageNamed("xm_close");
    close->setIdentifier("InstallToolView.close");
    close->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto self = weak.lock()) self->close();
    });
    v->addSubview(close);
    return v;
}

void InstallToolView::close() { removeFromSuperview(); }

void InstallToolView::installToolNow() { removeFromSuperview(); }
