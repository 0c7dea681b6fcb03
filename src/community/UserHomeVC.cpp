/*
 * Runs a user home page: a table with three ranking rows between a header and a footer that share
 * one UserModel. viewWillAppear chooses the path by mode: another user's data, the own data, the
 * login screen or a switch to the first tab. Replies pass through showReply to setViewData, which
 * refreshes header, footer and rows together. jumpToHome carries a pending login from one
 * appearance to the next, and the header, footer and login screen report back through their
 * delegate methods.
 */
#include "community/UserHomeVC.h"

#include <array>
#include <string>

#include "account/AccountSafeVC.h"
#include "community/UserAskQuestionVC.h"
#include "community/UserHomeCell.h"
#include "community/UserLevelVC.h"
#include "community/UserRankVC.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "points/PointShopVC.h"
#include "shell/BaseNavVC.h"

namespace {

bool tallPhone() { return ui::Screen::height() == 812 || ui::Screen::width() == 812; }

// The ranking rows: title, image, the board a tap opens.
struct Board {
    const char* title;
    const char* img;
    const char* type;
};
// buildRows pairs this order with its ranks and didSelectRow indexes it by row, so a reordering
// must be made in buildRows too.
const std::array<Board, 3> kBoards{{
    {"积分榜", "zrv_user_lv1", "intergral"},
    {"土豪榜(周)", "zrv_user_lv2", "pay_week"},
    {"签到榜", "zrv_user_lv3", "sign"},
}};

// How often the switch to "首页" looks again whether the screen over the tab bar has gone.
constexpr double kPresentedPoll = 0.05;

}  // namespace

void UserHomeVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    auto self = this->self<UserHomeVC>();

    // The tab root leaves room for the 49-high tab bar, and 34 more on a tall screen: 667 gives
    // 618, 812 gives 729. Pushed pages use the full height.
    const double tableH = otherUser == 0 ? H - 49 - (tallPhone() ? 34 : 0) : H;
    userTable = ui::TableView::create({0, 0, W, tableH});
    userTable->setRowHeight(60);
    userTable->setSeparatorColor(ui::Color::fromHex(0xEEEEEE));
    userTable->setSeparatorInset({0, 0, 0, 0});
    userTable->setIdentifier("UserHomeVC.table");
    userTable->setDataSource(self);
    userTable->setDelegate(self);
    view()->addSubview(userTable);

    headView = UserHeaderView::create({0, 0, W, 0}, otherUser);
    if (otherUser != 0) headView->mineImg->setImageNamed("bt_back_white");
    headView->setDelegate(self);
    // The header computed its height inside create, before it had a delegate, so the first height
    // is passed on by hand. userTable must already exist here.
    userHeaderView_bgHeight(headView->viewHeight);

    // An empty model stands in until the first reply, because buildRows and the tap handlers read
    // userModel without a check.
    userModel = std::make_shared<UserModel>();
    buildRows();
    userTable->reloadData();
}

// Decides afresh on each appearance. Modes 1 and 2 just load by uid; the tab root needs stored
// user data and otherwise leaves the page or asks for a login.
void UserHomeVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
    if (otherUser == 1 || otherUser == 2) {
        getOtherUserData();
        return;
    }
    if (TempData::getuserdata()) {
        TempData::setcontrollerdata(nullptr);
        // jumpToHome is still set when a login was asked for and neither a good reply nor a switch
        // has cleared it since. The page then gives way to the first tab instead of loading.
        if (jumpToHome) switchToHome();
        else getUserData();
        return;
    }
    // Read before it is cleared, so a flag of "1" counts for a single appearance. The next one
    // without user data presents the login.
    const Json back = TempData::getcontrollerdata();
    TempData::setcontrollerdata(nullptr);
    if (foundation::str(back, "flag") == "1") switchToHome();
    else presentLogin();
}

void UserHomeVC::presentLogin() {
    // Set before the login screen goes up, so that an appearance after it can tell that a login
    // was pending.
    jumpToHome = true;
    LoginVC::presentFrom(self<UserHomeVC>(), true, "1");
}

// Clears the mark first, so the switch is asked for once, then defers it to the main loop so that
// it does not run inside viewWillAppear.
void UserHomeVC::switchToHome() {
    jumpToHome = false;
    std::weak_ptr<UserHomeVC> weak = self<UserHomeVC>();
    foundation::MainLoop::main().post([weak] {
        if (auto s = weak.lock()) s->switchWhenNothingPresented();
    });
}

