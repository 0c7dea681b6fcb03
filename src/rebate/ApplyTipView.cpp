/*
 * Stacks the card's texts from the top down with a running y, and closes the overlay when its one
 * button is tapped.
 */
#include "rebate/ApplyTipView.h"

std::shared_ptr<ApplyTipView> ApplyTipView::create(ui::Rect frame) {
    auto v = std::make_shared<ApplyTipView>(frame);
    // Done after construction, because initSubview needs the view's shared pointer, which doesn't
    // exist yet inside the constructor.
    v->initSubview();
    return v;
}

void ApplyTipView::initSubview() {
    buildCard(290, "温馨提示", "bt_mine_tip1");
    double y = contentTop() + 20;
    line(y, 20, "您提交的返利正在处理中哦", 0x666666, true, true);
    y += 22;
    line(y, 20, "请耐心稍等下呢！", 0x666666, true, true);
    y += 20 + 15;
    line(y, 40, "返利发放：你提交申请后的一个工作日内安排发放，部分游戏周末&节假日有延迟", 0x999999);
    y += 40 + 12;
    y = drawDashLine(y);
    y = createPoint(y, "返利申请期间不要改名", false)->frame().maxY();
    createPoint(y, "部分游戏直接返还到角色上，需要注意金额变化", false);
    std::weak_ptr<ApplyTipView> weak = std::static_pointer_cast<ApplyTipView>(sharedView());
    setActions({{"我知道了", 0x999999, [weak] {
                     if (auto s = weak.lock()) s->know();
                 }, false}},
               buttonHeight, 15);
}

void ApplyTipView::know() { close(); }
