/*
 * Shows one question with its answers and lets the user answer it. viewDidLoad builds the table
 * and attaches a PagedList, whose request feeds two paths: the rows go into answerAry, and the
 * whole reply goes to detailReply, which rebuilds the table's header and the answer bar. Sending
 * an answer ends in the same request, so the new state comes from the server and is not patched in
 * locally. dataDic keeps the data of the last accepted reply, and the taps read the game and the
 * question text from it. Callbacks hold the screen weakly and do nothing once it is gone.
 */
#include "community/AskQuestionDetailVC.h"

#include <algorithm>

#include "account/LoginVC.h"
#include "community/AskQuestionTipView.h"
#include "community/AskQuestionVC.h"
#include "community/QuestionText.h"
#include "community/SendQuestionOrAnswerView.h"
#include "data/ModelRule.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "kit/Kit.h"
#include "kit/OverlayView.h"
#include "kit/PagedList.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Utf16.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"

namespace {

// Screens with a side of 812 points, upright or turned, get 34 more points at the bottom. The bar
// grows from 50 to 84 and the table shrinks by as much, so the table frames and buildAnswerBar
// must use the same numbers.
bool notched() { return ui::Screen::height() == 812 || ui::Screen::width() == 812; }

// A missing or unconvertible value reads as 0, so callers cannot tell it from a real 0. For
// can_answer that means an active bar.
int intOf(const Json& dict, std::string_view key) {
    return ModelRule::toInt32(foundation::member(dict, key)).value_or(0);
}

// A button over a frame that runs an action; the views under it show what it is.
std::shared_ptr<ui::Button> tapArea(ui::Rect frame, const std::string& identifier, std::function<void()> run) {
    auto b = std::make_shared<ui::Button>(frame);
    b->setIdentifier(identifier);
    b->addAction(ui::TouchUpInside, [run = std::move(run)](ui::Control&) { run(); });
    return b;
}

}  // namespace

// The help button gets its action in viewDidLoad, because a shared pointer to the screen cannot be
// had while its constructor runs.
AskQuestionDetailVC::AskQuestionDetailVC() {
    setTitle("问答详情");
    helpBtn = std::make_shared<ui::Button>(ui::Rect{0, 0, 23, 23});
    helpBtn->setImageNamed("zrv_task_help1");
    helpBtn->setIdentifier("AskQuestionDetailVC.help");
    navigationItem().setRightItem(ui::BarButtonItem::withView(helpBtn));
}

// Codes not listed give an inactive bar with an icon and no text. detailReply tests for -1 itself
// and does not read shown, so the two have to agree on which code hides the bar.
AskQuestionDetailVC::BarLook AskQuestionDetailVC::barLook(int canAnswer) {
    switch (canAnswer) {
        case 0:
        case 1: return {true, true, "at_3", "这游戏我玩过，我来说说"};
        case -1: return {false, false, "", ""};
        case -2: return {true, false, "zrv_wd_help", "你已经回答过了，在去帮帮其他人吧！"};
        case -3: return {true, false, "zrv_wd_help", "近期玩过该游戏的玩家才可回答哟~"};
        case -4: return {true, false, "zrv_wd_help", "今日已回答的够多了，明日再来呢~"};
        case -5: return {true, false, "zrv_wd_help", "该问题已经得到解决，请去帮帮其他人吧！"};
        default: return {true, false, "zrv_wd_help", ""};
    }
}

// ---- building

void AskQuestionDetailVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    auto self = this->self<AskQuestionDetailVC>();
    std::weak_ptr<AskQuestionDetailVC> weak = self;
    // The screen owns the button and the button owns this action; a strong pointer here would keep
    // the screen alive forever.
    helpBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->showTip();
    });
    // Has to come before the list is attached, since it creates the tableView passed to it.
    initSubview();

    PagedList::Options o;
    o.end = PagedList::EndRule::NotAList;
    o.pullUp = false;  // one page of answers only
    o.listKey = "answer_list";
    o.emptyPicture = "zrv_none5";
    o.pictureTop = 20;
    o.quietRefusals = true;  // a refusal only shows its msg (below)
    o.screen = self;
    paging_ = PagedList::attach(
        tableView,
        {.request =
             [qid = qid](int, int count, const std::string&, Success ok, Failure fail) {
                 // The page number handed in is ignored and 1 is sent. qid was copied when the
                 // view loaded, so setQid has to be called before that; a later change would reach
                 // answerQuestion but not this request.
                 ServerController::getGameQuestionDetail(qid, 1, count, std::move(ok), std::move(fail));
             },
         .rows =
             [weak](const Json& list, bool replace) {
                 auto s = weak.lock();
                 if (!s) return;
                 // A refresh replaces the answers, otherwise they would appear twice after each
                 // reload. Items that are not objects are skipped, so answerAry can be shorter
                 // than the list in the reply.
                 if (replace) s->answerAry.clear();
                 for (const Json& item : list)
                     if (item.is_object()) s->answerAry.push_back(QuestionModel::modelWithDict(item));
             },
         .count = [weak]() -> std::size_t {
             auto s = weak.lock();
             return s ? s->answerAry.size() : 0;
         },
         .reply =
             [weak](const Json& reply, int) {
                 if (auto s = weak.lock()) s->detailReply(reply);
             },
         .ended = {},
         .received = {}},
        o);
    // Uses paging_, so it has to follow the attach above.
    getQuestionDetail();
}

void AskQuestionDetailVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
    // Paired with the release in viewWillDisappear, so that it is engaged just while this screen
    // is up.
    ownBar_.engage();
}

void AskQuestionDetailVC::viewWillDisappear(bool animated) {
    BaseVC::viewWillDisappear(animated);
    ownBar_.release();
}

void AskQuestionDetailVC::initSubview() {
    const double W = ui::Screen::width();
    const double H = view()->frame().height();
    auto self = this->self<AskQuestionDetailVC>();
    view()->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    // Room for the bar is left from the start; detailReply gives it back to the table if the reply
    // calls for no bar.
    tableView = ui::TableView::create({0, navHeight, W, H - navHeight - 50 - (notched() ? 34 : 0)});
    tableView->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    tableView->setSeparatorColor(ui::Color::fromHex(0xEEEEEE));
    tableView->setSeparatorInset({0, 15, 0, 0});
    tableView->setIdentifier("AskQuestionDetailVC.table");
    tableView->setDataSource(self);
    tableView->setDelegate(self);
    view()->addSubview(tableView);
}

// ---- loading

void AskQuestionDetailVC::getQuestionDetail() { paging_->refresh(); }

void AskQuestionDetailVC::detailReply(const Json& reply) {
    // A refusal leaves the header, the bar and dataDic as the last accepted reply set them.
    if (!ReplyCheck::isOk(reply)) {
        ReplyCheck::showToast(ReplyCheck::msg(reply));
        return;
    }
    dataDic = foundation::member(reply, "data");
    buildHeader(dataDic);
    const int canAnswer = intOf(dataDic, "can_answer");
    // This runs again after each reload, so the old bar has to go first; otherwise bars would pile
    // up, with an old active one possibly still under the new one.
    if (answerBar) {
        answerBar->removeFromSuperview();
        answerBar.reset();
    }
    const double W = ui::Screen::width();
    const double H = view()->frame().height();
    // The bar needs both a code other than -1 and a signed-in user. Without it the table reaches
    // the bottom of the view.
    if (canAnswer != -1 && TempData::getuserdata()) {
        buildAnswerBar(canAnswer);
        tableView->setFrame({0, navHeight, W, H - navHeight - 50 - (notched() ? 34 : 0)});
    } else {
        tableView->setFrame({0, navHeight, W, H - navHeight});
    }
}