// Switching while this page or the login screen is still appearing or going would cut their
// appearance events short, so the switch waits until nothing is presented over the tab bar.
void UserHomeVC::switchWhenNothingPresented() {
    auto tabs = tabBarController();
    if (!tabs) return;
    if (tabs->presentedViewController()) {
        std::weak_ptr<UserHomeVC> weak = self<UserHomeVC>();
        // Looks again every 0.05 seconds. The page is held weakly, so the polling stops once it is
        // destroyed, and also once it has no tab bar controller.
        foundation::MainLoop::main().after(kPresentedPoll, [weak] {
            if (auto s = weak.lock()) s->switchWhenNothingPresented();
        });
        return;
    }
    // Not when the user went to another tab meanwhile.
    auto nav = navigationController();
    if (nav && tabs->selectedViewController() == nav) tabs->setSelectedIndex(0);
}

// Loads the own page. A good reply clears jumpToHome and shows the data, a reply that says "not
// logged in" sets it for the next appearance, and a network error is only logged, leaving the
// screen as it was.
void UserHomeVC::getUserData() {
    std::weak_ptr<UserHomeVC> weak = self<UserHomeVC>();
    ReplyOptions o;
    o.toastNoLogin = true;
    o.loginFlag = true;
    ServerController::getUserHomeData(
        ReplyCheck::handle(
            weak,
            [weak](const Json& reply) {
                if (auto s = weak.lock()) {
                    s->jumpToHome = false;
                    s->showReply(reply);
                }
            },
            o,
            [weak](const Json& reply) {
                if (auto s = weak.lock(); s && ReplyCheck::isNoLogin(reply)) s->jumpToHome = true;
            }),
        [](const NetError& error) { foundation::log("error " + error.message); });
}

// Used by modes 1 and 2, with uid sent as text. It leaves jumpToHome alone, since only the tab
// root uses that mark.
void UserHomeVC::getOtherUserData() {
    std::weak_ptr<UserHomeVC> weak = self<UserHomeVC>();
    ServerController::getOtherUserHomeData(
        std::to_string(uid),
        [weak](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            // Another user's page never prompts for a login.
            if (ReplyCheck::isOk(reply)) s->showReply(reply);
            else ReplyCheck::showToast(ReplyCheck::msg(reply));
        },
        [](const NetError& error) { foundation::log("error " + error.message); });
}

void UserHomeVC::showReply(const Json& reply) {
    userModel = UserModel::modelWithDict(foundation::member(reply, "data"));
    setViewData();
}

void UserHomeVC::setViewData() {
    // The footer is created with the first good reply, so the page has no counters before it;
    // later replies reuse the same view.
    if (!footView) {
        footView = UserFooterView::create({0, 0, ui::Screen::width(), 180});
        footView->setDelegate(self<UserHomeVC>());
        if (otherUser == 2) footView->nameLab->setText("他的游戏人生");
        userTable->setTableFooterView(footView);
    }
    // The header reports its new height during this call, so userHeaderView_bgHeight resizes it
    // and hands it to the table before the rows reload.
    headView->setUserModel(userModel);
    footView->setUserModel(userModel);
    buildRows();
    userTable->reloadData();
}

// Turns the three ranks into the dictionaries the cells read, with each rank as text. ranks must
// keep the order of kBoards.
void UserHomeVC::buildRows() {
    const std::array<std::int32_t, 3> ranks{userModel->intergral_ranking, userModel->pay_week_ranking,
                                            userModel->sign_rangking};
    std::array<Json, 3> rows;
    for (std::size_t i = 0; i < 3; ++i)
        rows[i] = Json{{"title", kBoards[i].title}, {"rank", std::to_string(ranks[i])}, {"img", kBoards[i].img}};
    dict1 = rows[0];
    dict2 = rows[1];
    dict3 = rows[2];
    dataAry = {dict1, dict2, dict3};
}

int UserHomeVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(dataAry.size()); }

