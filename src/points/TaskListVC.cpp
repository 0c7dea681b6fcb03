/*
 * Runs a list screen whose details come from its subclass's overrides. viewDidLoad builds the
 * scroll view, header and bar; viewWillAppear asks for the list through requestList, and listReply
 * stores the tasks and calls showTasks, which can use buildRows or buildOnceThenRefill. A tapped
 * row comes back through EveryTaskView_getTask and ends in a login, a claim or explain. A
 * successful claim loads the list again, so points and states are taken from the server, not
 * worked out here.
 */
#include "points/TaskListVC.h"

#include <algorithm>

#include "data/TempData.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"

namespace {
// The 5 points between pitch and height hold the line that parts two rows.
constexpr double kRowPitch = 115, kRowHeight = 110;

// A 375-point screen gives 375 * 827 / 1125 + 25, about 300.7.
double headerHeight() { return ui::Screen::width() * 827 / 1125 + 25; }
}  // namespace

// ---- building ----

void TaskListVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    const double w = ui::Screen::width();
    // The container's bar is hidden: the own bar covers the status bar and 44 points below it.
    navHeight = statusHeight + ui::Screen::navigationBarHeight();
    std::weak_ptr<TaskListVC> weak = self<TaskListVC>();

    scrollView = std::make_shared<ui::ScrollView>(view()->bounds());
    scrollView->setIdentifier("TaskListVC.scroll");
    scrollView->setDelegate(weak);
    // Lets the list be pulled down even when its content is shorter than the screen.
    scrollView->setAlwaysBounceVertical(true);
    scrollView->setRefreshHeader(ui::RefreshHeader::create([weak] {
        auto s = weak.lock();
        if (!s) return;
        s->loadList();
        // Closes the header without waiting for the reply, so a failed request cannot leave it
        // spinning.
        s->scrollView->refreshHeader()->endRefreshing();
    }));
    view()->addSubview(scrollView);

    headView = TaskPointView::create({0, 0, w, headerHeight()});
    // Runs before fadeHeight() is read below, so the bar's limit takes in any change the subclass
    // makes to the header's frames.
    dressHeader(*headView);
    headView->setRefreshClick([weak] {
        if (auto s = weak.lock()) s->refreshPoint();
    });
    headView->setShopClick([weak] {
        auto s = weak.lock();
        if (s && s->navigationController()) s->navigationController()->push(std::make_shared<PointShopVC>(), true);
    });
    scrollView->addSubview(headView);
    scrollView->setContentSize({w, headerHeight()});

    navView = NavView::create({0, 0, w, navHeight});
    navView->setBackgroundColor(ui::Color::clear());
    navView->shareBtn->setHidden(true);
    navView->downBtn->setHidden(true);
    navView->titleLab->setHidden(false);
    navView->titleLab->setTextColor(ui::Color::white());
    navView->titleLab->setText(screenTitle());
    navView->limitHeight = fadeHeight();
    navView->backClick = [weak] {
        if (auto s = weak.lock()) s->back();
    };
    view()->addSubview(navView);
}

void TaskListVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
    // Read before the early return, so taps are judged by the present user even when the load is
    // skipped.
    userModel = TempData::getuserdata();
    // The login this screen opened with the return flag was cancelled: skip this one load.
    if (foundation::str(TempData::getcontrollerdata(), "flag") == "1") {
        // Cleared so that only one load is skipped; the next appearance asks for the list again.
        TempData::setcontrollerdata(nullptr);
        return;
    }
    loadList();
}

void TaskListVC::scrollViewDidScroll(ui::ScrollView& sv) {
    const double offset = sv.contentOffset().y;
    navView->setNavAlpha(offset);
    navView->titleLab->setHidden(false);
    navView->titleLab->setTextColor(offset / fadeHeight() > 0.3 ? ui::Color::fromHex(0x666666) : ui::Color::white());
}

double TaskListVC::fadeHeight() const {
    // At least 1, because the scroll handler divides by it. A tag at 150 under a 64-point bar
    // gives 86; a tag at 60 would give -4 and yields 1.
    return std::max(1.0, headView->taskBgView->frame().y() - navHeight);
}

// ---- loading ----

void TaskListVC::loadList() {
    std::weak_ptr<TaskListVC> weak = self<TaskListVC>();
    requestList(
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->listReply(reply);
        },
        {});
}

