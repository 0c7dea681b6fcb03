/*
 * Lists the prize applications for one game_type under a fixed card of notes. viewDidLoad builds
 * the views and calls getDetail; listReply turns the reply into ApplyModel objects in applyAry,
 * which the table callbacks read, and chooses between the table and the empty picture. A pull and
 * a sign-in run the same request again. A cell reports its button through the delegate, and the
 * page then opens the detail page with the record's id. game_type must be set before the view
 * loads, as the request reads it.
 */
#include "rebate/H5ApplyRecordVC.h"

#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "rebate/ApplyModel.h"
#include "rebate/H5ApplyDetailVC.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"

namespace {
// Room for the card, which ends at 13 + 140 = 153, and 7 of grey below it.
constexpr double kHeaderHeight = 160;
}

// Built once on first use and kept for the rest of the run, so the returned reference stays valid.
const std::vector<std::string>& H5ApplyRecordVC::notes() {
    static const std::vector<std::string> lines = {
        "奖励发放：晚9点前提交的奖励均在一个工作日内安排发放（部分游戏节假周末申请延至工作日发放）",
        "奖励形式：游戏内发放（邮件领取/直接到角色上）；激活码形式发放（注意查看APP信息）",
        "若申请后超过2个工作日未收到，可点击【详情】内申请核实",
    };
    return lines;
}

void H5ApplyRecordVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    applyAry.clear();
    initSubview();
    getDetail();
}

void H5ApplyRecordVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) {
        nav->setNavigationBarHidden(false, animated);
        auto bar = nav->navigationBar();
        bar->setBarTintColor(ui::Color::white());
        bar->titleColor = ui::Color::fromHex(0x666666);
        bar->setNeedsLayout();
    }
}

void H5ApplyRecordVC::initSubview() {
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    std::weak_ptr<H5ApplyRecordVC> weak = self<H5ApplyRecordVC>();

    setOwnBackButton();
    auto service = std::make_shared<ui::Button>(ui::Rect{0, 0, 25, 25});
    service->setImageNamed("zrv_h5_service");
    service->setIdentifier("H5ApplyRecordVC.service");
    service->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_service();
    });
    navigationItem().setRightItem(ui::BarButtonItem::withView(service));
    if (auto nav = navigationController()) nav->updateNavigationBar();

    recordTable = ui::TableView::create({0, navHeight, W, H - navHeight});
    recordTable->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    recordTable->setIdentifier("H5ApplyRecordVC.table");
    recordTable->setDataSource(self<H5ApplyRecordVC>());
    recordTable->setDelegate(self<H5ApplyRecordVC>());
    recordTable->setTableHeaderView(notesCard());
    recordTable->setTableFooterView(std::make_shared<ui::View>(ui::Rect{0, 0, W, 0}));
    // The pull is not closed here, so listReply and the error callback in getDetail both have to
    // call endRefreshing.
    recordTable->setRefreshHeader(ui::RefreshHeader::create([weak] {
        if (auto s = weak.lock()) s->getDetail();
    }));
    view()->addSubview(recordTable);

    // A child of the page and not of the table, because listReply hides the table when it shows
    // this picture.
    noneImg = Kit::imageView({0, 180, W, W * 271 / 750}, "bt_none2");
    noneImg->setIdentifier("H5ApplyRecordVC.none");
    noneImg->setHidden(true);
    view()->addSubview(noneImg);
}

