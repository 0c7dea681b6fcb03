/*
 * Lays out a question list between a fixed game summary and a fixed ask button, and runs the steps
 * for posting a new question. Fetching is left to a PagedList: its closures call the server, turn
 * the entries into questionAry and pass the whole reply to listReply, which stores the data in
 * dataDic and fills the summary from page 1. toAsk later reads dataDic again, for the permission
 * flag and for the player count in the input bar. getQuestionList goes through paging_, so it must
 * not run before viewDidLoad has attached it. A question the server accepts reloads the list.
 */
#include "community/AskQuestionVC.h"

#include "account/LoginVC.h"
#include "community/AskQuestionCell.h"
#include "community/AskQuestionDetailVC.h"
#include "community/AskQuestionTipView.h"
#include "community/QuestionText.h"
#include "community/SendQuestionOrAnswerView.h"
#include "data/TempData.h"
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
#include "shell/ToolClass.h"

namespace {

// Either side may be the 812 one, so the answer is the same in portrait and landscape.
bool notched() { return ui::Screen::height() == 812 || ui::Screen::width() == 812; }

}  // namespace

AskQuestionVC::AskQuestionVC() {
    setTitle("游戏问答");
    helpBtn = std::make_shared<ui::Button>(ui::Rect{0, 0, 23, 23});
    helpBtn->setImageNamed("zrv_task_help1");
    helpBtn->setIdentifier("AskQuestionVC.help");
    navigationItem().setRightItem(ui::BarButtonItem::withView(helpBtn));
}

// ---- building

void AskQuestionVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    auto self = this->self<AskQuestionVC>();
    std::weak_ptr<AskQuestionVC> weak = self;
    // Wired here and not in the constructor: no shared owner exists while a constructor runs, so a
    // weak pointer to the screen could not be taken there. The closure holds it weakly because the
    // screen owns the button, and a strong capture would keep both alive for good.
    helpBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->showTip();
    });
    // Has to come before the attach below, which takes the tableView created in here.
    initSubview();

    PagedList::Options o;
    o.end = PagedList::EndRule::NotAList;
    o.atEnd = PagedList::AtEnd::HideFooter;
    o.listKey = "question_list";
    o.emptyPicture = "zrv_none2";
    o.quietRefusals = true;  // a refusal only shows its msg (below)
    o.screen = self;
    // A failed page is not asked again: the next pull asks the one after it.
    o.failedPage = PagedList::FailedPage::Skipped;
    // The request closure copies gameid at this moment, so setGameid must be called before the
    // view loads. A later change would reach askQuestion, which reads the member, but not the
    // list.
    paging_ = PagedList::attach(
        tableView,
        {.request =
             [gameid = gameid](int page, int count, const std::string&, Success ok, Failure fail) {
                 ServerController::getGameQuestionList(gameid, 1, page, count, std::move(ok), std::move(fail));
             },
         .rows =
             [weak](const Json& list, bool replace) {
                 auto s = weak.lock();
                 if (!s) return;
                 // replace marks a fresh start; without it the entries go after those already
                 // held. Entries that are not objects are dropped, so a page may add fewer rows
                 // than it had items.
                 if (replace) s->questionAry.clear();
                 for (const Json& item : list)
                     if (item.is_object()) s->questionAry.push_back(QuestionModel::modelWithDict(item));
             },
         .count = [weak]() -> std::size_t {
             auto s = weak.lock();
             return s ? s->questionAry.size() : 0;
         },
         .reply =
             [weak](const Json& reply, int page) {
                 if (auto s = weak.lock()) s->listReply(reply, page);
             },
         .ended = {},
         .received = {}},
        o);
    getQuestionList();
}

void AskQuestionVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
    // Paired with the release in viewWillDisappear, so it is engaged again on each return to this
    // screen.
    ownBar_.engage();
}

