#pragma once
// "成就任务": the achievement task list. Its rows are built once and then refilled in place; every
// refused list opens the login screen with the return flag.
#include "points/TaskListVC.h"

class AchieveTaskVC : public TaskListVC {
public:
    void getAchieveTask() { loadList(); }
    void addTaskView() { buildRows(); }
    void to_sign();
    void alertView1(const TaskModel& task);
    void alertView2(const TaskModel& task);
    void alertView3(const TaskModel& task);

protected:
    std::string screenTitle() const override { return "成就任务"; }
    void dressHeader(TaskPointView& head) override;
    void requestList(Success success, Failure failure) override;
    void listRefused(const Json& reply) override;
    void refreshRefused(const Json& reply) override;
    void showTasks() override { buildOnceThenRefill(); }
    void explain(const std::shared_ptr<TaskModel>& task) override;
    bool tapNeedsUser() const override { return false; }

private:
    void targetAlert(const TaskModel& task, const std::string& target);
};
