/*
 * Runs four ranking boards in a horizontal pager, with one table of types, titles and pictures
 * giving the order of pages and tabs. A tab selection ends in selected, which records the board's
 * type and requests its data; the reply is handed to the board it was requested for. The boards
 * report taps, pulls and scrolling back through the delegate methods, which open a home page,
 * reload, or swap the tabs for a title bar.
 */
#include "community/UserRankVC.h"

#include "community/RankModel.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "kit/TabStrip.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/NavView.h"
#include "shell/StandIns.h"

namespace {

struct Board {
    const char* type;
    const char* title;
    const char* mask;
};

// The position here is the page number, and board, pageOf and the tabs rely on the same order. The
// type is also what the server is asked for, so its spelling has to stay.
const std::array<Board, 4> kBoards{{
    {"intergral", "积分榜", "zrv_user_rankbg1"},
    {"pay_week", "土豪榜(周)", "zrv_user_rankbg2"},
    {"pay", "土豪榜(总)", "zrv_user_rankbg3"},
    {"sign", "签到榜", "zrv_user_rankbg4"},
}};

bool notched() { return ui::Screen::height() == 812 || ui::Screen::width() == 812; }

}  // namespace

// Compares only the first three types; "sign" and any unknown type fall through to page 3.
int UserRankVC::pageOf(const std::string& type) {
    for (int i = 0; i < 3; ++i)
        if (type == kBoards[static_cast<std::size_t>(i)].type) return i;
    return 3;
}

std::shared_ptr<UserRankView> UserRankVC::board(int page) const {
    switch (page) {
        case 0: return jfRankView;
        case 1: return thRankView1;
        case 2: return thRankView2;
        default: return qdRankView;
    }
}

void UserRankVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    const double W = ui::Screen::width();
    const double H = view()->frame().height();
    auto self = this->self<UserRankVC>();
    std::weak_ptr<UserRankVC> weak = self;

    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, W, H});
    mainScroll->setPagingEnabled(true);
    mainScroll->setShowsHorizontalScrollIndicator(false);
    mainScroll->setShowsVerticalScrollIndicator(false);
    mainScroll->setContentSize({4 * W, H});
    mainScroll->setIdentifier("UserRankVC.pager");
    view()->addSubview(mainScroll);
    for (int i = 0; i < 4; ++i) {
        auto b = UserRankView::create({W * i, 0, W, H});
        b->setRankType(kBoards[static_cast<std::size_t>(i)].type);
        b->maskImg->setImageNamed(kBoards[static_cast<std::size_t>(i)].mask);
        // The board gives its delegate back through lock, so it does not keep this screen alive.
        b->delegate = self;
        mainScroll->addSubview(b);
        (i == 0 ? jfRankView : i == 1 ? thRankView1 : i == 2 ? thRankView2 : qdRankView) = b;
    }

    navView = NavView::create({0, 0, W, notched() ? 88.0 : 64.0});
    navView->setBackgroundColor(ui::Color::white().withAlpha(0));
    navView->limitHeight = 200;
    navView->backClick = [weak] {
        if (auto s = weak.lock()) s->back();
    };
    navView->shareClick = [] {};
    navView->downManagerClick = [] {};
    if (navView->shareBtn) navView->shareBtn->setHidden(true);
    if (navView->downBtn) navView->downBtn->setHidden(true);
    navView->title = kBoards[0].title;
    if (navView->titleLab) {
        navView->titleLab->setText(kBoards[0].title);
        navView->titleLab->setHidden(true);
    }
    view()->addSubview(navView);

    const double tabW = (W - 40) / 4;
    // The tabs start 40 from the left and share the rest: on a 375 wide screen each is 83.75 wide.
    btnView = std::make_shared<ui::View>(ui::Rect{40, statusHeight, W - 40, 44});
    std::vector<std::shared_ptr<ui::Button>> tabs;
    for (int i = 0; i < 4; ++i) {
        auto tab = Kit::button({tabW * i, 0, tabW, 44}, kBoards[static_cast<std::size_t>(i)].title, 14, 0x666666);
        tab->setIdentifier(std::string("UserRankVC.tab.") + kBoards[static_cast<std::size_t>(i)].type);
        btnView->addSubview(tab);
        tabs.push_back(tab);
    }
    jfBtn = tabs[0];
    thBtn1 = tabs[1];
    thBtn2 = tabs[2];
    qdBtn = tabs[3];
    view()->addSubview(btnView);

    // This caption serves as the strip's underline: it sits below the selected tab and moves along
    // with the selection.
    freshLab = Kit::label({40, btnView->frame().maxY() - 20, tabW, 44}, 13, 0x666666);
    freshLab->setText("实时刷新");
    freshLab->setTextAlignment(ui::TextAlignment::Center);
    view()->addSubview(freshLab);

    TabStrip::Options o;
    o.selectedColor = ui::Color::fromHex(0x333333);
    o.normalColor = ui::Color::fromHex(0x666666);
    o.selectedFont = ui::Font::boldSystem(15);
    o.normalFont = ui::Font::system(14);
    o.glide = 0.14;
    const double freshY = btnView->frame().maxY() - 20;
    o.underlineFrame = [tabW, freshY](int, const ui::Button& tab, const ui::View&) {
        // The tab's x is relative to btnView, while the caption lies in the screen's view, so the
        // 40 offset of btnView is added back. The second tab on a 375 wide screen gives 83.75 + 40
        // = 123.75.
        return ui::Rect{tab.frame().x() + 40, freshY, tabW, 44};
    };
    o.swipeAt = TabStrip::SwipeAt::DragEnd;
    o.outside = TabStrip::Outside::LastTab;
    // Attached last, because the callback leads to selected, which uses navView without a check,
    // and on to the boards.
    strip_ = TabStrip::attach(tabs, freshLab, mainScroll, o, [weak](int index, bool) {
        if (auto s = weak.lock()) s->selected(index);
    });
    strip_->select(pageOf(rankType));
}

void UserRankVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
}

void UserRankVC::selected(int page) {
    const Board& b = kBoards[static_cast<std::size_t>(std::clamp(page, 0, 3))];
    // From here on the type is always one of the four, even if the screen was opened with another
    // string. Pull to refresh and login both reload whatever is stored here.
    rankType = b.type;
    navView->title = b.title;
    if (navView->titleLab) navView->titleLab->setText(b.title);
    getUserRank(rankType);
}

void UserRankVC::getUserRank(const std::string& type) {
    std::weak_ptr<UserRankVC> weak = self<UserRankVC>();
    ReplyOptions o;
    o.toastNoLogin = true;
    // The callback captures the requested type instead of reading rankType when the reply comes,
    // so a reply that arrives after a change of tab still fills its own board. A network error is
    // only logged, and the board keeps its rows.
    ServerController::getUserRank(
        type,
        ReplyCheck::handle(weak,
                           [weak, type](const Json& reply) {
                               auto s = weak.lock();
                               if (!s) return;
                               auto b = s->board(pageOf(type));
                               // The type goes in before the data, because setDict reads it to
                               // choose the footer's measure.
                               b->setRankType(type);
                               b->setDict(foundation::member(reply, "data"));
                           },
                           o),
        [](const NetError& error) { foundation::log("error " + error.message); });
}

void UserRankVC::rankTableClick(const std::shared_ptr<RankModel>& model) {
    auto nav = navigationController();
    if (!model || !nav) return;
    auto user = TempData::getuserdata();
    auto home = std::make_shared<UserHomeVC>();
    // Mode 1 needs a signed-in user with the row's uid; with nobody signed in, each row opens as
    // another user's page.
    home->setOtherUser(user && user->uid == model->uid ? 1 : 2);
    home->setUid(model->uid);
    nav->push(home, true);
}

void UserRankVC::rankTableRefresh() { getUserRank(rankType); }

void UserRankVC::rankTableContentOffset(UserRankView&, ui::Point point) {
    // At rest the table's offset is exactly -kCover, so the title bar appears as soon as the rows
    // move up at all, and the tabs return at rest or when pulled down.
    const bool up = point.y > -UserRankView::kCover;
    auto nav = navView;
    auto fresh = freshLab;
    // The animation holds the two views themselves, so they outlive it even if the screen is
    // closed meanwhile.
    ui::Animation::animate(0.14, [nav, fresh, up] {
        nav->setBackgroundColor(ui::Color::white(up ? 1.0 : 0.0));
        if (nav->titleLab) nav->titleLab->setHidden(!up);
        fresh->setHidden(up);
    });
    // The bar and the tabs overlap, so the one in use is brought to the front, where it also
    // receives the touches.
    if (up) view()->bringSubviewToFront(navView);
    else view()->bringSubviewToFront(btnView);
}

void UserRankVC::loginSuccess() { getUserRank(rankType); }
