/*
 * Shows the task centre: a fixed band with title and unclaimed points over a scroll view holding
 * the user's level, three shortcuts and the task rows. Every appearance asks the server for the
 * data, and an accepted reply removes the old header and rows and builds new ones, so no view
 * inside them may be kept across a reply. Taps travel as tags: 100 to 102 for the shortcuts, 200
 * upwards for the rows, where the number is a position in showAry and not in taskAry. The stored
 * user data is shared with the rest of the program and decides whether a tap on the level opens
 * the login.
 */
#include "points/UserTaskCenterVC.h"

#include <array>

#include "data/TempData.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Utf16.h"
#include "points/AchieveTaskVC.h"
#include "points/DayTaskVC.h"
#include "points/UpgradeGuideVC.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"

namespace {
// The level card ends at 210 + 115 = 325, which leaves 5 points of the header under it. The rows'
// position and the scroll length are computed from this height.
constexpr double kHeadHeight = 330;
constexpr double kRowHeight = 70;
// Level 1 is at index 0, so users of this table subtract one and check the range 1 to 5 first.
const std::array<const char*, 5> kLevelNames{"青铜", "白银", "黄金", "白金", "钻石"};

std::shared_ptr<ui::Label> centred(ui::Rect frame, double size, std::uint32_t colour, const std::string& text) {
    auto l = Kit::label(frame, size, colour);
    l->setTextAlignment(ui::TextAlignment::Center);
    l->setText(text);
    return l;
}
}  // namespace

// ---- building ----

void UserTaskCenterVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    // The order of the entries matters, as addTaskView picks them by index. The fourth value is
    // the status: "1" still to do, "0" done, "2" no status shown. The last one selects the screen
    // that btnClick1 opens.
    taskAry = {
        {"zrv_task_qian", "每日签到", "签到领积分，连续签到积分翻倍哦！", "0", "sign"},
        {"zrv_task_xin", "新手任务", "只要一分钟，900积分就到手！", "0", "new"},
        {"zrv_task_tui", "每日任务", "每天都有积分领，请戳这儿~", "0", "day"},
        {"zrv_task_xun", "成就任务", "勋章，这里有高大上的勋章出没~", "2", "achieve"},
        {"zrv_task_xian", "限时任务", "海量积分，快来领取！", "2", "limit"},
    };

    const double w = ui::Screen::width();
    // The container's bar is hidden here: the content starts under the status bar.
    navHeight = statusHeight + ui::Screen::navigationBarHeight();
    scrollView = std::make_shared<ui::ScrollView>(view()->bounds());
    scrollView->setIdentifier("UserTaskCenterVC.scroll");
    view()->addSubview(scrollView);

    // The band is added after the scroll view and so lies above it: the content scrolls away
    // underneath while the title and the points stay.
    auto band = std::make_shared<ui::View>(ui::Rect{0, 0, w, navHeight + 30});
    band->setBackgroundColor(ui::Color::fromHex(0x6E3DDC));
    view()->addSubview(band);
    navView = NavView::create({0, 0, w, navHeight});
    // A clear background lets the band's colour show through the title bar.
    navView->setBackgroundColor(ui::Color::clear());
    // Only the tab's own root has no way back; pushed from the points screens it pops.
    navView->backBtn->setHidden(true);
    std::weak_ptr<UserTaskCenterVC> weak = self<UserTaskCenterVC>();
    navView->backClick = [weak] {
        if (auto s = weak.lock()) s->back();
    };
    navView->shareBtn->setHidden(true);
    navView->downBtn->setHidden(true);
    navView->titleLab->setHidden(false);
    navView->titleLab->setTextColor(ui::Color::white());
    navView->titleLab->setText("任务中心");
    navView->limitHeight = 200;
    band->addSubview(navView);

    // The strip fills the 30 points by which the band is taller than the title bar.
    auto strip = std::make_shared<ui::View>(ui::Rect{0, navHeight, w, 30});
    strip->setBackgroundColor(ui::Color::fromHex(0x000000).withAlpha(0.13));
    band->addSubview(strip);
    pointLab = centred({0, 0, w, 30}, 13, 0xFFFFFF, "今日还有0积分未领取");
    pointLab->setIdentifier("UserTaskCenterVC.waiting");
    strip->addSubview(pointLab);

    getTaskData();
}

void UserTaskCenterVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    auto nav = navigationController();
    if (nav) nav->setNavigationBarHidden(true, animated);
    // Without a navigation controller, or with an empty stack, there is nothing to pop, so these
    // cases count as root as well.
    const bool root = !nav || nav->viewControllers().empty() || nav->viewControllers().front().get() == this;
    navView->backBtn->setHidden(root);
    getTaskData();
}

// ---- loading ----

void UserTaskCenterVC::getTaskData() {
    // The request does not keep the screen alive; a reply that comes after it has gone is ignored.
    std::weak_ptr<UserTaskCenterVC> weak = self<UserTaskCenterVC>();
    ServerController::getTaskCenterData(
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->taskDataReply(reply);
        },
        {});
}

void UserTaskCenterVC::taskDataReply(const Json& reply) {
    // A refusal keeps what is shown; "no_login" is no different here.
    if (!ReplyCheck::isOk(reply)) return ReplyCheck::showToast(ReplyCheck::msg(reply));
    const Json& data = foundation::member(reply, "data");
    const std::string waiting = foundation::str(data, "receive_intergral");
    // The number is coloured by position: it starts after the five characters of "您今日还有", and its
    // length is counted in UTF-16 units. Changing the words before it means changing the 5.
    pointLab->setAttributedText(ToolClass::labelColor("您今日还有" + waiting + "积分未领取哟~",
                                                      ui::Color::fromHex(0xFADE4B), ui::Utf16::length(waiting), 5));
    // The stored user is updated before addHeadView, which clears the stored user when the reply
    // says that nobody is logged in.
    if (auto user = TempData::getuserdata()) {
        user->receive_intergral = waiting;
        TempData::setuserdata(user);
    }
    addHeadView(data);
    addTaskView(data);
}

void UserTaskCenterVC::addHeadView(const Json& data) {
    // The header is replaced as a whole, so the level view and its labels are new objects after
    // each reply.
    if (headView) headView->removeFromSuperview();
    const double w = ui::Screen::width();
    headView = std::make_shared<ui::View>(ui::Rect{0, 0, w, kHeadHeight});
    scrollView->addSubview(headView);
    headView->addSubview(Kit::imageView({0, 0, w, 240}, "zrv_task_bg1"));

    auto card = std::make_shared<ui::View>(ui::Rect{10, 210, w - 20, 115});
    card->setShadow({ui::Color::fromHex(0x8B68E0), {0, 4}, 0.2, 3});
    // Both pictures reach down to y 220 while the card starts at 210. They are added before the
    // card so that it covers their lowest 10 points.
    headView->addSubview(Kit::imageView({18, 152, 122, 68}, "zrv_task_mImg1"));
    headView->addSubview(Kit::imageView({w - 118, 157, 100, 63}, "zrv_task_mImg2"));
    headView->addSubview(card);
    auto upper = Kit::imageView({0, 0, w - 20, 40}, "zrv_task_upBg");
    // The level view and the help button sit inside this picture, and the shortcuts inside the
    // lower one, so both pictures have to let touches through to them.
    upper->setUserInteractionEnabled(true);
    card->addSubview(upper);
    auto lower = Kit::imageView({0, 40, w - 20, 75}, "zrv_task_downBg");
    lower->setUserInteractionEnabled(true);
    card->addSubview(lower);

    upper->addSubview(centred({20, 10, 100, 20}, 14, 0xFFFFFF, "我的用户等级："));
    std::weak_ptr<UserTaskCenterVC> weak = self<UserTaskCenterVC>();
    levelView = std::make_shared<ui::View>(ui::Rect{130, 9, 65, 20});
    levelView->setCornerRadius(11);
    levelView->setIdentifier("UserTaskCenterVC.level");
    // The tap is attached in every state; to_login itself does nothing while a user is stored.
    levelView->onTap([weak] {
        if (auto s = weak.lock()) s->to_login();
    });
    upper->addSubview(levelView);
    levelImg = Kit::imageView({10, 2, 16, 16}, "zrv_user_v");
    levelView->addSubview(levelImg);
    levelLab = centred({22, 0, 40, 20}, 13, 0xFFFFFF, "");
    levelView->addSubview(levelLab);

    auto help = std::make_shared<ui::Button>(ui::Rect{205, 10, 20, 20});
    help->setImageNamed("zrv_task_help2");
    help->setIdentifier("UserTaskCenterVC.help");
    help->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_upgradeGuide();
    });
    upper->addSubview(help);

    const int level = static_cast<int>(foundation::integer(data, "user_level"));
    if (foundation::integer(data, "is_login") == 0) {
        // The server's word wins over the stored user. Without this, to_login would still find a
        // user and the "请登录" badge would not open the login.
        TempData::setuserdata(nullptr);
        levelView->setBackgroundColor(ui::Color::white());
        levelLab->setText("请登录");
        levelLab->setTextColor(ui::Color::fromHex(0x9B74FF));
        // With the icon hidden the text takes the badge's full width of 65 instead of the part
        // right of the icon.
        levelLab->setFrame({0, 0, 65, 20});
        levelImg->setHidden(true);
    } else {
        levelView->setBackgroundColor(ui::Color::white(0.2));
        // Level 0 is a logged-in user whose level is not open yet, so it gets words in place of
        // the icon and a level name.
        if (level == 0) {
            levelLab->setText("未开启");
            levelLab->setFrame({0, 0, 65, 20});
            levelImg->setHidden(true);
        } else {
            // The range check keeps the index inside the table: 5 reads index 4, and a 6 or a
            // negative level shows the icon with no name.
            levelLab->setText(level >= 1 && level <= 5 ? kLevelNames[level - 1] : "");
        }
    }
    addLevelStrip(*headView, level);
    addShortcuts(*lower, static_cast<int>(foundation::integer(data, "intergral_ranking")));
}

