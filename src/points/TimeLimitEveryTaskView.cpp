/*
 * Draws one task as a card and keeps its countdown running on a ticker shared with the other
 * cards. build() stacks all the action controls in the same spot at the right, and setTaskModel
 * picks which of them shows from the task's status, then binds the card to the ticker or unbinds
 * it. Ticks come back through showLeft, and taps and the end of the time go to the delegate
 * together with the model and the card's tag. The tag is part of the ticker key, so it must be set
 * before the model.
 */
#include "points/TimeLimitEveryTaskView.h"

#include <algorithm>

#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "shell/ToolClass.h"

namespace {
// A negative limit counts as 0, so the result never goes below zero when a long title has used up
// the row.
double fittedWidth(const std::string& text, const ui::Font& font, double within) {
    within = std::max(0.0, within);
    return std::min(within, ui::TextLayout::measure(text, font, {1e6, 20}).width);
}

// rfind with start position 0 can match only at the beginning, which makes this a prefix test. It
// is case-sensitive, and an empty string is no address.
bool isWebAddress(const std::string& s) { return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0; }
}  // namespace

std::shared_ptr<TimeLimitEveryTaskView> TimeLimitEveryTaskView::create(ui::Rect frame,
                                                                       std::shared_ptr<CountdownTicker> ticker) {
    auto v = std::make_shared<TimeLimitEveryTaskView>(frame);
    v->ticker_ = ticker;
    // As build() needs sharedView(), it runs after make_shared and not in the constructor.
    v->build();
    return v;
}

TimeLimitEveryTaskView::~TimeLimitEveryTaskView() = default;  // the ticker holds the card weakly

// x and widths follow the screen's width: the card is the screen width minus 30.
void TimeLimitEveryTaskView::build() {
    const double w = ui::Screen::width();
    iconImg = Kit::imageView({15, 20, 20, 20});
    addSubview(iconImg);
    titleLab = Kit::label({45, 20, 0, 20}, 14, 0x333333, true);
    addSubview(titleLab);
    countLab = Kit::label({50, 20, 0, 20}, 10, 0x999999);
    addSubview(countLab);
    timeLab = Kit::label({45, 42, w - 150, 15}, 10, 0x999999);
    addSubview(timeLab);
    desLab = Kit::label({45, 57, w - 150, 15}, 10, 0x999999);
    addSubview(desLab);
    addSubview(Kit::line({45, 82, w - 30 - 60, 0.5}));

    // The leading spaces in the text leave room for the small picture that is laid over the pill
    // at x 55 to 66. The pill ends at 93, and the reward starts 5 points after it.
    auto tip = Kit::label({45, 92.5, 48, 16}, 9, 0xFF8F19);
    tip->setBackgroundColor(ui::Color::fromHex(0xFFF4E8));
    tip->setCornerRadius(8);
    tip->setClipsToBounds(true);
    tip->setText("         积分");
    tip->setTextAlignment(ui::TextAlignment::Center);
    addSubview(tip);
    addSubview(Kit::imageView({55, 95, 11, 11}, "zrv_task_point"));
    pointLab = Kit::label({98, 92.5, 150, 16}, 11, 0xFF8F19);
    addSubview(pointLab);

    std::weak_ptr<TimeLimitEveryTaskView> weak = std::static_pointer_cast<TimeLimitEveryTaskView>(sharedView());
    // One handler serves the three buttons: the card does not say which was pressed, and the
    // receiver tells the cases apart by the model's status.
    auto tapped = [weak](ui::Control&) {
        if (auto s = weak.lock()) s->getTask();
    };
    // The card is w - 30 wide, so a 60-point control at this x ends 15 points before its right
    // edge. The countdown is 10 points wider and starts 5 further left, which centres it under the
    // buttons.
    const double x = w - 30 - 75;
    getTaskBtn = Kit::button({x, 20, 60, 25}, "领任务", 12, 0x5D5BD0, std::nullopt, 12.5);
    getTaskBtn->setBorder(1, ui::Color::fromHex(0x5D5BD0));
    getTaskBtn->setIdentifier("TimeLimitEveryTaskView.get");
    getTaskBtn->addAction(ui::TouchUpInside, tapped);
    addSubview(getTaskBtn);

    doingBtn = Kit::button({x, 20, 60, 25}, "进行中", 12, 0x5D5BD0, std::nullopt, 12.5);
    doingBtn->setBorder(1, ui::Color::fromHex(0x5D5BD0));
    doingBtn->setIdentifier("TimeLimitEveryTaskView.doing");
    doingBtn->addAction(ui::TouchUpInside, tapped);
    addSubview(doingBtn);

    finishBtn = Kit::button({x, 20, 60, 25}, "兑奖", 12, 0xFFFFFF, 0xFF982C, 12.5);
    finishBtn->setBackgroundImageNamed("zrv_task_btnbg");
    finishBtn->titleEdgeInsets = {0, 20, 0, 0};
    finishBtn->setIdentifier("TimeLimitEveryTaskView.finish");
    finishBtn->addAction(ui::TouchUpInside, tapped);
    finishBtn->addSubview(Kit::imageView({8, 5, 15, 15}, "zrv_task_tick1"));
    addSubview(finishBtn);

    finishImg = Kit::imageView({x, 17.5, 60, 30}, "zrv_task_finish");
    addSubview(finishImg);

    timeDownLab = Kit::label({x - 5, 47.5, 70, 20}, 10, 0x5D5BD0);
    timeDownLab->setTextAlignment(ui::TextAlignment::Center);
    timeDownLab->setIdentifier("TimeLimitEveryTaskView.countdown");
    addSubview(timeDownLab);
}

