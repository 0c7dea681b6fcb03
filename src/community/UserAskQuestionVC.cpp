/*
 * Shows one user's questions and answers as two tables that take turns under one profile header,
 * with a top bar that fades in on scrolling. Each table has its own pager: a JSON reply becomes
 * QuestionModel entries in ansAry or quesAry, and the table methods read those arrays, telling the
 * tabs apart by the table's address. The first answer page also fills the header, the game strip
 * and the empty-state view. type says which tab shows and game_show follows it. headView, noneView
 * and gameView are single views, moved to wherever they are needed.
 */
#include "community/UserAskQuestionVC.h"

#include "community/AskQuestionDetailVC.h"
#include "community/AskQuestionVC.h"
#include "community/UserAskQuestionCell.h"
#include "community/UserAskQuestionCell1.h"
#include "community/UserCanAnswerGameVC.h"
#include "community/UserCanAnswerView.h"
#include "data/ModelRule.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "kit/PagedList.h"
#include "kit/TabStrip.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/NavView.h"
#include "shell/ZRVWebGameVC.h"

namespace {

// Tests both sides, so a screen 812 points long is recognised upright or turned.
bool notched() { return ui::Screen::height() == 812 || ui::Screen::width() == 812; }
double topHeight() { return notched() ? 88 : 64; }
// Scroll distance in points handed to the bar as its limit; scrollViewDidScroll measures its icon
// change against the same value.
constexpr double kLimit = 125;

// Reads the screen's view for the height, so call it only once that view exists. The screen serves
// both tables as data source and delegate, which is why each table method compares addresses
// first.
std::shared_ptr<ui::TableView> makeTable(const std::shared_ptr<UserAskQuestionVC>& self, const char* identifier) {
    auto t = ui::TableView::create({0, 0, ui::Screen::width(), self->view()->frame().height()},
                                   ui::TableView::Style::Grouped);
    t->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    t->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    t->setSectionFooterHeight(0);
    t->setIdentifier(identifier);
    t->setDataSource(self);
    t->setDelegate(self);
    return t;
}

}  // namespace

// ---- building

void UserAskQuestionVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    userModel = TempData::getuserdata();
    ansAry.clear();
    quesAry.clear();
    canAnswerGameAry.clear();
    type = 1;
    game_show = 0;
    // The order counts: addHeadView hangs the header on the ansTable made here, and the bar is
    // added last so that it lies above both tables. No request starts in this method;
    // viewWillAppear asks for the first page.
    initSubview();
    addHeadView();
    initBarManager();
}

void UserAskQuestionVC::initSubview() {
    auto self = this->self<UserAskQuestionVC>();
    // The screen owns the pagers, the strip and the views that keep these callbacks. Capturing it
    // strongly would form a cycle and it would never be freed, so each callback locks the weak
    // pointer and does nothing once the screen is gone.
    std::weak_ptr<UserAskQuestionVC> weak = self;
    view()->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    ansTable = makeTable(self, "UserAskQuestionVC.answers");
    quesTable = makeTable(self, "UserAskQuestionVC.questions");
    quesTable->setHidden(true);
    view()->addSubview(quesTable);
    view()->addSubview(ansTable);

    PagedList::Options a;
    a.end = PagedList::EndRule::NotAList;
    a.atEnd = PagedList::AtEnd::HideFooter;
    a.listKey = "list";
    a.screen = self;
    // The prompt marks its cancel, so the next appearance does not meet "no_login" again at once.
    a.reply.loginFlag = true;
    // rows stays empty because the answers need more than a plain append: answerReply resets the
    // arrays from the whole reply, and answerRows then adds the title row and sorts the list.
    ansPaging_ = PagedList::attach(
        ansTable,
        {.request =
             [](int page, int count, const std::string&, Success ok, Failure fail) {
                 ServerController::getUserAskAndAnswerCenterData(page, count, std::move(ok), std::move(fail));
             },
         .rows = {},
         .count = [weak]() -> std::size_t {
             auto s = weak.lock();
             return s ? s->ansAry.size() : 0;
         },
         .reply =
             [weak](const Json& reply, int page) {
                 if (auto s = weak.lock()) s->answerReply(reply, page);
             },
         .ended = {},
         .received =
             [weak](int page, const Json& list) {
                 if (auto s = weak.lock()) s->answerRows(page, list);
             }},
        a);

    PagedList::Options q;
    q.end = PagedList::EndRule::NotAList;
    q.atEnd = PagedList::AtEnd::HideFooter;
    q.quietRefusals = true;  // every refusal, "no_login" too, only shows its msg (below)
    q.screen = self;
    quesPaging_ = PagedList::attach(
        quesTable,
        {.request =
             [](int page, int count, const std::string&, Success ok, Failure fail) {
                 ServerController::getUserQuesData(page, count, std::move(ok), std::move(fail));
             },
         .rows = {},
         .count = [weak]() -> std::size_t {
             auto s = weak.lock();
             return s ? s->quesAry.size() : 0;
         },
         .reply =
             [](const Json& reply, int) {
                 if (!ReplyCheck::isOk(reply)) ReplyCheck::showToast(ReplyCheck::msg(reply));
             },
         .ended = {},
         .received =
             [weak](int page, const Json& list) {
                 if (auto s = weak.lock()) s->questionRows(page, list);
             }},
        q);

    // Not added to any view yet; viewForHeader places it above the answers once there are games to
    // show.
    gameView = UserCanAnswerView::create({0, 0, ui::Screen::width(), kStrip});
    gameView->setGameClick([weak](std::shared_ptr<QuestionModel> game) {
        if (auto s = weak.lock()) s->openGame(game);
    });
}

