/*
 * Runs the screen of time-limited tasks around one request: getLimitTask fetches, listReply stores
 * the points and models, and addTaskView rebuilds the cards from scratch. A take, a claim or an
 * expired countdown never edits a card in place but asks for the list again, so what is shown
 * follows the server's state. The ticker is created before the first card and is reset before each
 * rebuild, since the cards bind to it while they receive their models. Replies and callbacks hold
 * the screen weakly, so one that arrives after it has gone is dropped.
 */
#include "points/TimeLimitTaskVC.h"

#include "data/TempData.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"

namespace {
// The pitch is the card's height plus the 5-point separator; addTaskView relies on that sum for
// the panel's height and for the place of the separators.
constexpr double kCardPitch = 135, kCardHeight = 130;

// Height of the header picture at full screen width, in the ratio 612 to 1125: 204 points on a
// 375-point screen.
double pictureHeight() { return ui::Screen::width() * 612 / 1125; }

// The take's, the claim's and the refresh's refusals: the toast, then for "no_login" the prompt
// with the return flag.
const ReplyOptions kPrompt{.toastNoLogin = true, .asDelegate = true, .clearUser = true, .loginFlag = true};
}  // namespace

TimeLimitTaskVC::~TimeLimitTaskVC() {
    // The ticker is still null if the screen is destroyed before its view was loaded.
    if (ticker) ticker->stop();
}

void TimeLimitTaskVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    taskAry.clear();
    ticker = CountdownTicker::create();
    ticker->start();
    const double w = ui::Screen::width(), h = ui::Screen::height();
    std::weak_ptr<TimeLimitTaskVC> weak = self<TimeLimitTaskVC>();
    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, navHeight, w, h - navHeight});
    mainScroll->setIdentifier("TimeLimitTaskVC.scroll");
    mainScroll->setAlwaysBounceVertical(true);
    mainScroll->setRefreshHeader(ui::RefreshHeader::create([weak] {
        auto s = weak.lock();
        if (!s) return;
        s->getLimitTask();
        // The indicator ends as soon as the request is sent, not when the reply comes, so a failed
        // request cannot leave it turning.
        s->mainScroll->refreshHeader()->endRefreshing();
    }));
    view()->addSubview(mainScroll);
    // The header and the panel are added to mainScroll, so this has to come after the scroll view
    // exists.
    addHeadView();
}

void TimeLimitTaskVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
    // The login this screen opened with the return flag was cancelled: skip this one load.
    if (foundation::str(TempData::getcontrollerdata(), "flag") == "1") {
        // Clearing the data uses the flag up; left in place it would suppress the load at every
        // later appearance too.
        TempData::setcontrollerdata(nullptr);
        return;
    }
    getLimitTask();
}

// Gone from its navigation stack: the cards stop counting.
void TimeLimitTaskVC::viewDidDisappear(bool animated) {
    BaseVC::viewDidDisappear(animated);
    // A screen pushed on top also makes this one disappear, but then the navigation controller is
    // still set and the cards go on counting.
    if (!navigationController() && ticker) ticker->stop();
}