void UserTaskCenterVC::addLevelStrip(ui::View& head, int level) {
    const double w = ui::Screen::width();
    // The band ends at navHeight + 30, so the strip starts 20 points below it while the content is
    // unscrolled.
    auto strip = std::make_shared<ui::View>(ui::Rect{25, navHeight + 50, w - 50, 35});
    strip->setIdentifier("UserTaskCenterVC.levels");
    head.addSubview(strip);
    auto line = Kit::line({0, 30, w - 50, 1}, 0xFFFFFF);
    line->setAlpha(0.6);
    strip->addSubview(line);
    for (int i = 0; i < 5; ++i) {
        // Spreads five 31-point markers evenly over the strip. On a 375-point screen the step is
        // 162 / 4 + 31 = 71.5, so the last marker starts at 286 + 4 = 290 and ends at 321 of the
        // strip's 325 points.
        const double step = i * (w - 213) / 4 + 31 * i;
        // Level 0 or one above 5 matches no marker, and then all five stay small.
        const bool large = i == level - 1;
        // Both sizes share the centre step + 19.5 (0.5 + 19 and 4 + 15.5), so enlarging the
        // current level does not shift it.
        const ui::Rect frame = large ? ui::Rect{step + 0.5, 0, 38, 20} : ui::Rect{step + 4, 2, 31, 16};
        auto marker = Kit::imageView(frame, large ? "zrv_task_kuang1" : "zrv_task_kuang2");
        marker->setTag(large ? 1 : 0);
        marker->addSubview(centred({0, 0, frame.width(), large ? 16.0 : 14.0}, large ? 11 : 9, 0x7D49FF, kLevelNames[i]));
        strip->addSubview(marker);
        const double dot = large ? 10 : 5;
        // Either dot is centred on y 30.5, the middle of the line: 25.5 + 5 for the large one, 28
        // + 2.5 for the small one.
        strip->addSubview(Kit::imageView({frame.midX() - dot / 2, large ? 25.5 : 28, dot, dot},
                                         large ? "zrv_task_point2" : "zrv_task_point1"));
    }
}