void UserAskQuestionVC::addHeadView() {
    const double W = ui::Screen::width();
    const double N = topHeight();
    auto self = this->self<UserAskQuestionVC>();
    // The parts below are stacked from each other's frames, while this height is fixed, so a
    // change to one part must be matched here. With a 64 bar the header is 270 high: avatar 60 to
    // 145, badge 133 to 155, name 160 to 185, motto 190 to 210, rule at 220, tabs 220.5 to 260.5,
    // grey band 265 to 270.
    headView = std::make_shared<ui::View>(ui::Rect{0, 0, W, N + 206});
    headView->setBackgroundColor(ui::Color::white());
    headView->setIdentifier("UserAskQuestionVC.head");
    auto bg = Kit::imageView({0, 0, W, N + 86}, "zrv_user_bg1");
    headView->addSubview(bg);
    auto tra = Kit::imageView({0, bg->frame().maxY() - 40, W, 40}, "zrv_user_tra");
    headView->addSubview(tra);

    headImg = Kit::imageView({(W - 85) / 2, tra->frame().y() - 50, 85, 85}, "", 42.5);
    headImg->setBorder(5, ui::Color::white());
    // Picture, level and name come from the stored user data first; answerReply replaces them with
    // the userinfo of the reply.
    headImg->setImageURL(userModel ? userModel->user_icon : "", "bt_head");
    headView->addSubview(headImg);

    LevelBadge::Style badge;
    badge.icon = {10, 3, 16, 16};
    badge.name = {22, 0, 40, 22};
    badge.fontSize = 13;
    badge.colour = 0xDB6D0A;
    levelBadge = LevelBadge::create({(W - 65) / 2, headImg->frame().maxY() - 12, 65, 22}, badge);
    levelBadge->setLevel(userModel ? userModel->user_level : 0);
    headView->addSubview(levelBadge);

    nameLab = Kit::label({0, levelBadge->frame().maxY() + 5, W, 25}, 17, 0x333333, true);
    nameLab->setTextAlignment(ui::TextAlignment::Center);
    nameLab->setText(userModel ? userModel->user_nickname : "");
    headView->addSubview(nameLab);
    auto motto = Kit::label({0, nameLab->frame().maxY() + 5, W, 20}, 13, 0x999999);
    motto->setTextAlignment(ui::TextAlignment::Center);
    motto->setText("乐于助人的人，运气都不会太差哟~");
    headView->addSubview(motto);
    auto rule = Kit::line({0, motto->frame().maxY() + 10, W, 0.5});
    headView->addSubview(rule);

    // Worked out once, while the view loads, so uid must be set before that. Without stored user
    // data the centre counts as another user's.
    const bool mine = userModel && userModel->uid == uid;
    const double tabY = rule->frame().maxY();
    // Two buttons of 80 with a gap of 50 make 210, centred as a group: on a 375 wide screen they
    // start at 82.5 and 212.5.
    ansBtn = Kit::button({(W - 210) / 2, tabY, 80, 40}, mine ? "我来回答" : "Ta的回答", 18, 0xFF982C);
    ansBtn->setIdentifier("UserAskQuestionVC.ans");
    askBtn = Kit::button({(W - 210) / 2 + 130, tabY, 80, 40}, mine ? "我的提问" : "Ta的提问", 18, 0x333333);
    askBtn->setIdentifier("UserAskQuestionVC.ask");
    headView->addSubview(ansBtn);
    headView->addSubview(askBtn);
    lineView = std::make_shared<ui::View>(ui::Rect{ansBtn->frame().x(), ansBtn->frame().maxY() - 3, 80, 3});
    lineView->setBackgroundColor(ui::Color::fromHex(0xFF982C));
    lineView->setCornerRadius(1.5);
    headView->addSubview(lineView);
    headView->addSubview(Kit::line({0, headView->frame().height() - 5, W, 5}, 0xF2F2F2));
    ansTable->setTableHeaderView(headView);

    TabStrip::Options o;
    o.selectedColor = ui::Color::fromHex(0xFF982C);
    o.normalColor = ui::Color::fromHex(0x333333);
    o.selectedFont = ui::Font::boldSystem(18);
    o.normalFont = ui::Font::boldSystem(18);
    o.glide = 0.15;
    std::weak_ptr<UserAskQuestionVC> weak = self;
    // The strip reports the chosen index and selectTab does the rest: 0 is the answers, 1 the
    // questions.
    strip_ = TabStrip::attach({ansBtn, askBtn}, lineView, nullptr, o, [weak](int index, bool) {
        if (auto s = weak.lock()) s->selectTab(index);
    });
}

