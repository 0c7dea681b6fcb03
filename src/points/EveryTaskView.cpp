/*
 * Lays out one task row and fills it from a task. create() calls build() once the row has its
 * shared pointer, which build() needs for the tap action. setTaskModel() then writes the texts,
 * sizes the name and the count to fit each other, and picks which of three controls in the same
 * right-hand place shows. A tap runs through finishTask() to the delegate with the task last set.
 */
#include "points/EveryTaskView.h"

#include <algorithm>
#include <string>

#include "kit/Kit.h"
#include "platform/render/Assets.h"
#include "platform/ui/TextLayout.h"

namespace {
// Negative room counts as 0, so no label gets a negative width: a row 140 wide leaves the name 140
// - 150 = -10, which becomes 0.
double fittedWidth(const std::string& text, const ui::Font& font, double within) {
    within = std::max(0.0, within);
    // One line as wide as the text, cut at `within`.
    return std::min(within, ui::TextLayout::measure(text, font, {1e6, 20}).width);
}
}  // namespace

std::shared_ptr<EveryTaskView> EveryTaskView::create(ui::Rect frame) {
    auto v = std::make_shared<EveryTaskView>(frame);
    v->build();
    return v;
}

// x and widths follow the row's own width (the card's), so nothing hangs past the card's edge.
void EveryTaskView::build() {
    // In a row 345 wide the description is 225 wide and ends at 270, just where the buttons start;
    // they end at 330, 15 before the edge.
    const double w = frame().width();
    iconImg_ = Kit::imageView({15, 20, 20, 20});
    addSubview(iconImg_);
    titleLab_ = Kit::label({45, 20, 0, 20}, 14, 0x333333, true);
    addSubview(titleLab_);
    countLab_ = Kit::label({50, 20, 0, 20}, 10, 0x999999);
    addSubview(countLab_);
    desLab_ = Kit::label({45, 45, w - 120, 15}, 12, 0x999999);
    addSubview(desLab_);
    addSubview(Kit::line({45, 70, w - 60, 0.5}));

    pointTipLab = Kit::label({45, 80.5, 48, 16}, 9, 0xFF8F19);
    pointTipLab->setBackgroundColor(ui::Color::fromHex(0xFFF4E8));
    pointTipLab->setCornerRadius(8);
    pointTipLab->setClipsToBounds(true);
    pointTipLab->setText("         积分");
    // Centred, so "积分" clears the coin whatever a blank measures in the font.
    pointTipLab->setTextAlignment(ui::TextAlignment::Center);
    addSubview(pointTipLab);
    // Added after the label so that the coin lies on its coloured ground; it covers 55 to 66 of
    // the label's 45 to 93.
    pointImg = Kit::imageView({55, 83, 11, 11}, "zrv_task_point");
    addSubview(pointImg);
    // 250 wide where the row has room; on a narrow phone it ends 15 before the row's edge.
    pointLab = Kit::label({98, 80.5, std::min(250.0, w - 113), 16}, 11, 0xFF8F19);
    addSubview(pointLab);

    // The row owns the buttons and they own this action, so a strong pointer here would keep the
    // row alive for good.
    std::weak_ptr<EveryTaskView> weak = std::static_pointer_cast<EveryTaskView>(sharedView());
    auto tapped = [weak](ui::Control&) {
        if (auto s = weak.lock()) s->finishTask();
    };
    doingBtn = Kit::button({w - 75, 20, 60, 25}, "进行中", 12, 0xFF982C, std::nullopt, 12.5);
    doingBtn->setBorder(1, ui::Color::fromHex(0xFF982C));
    doingBtn->setIdentifier("EveryTaskView.doing");
    doingBtn->addAction(ui::TouchUpInside, tapped);
    addSubview(doingBtn);

    finishBtn = Kit::button({w - 75, 20, 60, 25}, "领取", 12, 0xFFFFFF, 0xFF982C, 12.5);
    // The tick ends at 8 + 15 = 23, so the title starts its centring from there.
    finishBtn->titleEdgeInsets = {0, 23, 0, 0};
    finishBtn->setIdentifier("EveryTaskView.finish");
    finishBtn->addAction(ui::TouchUpInside, tapped);
    finishBtn->addSubview(Kit::imageView({8, 5, 15, 15}, "zrv_task_tick"));
    addSubview(finishBtn);

    // 30 high against the buttons' 25, so it starts 2.5 higher to share their middle at 32.5.
    finishImg = Kit::imageView({w - 75, 17.5, 60, 30}, "zrv_task_finish");
    addSubview(finishImg);
}

// A null task is stored but draws nothing new: the row keeps its last look, and a tap then hands
// the delegate null.
void EveryTaskView::setTaskModel(std::shared_ptr<TaskModel> model) {
    taskModel = std::move(model);
    if (!taskModel) return;
    const TaskModel& t = *taskModel;
    const double w = frame().width();
    // A name the package lacks draws nothing, not the missing-picture placeholder.
    if (render::Assets::exists(t.task_icon)) iconImg_->setImageNamed(t.task_icon);
    else iconImg_->setImage(nullptr);

    titleLab_->setText(t.task_name);
    // The font must match the one build() gave the label, or the cut falls in the wrong place.
    const double titleW = fittedWidth(t.task_name, ui::Font::boldSystem(14), w - 150);
    titleLab_->setFrame({45, 20, titleW, 20});

    const std::string count = "(" + std::to_string(t.finished_count) + "/" + std::to_string(t.task_count) + ")";
    countLab_->setText(count);
    // Name and count together end by w - 105. At w = 345 a name 100 wide puts the count at 150
    // with room for 90, up to 240; a name that takes its full 195 leaves the count no width.
    countLab_->setFrame({45 + titleW + 5, 20, fittedWidth(count, ui::Font::system(10), w - 155 - titleW), 20});

    desLab_->setText(t.task_description);
    pointLab->setText("+" + std::to_string(t.reward_intergral));

    // Another status leaves the controls as they were.
    switch (t.status) {
        // Each known status sets all three controls, because the row may have shown another status
        // before.
        case 0:
            doingBtn->setHidden(false);
            finishBtn->setHidden(true);
            finishImg->setHidden(true);
            break;
        case 1:
            doingBtn->setHidden(true);
            finishBtn->setHidden(false);
            finishImg->setHidden(true);
            break;
        case 10:
            doingBtn->setHidden(true);
            finishBtn->setHidden(true);
            finishImg->setHidden(false);
            break;
        default:
            break;
    }
}

// With the delegate gone the tap does nothing.
void EveryTaskView::finishTask() {
    if (auto d = delegate.lock()) d->EveryTaskView_getTask(taskModel, tag());
}