void TimeLimitTaskVC::addHeadView() {
    const double w = ui::Screen::width();
    // The 25 extra points let the white points box hang below the picture. At 375 points wide the
    // header is 229 high, the box covers 164 to 229 and the picture ends at 204.
    headView = TaskPointView::create({0, 0, w, pictureHeight() + 25});
    headView->bgImg->setFrame({0, 0, w, pictureHeight()});
    headView->bgImg->setImageNamed("zrv_task_bg5");
    headView->setColor(ui::Color::fromHex(0xE4E0D5));
    headView->taskBgView->setHidden(true);
    headView->pointLab->setTextColor(ui::Color::fromHex(0x5D5BD0));
    headView->refreshBtn->setImageNamed("zrv_task_fresh3");
    headView->shopBtn->setTitleColor(ui::Color::fromHex(0x5D5BD0));
    headView->shopImg->setImageNamed("zrv_task_shop3");
    headView->desLab->setText("看我的名字，也知道我不一般吧！\n我可是限时任务呢，千万不要错过我哦~");
    // These 40 points end at the picture's height minus 40, exactly where the points box begins.
    // TaskPointView treats the height as a minimum and enlarges it if the two lines need more.
    headView->desLab->setFrame({15, pictureHeight() - 80, w - 30, 40});
    headView->desLab->setTextAlignment(ui::TextAlignment::Center);
    headView->desLab->setTextColor(ui::Color::fromHex(0xFFE8AE));
    std::weak_ptr<TimeLimitTaskVC> weak = self<TimeLimitTaskVC>();
    headView->setRefreshClick([weak] {
        if (auto s = weak.lock()) s->refreshPoint();
    });
    headView->setShopClick([weak] {
        auto s = weak.lock();
        if (s && s->navigationController()) s->navigationController()->push(std::make_shared<PointShopVC>(), true);
    });
    mainScroll->addSubview(headView);

    // The panel has no height until a list arrives; addTaskView sets its real frame.
    taskView = std::make_shared<ui::View>(ui::Rect{15, headView->frame().maxY() + 10, w - 30, 0});
    taskView->setBackgroundColor(ui::Color::white());
    taskView->setCornerRadius(5);
    taskView->setShadow({ui::Color::fromHex(0x8CAFFF), {0, 0}, 0.2, 3});
    taskView->setIdentifier("TimeLimitTaskVC.panel");
    mainScroll->addSubview(taskView);
    mainScroll->setContentSize({w, headView->frame().height() + 20});
}

// ---- the list ----

void TimeLimitTaskVC::getLimitTask() {
    std::weak_ptr<TimeLimitTaskVC> weak = self<TimeLimitTaskVC>();
    ServerController::getLimitTimeTaskData(
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->listReply(reply);
        },
        {});
}

void TimeLimitTaskVC::listReply(const Json& reply) {
    if (!ReplyCheck::isOk(reply)) {
        // "no_login" shows no toast here; the cards stay.
        ReplyCheck::check(reply, self<TimeLimitTaskVC>(),
                          {.toastNoLogin = false, .asDelegate = true, .clearUser = true, .loginFlag = true});
        return;
    }
    const Json& data = foundation::member(reply, "data");
    const std::string points = foundation::str(data, "intergral");
    headView->pointLab->setText(points);
    // setPoint only measures and moves, so the label's text has to be written separately, here and
    // in refreshReply.
    headView->setPoint(points);
    taskAry.clear();
    const Json& list = foundation::member(data, "list");
    // A reply without a list array counts as an empty list: the old cards go and the panel shrinks
    // to nothing. Entries that are not objects are skipped.
    if (list.is_array()) {
        for (const Json& item : list)
            if (item.is_object()) taskAry.push_back(TaskModel::modelWithDict(item));
    }
    // The reset precedes the new cards because each one binds its remaining seconds in
    // setTaskModel, and those seconds count from the last reset.
    ticker->reset();
    addTaskView();
}

void TimeLimitTaskVC::addTaskView() {
    const double w = ui::Screen::width();
    const double n = static_cast<double>(taskAry.size());
    // The last card has no separator, hence the 5 points less: three cards make 3 * 135 - 5 = 400.
    // An empty list needs its own case, or the height would be -5.
    taskView->setFrame({15, headView->frame().maxY() + 10, w - 30, taskAry.empty() ? 0 : n * kCardPitch - 5});
    // The loop runs over a copy because removing a view changes the panel's own list of subviews.
    for (auto& v : std::vector<ui::ViewPtr>(taskView->subviews())) v->removeFromSuperview();
    std::weak_ptr<TimeLimitTaskVC> weak = self<TimeLimitTaskVC>();
    for (std::size_t i = 0; i < taskAry.size(); ++i) {
        const double y = kCardPitch * static_cast<double>(i);
        auto card = TimeLimitEveryTaskView::create({0, y, w - 30, kCardHeight}, ticker);
        card->setTag(100 + static_cast<int>(i));
        card->setDelegate(weak);
        taskView->addSubview(card);
        // The model comes last: setting it starts the countdown at once, and that uses the tag for
        // its key and the delegate for its report.
        card->setTaskModel(taskAry[i]);
        if (i + 1 < taskAry.size()) taskView->addSubview(Kit::line({10, y + kCardHeight, w - 50, 5}));
    }
    // The 20 points are the gap of 10 above the panel and another 10 below it. With three cards on
    // a 375-point screen that is 229 + 400 + 20 = 649.
    mainScroll->setContentSize({w, headView->frame().height() + taskView->frame().height() + 20});
}