void UserAskQuestionVC::initBarManager() {
    const double W = ui::Screen::width();
    std::weak_ptr<UserAskQuestionVC> weak = self<UserAskQuestionVC>();
    navView = NavView::create({0, 0, W, topHeight()});
    // Starts fully transparent so the header picture shows through; scrollViewDidScroll passes the
    // offset on to change that.
    navView->setBackgroundColor(ui::Color::white().withAlpha(0));
    navView->limitHeight = kLimit;
    navView->backClick = [weak] {
        if (auto s = weak.lock()) s->back();
    };
    // The bar's share button serves as the help button here, hence the help icon below and the
    // help page on a tap.
    navView->shareClick = [weak] {
        if (auto s = weak.lock()) s->to_wdTip();
    };
    navView->downManagerClick = [] {};
    if (navView->shareBtn) navView->shareBtn->setImageNamed("zrv_task_help");
    if (navView->downBtn) navView->downBtn->setHidden(true);
    navView->title = userModel ? userModel->user_nickname : "";
    if (navView->titleLab) navView->titleLab->setText(navView->title);
    view()->addSubview(navView);
}

void UserAskQuestionVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
    userModel = TempData::getuserdata();
    // Back from a login screen that was closed: once without asking, or it would come straight back.
    if (foundation::str(TempData::getcontrollerdata(), "flag") == "1") {
        // The flag is cleared as it is read, so only this one appearance skips loading; the next
        // one asks again.
        TempData::setcontrollerdata(Json());
        return;
    }
    // Also the first load, as this runs after viewDidLoad has made the pagers.
    if (type == 1) getUserAskData();
    else getUserQuesData();
}

// ---- tabs

void UserAskQuestionVC::to_ans() { strip_->select(0); }
// Goes through the strip instead of calling selectTab directly, so the title colours and the line
// under them follow the list.
void UserAskQuestionVC::to_ask() { strip_->select(1); }

// Switches the lists when the index differs from the tab shown, then asks for page 1 either way,
// so tapping the current tab simply reloads it.
void UserAskQuestionVC::selectTab(int index) {
    const int was = type;
    type = index == 0 ? 1 : 2;
    game_show = type == 1 ? 0 : 1;
    if (was != type) {
        // The list left behind takes no more replies; the header moves to the list shown.
        (was == 1 ? ansPaging_ : quesPaging_)->dropPending();
        auto from = was == 1 ? ansTable : quesTable;
        auto to = shownTable();
        // The header is one view shared by both tables, so it is taken off the old table before
        // the new one gets it.
        from->setTableHeaderView(nullptr);
        to->setTableHeaderView(headView);
        from->setHidden(true);
        to->setHidden(false);
        view()->bringSubviewToFront(to);
        // Must follow the line above, which would otherwise leave the table covering the bar.
        view()->bringSubviewToFront(navView);
        // The two tables keep separate scroll offsets, so the bar's fade and icon are worked out
        // again for the one now shown.
        scrollViewDidScroll(*to);
    }
    if (type == 1) getUserAskData();
    else getUserQuesData();
}

// ---- loading

void UserAskQuestionVC::getUserAskData() { ansPaging_->refresh(); }
void UserAskQuestionVC::getUserQuesData() { quesPaging_->refresh(); }

void UserAskQuestionVC::loginSuccess() {
    // Reloads just the tab on screen; the other one is asked when it is selected.
    if (type == 1) getUserAskData();
    else getUserQuesData();
}

