#pragma once
// The task centre "赚金": the user's level, this week's points rank and the points still waiting
// today, three shortcuts (ranking board, points shop, upgrade guide) and one row per task kind.
// Everything comes from intergral_task_center, asked when built and at every appearance.
#include <memory>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "shell/BaseVC.h"
#include "shell/NavView.h"

class UserTaskCenterVC : public BaseVC, public LoginVCDelegate {
public:
    // One task kind's row; is_finish "1" something left to do, "0" done, "2" no status shown.
    struct TaskEntry {
        std::string img;
        std::string title;
        std::string subtitle;
        std::string is_finish;
        std::string taskType;  // sign, new, day, achieve, limit
    };

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getTaskData();
    void taskDataReply(const Json& reply);
    void addHeadView(const Json& data);
    void addTaskView(const Json& data);
    std::shared_ptr<ui::Button> createBtn(const TaskEntry& entry);
    void btnClick(int tag);
    void btnClick1(int tag);
    void to_upgradeGuide();
    void to_login();
    void loginSuccess() override;

    std::shared_ptr<ui::ScrollView> scrollView;
    std::shared_ptr<NavView> navView;
    std::shared_ptr<ui::Label> pointLab;  // the unclaimed-points strip
    std::shared_ptr<ui::View> headView;
    std::shared_ptr<ui::View> taskView;
    std::shared_ptr<ui::View> levelView;  // the pill
    std::shared_ptr<ui::ImageView> levelImg;
    std::shared_ptr<ui::Label> levelLab;
    std::vector<TaskEntry> taskAry;   // the five kinds, made once
    std::vector<TaskEntry> showAry;   // the rows shown by the latest reply

private:
    void addLevelStrip(ui::View& head, int level);
    void addShortcuts(ui::View& lower, int ranking);
};
