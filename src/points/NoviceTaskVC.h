#pragma once
// "新手任务": the one-off tasks that show a new user round the app. The card of rows is built by the
// first list that brings tasks; later lists give its rows their new tasks. A task in progress leads
// to where it is done: account safety, the money-saving guide, game transfer or the centre button.
#include <memory>

#include "points/TaskListVC.h"

class NoviceTaskVC : public TaskListVC {
public:
    void getNewUserTaskData() { loadList(); }
    // tid 5, 6 and 17: tells the server the user went to the guide, the transfer screen or the
    // centre button ("app", "transfer", "cross").
    void finishAppointNewUserTask(const std::string& type);
    void alertView1();
    void alertView2();

protected:
    std::string screenTitle() const override { return "新手任务"; }
    void dressHeader(TaskPointView& head) override;
    void requestList(Success success, Failure failure) override;
    void listRefused(const Json& reply) override;
    void refreshRefused(const Json& reply) override;
    void showTasks() override { buildOnceThenRefill(); }
    void explain(const std::shared_ptr<TaskModel>& task) override;
    bool tapNeedsUser() const override { return true; }

private:
    void specifiedReply(const std::string& type, const Json& reply);
};
