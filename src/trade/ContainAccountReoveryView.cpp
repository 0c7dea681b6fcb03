/*
 * Fills the overlay card with two warnings stacked by measured height and a pair of action
 * buttons. The confirming button goes through to_bondMob to the contanRecovery callback, which the
 * owner sets after create.
 */
#include "trade/ContainAccountReoveryView.h"

#include "kit/Kit.h"

std::shared_ptr<ContainAccountReoveryView> ContainAccountReoveryView::create(ui::Rect frame) {
    auto v = std::make_shared<ContainAccountReoveryView>(frame);
    // Called after make_shared because it needs a shared pointer to the view, which does not exist
    // yet inside a constructor.
    v->initSubview();
    return v;
}

void ContainAccountReoveryView::initSubview() {
    OverlayView::Options o;
    o.cardHeight = 200;
    o.title = "提示";
    o.titleSize = 16;
    o.titleBold = false;
    o.titleIcon = "zrv_home_tip";
    build(o);
    auto box = card();
    const double w = box->frame().width();

    double y = contentTop() + 15;
    for (const char* text : {"1、回收后，将移除该小号，不影响您的APP账号使用；", "2、回收完成后不可逆，请谨慎操作！"}) {
        auto label = Kit::label({15, y, w - 30, 0}, 13, 0x666666);
        label->setNumberOfLines(0);
        label->setText(text);
        const double h = label->sizeThatFits({w - 30, 0}).height;
        label->setFrame({15, y, w - 30, h});
        box->addSubview(label);
        // Each warning starts 10 below the measured end of the one before: a first label 32 high
        // moves the second down by 42.
        y += h + 10;
    }

    // Weak, so that the button's action does not own the view its button belongs to.
    std::weak_ptr<ContainAccountReoveryView> weak =
        std::static_pointer_cast<ContainAccountReoveryView>(sharedView());
    auto buttons = setActions({{"取消", 0x999999, {}, true},
                               {"我要回收", 0x999999,
                                [weak] {
                                    if (auto s = weak.lock()) s->to_bondMob();
                                },
                                false}},
                              40, 15);
    if (buttons.size() == 2) {
        buttons[0]->setIdentifier("ContainAccountReoveryView.cancel");
        buttons[1]->setIdentifier("ContainAccountReoveryView.recycle");
    }
}

void ContainAccountReoveryView::to_bondMob() {
    // With no callback set, the tap does nothing.
    if (contanRecovery) contanRecovery();
}
