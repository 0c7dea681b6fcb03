/*
 * Runs the list as a loop around getGame: loading, a pull, a sign-in, the applyRebateSuccess
 * notification and a row's expired countdown call it, and its reply lands in listReply. That
 * method replaces gameAry, switches between the table and the empty view, restarts the shared
 * ticker and reloads the table. The reload leads to cellForRow, which binds the row to that
 * ticker, so list, ticker and rows have to change together and in this order. Callbacks that lead
 * back to the controller hold it weakly and do nothing once it is gone.
 */
#include "rebate/BTCanApplyGameVC.h"

#include <string>

#include "kit/CountdownTicker.h"
#include "kit/Kit.h"
#include "net/GameApi.h"
#include "net/ReplyCheck.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "rebate/ApplyModel.h"
#include "rebate/ApplyRecordVC.h"
#include "rebate/BTApplyGameCell.h"
#include "rebate/BTRebateHelpVC.h"
#include "rebate/RebateQuestionView.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"

namespace {
constexpr double kPanelHeight = 100;
constexpr int kLesson = 1001, kQuestions = 1002, kRecords = 1003;

const char* const kWhyLines[] = {
    "1、请确保APP登录账号与游戏充值账号一致；",
    "2、请查看您的充值金额是否满足游戏返利所需要求；",
    "3、部分游戏的返利仅限充值后48小时内申请，逾期无法申请，请联系客服；",
    "4、已提交过申请，但申请失败了，请在申请记录中查看详情并重新发起申请；",
    "5、部分游戏返利为游戏内自动到账，无需申请！",
};
}  // namespace

BTCanApplyGameVC::~BTCanApplyGameVC() {
    if (ticker_) ticker_->stop();
}

void BTCanApplyGameVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    gameAry.clear();
    initSubview();
    // Must exist before getGame, because listReply resets it without a null check. initSubview can
    // run earlier, since the table has no rows then and cellForRow has nothing to bind.
    ticker_ = CountdownTicker::create();
    ticker_->start();
    std::weak_ptr<BTCanApplyGameVC> weak = self<BTCanApplyGameVC>();
    foundation::NotificationCenter::defaultCenter().addObserver(
        "applyRebateSuccess",
        [weak](const foundation::Notification&) {
            if (auto s = weak.lock()) s->applyRebateSuccess();
        },
        weak);
    getGame();
}

void BTCanApplyGameVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void BTCanApplyGameVC::initSubview() {
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    auto panel = Kit::line({0, navHeight, W, kPanelHeight}, 0xF2F2F2);
    panel->setUserInteractionEnabled(true);
    const struct {
        int tag;
        const char* caption;
        const char* icon;
    } shortcuts[] = {{kLesson, "图文教学", "zrv_rebate_btn1"},
                     {kQuestions, "常见问题", "zrv_rebate_btn3"},
                     {kRecords, "申请记录", "zrv_rebate_btn2"}};
    // Two outer margins and two gaps of 5 take up the 20, so the three buttons fill the width: on
    // a 380 wide screen each is 120, at x 5, 130 and 255, ending at 375.
    const double btnW = (W - 20) / 3;
    std::weak_ptr<BTCanApplyGameVC> weak = self<BTCanApplyGameVC>();
    for (int i = 0; i < 3; ++i) {
        auto b = createBtn(shortcuts[i].caption, shortcuts[i].icon);
        b->setFrame({5 + i * (btnW + 5), 10, btnW, 80});
        b->setTag(shortcuts[i].tag);
        // Copied out of the local array, which is gone by the time a tap runs the callback.
        const int tag = shortcuts[i].tag;
        b->addAction(ui::TouchUpInside, [weak, tag](ui::Control&) {
            if (auto s = weak.lock()) s->btnClick(tag);
        });
        panel->addSubview(b);
    }
    view()->addSubview(panel);

    const double top = navHeight + kPanelHeight;
    gameTable = ui::TableView::create({0, top, W, H - top});
    gameTable->setBackgroundColor(ui::Color::clear());
    gameTable->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    gameTable->setIdentifier("BTCanApplyGameVC.table");
    gameTable->setDataSource(self<BTCanApplyGameVC>());
    gameTable->setDelegate(self<BTCanApplyGameVC>());
    gameTable->setTableFooterView(std::make_shared<ui::View>(ui::Rect{0, 0, W, 0}));
    // The pull closes at once; the reply comes when it comes.
    std::weak_ptr<ui::TableView> weakTable = gameTable;
    // The table owns this header and through it the callback, so a strong pointer to the table in
    // here would keep both alive for ever.
    gameTable->setRefreshHeader(ui::RefreshHeader::create([weak, weakTable] {
        if (auto s = weak.lock()) s->getGame();
        if (auto t = weakTable.lock()) t->refreshHeader()->endRefreshing();
    }));
    view()->addSubview(gameTable);
}

// A shortcut: its icon (70 x 49) 5 from the top, the caption 3 below; the caption is part of the tap.
std::shared_ptr<ui::Button> BTCanApplyGameVC::createBtn(const std::string& caption, const std::string& image) {
    // Repeats the width formula of initSubview, which sets the final frame. The icon and the
    // caption are centred with this value, so the two formulas must agree.
    const double btnW = (ui::Screen::width() - 20) / 3;
    auto b = std::make_shared<ui::Button>(ui::Rect{0, 0, btnW, 80});
    b->setBackgroundImageNamed("zrv_rebate_btnbg");
    b->addSubview(Kit::imageView({(btnW - 70) / 2, 5, 70, 49}, image));
    auto lab = Kit::label({0, 5 + 49 + 3, btnW, 16}, 13, 0x999999);
    lab->setTextAlignment(ui::TextAlignment::Center);
    lab->setText(caption);
    b->addSubview(lab);
    return b;
}

