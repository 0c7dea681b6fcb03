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

void JumpToAppointVC::jumpToAppointVC(const std::string& page_type, const Json& param) {
    if (page_type != "gameinfo") return;
    std::int64_t kind = foundation::integer(param, "game_type");
    std::string gameid = foundation::str(param, "gameid");
    std::shared_ptr<BaseVC> vc;
    if (kind == 1) {
        auto d = std::make_shared<GameDetailVC>();
        d->setGameid(gameid);
        vc = d;
    } else if (kind == 2) {
        auto d = std::make_shared<MobGameDetailVC>();
        d->setGameid(gameid);
        vc = d;
    } else if (kind == 3) {
        auto d = std::make_shared<H5GameDetailVC>();
        d->setGameid(gameid);
        vc = d;
    }
    if (!vc) return;
    vc->hidesBottomBarWhenPushed = true;
    ToolClass::pushVC(vc);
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