// ---- the header's refresh ----

void TimeLimitTaskVC::refreshPoint() {
    // This asks for the points alone, so the cards and their countdowns are not touched.
    std::weak_ptr<TimeLimitTaskVC> weak = self<TimeLimitTaskVC>();
    ServerController::refreshRestOfPoint(
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->refreshReply(reply);
        },
        {});
}

void TimeLimitTaskVC::refreshReply(const Json& reply) {
    if (!ReplyCheck::isOk(reply)) {
        ReplyCheck::check(reply, self<TimeLimitTaskVC>(), kPrompt);
        return;
    }
    const std::string points = foundation::str(foundation::member(reply, "data"), "intergral");
    headView->pointLab->setText(points);
    headView->setPoint(points);
}

// ---- the cards ----

void TimeLimitTaskVC::timeLimitEveryTaskView_getTask(std::shared_ptr<TaskModel> model, std::int32_t) {
    if (!model) return;
    // A task in progress has nothing to send, so the tap explains it. Apart from that only -1
    // (take) and 1 (claim) reach the server; a finished task or an unknown status is ignored.
    if (model->status == 0) return alertView(*model);
    if (model->status != -1 && model->status != 1) return;
    // Taking and claiming are one operation: the server goes by the task's state.
    std::weak_ptr<TimeLimitTaskVC> weak = self<TimeLimitTaskVC>();
    ServerController::getLimitTimeTaskOrPrize(
        model->tid,
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->takeReply(reply);
        },
        {});
}

void TimeLimitTaskVC::takeReply(const Json& reply) {
    // The fresh list brings both the task's new status and the new points, so nothing is updated
    // by hand here.
    if (ReplyCheck::isOk(reply)) return getLimitTask();
    ReplyCheck::check(reply, self<TimeLimitTaskVC>(), kPrompt);
}

void TimeLimitTaskVC::timeLimitEveryTaskView_timeCountDownZero(std::shared_ptr<TaskModel>, std::int32_t) {
    // The model and tag are not needed, because the whole list is loaded again whichever card ran
    // out.
    getLimitTask();
}

void TimeLimitTaskVC::alertView(const TaskModel& task) {
    const std::string name = "任务名：" + task.task_name + "(" + std::to_string(task.finished_count) + "/" +
                             std::to_string(task.task_count) + ")";
    const std::string message = name + "\n任务流程：\n" + task.task_description;
    // Game id "0" marks a task without a game, the same test that picks the card's icon, so the
    // alert offers nothing but its closing button.
    if (task.gameid == "0") {
        present(ToolClass::alert(message, "任务提示", "我知道了"), true);
        return;
    }
    auto alert = ToolClass::alert(message, "任务提示", "关闭");
    std::weak_ptr<TimeLimitTaskVC> weak = self<TimeLimitTaskVC>();
    // Id and kind are copied because the alert can stay open while a new list replaces the models,
    // and the task reference may then no longer be valid.
    const std::string gameid = task.gameid;
    const int kind = task.game_type;
    alert->addAction("游戏详情", ui::AlertAction::Style::Default, [weak, gameid, kind](const ui::AlertAction&) {
        auto s = weak.lock();
        if (!s || !s->navigationController()) return;
        // The detail screens share this base type, so the id is set in one place, before the push.
        std::shared_ptr<MobGameDetailVC> detail;
        if (kind == 1) detail = std::make_shared<GameDetailVC>();
        else if (kind == 2) detail = std::make_shared<MobGameDetailVC>();
        else if (kind == 3) detail = std::make_shared<H5GameDetailVC>();
        else return;  // another kind opens nothing
        detail->setGameid(gameid);
        s->navigationController()->push(detail, true);
    });
    present(alert, true);
}