std::shared_ptr<ui::View> H5ApplyRecordVC::notesCard() {
    const double W = ui::Screen::width();
    auto header = Kit::line({0, 0, W, kHeaderHeight}, 0xF2F2F2);
    header->setIdentifier("H5ApplyRecordVC.notes");
    auto card = Kit::line({10, 13, W - 20, 140}, 0xFFFFFF);
    card->setCornerRadius(3);
    ui::Shadow shadow;
    shadow.color = ui::Color::black();
    shadow.opacity = 0.2;
    shadow.offset = {0, 0};
    card->setShadow(shadow);
    header->addSubview(card);
    // Added to the header after the card, so it lies over the card's top edge: it spans 5 to 25
    // and the card begins at 13.
    header->addSubview(Kit::imageView({10, 5, 99, 20}, "zrv_h5_tip"));
    const ui::Font font = ui::Font::system(13 * W / 375);
    // The card's width of W - 20, less 22 on the left for the dot and 10 on the right: 323 at a
    // screen width of 375.
    const double textW = W - 20 - 22 - 10;
    double y = 18;
    for (const auto& note : notes()) {
        const double h = ToolClass::getSpaceLabelHeight(note, font, textW, 0, 0).height;
        auto dot = Kit::line({10, y + 6, 6, 6}, 0xFF982C);
        dot->setCornerRadius(3);
        card->addSubview(dot);
        auto lab = Kit::label({22, y, textW, h}, font, 0x666666);
        lab->setNumberOfLines(0);
        lab->setText(note);
        card->addSubview(lab);
        // The next note starts 4 below the measured text: with heights of 32 the notes start at
        // 18, 54 and 90, and the last ends at 122. The card's 140 does not follow y, so a longer
        // or additional note means checking it and kHeaderHeight together.
        y += h + 4;
    }
    return header;
}

// ---- loading

void H5ApplyRecordVC::getDetail() {
    // Both callbacks hold the page strongly, so its table still exists when they close the pull.
    auto self = this->self<H5ApplyRecordVC>();
    auto user = TempData::getuserdata();
    OptText username = user ? OptText(user->username) : std::nullopt;
    OptText token = user ? OptText(user->token) : std::nullopt;
    ServerController::getApplyPrizeDetail(
        username, token, std::string(), game_type, [self](const Json& reply) { self->listReply(reply); },
        [self](const NetError&) { self->recordTable->refreshHeader()->endRefreshing(); });
}

void H5ApplyRecordVC::listReply(const Json& reply) {
    if (ReplyCheck::isOk(reply)) {
        // Cleared only for an accepted reply; a refusal leaves the earlier rows in place.
        applyAry.clear();
        const Json& data = foundation::member(reply, "data");
        if (data.is_array()) {
            for (const Json& item : data) applyAry.push_back(ApplyModel::modelWithDict(item));
            noneImg->setHidden(true);
            recordTable->setHidden(false);
        } else {
            // The notes card is the table's header, so it disappears together with the table.
            recordTable->setHidden(true);
            noneImg->setHidden(false);
        }
    } else if (ReplyCheck::isNoLogin(reply)) {
        // Other refusals say nothing.
        ReplyCheck::check(reply, self<H5ApplyRecordVC>());
    }
    recordTable->reloadData();
    recordTable->refreshHeader()->endRefreshing();
}

void H5ApplyRecordVC::loginSuccess() { getDetail(); }

// ---- taps

void H5ApplyRecordVC::h5ApplyRecordCell_to_applyDetail(std::shared_ptr<ApplyModel> model) {
    if (!model) return;
    auto detail = std::make_shared<H5ApplyDetailVC>();
    detail->setAid(model->aid);
    detail->setGame_type(game_type);
    if (auto nav = navigationController()) nav->push(detail, true);
}

void H5ApplyRecordVC::to_service() {
    if (auto nav = navigationController()) nav->push(std::make_shared<ServiceVC>(), true);
}

int H5ApplyRecordVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(applyAry.size()); }

ui::TableViewCellPtr H5ApplyRecordVC::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    auto cell = tv.dequeueReusableCell<H5ApplyRecordCell>("ApplyRecordCell");
    if (!cell) cell = std::make_shared<H5ApplyRecordCell>("ApplyRecordCell");
    cell->setDelegate(self<H5ApplyRecordVC>());
    cell->setCellData(applyAry.at(static_cast<std::size_t>(path.row)));
    return cell;
}

// Matches the cell, whose bottom line sits at 79.5 and is 0.5 thick.
double H5ApplyRecordVC::heightForRow(ui::TableView&, ui::IndexPath) { return 80; }

void H5ApplyRecordVC::didSelectRow(ui::TableView& tv, ui::IndexPath path) { tv.deselectRow(path, true); }