void UserTaskCenterVC::addShortcuts(ui::View& lower, int ranking) {
    const double n = (ui::Screen::width() - 20) / 3;
    // Ranks 1 to 30 are shown as a number, such as "NO.7"; 0, a negative number or 31 and above
    // reads as not on the list.
    const std::string rank = ranking >= 1 && ranking <= 30 ? "NO." + std::to_string(ranking) : "本周:未上榜";
    const std::array<std::pair<const char*, std::string>, 3> items{
        {{"名人堂", rank}, {"积分商城", "兑换金币"}, {"升级攻略", "必读哦~"}}};
    std::weak_ptr<UserTaskCenterVC> weak = self<UserTaskCenterVC>();
    for (int i = 0; i < 3; ++i) {
        auto btn = std::make_shared<ui::Button>(ui::Rect{n * i, 0, n, 75});
        // btnClick decides by this tag, so the order of the items and the cases there have to stay
        // in step.
        btn->setTag(100 + i);
        btn->addAction(ui::TouchUpInside, [weak](ui::Control& c) {
            if (auto s = weak.lock()) s->btnClick(c.tag());
        });
        auto title = centred({(n - 75) / 2, 16, 75, 25}, 13, 0xFFFFFF, items[i].first);
        title->setBackgroundColor(ui::Color::fromHex(0xEC2E56));
        title->setCornerRadius(12.5);
        title->setClipsToBounds(true);
        btn->addSubview(title);
        btn->addSubview(centred({0, 46, n, 20}, 12, 0x666666, items[i].second));
        lower.addSubview(btn);
    }
    for (int i = 1; i <= 2; ++i) {
        // The separators are added after the buttons, so they lie on top of the edges where two
        // buttons meet.
        auto sep = Kit::line({n * i, 20, 0.5, 42}, 0xD6C7FF);
        sep->setAlpha(0.6);
        lower.addSubview(sep);
    }
}

void UserTaskCenterVC::addTaskView(const Json& data) {
    if (taskView) taskView->removeFromSuperview();
    // Only the number 1 means that something is left to do; 0, 2 or any other number becomes "0",
    // which the row shows as done.
    auto flag = [&data](const char* key) { return foundation::integer(data, key) == 1 ? "1" : "0"; };
    taskAry[0].is_finish = flag("sign_flag");
    taskAry[1].is_finish = flag("nt_flag");
    taskAry[2].is_finish = flag("dt_flag");
    if (foundation::integer(data, "has_time_task") != 0) {
        // showAry receives copies of the entries, so the flags above have to be set first. The
        // time-limited task leads the list when there is one and is left out otherwise; daily
        // tasks come before novice tasks in both cases.
        showAry = {taskAry[4], taskAry[0], taskAry[2], taskAry[1], taskAry[3]};
    } else {
        showAry = {taskAry[0], taskAry[2], taskAry[1], taskAry[3]};
    }

    const double w = ui::Screen::width();
    const double count = static_cast<double>(showAry.size());
    taskView = std::make_shared<ui::View>(ui::Rect{10, kHeadHeight + 13, w - 20, kRowHeight * count});
    taskView->setBackgroundColor(ui::Color::white());
    taskView->setCornerRadius(5);
    taskView->setShadow({ui::Color::fromHex(0x8B68E0), {0, 0}, 0.2, 3});
    scrollView->addSubview(taskView);
    std::weak_ptr<UserTaskCenterVC> weak = self<UserTaskCenterVC>();
    for (std::size_t i = 0; i < showAry.size(); ++i) {
        auto row = createBtn(showAry[i]);
        row->setFrame({0, kRowHeight * static_cast<double>(i), w - 20, kRowHeight});
        // The tag is the position in this list, so the same number can mean different tasks: 200
        // is the limited task when it is shown and the sign-in when it is not.
        row->setTag(200 + static_cast<int>(i));
        row->addAction(ui::TouchUpInside, [weak](ui::Control& c) {
            if (auto s = weak.lock()) s->btnClick1(c.tag());
        });
        taskView->addSubview(row);
    }
    const double allowance = ui::Screen::height() == 812 ? 83 : 49;
    // The 26 points are the gap of 13 above the rows and the same below, and the allowance adds
    // free space at the end. Five rows with the smaller allowance give 330 + 350 + 26 + 49 = 755.
    scrollView->setContentSize({w, kHeadHeight + kRowHeight * count + 26 + allowance});
}