void TimeLimitEveryTaskView::setTaskModel(std::shared_ptr<TaskModel> model) {
    taskModel = std::move(model);
    // A null model leaves the card as drawn and its ticker binding in place; the ticker callbacks
    // check for a model and then do nothing.
    if (!taskModel) return;
    const TaskModel& t = *taskModel;
    const double w = ui::Screen::width();

    if (t.gameid == "0") iconImg->setImageNamed("zrv_limit");
    else if (isWebAddress(t.task_icon)) iconImg->setImageURL(t.task_icon, "bt_place_head");
    else iconImg->setImageNamed("bt_place_head");  // not a picture address: nothing to load

    titleLab->setText(t.task_name);
    // The title is measured with the bold font of its label, since the progress text is placed
    // straight after it.
    const double titleW = fittedWidth(t.task_name, ui::Font::boldSystem(14), w - 150);
    titleLab->setFrame({45, 20, titleW, 20});
    const std::string count = "(" + std::to_string(t.finished_count) + "/" + std::to_string(t.task_count) + ")";
    countLab->setText(count);
    // The progress gets what the title leaves. On a 375-point screen a title 100 wide puts it at x
    // 150 with up to 120 points; a title at its limit of 225 leaves -5, which fittedWidth turns
    // into 0.
    countLab->setFrame({45 + titleW + 5, 20, fittedWidth(count, ui::Font::system(10), w - 155 - titleW), 20});

    timeLab->setText(ToolClass::getDateFromTimestamp(t.endtime, "MM-dd HH:mm") + " 结束");
    desLab->setText(t.task_description);
    pointLab->setText("+" + std::to_string(t.reward_intergral));

    // Another status leaves the controls as they were.
    auto show = [this](bool get, bool doing, bool finish, bool done, bool countdown) {
        getTaskBtn->setHidden(!get);
        doingBtn->setHidden(!doing);
        finishBtn->setHidden(!finish);
        finishImg->setHidden(!done);
        timeDownLab->setHidden(!countdown);
    };
    // -1 can be taken, 0 is in progress and the one status with a countdown, 1 is ready to claim,
    // 10 is finished.
    switch (t.status) {
        case -1: show(true, false, false, false, false); break;
        case 0: show(false, true, false, false, true); break;
        case 1: show(false, false, true, false, false); break;
        case 10: show(false, false, false, true, false); break;
        default: break;
    }
    countDownNotification();
}

void TimeLimitEveryTaskView::countDownNotification() {
    auto ticker = ticker_.lock();
    auto self = std::static_pointer_cast<TimeLimitEveryTaskView>(sharedView());
    if (!ticker) return;
    // The card may have been counting for an earlier model, so a task that is not in progress has
    // to give up its binding.
    if (!taskModel || taskModel->status != 0) {
        ticker->unbind(self);
        return;
    }
    // The ticker gets weak references in both callbacks, so its closures do not keep a removed
    // card alive.
    std::weak_ptr<TimeLimitEveryTaskView> weak = self;
    // A card that came with no time left reports nothing (it would ask for a list every second);
    // one that runs out reports once per list.
    ticker->bind(
        self, "card" + std::to_string(tag()), std::max(taskModel->count_down, 0),
        [weak](int left) {
            if (auto s = weak.lock()) s->showLeft(left);
        },
        [weak] {
            auto s = weak.lock();
            // The status is checked again because the model can have been replaced between the
            // binding and this call.
            if (!s || !s->taskModel || s->taskModel->status != 0) return;
            if (auto d = s->delegate.lock()) d->timeLimitEveryTaskView_timeCountDownZero(s->taskModel, s->tag());
        });
}

void TimeLimitEveryTaskView::showLeft(int left) {
    if (!taskModel || taskModel->status != 0) return;
    if (left <= 0) {
        // The label stays hidden until setTaskModel shows it again, because later ticks change
        // only its text.
        timeDownLab->setHidden(true);
        return;
    }
    timeDownLab->setText(timeFormatted(left));
}

std::string TimeLimitEveryTaskView::timeFormatted(int seconds) { return CountdownTicker::daysOrClock(seconds); }

void TimeLimitEveryTaskView::getTask() {
    // The model is passed on even when it is null, so the delegate has to check it; with no
    // delegate left the tap does nothing.
    if (auto d = delegate.lock()) d->timeLimitEveryTaskView_getTask(taskModel, tag());
}
