/*
 * Stacks two full-width pictures in a scroll view and lays a navigation bar with a clear
 * background over them. Scrolling passes the offset to that bar, which adjusts its look, and the
 * title colour follows. The system's navigation bar is hidden because this page brings its own.
 */
#include "trade/TradeProcessVC.h"

#include "kit/Kit.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

TradeProcessVC::TradeProcessVC() { setTitle("交易须知"); }

void TradeProcessVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    const double W = ui::Screen::width();
    // Heights follow the pictures' proportions at a width of 1125: a 375-point screen gives 152
    // here and about 748 for the rules.
    const double top = W * 456 / 1125;
    const double rules = W * 2243 / 1125;
    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, W, ui::Screen::height()});
    mainScroll->setIdentifier("TradeProcessVC.scroll");
    mainScroll->setDelegate(self<TradeProcessVC>());
    mainScroll->addSubview(Kit::imageView({0, 0, W, top}, "zrv_tra_process1"));
    mainScroll->addSubview(Kit::imageView({0, top, W, rules}, "zrv_tra_process"));
    mainScroll->setContentSize({W, top + rules});
    view()->addSubview(mainScroll);

    navView = NavView::create({0, 0, W, navHeight});
    navView->setBackgroundColor(ui::Color::white(0));
    navView->limitHeight = 150;
    navView->titleLab->setText("交易须知");
    navView->titleLab->setTextColor(ui::Color::white());
    navView->titleLab->setHidden(false);
    navView->downBtn->setHidden(true);
    navView->shareBtn->setHidden(true);
    std::weak_ptr<TradeProcessVC> weak = self<TradeProcessVC>();
    navView->backClick = [weak] {
        if (auto s = weak.lock()) s->back();
    };
    view()->addSubview(navView);
}

void TradeProcessVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
}

void TradeProcessVC::scrollViewDidScroll(ui::ScrollView& sv) {
    const double y = sv.contentOffset().y;
    navView->setNavAlpha(y);
    // Set again after setNavAlpha, so the title shows at any offset.
    navView->titleLab->setHidden(false);
    // With a limit of 150 the title turns grey past 120 points and is white up to there.
    navView->titleLab->setTextColor(ui::Color::fromHex(y / navView->limitHeight > 0.8 ? 0x666666 : 0xFFFFFF));
}