// Takes what a first answer page carries besides its rows. A refused reply or a later page returns
// at once and leaves header, games and rows as they were. It has to run before answerRows, which
// appends to ansAry without clearing it and looks at canAnswerGameAry to choose the empty state.
void UserAskQuestionVC::answerReply(const Json& reply, int page) {
    if (!ReplyCheck::isOk(reply) || page != 1) return;
    const Json& data = foundation::member(reply, "data");
    const Json& info = foundation::member(data, "userinfo");
    ansAry.clear();
    canAnswerGameAry.clear();
    headImg->setImageURL(foundation::str(info, "user_icon"), "bt_head");
    nameLab->setText(foundation::str(info, "user_nickname"));
    // A level that is absent or does not convert to a number becomes 0.
    levelBadge->setLevel(ModelRule::toInt32(foundation::member(info, "user_level")).value_or(0));
    // Built once and kept; until then questionRows has no empty picture to show. The height keeps
    // the 750 by 271 proportion, so a width of 375 gives 135.5.
    if (!noneView) {
        const double W = ui::Screen::width();
        noneView = std::make_shared<ui::View>(ui::Rect{0, 0, W, W * 271 / 750});
        noneView->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
        auto img = Kit::imageView(noneView->bounds(), "bt_none2");
        img->setIdentifier("UserAskQuestionVC.none");
        noneView->addSubview(img);
    }
    // Removes an empty picture left by an earlier load; answerRows puts it back if this page has
    // neither list nor games.
    ansTable->setTableFooterView(nullptr);
    const Json& games = foundation::member(data, "can_answer_game_list");
    if (games.is_array())
        for (const Json& g : games)
            if (g.is_object()) canAnswerGameAry.push_back(QuestionModel::modelWithDict(g));
    // The extra entry holds no game, only the kMore name. It goes in last so its tile ends the
    // strip, and openGame sends it to the full grid instead of a game's board.
    if (ModelRule::toInt32(foundation::member(data, "is_more")).value_or(0) == 1) {
        auto more = std::make_shared<QuestionModel>();
        more->gamename = QuestionModel::kMore;
        canAnswerGameAry.push_back(more);
    }
    gameView->setGameAry(canAnswerGameAry);
}

void UserAskQuestionVC::answerRows(int page, const Json& list) {
    if (list.is_array()) {
        // The null entry is the title row. Code that reads ansAry must test for it, as cellForRow,
        // heightForRow and didSelectRow do.
        if (page == 1) ansAry.push_back(nullptr);
        // Two passes put the entries with is_answered 0 before those with 1, keeping the reply's
        // order within each group: 1, 0, 1 becomes 0, 1, 1. The sorting is per page, so a later
        // page's 0 entries follow the earlier page's 1 entries. An entry with another value gets
        // no row.
        for (int answered : {0, 1})
            for (const Json& item : list) {
                if (!item.is_object()) continue;
                auto q = QuestionModel::modelWithDict(item);
                if (q->is_answered == answered) ansAry.push_back(q);
            }
    } else if (page == 1 && canAnswerGameAry.empty()) {
        // Only when there are no games either; with games the strip still gives the tab something
        // to show.
        showNone(*ansTable);
    }
}

void UserAskQuestionVC::questionRows(int page, const Json& list) {
    // Cleared before the list is examined, so a first page without a list empties the tab.
    if (page == 1) quesAry.clear();
    if (list.is_array()) {
        for (const Json& item : list)
            if (item.is_object()) quesAry.push_back(QuestionModel::modelWithDict(item));
        // An empty array still counts as a list and shows no empty picture.
        quesTable->setTableFooterView(nullptr);
    } else if (page == 1 && noneView) {
        showNone(*quesTable);
    }
}

void UserAskQuestionVC::showNone(ui::TableView& table) {
    // One footer view, shown by the list on screen.
    ansTable->setTableFooterView(nullptr);
    quesTable->setTableFooterView(nullptr);
    // Both footers are cleared first because noneView can have only one parent.
    table.setTableFooterView(noneView);
}

// ---- rows

int UserAskQuestionVC::numberOfRows(ui::TableView& tv, int) {
    return static_cast<int>(&tv == ansTable.get() ? ansAry.size() : quesAry.size());
}

