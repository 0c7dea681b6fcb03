/*
 * Builds the pop-up that shows a gift code with a copy button and a warning that others have
 * claimed it before. `create` makes the view and then fills its card; the button leads to
 * `copyDHM`, which uses the helper shared with the other gift pop-up.
 */
#include "welfare/TaohaoSuccessView.h"

#include "kit/Kit.h"
#include "welfare/GetSuccessView.h"

std::shared_ptr<TaohaoSuccessView> TaohaoSuccessView::create(ui::Rect frame, const std::string& num) {
    auto v = std::make_shared<TaohaoSuccessView>(frame, num);
    // Kept out of the constructor, since `initSubview` needs a shared pointer to this view and
    // none exists until `make_shared` has returned.
    v->initSubview();
    return v;
}

void TaohaoSuccessView::initSubview() {
    OverlayView::Options o;
    o.cardHeight = 210;
    o.title = "淘号成功";
    o.titleSize = 16;
    o.titleBold = false;
    o.titleIcon = "zrv_home_tick";
    // Must precede `card()`, which returns what this call sets up.
    build(o);
    auto box = card();
    const double w = box->frame().width();

    // 65; the button starts 5 higher and is 10 taller, so both are centred on 75.
    const double row = 40 + 25;
    auto codeLab = Kit::label({15, row, w - 100, 20}, 15, 0x666666);
    codeLab->setText("礼包码：" + code);
    codeLab->setIdentifier("TaohaoSuccessView.code");
    box->addSubview(codeLab);
    auto copy = GetSuccessView::sideButton({w - 80, row - 5, 70, 30}, "复制", 15);
    copy->setIdentifier("TaohaoSuccessView.copy");
    std::weak_ptr<TaohaoSuccessView> weak = std::static_pointer_cast<TaohaoSuccessView>(sharedView());
    copy->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->copyDHM();
    });
    box->addSubview(copy);

    auto note = Kit::label({15, copy->frame().maxY() + 10, w - 30, 40}, 12, 0x999999);
    note->setNumberOfLines(0);
    note->setText("※淘号礼包均被他人领取过；很可能已经无法使用，可以多淘几次碰碰运气哦！");
    box->addSubview(note);

    GetSuccessView::addCloseFooter(*this, "TaohaoSuccessView.close");
}

void TaohaoSuccessView::copyDHM() { GetSuccessView::copyCode(code); }