void BTCanApplyGameVC::addNoGameView() {
    const double W = ui::Screen::width();
    const double top = navHeight + kPanelHeight;
    noGameView = std::make_shared<ui::View>(ui::Rect{0, top, W, ui::Screen::height() - top});
    noGameView->setBackgroundColor(ui::Color::white());
    noGameView->setIdentifier("BTCanApplyGameVC.noGame");
    noGameView->addSubview(Kit::imageView({(W - 57) / 2, 42, 57, 57}, "zrv_rebate_no"));
    double y = 42 + 57 + 21;
    auto title = Kit::label({0, y, W, 20}, 18, 0x999999, true);
    title->setText("暂无可申请的返利");
    title->setTextAlignment(ui::TextAlignment::Center);
    noGameView->addSubview(title);
    y += 20 + 100;
    auto pill = Kit::label({15, y, W - 30, 33}, 14, 0x333333);
    pill->setText("为什么充值了，但是没有返利可以申请？");
    pill->setTextAlignment(ui::TextAlignment::Center);
    pill->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    pill->setCornerRadius(16.5);
    pill->setClipsToBounds(true);
    noGameView->addSubview(pill);
    y += 33 + 20;
    const ui::Font font = ui::Font::system(12);
    for (const char* line : kWhyLines) {
        // Measured with the font and width the label below is given, since the next line's y rests
        // on it; too small a height would cut the wrapped text.
        const double h = ToolClass::getSpaceLabelHeight(std::string(line), font, W - 30, 0, 3).height;
        auto lab = Kit::label({15, y, W - 30, h}, font, 0x999999);
        lab->setNumberOfLines(0);
        lab->setAttributedText(ToolClass::getAttributedStringWithLineSpace(3, 0, font, line));
        noGameView->addSubview(lab);
        y += h + 3;
    }
    view()->addSubview(noGameView);
}

// ---- loading

void BTCanApplyGameVC::getGame() {
    std::weak_ptr<BTCanApplyGameVC> weak = self<BTCanApplyGameVC>();
    ReplyOptions o;
    o.toastNoLogin = true;
    GameApi::getCanApplyPrzieGame(
        1,
        ReplyCheck::handle(
            weak,
            [weak](const Json& reply) {
                if (auto s = weak.lock()) s->listReply(reply);
            },
            o),
        [](const NetError& error) { foundation::log("error " + error.message); });
}

void BTCanApplyGameVC::listReply(const Json& reply) {
    // The reply replaces the list, so asking again doesn't add the same records twice.
    gameAry.clear();
    const Json& data = foundation::member(reply, "data");
    if (data.is_array()) {
        if (noGameView) noGameView->setHidden(true);
        gameTable->setHidden(false);
        for (const Json& item : data) gameAry.push_back(ApplyModel::modelWithDict(item));
    } else {
        // Built on the first reply that needs it, then only shown or hidden. Data that isn't an
        // array counts as nothing to apply for, and gameAry stays empty.
        if (!noGameView) addNoGameView();
        noGameView->setHidden(false);
        gameTable->setHidden(true);
    }
    // Every rest_time of this reply counts from now.
    ticker_->reset();
    // Comes after the reset, because cellForRow binds rows to the ticker with the new rest_time
    // values. The keys are bare row numbers, such as "2" for the third record, and the next reply
    // uses them again for other records.
    gameTable->reloadData();
}

void BTCanApplyGameVC::loginSuccess() { getGame(); }
void BTCanApplyGameVC::applyRebateSuccess() { getGame(); }

// ---- shortcuts

void BTCanApplyGameVC::btnClick(int tag) {
    auto nav = navigationController();
    if (!nav) return;
    if (tag == kLesson) {
        nav->push(std::make_shared<BTRebateHelpVC>(), true);
    } else if (tag == kQuestions) {
        RebateQuestionView::showFor(*this);
    } else if (tag == kRecords) {
        nav->push(std::make_shared<ApplyRecordVC>(), true);
    }
}

// ---- rows

int BTCanApplyGameVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(gameAry.size()); }

ui::TableViewCellPtr BTCanApplyGameVC::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    auto cell = tv.dequeueReusableCell<BTApplyGameCell>("gameCell");
    if (!cell) cell = std::make_shared<BTApplyGameCell>("gameCell");
    std::weak_ptr<BTCanApplyGameVC> weak = self<BTCanApplyGameVC>();
    // Has to be set before setApplyModel, which hands the current countDown to the ticker. Set
    // later, the ticker would get the callback left from the cell's earlier use, or an empty one
    // in a new cell.
    cell->setCountDown([weak] {
        if (auto s = weak.lock()) s->getGame();
    });
    const auto row = static_cast<std::size_t>(path.row);
    cell->setApplyModel(gameAry.at(row), ticker_, std::to_string(row));
    return cell;
}

double BTCanApplyGameVC::heightForRow(ui::TableView&, ui::IndexPath) { return 100; }

void BTCanApplyGameVC::didSelectRow(ui::TableView& tv, ui::IndexPath path) {
    tv.deselectRow(path, true);
    const auto row = static_cast<std::size_t>(path.row);
    // Ignores a tap on a row that the current list doesn't have.
    if (row >= gameAry.size()) return;
    auto form = std::make_shared<ApplyPrizeVC>();
    form->setApplyModel(gameAry[row]);
    if (auto nav = navigationController()) nav->push(form, true);
}