std::shared_ptr<ui::Button> UserTaskCenterVC::createBtn(const TaskEntry& entry) {
    const double w = ui::Screen::width() - 20;
    auto btn = std::make_shared<ui::Button>(ui::Rect{0, 0, w, kRowHeight});
    // The identifier uses the task type and not the position, so it stays the same when the
    // limited task moves the other rows down.
    btn->setIdentifier("UserTaskCenterVC.row." + entry.taskType);
    btn->addSubview(Kit::imageView({10, 20, 30, 30}, entry.img));
    auto title = Kit::label({52, 20, w - 123, 14}, 14, 0x333333, true);
    title->setText(entry.title);
    btn->addSubview(title);
    auto subtitle = Kit::label({52, 41, w - 123, 12}, 12, 0x666666);
    subtitle->setText(entry.subtitle);
    btn->addSubview(subtitle);
    // "2" is the fixed value of the achievement and limited tasks, for which addTaskView sets no
    // flag; their rows get neither a status text nor a dot.
    if (entry.is_finish != "2") {
        // Despite the field's name, "1" means that the task is unfinished.
        const bool open = entry.is_finish == "1";
        auto status = Kit::label({w - 70, 25, 40, 20}, 12, 0x666666);
        status->setText(open ? "未完成" : "已完成");
        btn->addSubview(status);
        if (open) {
            // The dot overlaps the top right corner of the status text, which ends at w - 30 and
            // starts at y 25.
            auto dot = std::make_shared<ui::View>(ui::Rect{w - 35, 20, 8, 8});
            dot->setBackgroundColor(ui::Color::red());
            dot->setCornerRadius(4);
            dot->setIdentifier("UserTaskCenterVC.dot");
            dot->setUserInteractionEnabled(false);
            btn->addSubview(dot);
        }
    }
    btn->addSubview(Kit::imageView({w - 30, 26, 18, 18}, "bt_right"));
    btn->addSubview(Kit::line({10, 69.5, w - 20, 0.5}));
    return btn;
}

// ---- taps ----

void UserTaskCenterVC::btnClick(int tag) {
    auto nav = navigationController();
    if (!nav) return;
    if (tag == 100) {
        auto rank = std::make_shared<UserRankVC>();
        // The ranking type is set before the push, so the screen has it by the time it is shown.
        rank->setRankType("intergral");
        nav->push(rank, true);
    } else if (tag == 101) {
        nav->push(std::make_shared<PointShopVC>(), true);
    } else if (tag == 102) {
        to_upgradeGuide();
    }
}

void UserTaskCenterVC::btnClick1(int tag) {
    const int i = tag - 200;
    auto nav = navigationController();
    // The index is checked against the current list, which a reply can have made shorter, from
    // five rows to four, since the tag was given.
    if (!nav || i < 0 || i >= static_cast<int>(showAry.size())) return;
    const std::string& type = showAry[static_cast<std::size_t>(i)].taskType;
    std::shared_ptr<ui::ViewController> next;
    if (type == "sign") next = std::make_shared<SignTaskVC>();
    else if (type == "new") next = std::make_shared<NoviceTaskVC>();
    else if (type == "day") next = std::make_shared<DayTaskVC>();
    else if (type == "achieve") next = std::make_shared<AchieveTaskVC>();
    else if (type == "limit") next = std::make_shared<TimeLimitTaskVC>();
    // An unknown type leaves next empty, and the tap then has no effect.
    if (next) nav->push(next, true);
}

void UserTaskCenterVC::to_upgradeGuide() {
    if (auto nav = navigationController()) nav->push(std::make_shared<UpgradeGuideVC>(), true);
}

void UserTaskCenterVC::to_login() {
    // addHeadView clears the stored user when the server reports no login, so this test follows
    // the last reply.
    if (TempData::getuserdata()) return;
    LoginVC::presentFrom(self<UserTaskCenterVC>(), true);
}

// A new load rebuilds the header and the rows for the user who has just signed in.
void UserTaskCenterVC::loginSuccess() { getTaskData(); }
