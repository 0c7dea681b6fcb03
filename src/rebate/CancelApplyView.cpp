/*
 * Copies the server's reasons, builds the card around a TickListView of them and keeps the ticked
 * one in chosedReason. A tick reaches the sheet through list_->onTick, and containCancel passes
 * the stored value on to cantainCancelClick. Sending the withdrawal and removing the sheet
 * afterwards are left to whoever set that callback.
 */
#include "rebate/CancelApplyView.h"

#include "data/ModelRule.h"
#include "kit/Kit.h"
#include "rebate/CancelReasonView.h"
#include "shell/ToolClass.h"

namespace {

constexpr double kCardHeight = 320;
// Three rows of kPitch fit at once; further reasons are reached by scrolling.
constexpr double kListHeight = 150;
constexpr double kPitch = 50;

std::string reasonText(const Json& reason) {
    // An entry without usable text still gets a row, with an empty caption, so row numbers keep
    // matching the indexes in data.
    if (!reason.is_object() || !reason.contains("rmk_content")) return "";
    return ModelRule::toText(reason["rmk_content"]).value_or("");
}

}  // namespace

std::shared_ptr<CancelApplyView> CancelApplyView::create(ui::Rect frame, const Json& ary) {
    auto v = std::make_shared<CancelApplyView>(frame);
    if (ary.is_array()) v->data.assign(ary.begin(), ary.end());
    // Comes after data is filled, because the reasons are copied and counted while the list is
    // built.
    v->initSubview();
    return v;
}

void CancelApplyView::initSubview() {
    OverlayView::Options o;
    o.cardHeight = kCardHeight;
    o.maskTap = MaskTap::Nothing;
    o.title = "撤回原因";
    o.titleSize = 16;
    o.titleBold = false;
    o.titleIcon = "zrv_msg_rule";
    build(o);
    mask()->setIdentifier("CancelApplyView.mask");

    auto box = card();
    const double W = box->frame().width();
    const std::string prompt = "※请选择撤回原因";
    auto promptLab = Kit::label({22, 60, W - 44, 20}, 14, 0x333333, true);
    promptLab->setAttributedText(ToolClass::labelColor(prompt, ui::Color::fromHex(0xFF0000), 1, 0));
    box->addSubview(promptLab);

    const auto reasons = data;
    list_ = TickListView::create(
        {0, 95, W, kListHeight}, reasons.size(), kPitch,
        [reasons, W](std::size_t i, double y) -> std::shared_ptr<ui::View> {
            auto row = CancelReasonView::create({22, y, W - 44, 40});
            row->setTag(100 + static_cast<int>(i));
            row->desLab->setText(reasonText(reasons[i]));
            return row;
        },
        [](ui::View& row, bool ticked) {
            if (auto* r = dynamic_cast<CancelReasonView*>(&row)) r->setIs_choosed(ticked ? 1 : 0);
        });
    list_->setIdentifier("CancelApplyView.list");
    std::weak_ptr<CancelApplyView> weak = std::static_pointer_cast<CancelApplyView>(sharedView());
    list_->onTick = [weak](std::size_t i) {
        auto s = weak.lock();
        if (s && i < s->data.size()) s->chosedReason = s->data[i];
    };
    box->addSubview(list_);

    auto note = Kit::label({22, 95 + kListHeight + 10, W - 44, 15}, 12, 0xFF0000);
    note->setText("撤回后请在申请失败记录中修改重新提交！");
    box->addSubview(note);

    setActions({{"不撤回", 0x999999, {}, true},
                {"确定撤回", 0xFF982C,
                 [weak] {
                     if (auto s = weak.lock()) s->containCancel();
                 },
                 false}},
               45, 16);
}

void CancelApplyView::btnClick(int tag) {
    // Undoes the 100 added to the row tags, so 102 ticks the third reason. Smaller tags are
    // ignored, as the difference would be negative and wrap to a huge index.
    if (tag >= 100) list_->tick(static_cast<std::size_t>(tag - 100));
}

void CancelApplyView::containCancel() {
    // chosedReason is still null if nothing was ticked, so the callback has to expect that.
    if (auto f = cantainCancelClick) f(chosedReason);
}
