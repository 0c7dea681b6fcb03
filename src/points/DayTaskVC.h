#pragma once
// "每日任务": the daily task list. Tasks in progress explain themselves by tid: alerts, the screens
// where they are done, or the invitation share panel for the share task.
#include <memory>

#include "points/TaskListVC.h"
#include "shell/YQView.h"

class DayTaskVC : public TaskListVC {
public:
    void getDailyTask() { loadList(); }
    void addTaskView() { buildRows(); }
    void alertView1();
    void alertView2();
    void alertView3();
    void alertView4(const TaskModel& task);
    void to_share();
    void maskClick();

    std::shared_ptr<ui::View> mask;
    std::shared_ptr<YQView> yqView;

protected:
    std::string screenTitle() const override { return "每日任务"; }
    void dressHeader(TaskPointView& head) override;
    void requestList(Success success, Failure failure) override;
    void listRefused(const Json& reply) override;
    void refreshRefused(const Json& reply) override;
    void showTasks() override { buildRows(); }
    void fillRow(EveryTaskView& row) override;
    void explain(const std::shared_ptr<TaskModel>& task) override;
    bool tapNeedsUser() const override { return true; }

private:
    bool closingShare_ = false;
};