// Makes a new header for each accepted reply, working from top to bottom. Everything below the
// question is placed from the frame of the view above it, because the question's height is known
// only after it is measured.
void AskQuestionDetailVC::buildHeader(const Json& d) {
    const double W = ui::Screen::width();
    std::weak_ptr<AskQuestionDetailVC> weak = self<AskQuestionDetailVC>();
    auto head = std::make_shared<ui::View>(ui::Rect{0, 0, W, 0});
    head->setBackgroundColor(ui::Color::white());
    head->setIdentifier("AskQuestionDetailVC.head");

    auto icon = Kit::imageView({15, 15, 55, 55}, "", 10);
    icon->setImageURL(foundation::str(d, "gameicon"), "bt_place_head");
    head->addSubview(icon);
    auto name = Kit::label({80, 15, W - 150, 35}, 17, 0x333333, true);
    name->setText(foundation::str(d, "gamename"));
    head->addSubview(name);
    const std::string questions = QuestionText::count(d, "question_count");
    auto link = Kit::label({80, 50, W - 150, 20}, 13, 0x999999);
    // The coloured range is counted in UTF-16 units, not in bytes, and starts after the four
    // characters of "查看全部".
    link->setAttributedText(ToolClass::labelColor("查看全部" + questions + "个问题>", ui::Color::fromHex(0xFF982C),
                                                  ui::Utf16::length(questions), 4));
    head->addSubview(link);
    head->addSubview(tapArea(link->frame(), "AskQuestionDetailVC.questions", [weak] {
        if (auto s = weak.lock()) s->openQuestions();
    }));

    auto circle = std::make_shared<ui::View>(ui::Rect{W - 70, 15, 55, 55});
    circle->setBackgroundColor(ui::Color::fromHex(0xFFF8F1));
    circle->setCornerRadius(27.5);
    auto gameLab = Kit::label({0, 0, 55, 55}, 14, 0xFF982C);
    gameLab->setNumberOfLines(2);
    gameLab->setTextAlignment(ui::TextAlignment::Center);
    gameLab->setText("游戏\n详情");
    circle->addSubview(gameLab);
    head->addSubview(circle);
    head->addSubview(tapArea(circle->frame(), "AskQuestionDetailVC.game", [weak] {
        if (auto s = weak.lock()) s->openGame();
    }));
    head->addSubview(Kit::line({15, 85, W - 30, 0.5}, 0xF2F2F2));

    // The id is copied into the tap's action, so the tap opens the asker this header shows without
    // looking at dataDic again.
    const std::int32_t asker = ModelRule::toInt32(foundation::member(d, "uid")).value_or(0);
    auto avatar = Kit::imageView({15, 105.5, 55, 55}, "", 27.5);
    avatar->setImageURL(foundation::str(d, "user_icon"), "bt_head");
    head->addSubview(avatar);
    head->addSubview(tapArea(avatar->frame(), "AskQuestionDetailVC.asker", [weak, asker] {
        if (auto s = weak.lock()) s->openUser(asker);
    }));
    const std::string nickname = foundation::str(d, "user_nickname");
    // A long nickname is cut where the level badge after it still ends 15 points before the edge.
    const bool badged = intOf(d, "user_level") != 0;
    // At a width of 375 a badged name is at most 225 wide and ends at 305; the badge then runs
    // from 310 to 360. Without a badge the limit is 270.
    const double nameW = std::min(ToolClass::getSpaceLabelHeight(nickname, ui::Font::system(13), W, 0, 0).width,
                                  badged ? W - 150 : W - 105);
    auto nick = Kit::label({80, 105.5, nameW, 20}, 13, 0x999999);
    nick->setText(nickname);
    head->addSubview(nick);
    LevelBadge::Style badge;
    badge.icon = {6, 3, 12, 12};
    badge.name = {20, 0, 25, 18};
    badge.fontSize = 10;
    badge.colour = 0xFF982C;
    // The badge keeps the text it had for a level past 5, so it lives across replies.
    if (!levelBadge) levelBadge = LevelBadge::create({0, 106.5, 50, 18}, badge);
    // Needs the final frame of the nickname, since the badge sits 5 points after it.
    levelBadge->setFrame({nick->frame().maxX() + 5, 106.5, 50, 18});
    levelBadge->setLevel(intOf(d, "user_level"));
    head->addSubview(levelBadge);
    const auto medals = LevelBadge::medalImages(intOf(d, "pay_level"), intOf(d, "sign_level"),
                                                intOf(d, "comment_level"), intOf(d, "answer_level"));
    for (std::size_t i = 0; i < medals.size(); ++i)
        head->addSubview(Kit::imageView({80 + 22.0 * static_cast<double>(i), nick->frame().maxY() + 5, 20, 23},
                                        medals[i]));

    questionLab = ui::RichLabel::create({80, avatar->frame().maxY(), W - 95, 0});
    questionLab->setFont(ui::Font::system(16));
    questionLab->setTextColor(ui::Color::fromHex(0x333333));
    questionLab->setMarkup(QuestionText::markup(foundation::str(d, "content"), 16));
    questionLab->setIdentifier("AskQuestionDetailVC.question");
    // Measured at the width the label really gets, after font and markup are set, as both change
    // the height. The label was created with height 0 and gets its real frame below.
    const double textH = questionLab->sizeThatFits({W - 95, 0}).height;
    questionLab->setFrame({80, avatar->frame().maxY(), W - 95, textH});
    head->addSubview(questionLab);

    auto date = Kit::label({W - 215, questionLab->frame().maxY() + 10, 200, 20}, 13, 0x999999);
    date->setTextAlignment(ui::TextAlignment::Right);
    date->setText(ToolClass::getDateFromTimestamp(intOf(d, "add_time"), "MM月dd日"));
    head->addSubview(date);
    auto band = Kit::line({0, date->frame().maxY() + 10, W, 5}, 0xF2F2F2);
    head->addSubview(band);
    const double y = band->frame().maxY() + 10;
    head->addSubview(Kit::imageView({15, y, 20, 20}, "zrv_wd_da"));
    const std::string answers = QuestionText::count(d, "a_count");
    auto total = Kit::label({45, y, W - 150, 20}, 13, 0x999999);
    // Here the coloured count starts at 1, after the single character "共".
    total->setAttributedText(ToolClass::labelColor("共" + answers + "条玩家回答", ui::Color::fromHex(0xFF982C),
                                                   ui::Utf16::length(answers), 1));
    head->addSubview(total);

    // The 245 is what surrounds the question: it starts at 160.5, and the date, the band and the
    // answer total with their gaps take 75 below it, which leaves 9.5 at the foot. A question 40
    // high gives a header of 285. If one of those offsets changes, this number has to change too.
    const double height = textH + 245;
    head->setFrame({0, 0, W, height});
    head->addSubview(Kit::line({0, height - 0.5, W, 0.5}));
    headView = head;
    tableView->setTableHeaderView(head);
}