void TaskListVC::listReply(const Json& reply) {
    if (!ReplyCheck::isOk(reply)) return listRefused(reply);
    const Json& data = foundation::member(reply, "data");
    const std::string points = foundation::str(data, "intergral");
    headView->pointLab->setText(points);
    headView->setPoint(points);
    const Json& list = foundation::member(data, "list");
    if (list.is_array()) {
        taskAry.clear();
        for (const Json& item : list)
            if (item.is_object()) taskAry.push_back(TaskModel::modelWithDict(item));
    }
    // A card for no tasks would be 115 * 0 - 5 = -5 points high, so showTasks runs only with at
    // least one.
    if (!taskAry.empty()) showTasks();
}

void TaskListVC::buildRows() {
    // The rows are the card's subviews and leave the screen with it.
    if (taskBgView) taskBgView->removeFromSuperview();
    rows.clear();
    const double w = ui::Screen::width();
    const double n = static_cast<double>(taskAry.size());
    const double top = headView->frame().maxY() + 10;
    // The last row has no line after it, hence the 5 taken off: 3 rows give 345 - 5 = 340.
    taskBgView = std::make_shared<ui::View>(ui::Rect{15, top, w - 30, kRowPitch * n - 5});
    taskBgView->setBackgroundColor(ui::Color::white());
    taskBgView->setCornerRadius(5);
    taskBgView->setShadow({ui::Color::fromHex(0x8CAFFF), {0, 0}, 0.2, 3});
    taskBgView->setIdentifier("TaskListVC.card");
    scrollView->addSubview(taskBgView);
    std::weak_ptr<TaskListVC> weak = self<TaskListVC>();
    for (std::size_t i = 0; i < taskAry.size(); ++i) {
        const double y = kRowPitch * static_cast<double>(i);
        auto row = EveryTaskView::create({0, y, w - 30, kRowHeight});
        // buildOnceThenRefill finds the row by this tag, so both places must keep the same base of
        // 100.
        row->setTag(100 + static_cast<int>(i));
        row->setDelegate(weak);
        row->setTaskModel(taskAry[i]);
        // After setTaskModel, so the subclass has the last word on the row.
        fillRow(*row);
        taskBgView->addSubview(row);
        rows.push_back(row);
        if (i + 1 < taskAry.size()) taskBgView->addSubview(Kit::line({10, y + kRowHeight, w - 50, 5}));
    }
    // The card starts 10 points below the header, so 20 leaves 10 under it.
    scrollView->setContentSize({w, headView->frame().height() + taskBgView->frame().height() + 20});
}

void TaskListVC::buildOnceThenRefill() {
    if (rows.empty()) return buildRows();
    // The smaller count keeps the index within both lists: with 4 rows and 6 tasks, the first 4
    // tasks are shown. fillRow is not called again here.
    const std::size_t n = std::min(rows.size(), taskAry.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto row = std::dynamic_pointer_cast<EveryTaskView>(taskBgView->viewWithTag(100 + static_cast<int>(i)));
        if (row) row->setTaskModel(taskAry[i]);
    }
}

void TaskListVC::refreshPoint() {
    std::weak_ptr<TaskListVC> weak = self<TaskListVC>();
    ServerController::refreshRestOfPoint(
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->refreshReply(reply);
        },
        {});
}

void TaskListVC::refreshReply(const Json& reply) {
    if (!ReplyCheck::isOk(reply)) return refreshRefused(reply);
    const std::string points = foundation::str(foundation::member(reply, "data"), "intergral");
    headView->pointLab->setText(points);
    headView->setPoint(points);
}

void TaskListVC::getPrize(const TaskModel& task) {
    std::weak_ptr<TaskListVC> weak = self<TaskListVC>();
    ServerController::getTaskPrize(
        task.tid, 1,
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->prizeReply(reply);
        },
        {});
}

void TaskListVC::prizeReply(const Json& reply) {
    // The claim's reply is not read for points or status; the new list brings both.
    if (ReplyCheck::isOk(reply)) return loadList();
    ReplyCheck::check(reply, self<TaskListVC>(),
                      {.toastNoLogin = false, .asDelegate = true, .clearUser = true, .loginFlag = true});
}

// ---- taps ----

void TaskListVC::EveryTaskView_getTask(std::shared_ptr<TaskModel> model, std::int32_t) {
    // Comes before the model check, so without a user even a row with no task leads to the login.
    if (tapNeedsUser() && !userModel) {
        LoginVC::presentFrom(self<TaskListVC>(), false);
        return;
    }
    if (!model) return;
    // Only status 0 reaches explain; other values are sent as a claim.
    if (model->status != 0) return getPrize(*model);
    explain(model);
}

std::shared_ptr<ui::AlertController> TaskListVC::taskAlert(const std::string& message, const std::string& button) {
    return ToolClass::alert(message, "任务提示", button);
}
