#pragma once
// One card of the time-limited task list: icon, name, progress, end time, description and reward,
// and on the right the task's action ("领任务", "进行中" with the time left, "兑奖" or the finished
// stamp). The card decides nothing: its buttons and the moment its time runs out are reported to
// the delegate, which takes, claims, explains or reloads.
#include <cstdint>
#include <memory>
#include <string>

#include "kit/CountdownTicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "points/TaskModel.h"

class TimeLimitEveryTaskViewDelegate {
public:
    virtual ~TimeLimitEveryTaskViewDelegate() = default;
    virtual void timeLimitEveryTaskView_getTask(std::shared_ptr<TaskModel> model, std::int32_t viewTag) = 0;
    virtual void timeLimitEveryTaskView_timeCountDownZero(std::shared_ptr<TaskModel> model, std::int32_t viewTag) = 0;
};

class TimeLimitEveryTaskView : public ui::View {
public:
    // The card counts on its list's ticker (held weakly: the list owns it).
    static std::shared_ptr<TimeLimitEveryTaskView> create(ui::Rect frame, std::shared_ptr<CountdownTicker> ticker);
    explicit TimeLimitEveryTaskView(ui::Rect frame) : ui::View(frame) {}
    ~TimeLimitEveryTaskView() override;

    std::shared_ptr<TaskModel> taskModel;
    std::weak_ptr<TimeLimitEveryTaskViewDelegate> delegate;

    std::shared_ptr<ui::ImageView> iconImg;
    std::shared_ptr<ui::Label> titleLab;
    std::shared_ptr<ui::Label> countLab;
    std::shared_ptr<ui::Label> timeLab;  // "MM-dd HH:mm 结束"
    std::shared_ptr<ui::Label> desLab;
    std::shared_ptr<ui::Label> pointLab;
    std::shared_ptr<ui::Button> getTaskBtn;  // "领任务", identifier "TimeLimitEveryTaskView.get"
    std::shared_ptr<ui::Button> doingBtn;    // "进行中", identifier "TimeLimitEveryTaskView.doing"
    std::shared_ptr<ui::Button> finishBtn;   // "兑奖", identifier "TimeLimitEveryTaskView.finish"
    std::shared_ptr<ui::ImageView> finishImg;
    std::shared_ptr<ui::Label> timeDownLab;  // the time left, identifier "TimeLimitEveryTaskView.countdown"

    void setDelegate(std::weak_ptr<TimeLimitEveryTaskViewDelegate> d) { delegate = std::move(d); }
    void setTaskModel(std::shared_ptr<TaskModel> model);
    // The countdown step: the time left of a task in progress, as of the ticker's last reset.
    void countDownNotification();
    // "还剩%d天" from two days on, else "%02d:%02d:%02d".
    static std::string timeFormatted(int seconds);
    // Any of the three buttons.
    void getTask();

private:
    void build();
    void showLeft(int secondsLeft);
    std::weak_ptr<CountdownTicker> ticker_;
};
