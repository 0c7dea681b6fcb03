#pragma once
// One task row of the task lists: icon, name, progress, description and reward, and on the right
// "进行中", "领取" or the finished stamp by the task's status. The row decides nothing: both buttons
// report the row's task and tag to the delegate, which claims or explains.
#include <cstdint>
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "points/TaskModel.h"

class EveryTaskViewDelegate {
public:
    virtual ~EveryTaskViewDelegate() = default;
    virtual void EveryTaskView_getTask(std::shared_ptr<TaskModel> model, std::int32_t viewTag) {
        (void)model;
        (void)viewTag;
    }
};

class EveryTaskView : public ui::View {
public:
    static std::shared_ptr<EveryTaskView> create(ui::Rect frame);
    explicit EveryTaskView(ui::Rect frame) : ui::View(frame) {}

    std::shared_ptr<TaskModel> taskModel;
    std::weak_ptr<EveryTaskViewDelegate> delegate;
    std::shared_ptr<ui::Button> doingBtn;   // "进行中", identifier "EveryTaskView.doing"
    std::shared_ptr<ui::Button> finishBtn;  // "领取", identifier "EveryTaskView.finish"
    std::shared_ptr<ui::ImageView> finishImg;
    std::shared_ptr<ui::Label> pointLab;
    std::shared_ptr<ui::Label> pointTipLab;
    std::shared_ptr<ui::ImageView> pointImg;

    void setDelegate(std::weak_ptr<EveryTaskViewDelegate> d) { delegate = std::move(d); }
    void setTaskModel(std::shared_ptr<TaskModel> model);
    // Both buttons: the delegate hears of the row's task and tag.
    void finishTask();

private:
    void build();
    std::shared_ptr<ui::ImageView> iconImg_;
    std::shared_ptr<ui::Label> titleLab_;
    std::shared_ptr<ui::Label> countLab_;
    std::shared_ptr<ui::Label> desLab_;
};