ui::TableViewCellPtr UserHomeVC::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    auto cell = tv.dequeueReusableCell<UserHomeCell>("UserHomeCell");
    if (!cell) cell = std::make_shared<UserHomeCell>("UserHomeCell");
    if (path.row >= 0 && path.row < static_cast<int>(dataAry.size()))
        cell->setDict(dataAry[static_cast<std::size_t>(path.row)]);
    return cell;
}

// Takes the board from kBoards, whose order dataAry shares, and passes the uid of the user on
// show.
void UserHomeVC::didSelectRow(ui::TableView&, ui::IndexPath path) {
    if (path.row < 0 || path.row >= static_cast<int>(kBoards.size())) return;
    auto rank = std::make_shared<UserRankVC>();
    rank->setRankType(kBoards[static_cast<std::size_t>(path.row)].type);
    rank->setUid(userModel->uid);
    push(rank);
}

// Pushes with the bottom bar hidden; without a navigation controller the call does nothing.
void UserHomeVC::push(const std::shared_ptr<ui::ViewController>& vc) {
    auto nav = navigationController();
    if (!nav) return;
    vc->hidesBottomBarWhenPushed = true;
    nav->push(vc, true);
}

// Called by hand from viewDidLoad and then by the header after each layout. The table is given the
// header again because its height has changed.
void UserHomeVC::userHeaderView_bgHeight(double height) {
    headView->setFrame({0, 0, ui::Screen::width(), height});
    userTable->setTableHeaderView(headView);
}

// The same button is "back" on pushed pages and opens the account page on the tab root, matching
// the image chosen in viewDidLoad.
void UserHomeVC::userHeaderView_toMine() {
    if (otherUser == 1 || otherUser == 2) back();
    else push(std::make_shared<AccountSafeVC>());
}

void UserHomeVC::userHeaderView_toShop() { push(std::make_shared<PointShopVC>()); }

void UserHomeVC::userHeaderView_toTask() {
    if (auto tabs = tabBarController()) tabs->setSelectedIndex(3);
}

// Opens the level page for a medal in its own navigation stack. Types count from 1, so medal 0 is
// type 1 with pay_level; levels must keep the medal order.
void UserHomeVC::userHeaderView_btnClick(std::int32_t index) {
    if (index < 0 || index > 3) return;
    const std::array<std::int32_t, 4> levels{userModel->pay_level, userModel->sign_level, userModel->comment_level,
                                             userModel->answer_level};
    auto level = std::make_shared<UserLevelVC>();
    level->setBackFlag("1");
    level->setLevelType(index + 1);
    level->setLevel(levels[static_cast<std::size_t>(index)]);
    present(std::make_shared<BaseNavVC>(level), true);
}

// On another user's page each counter only shows a toast with its number. On the own page index 2
// opens the answers, and the other counters do nothing.
void UserHomeVC::userFooterView_btnClick(std::int32_t index) {
    const auto& m = *userModel;
    if (otherUser == 2) {
        auto say = [](std::int32_t n, const std::string& some, const std::string& none) {
            if (n == 0) {
                ReplyCheck::showToast(none);
                return;
            }
            // Puts n in place of "%d", so 12 turns "玩过%d款" into "玩过12款". Each text passed as some
            // must contain "%d", because the position is used unchecked.
            const auto at = some.find("%d");
            ReplyCheck::showToast(some.substr(0, at) + std::to_string(n) + some.substr(at + 2));
        };
        switch (index) {
            case 0: say(m.history_count, "该用户玩过%d款游戏，真棒！", "该用户暂无足迹！"); break;
            case 1: say(m.comment_verify_count, "该用户发布过%d条游戏点评，真棒！", "该用户暂未发布过点评！"); break;
            case 2: say(m.answer_verify_count, "该用户解答游戏问题%d次，真棒！", "该用户暂未参与回答"); break;
            case 3: say(m.like_total_count, "该用户被赞过%d次，真棒！", "该用户暂未收到赞"); break;
            default: break;
        }
        return;
    }
    if (index == 2) {
        auto qa = std::make_shared<UserAskQuestionVC>();
        // A uid of 0 means none was set on this page, so the one from the loaded model is used.
        qa->setUid(uid != 0 ? uid : m.uid);
        push(qa);
    }
}

// Loads the data straight after a login; a good reply also clears the jumpToHome set by
// presentLogin.
void UserHomeVC::loginSuccess() { getUserData(); }