// The pill takes the top 50 points (10 above, 30 high, 10 below) on both kinds of screen; the
// extra 34 stays empty under it.
void AskQuestionDetailVC::buildAnswerBar(int canAnswer) {
    const double W = ui::Screen::width();
    const double H = view()->frame().height();
    const double h = notched() ? 84 : 50;
    answerState = canAnswer;
    const BarLook look = barLook(canAnswer);
    auto bar = std::make_shared<ui::View>(ui::Rect{0, H - h, W, h});
    bar->setBackgroundColor(ui::Color::white());
    bar->setIdentifier("AskQuestionDetailVC.bar");
    bar->addSubview(Kit::line({0, 0, W, 0.5}));
    auto pill = std::make_shared<ui::View>(ui::Rect{15, 10, W - 30, 30});
    pill->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    pill->setCornerRadius(15);
    pill->addSubview(Kit::imageView({10, 7, 16, 16}, look.icon));
    auto text = Kit::label({31, 0, W - 75, 30}, 13, 0x666666);
    text->setText(look.text);
    pill->addSubview(text);
    bar->addSubview(pill);
    // An active bar gets a tap area over the pill. An inactive one gets none; it is paled by a
    // veil over its whole surface and takes no touches.
    if (look.active) {
        std::weak_ptr<AskQuestionDetailVC> weak = self<AskQuestionDetailVC>();
        bar->addSubview(tapArea(pill->frame(), "AskQuestionDetailVC.answer", [weak] {
            if (auto s = weak.lock()) s->toAnswer();
        }));
    } else {
        auto veil = std::make_shared<ui::View>(bar->bounds());
        veil->setBackgroundColor(ui::Color::white().withAlpha(0.4));
        veil->setIdentifier("AskQuestionDetailVC.veil");
        bar->addSubview(veil);
        bar->setUserInteractionEnabled(false);
    }
    answerBar = bar;
    view()->addSubview(bar);
}

// ---- answering

void AskQuestionDetailVC::toAnswer() {
    auto self = this->self<AskQuestionDetailVC>();
    // The bar is built for signed-in users, but the user may have signed out since, so this is
    // checked again at the tap.
    if (!TempData::getuserdata()) {
        LoginVC::presentFrom(self, false);
        return;
    }
    // Each tap creates a new input view over the screen. It shows the question as its placeholder
    // and limits the answer to 100; the text comes back through submitText.
    auto host = OverlayView::hostFor(*this);
    auto bar = SendQuestionOrAnswerView::create(host->bounds());
    host->addSubview(bar);
    bar->tipLab->setText("乐于助人的人，运气都不会太差哦~");
    bar->placeLab->setFrame({3, 0, bar->replyText->frame().width(), 35});
    bar->placeLab->setText(foundation::str(dataDic, "content"));
    bar->wordLimit = 100;
    bar->replyText->becomeFirstResponder();
    std::weak_ptr<AskQuestionDetailVC> weak = self;
    bar->submitText = [weak](const std::string& text) {
        if (auto s = weak.lock()) s->answerQuestion(text);
    };
}