void AskQuestionVC::viewWillDisappear(bool animated) {
    BaseVC::viewWillDisappear(animated);
    ownBar_.release();
}

void AskQuestionVC::initSubview() {
    const double W = ui::Screen::width();
    // Takes the view's own height and not the screen's, so the ask bar sits on the view's lower
    // edge even where the two differ.
    const double H = view()->frame().height();
    auto self = this->self<AskQuestionVC>();
    std::weak_ptr<AskQuestionVC> weak = self;
    view()->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));

    headView = std::make_shared<ui::View>(ui::Rect{0, navHeight, W, 105});
    headView->setBackgroundColor(ui::Color::white());
    headView->setIdentifier("AskQuestionVC.head");
    gameIcon = Kit::imageView({15, 20, 63, 63}, "bt_place_head", 10);
    headView->addSubview(gameIcon);
    nameLab = Kit::label({88, 20, W - 105, 20}, 17, 0x333333, true);
    headView->addSubview(nameLab);
    playLab = Kit::label({88, 50, W - 105, 15}, 13, 0x999999);
    headView->addSubview(playLab);
    countLab = Kit::label({88, 65, W - 105, 15}, 13, 0x999999);
    headView->addSubview(countLab);
    headView->addSubview(Kit::line({0, 0, W, 0.5}, 0xF2F2F2));
    // The last 5 of the head's 105 points take the grey of the list, so the white summary ends at
    // 100 and a gap shows above the first row.
    headView->addSubview(Kit::line({0, 100, W, 5}, 0xF2F2F2));
    view()->addSubview(headView);

    // The button stays at 15 to 55 inside the bar; just the blank space beneath it grows, from 15
    // to 49 points.
    const double barHeight = notched() ? 104 : 70;
    // The 175 is the head (105) plus the short bar (70), and 34 is what the tall bar adds. With a
    // view 812 high the table ends at 812 - 70 - 34 = 708, exactly where the 104 point bar begins.
    // A change to the head or bar height has to be made here too.
    tableView = ui::TableView::create({0, headView->frame().maxY(), W, H - navHeight - 175 - (notched() ? 34 : 0)});
    tableView->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    tableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    tableView->setIdentifier("AskQuestionVC.table");
    tableView->setDataSource(self);
    tableView->setDelegate(self);
    view()->addSubview(tableView);

    bottomView = std::make_shared<ui::View>(ui::Rect{0, H - barHeight, W, barHeight});
    bottomView->setBackgroundColor(ui::Color::white());
    askBtn = Kit::button({40, 15, W - 80, 40}, "我要请教", 18, 0xFFFFFF, 0xFF982C, 20);
    askBtn->setIdentifier("AskQuestionVC.ask");
    askBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->toAsk();
    });
    bottomView->addSubview(askBtn);
    view()->addSubview(bottomView);
}

// ---- loading

void AskQuestionVC::getQuestionList() { paging_->refresh(); }

// A refused reply returns before dataDic is touched, so the flag and counts of the last accepted
// reply stay in force. Every accepted page replaces dataDic, while the visible summary changes
// with page 1 alone.
void AskQuestionVC::listReply(const Json& reply, int page) {
    if (!ReplyCheck::isOk(reply)) {
        ReplyCheck::showToast(ReplyCheck::msg(reply));
        return;
    }
    dataDic = foundation::member(reply, "data");
    if (page == 1) fillHeader(foundation::member(dataDic, "top_info"));
}

void AskQuestionVC::fillHeader(const Json& top) {
    gameIcon->setImageURL(foundation::str(top, "gameicon"), "bt_place_head");
    nameLab->setText(foundation::str(top, "gamename"));
    playLab->setText("有" + QuestionText::count(top, "play_user_count") + "人玩过该游戏");
    countLab->setText("共" + QuestionText::count(top, "question_count") + "条问题，收到" +
                      QuestionText::count(top, "answer_count") + "个回答");
}

// ---- asking

