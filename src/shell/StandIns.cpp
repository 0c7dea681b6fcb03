#include "shell/StandIns.h"

#include "account/LoginVC.h"
#include "data/TempData.h"
#include "game/DownloadButton.h"
#include "game/DownloadTool/LocalPortRule.h"
#include "net/GameApi.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/ToolClass.h"

void MobGameDetailVC::viewDidLoad() {
    StandInVC::viewDidLoad();
    if (!game) {
        game = std::make_shared<GameModel>();
        game->gameid = gameid;
    }
    const double inset = ui::Screen::height() == 812 ? 34 : 0;
    const double barH = 64 + inset;
    auto bar = std::make_shared<ui::View>(ui::Rect{0, view()->frame().height() - barH, view()->frame().width(), barH});
    bar->setBackgroundColor(ui::Color::white());
    view()->addSubview(bar);
    pointLab = std::make_shared<ui::View>(ui::Rect{view()->frame().width() - 20, navHeight - 34, 8, 8});
    pointLab->setBackgroundColor(ui::Color::red());
    pointLab->setCornerRadius(4);
    pointLab->setIdentifier("download-red-dot");
    pointLab->setHidden(true);
    view()->addSubview(pointLab);
    std::weak_ptr<MobGameDetailVC> weak = self<MobGameDetailVC>();
    DownloadButton::Host host;
    host.screen = weak;
    host.to_login = [weak] {
        if (auto s = weak.lock()) LoginVC::presentFrom(s);
    };
    host.collectGame = [weak](int type) {
        auto s = weak.lock();
        if (!s) return;
        GameApi::userCollectGame(s->game->gameid, type, [](const Json&) {}, [](const NetError&) {});
    };
    host.redDot = [weak](bool shown) {
        if (auto s = weak.lock()) s->pointLab->setHidden(!shown);
    };
    downloadButton = DownloadButton::create({65, 12, view()->frame().width() - 130, 40}, game, host);
    bar->addSubview(downloadButton);
}

void MobGameDetailVC::viewWillAppear(bool animated) {
    StandInVC::viewWillAppear(animated);
    if (downloadButton) downloadButton->viewWillAppear();
}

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

