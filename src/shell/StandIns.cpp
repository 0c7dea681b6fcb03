#include "shell/StandIns.h"

#include "account/LoginVC.h"
#include "data/TempData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/ToolClass.h"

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

std::shared_ptr<CenterView> CenterView::create(ui::Rect frame) {
    auto v = std::make_shared<CenterView>(frame);
    v->setBackgroundColor(ui::Color::black(0.4));
    auto label = std::make_shared<ui::Label>(ui::Rect{0, frame.height() / 2 - 15, frame.width(), 30});
    label->setText("CenterView");
    label->setTextColor(ui::Color::white());
    label->setTextAlignment(ui::TextAlignment::Center);
    v->addSubview(label);
    std::weak_ptr<CenterView> weak = v;
    v->onTap([weak] {
        if (auto self = weak.lock()) self->removeFromSuperview();
    });
    if (!TempData::getuserdata()) {
        auto card = std::make_shared<ui::Button>(ui::Rect{(frame.width() - 120) / 2, frame.height() / 2 + 30, 120, 36});
        card->setTitle("点击登录");
        card->setTitleColor(ui::Color::white());
        card->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto self = weak.lock()) self->to_login();
        });
        v->addSubview(card);
    }
    return v;
}

void CenterView::to_login() {
    std::weak_ptr<CenterView> weak = std::static_pointer_cast<CenterView>(sharedView());
    LoginVC::presentFrom(nullptr, false, {}, [weak] {
        if (auto self = weak.lock()) self->removeFromSuperview();
    });
}
