/*
 * Loads the user's applications in one request and shows them in a table, with a picture in its
 * place when the reply carries no list. getDetail is the single way in for data: the first load,
 * pull to refresh, a finished login and a withdrawal made on the detail screen all call it. Its
 * reply goes through listReply into applyAry, from which the table callbacks take their row count
 * and contents. Callbacks that can outlive the screen hold it weakly.
 */
#include "rebate/ApplyRecordVC.h"

#include "kit/Kit.h"
#include "net/GameApi.h"
#include "net/ReplyCheck.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "rebate/ApplyModel.h"
#include "rebate/ApplyRecordCell.h"
#include "rebate/RebateQuestionView.h"
#include "shell/StandIns.h"

namespace {
constexpr double kStripHeight = 40;
}

void ApplyRecordVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    applyAry.clear();
    // The views must exist before the request is made, because the reply handler uses recordTable
    // and noneImg without checking them.
    initSubview();
    getDetail();
}

void ApplyRecordVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    // The detail screen pushed from here hides the bar, so it is asked for again at each
    // appearance.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void ApplyRecordVC::initSubview() {
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    std::weak_ptr<ApplyRecordVC> weak = self<ApplyRecordVC>();

    auto link = std::make_shared<ui::Button>(ui::Rect{0, 0, 25, 25});
    link->setImageNamed("bt_mine_link");
    link->setIdentifier("ApplyRecordVC.service");
    link->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_service();
    });
    navigationItem().setRightItem(ui::BarButtonItem::withView(link));
    if (auto nav = navigationController()) nav->updateNavigationBar();

    auto strip = Kit::line({0, navHeight, W, kStripHeight}, 0xFFF3E6);
    // The strip holds the questions button, and a view that takes no touches would keep them from
    // its children too.
    strip->setUserInteractionEnabled(true);
    // The tip ends where the button begins: at width 375 it spans 15 to 267, and the button starts
    // at 375 - 15 - 93 = 267.
    auto tip = Kit::label({15, 0, W - 15 - 93 - 15, kStripHeight}, 12, 0xFF8F19);
    tip->setText("通过记录可查看返利进度；其他问题请点击→");
    tip->setAdjustsFontSizeToFitWidth(true);
    strip->addSubview(tip);
    auto question = Kit::button({W - 15 - 93, 5, 93, 30}, "常见问题", 12, 0xFF8F19, 0xFFFFFF, 15);
    question->setBorder(1, ui::Color::fromHex(0xFF8F19));
    question->setImageNamed("zrv_rebate_help");
    question->setIdentifier("ApplyRecordVC.questions");
    question->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_question();
    });
    strip->addSubview(question);
    view()->addSubview(strip);

    const double top = navHeight + kStripHeight;
    recordTable = ui::TableView::create({0, top, W, H - top});
    recordTable->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    recordTable->setIdentifier("ApplyRecordVC.table");
    recordTable->setDataSource(self<ApplyRecordVC>());
    recordTable->setDelegate(self<ApplyRecordVC>());
    // The table owns the header and the header owns this closure, so a strong table pointer in it
    // would form a cycle and neither would be freed.
    std::weak_ptr<ui::TableView> weakTable = recordTable;
    recordTable->setRefreshHeader(ui::RefreshHeader::create([weak, weakTable] {
        if (auto s = weak.lock()) s->getDetail();
        if (auto t = weakTable.lock()) t->refreshHeader()->endRefreshing();
    }));
    view()->addSubview(recordTable);

    // The height keeps the picture's 750 by 271 proportions: at width 375 it is 135.5.
    noneImg = Kit::imageView({0, 180, W, W * 271 / 750}, "bt_none2");
    noneImg->setIdentifier("ApplyRecordVC.none");
    noneImg->setHidden(true);
    view()->addSubview(noneImg);
}

// ---- loading

void ApplyRecordVC::getDetail() {
    std::weak_ptr<ApplyRecordVC> weak = self<ApplyRecordVC>();
    GameApi::getApplyRecord(
        [weak](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            if (ReplyCheck::isOk(reply)) {
                s->listReply(reply);
            } else if (ReplyCheck::isNoLogin(reply)) {
                // The screen is passed along so that a completed login can come back through
                // loginSuccess, which loads the list again. Other refusals pass both branches and
                // leave applyAry as it was.
                ReplyCheck::check(reply, weak);
            }
            s->recordTable->reloadData();
        },
        {});
}

void ApplyRecordVC::listReply(const Json& reply) {
    // Emptied before the shape of data is known, so a reply without a list also leaves no old rows
    // behind the hidden table.
    applyAry.clear();
    const Json& data = foundation::member(reply, "data");
    if (data.is_array()) {
        for (const Json& item : data) applyAry.push_back(ApplyModel::modelWithDict(item));
        noneImg->setHidden(true);
        recordTable->setHidden(false);
    } else {
        recordTable->setHidden(true);
        noneImg->setHidden(false);
    }
}

void ApplyRecordVC::loginSuccess() { getDetail(); }

// ---- taps

void ApplyRecordVC::to_service() {
    if (auto nav = navigationController()) nav->push(std::make_shared<ServiceVC>(), true);
}

void ApplyRecordVC::to_question() { RebateQuestionView::showFor(*this); }

int ApplyRecordVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(applyAry.size()); }

ui::TableViewCellPtr ApplyRecordVC::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    auto cell = tv.dequeueReusableCell<ApplyRecordCell>("ApplyRecordCell");
    if (!cell) cell = std::make_shared<ApplyRecordCell>("ApplyRecordCell");
    // at() throws on a row outside applyAry, so a change to the array has to be followed by
    // reloadData, as getDetail does.
    cell->setCellData(applyAry.at(static_cast<std::size_t>(path.row)));
    return cell;
}

double ApplyRecordVC::heightForRow(ui::TableView&, ui::IndexPath) { return 100; }

void ApplyRecordVC::didSelectRow(ui::TableView& tv, ui::IndexPath path) {
    tv.deselectRow(path, true);
    const auto row = static_cast<std::size_t>(path.row);
    // Unlike cellForRow, a tap on a row that is no longer in the array is simply ignored.
    if (row >= applyAry.size()) return;
    // comeType is left at 0, which makes the detail screen run the callback below after a
    // withdrawal and then go back one step. The list is therefore requested again while the detail
    // is closing.
    auto status = std::make_shared<ApplySuccessVC>();
    status->setAid(applyAry[row]->apply_id);
    std::weak_ptr<ApplyRecordVC> weak = self<ApplyRecordVC>();
    status->setCancelApplyClick([weak] {
        if (auto s = weak.lock()) s->getDetail();
    });
    if (auto nav = navigationController()) nav->push(status, true);
}
