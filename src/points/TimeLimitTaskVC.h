#pragma once
// "限时任务": the points header over a white panel of time-limited task cards. The list loads at
// every appearance (except the one right after a login cancelled with the return flag), on
// pull-down, after a take or a claim, when a card's time runs out and after a sign-in. One
// countdown ticker serves the cards: started with the screen, reset by every list, stopped when
// the screen goes.
#include <cstdint>
#include <memory>
#include <vector>

#include "account/LoginVC.h"
#include "kit/CountdownTicker.h"
#include "platform/foundation/Json.h"
#include "platform/ui/ScrollView.h"
#include "points/TaskModel.h"
#include "points/TaskPointView.h"
#include "points/TimeLimitEveryTaskView.h"
#include "shell/BaseVC.h"

class TimeLimitTaskVC : public BaseVC, public LoginVCDelegate, public TimeLimitEveryTaskViewDelegate {
public:
    TimeLimitTaskVC() { setTitle("限时任务"); }
    ~TimeLimitTaskVC() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void getLimitTask();
    void listReply(const Json& reply);
    void addHeadView();
    void addTaskView();
    void refreshPoint();
    void refreshReply(const Json& reply);
    void takeReply(const Json& reply);
    void alertView(const TaskModel& task);
    void loginSuccess() override { getLimitTask(); }
    void timeLimitEveryTaskView_getTask(std::shared_ptr<TaskModel> model, std::int32_t viewTag) override;
    void timeLimitEveryTaskView_timeCountDownZero(std::shared_ptr<TaskModel> model, std::int32_t viewTag) override;

    std::vector<std::shared_ptr<TaskModel>> taskAry;
    std::shared_ptr<TaskPointView> headView;
    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<ui::View> taskView;  // the cards and their separators
    std::shared_ptr<CountdownTicker> ticker;
};