void AskQuestionVC::toAsk() {
    auto self = this->self<AskQuestionVC>();
    // Sign-in is tested before the daily limit, so a signed-out user is sent to the login screen
    // whatever can_question says.
    if (!TempData::getuserdata()) {
        LoginVC::presentFrom(self, false);
        return;
    }
    // The flag is accepted as the number 1 or as the text "1"; with 0 or "0" the limit message
    // appears and no input bar is opened.
    if (foundation::member(dataDic, "can_question") != Json(1) &&
        foundation::str(dataDic, "can_question") != "1") {
        ToolClass::showMessage(kLimitToast);
        return;
    }
    auto host = OverlayView::hostFor(*this);
    auto bar = SendQuestionOrAnswerView::create(host->bounds());
    host->addSubview(bar);
    const std::string count = QuestionText::count(foundation::member(dataDic, "top_info"), "play_user_count");
    // The coloured range starts at 1, just past "向", and is as long as the number itself. With a
    // count of "128" it covers positions 1 to 3. The length is taken in UTF-16 units.
    bar->tipLab->setAttributedText(ToolClass::labelColor("向" + count + "位玩过该游戏的人请教",
                                                         ui::Color::fromHex(0xFF982C), ui::Utf16::length(count), 1));
    bar->placeLab->setText("5-100字范围内，请准确描述您的问题吧~");
    // Equals the upper figure named in the hint above, so the two have to be changed together.
    bar->wordLimit = 100;
    bar->replyText->becomeFirstResponder();
    std::weak_ptr<AskQuestionVC> weak = self;
    bar->submitText = [weak](const std::string& text) {
        if (auto s = weak.lock()) s->askQuestion(text);
    };
    // Held weakly because the host view keeps the bar alive; once the bar is taken down this
    // reference empties by itself.
    sendView = bar;
}

void AskQuestionVC::askQuestion(const std::string& content) {
    std::weak_ptr<AskQuestionVC> weak = self<AskQuestionVC>();
    ReplyOptions o;
    o.toastNoLogin = true;
    o.asDelegate = false;
    ServerController::userAskGameQuestion(
        gameid, content,
        ReplyCheck::handle(weak,
                           [weak](const Json&) {
                               auto s = weak.lock();
                               if (!s) return;
                               // The list is asked again instead of adding the question locally,
                               // so the rows, the totals and can_question all come from the
                               // server's own answer.
                               s->getQuestionList();
                               ToolClass::showMessage(kSentToast);
                           },
                           o),
        [](const NetError& error) { foundation::log("error " + error.message); });
}

// ---- taps and rows

void AskQuestionVC::showTip() { AskQuestionTipView::showOver(*this); }

int AskQuestionVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(questionAry.size()); }

ui::TableViewCellPtr AskQuestionVC::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    auto cell = tv.dequeueReusableCell<AskQuestionCell>(AskQuestionCell::kReuseIdentifier);
    if (!cell) cell = AskQuestionCell::create(AskQuestionCell::kReuseIdentifier);
    cell->setQuestionModel(questionAry.at(static_cast<std::size_t>(path.row)));
    return cell;
}

double AskQuestionVC::heightForRow(ui::TableView&, ui::IndexPath path) {
    // Worked out from the model alone, so no cell has to be built or filled to measure a row.
    return AskQuestionCell::height(*questionAry.at(static_cast<std::size_t>(path.row)));
}

void AskQuestionVC::didSelectRow(ui::TableView& tv, ui::IndexPath path) {
    // Comes before the checks, so the highlight is removed even when nothing can be opened.
    tv.deselectRow(path, true);
    auto nav = navigationController();
    if (!nav || static_cast<std::size_t>(path.row) >= questionAry.size()) return;
    auto detail = std::make_shared<AskQuestionDetailVC>();
    detail->setQid(questionAry[static_cast<std::size_t>(path.row)]->qid);
    nav->push(detail, true);
}
