#include "shell/StandIns.h"

#include "platform/ui/Label.h"
#include "shell/ToolClass.h"

void StandInVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    auto label = std::make_shared<ui::Label>(ui::Rect{0, navHeight + 40, view()->frame().width(), 30});
    label->setText(title());
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setTextColor(ToolClass::colorWithHex(0x666666));
    view()->addSubview(label);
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
    return v;
}