ui::TableViewCellPtr UserAskQuestionVC::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    const auto i = static_cast<std::size_t>(path.row);
    if (&tv == ansTable.get()) {
        auto model = ansAry.at(i);
        // A null entry gets the fixed title cell. Its content does not depend on the data, so it
        // is built once and reused as it is, under an identifier of its own to keep it apart from
        // the question rows.
        if (!model) {
            auto cell = tv.dequeueReusableCell("UserAskQuestionVC.title");
            if (!cell) {
                const double W = ui::Screen::width();
                cell = std::make_shared<ui::TableViewCell>("UserAskQuestionVC.title");
                cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
                cell->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
                cell->contentView()->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
                cell->contentView()->addSubview(Kit::imageView({15, 16, 23, 23}, "zrv_user_yh"));
                auto title = Kit::label({42, 20, W - 45, 14}, 13, 0x333333);
                title->setText("我回答的问题");
                cell->contentView()->addSubview(title);
            }
            return cell;
        }
        auto cell = tv.dequeueReusableCell<UserAskQuestionCell>(UserAskQuestionCell::kReuseIdentifier);
        if (!cell) cell = UserAskQuestionCell::create(UserAskQuestionCell::kReuseIdentifier);
        cell->setCellData(model, uid);
        return cell;
    }
    auto cell = tv.dequeueReusableCell<UserAskQuestionCell1>(UserAskQuestionCell1::kReuseIdentifier);
    if (!cell) cell = UserAskQuestionCell1::create(UserAskQuestionCell1::kReuseIdentifier);
    cell->setQuestionModel(quesAry.at(i));
    return cell;
}

double UserAskQuestionVC::heightForRow(ui::TableView& tv, ui::IndexPath path) {
    // Must agree with cellForRow on which entry is the title: 55 for null, 130 for a question.
    if (&tv == ansTable.get() && !ansAry.at(static_cast<std::size_t>(path.row))) return kTitleRow;
    return kRow;
}

double UserAskQuestionVC::heightForHeader(ui::TableView& tv, int) {
    // With no games the height is 0, and viewForHeader relies on that to return no view.
    return &tv == ansTable.get() && game_show == 0 && !canAnswerGameAry.empty() ? kStrip : 0;
}

std::shared_ptr<ui::View> UserAskQuestionVC::viewForHeader(ui::TableView& tv, int section) {
    if (heightForHeader(tv, section) == 0) return nullptr;
    auto holder = std::make_shared<ui::View>(ui::Rect{0, 0, ui::Screen::width(), kStrip});
    // A new holder is made on each call, but the strip is the same view and has to leave its
    // previous holder first.
    gameView->removeFromSuperview();
    holder->addSubview(gameView);
    return holder;
}

void UserAskQuestionVC::didSelectRow(ui::TableView& tv, ui::IndexPath path) {
    tv.deselectRow(path, true);
    const auto i = static_cast<std::size_t>(path.row);
    if (&tv == ansTable.get()) {
        // The title row is null and opens nothing.
        if (i < ansAry.size() && ansAry[i]) openQuestion(ansAry[i]->qid);
    } else if (i < quesAry.size() && quesAry[i]->verify_status != -1) {
        openQuestion(quesAry[i]->qid);
    }
}

void UserAskQuestionVC::scrollViewDidScroll(ui::ScrollView& sv) {
    // Both tables report here from the moment initSubview makes them, before the bar exists.
    if (!navView) return;
    const double offset = sv.contentOffset().y;
    navView->setNavAlpha(offset);
    // The icon changes at 0.3 of the limit, 37.5 points: at 37 it is still the first one, at 38
    // the second.
    if (navView->shareBtn) navView->shareBtn->setImageNamed(offset / kLimit >= 0.3 ? "zrv_task_help1" : "zrv_task_help");
}

// ---- taps

void UserAskQuestionVC::openQuestion(std::int32_t qid) {
    auto nav = navigationController();
    if (!nav) return;
    auto detail = std::make_shared<AskQuestionDetailVC>();
    detail->setQid(qid);
    nav->push(detail, true);
}

void UserAskQuestionVC::openGame(const std::shared_ptr<QuestionModel>& game) {
    auto nav = navigationController();
    if (!nav || !game) return;
    // The "more" entry opens the grid for the same uid; a real game opens its question board by
    // gameid.
    if (game->isMore()) {
        auto grid = std::make_shared<UserCanAnswerGameVC>();
        grid->setUid(uid);
        nav->push(grid, true);
        return;
    }
    auto board = std::make_shared<AskQuestionVC>();
    board->setGameid(game->gameid);
    nav->push(board, true);
}

void UserAskQuestionVC::to_wdTip() {
    auto nav = navigationController();
    if (!nav) return;
    auto web = std::make_shared<ZRVWebGameVC>();
    // The host is read from the settings on each tap, so a changed setting applies the next time
    // the page opens.
    web->setWebURL("http://" + foundation::Settings::shared().text("maker_web_host") + "/index.php/gf/qa");
    nav->push(web, true);
}