// Sends the text as it comes; the limit of 100 is set on the input view in toAnswer, not here. A
// network error is just logged, without telling the user.
void AskQuestionDetailVC::answerQuestion(const std::string& content) {
    std::weak_ptr<AskQuestionDetailVC> weak = self<AskQuestionDetailVC>();
    ReplyOptions o;
    o.toastNoLogin = true;
    o.asDelegate = false;
    o.clearUser = false;
    ServerController::userAnswerGameQuestion(
        qid, content,
        ReplyCheck::handle(weak,
                           [weak](const Json&) {
                               auto s = weak.lock();
                               if (!s) return;
                               // Fetches the question again, which renews the answers, their total
                               // and can_answer, so the bar can change from active to the matching
                               // notice.
                               s->getQuestionDetail();
                               ToolClass::showMessage(kAnsweredToast);
                           },
                           o),
        [](const NetError& error) { foundation::log("error " + error.message); });
}

// ---- taps and rows

void AskQuestionDetailVC::showTip() { AskQuestionTipView::showOver(*this); }

// Reached through the header's link, which exists only after an accepted reply, so dataDic is
// filled by then. The same holds for openGame.
void AskQuestionDetailVC::openQuestions() {
    auto nav = navigationController();
    if (!nav) return;
    auto board = std::make_shared<AskQuestionVC>();
    board->setGameid(foundation::str(dataDic, "gameid"));
    nav->push(board, true);
}

void AskQuestionDetailVC::openGame() {
    auto nav = navigationController();
    if (!nav) return;
    std::shared_ptr<MobGameDetailVC> detail;
    // The variable has the type MobGameDetailVC, so the screens for types 1 and 3 have to derive
    // from it. Another or a missing type opens nothing.
    switch (intOf(dataDic, "game_type")) {
        case 1: detail = std::make_shared<GameDetailVC>(); break;
        case 2: detail = std::make_shared<MobGameDetailVC>(); break;
        case 3: detail = std::make_shared<H5GameDetailVC>(); break;
        default: return;
    }
    detail->setGameid(foundation::str(dataDic, "gameid"));
    nav->push(detail, true);
}

void AskQuestionDetailVC::openUser(std::int32_t uid) {
    auto nav = navigationController();
    if (!nav) return;
    auto user = TempData::getuserdata();
    auto home = std::make_shared<UserHomeVC>();
    // 1 is passed for the signed-in user's own id and 2 for anyone else, also when nobody is
    // signed in.
    home->setOtherUser(user && user->uid == uid ? 1 : 2);
    home->setUid(uid);
    nav->push(home, true);
}

int AskQuestionDetailVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(answerAry.size()); }

ui::TableViewCellPtr AskQuestionDetailVC::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    auto cell = tv.dequeueReusableCell<AskQuestionCell1>(AskQuestionCell1::kReuseIdentifier);
    if (!cell) cell = AskQuestionCell1::create(AskQuestionCell1::kReuseIdentifier);
    auto model = answerAry.at(static_cast<std::size_t>(path.row));
    cell->setQuestionModel(model);
    std::weak_ptr<AskQuestionDetailVC> weak = self<AskQuestionDetailVC>();
    const std::int32_t uid = model->uid;
    // Set on every fill, because a reused cell still has the handler of its earlier answer and
    // would open the wrong player. The id is copied, so the tap does not depend on the row's
    // position after a reload.
    cell->setHeadClick([weak, uid] {
        if (auto s = weak.lock()) s->openUser(uid);
    });
    return cell;
}

// Takes the same model as cellForRow, so height and content match. at() throws if the row is past
// the end of answerAry.
double AskQuestionDetailVC::heightForRow(ui::TableView&, ui::IndexPath path) {
    return AskQuestionCell1::height(*answerAry.at(static_cast<std::size_t>(path.row)));
}

void AskQuestionDetailVC::didSelectRow(ui::TableView& tv, ui::IndexPath path) { tv.deselectRow(path, true); }
