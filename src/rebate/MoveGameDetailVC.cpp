/*
 * Loads one game's transfer details and shows them in a table whose header carries the game and
 * the user's points and whose rows are the reward tiers. viewDidLoad builds the views, then
 * getMoveDetail sends the request; detailReply stores the game and tiers and hands the points to
 * setViewData, which fills the header and reloads the table. Login success runs the same request
 * again. Taps read the stored model and tiers, so they lead to a game or form only once a reply
 * has filled them.
 */
#include "rebate/MoveGameDetailVC.h"

#include <algorithm>

#include "data/TempData.h"
#include "data/UserModel.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "kit/Kit.h"
#include "kit/OwnTopBar.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Utf16.h"
#include "rebate/ApplyMoveGameCell.h"
#include "rebate/MoveGameModel.h"
#include "rebate/ApplyMoveVC.h"
#include "rebate/MovePointDetailVC.h"
#include "shell/ToolClass.h"

namespace {
// Seven UTF-16 units long, a length setViewData uses as a plain number when colouring the line; a
// changed caption needs that number changed too.
const char* const kPointsCaption = "我的转游点数：";
constexpr double kGameH = 110;
constexpr double kPointsTop = kGameH + 5;
// Checks both sides so that a screen 812 points long matches in either orientation. Such screens
// get 34 more points at the bottom.
bool tallPhone() { return ui::Screen::height() == 812 || ui::Screen::width() == 812; }
}  // namespace

void MoveGameDetailVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    applyAry.clear();
    // The views must exist before the request goes out, because the reply writes straight into the
    // labels and the table.
    initSubview();
    getMoveDetail();
}

void MoveGameDetailVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    // Paired with viewWillDisappear, which shows the bar again, so the hiding lasts only while
    // this screen is up.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
}

// Popped or covered: the screens around it keep their bar.
void MoveGameDetailVC::viewWillDisappear(bool animated) {
    BaseVC::viewWillDisappear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void MoveGameDetailVC::initSubview() {
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    const double barH = ui::Screen::statusBarHeight() + ui::Screen::navigationBarHeight();
    std::weak_ptr<MoveGameDetailVC> weak = self<MoveGameDetailVC>();
    view()->setBackgroundColor(ui::Color::white());

    applyTable = ui::TableView::create({0, barH, W, H - barH});
    applyTable->setIdentifier("MoveGameDetailVC.table");
    applyTable->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    applyTable->setDataSource(self<MoveGameDetailVC>());
    applyTable->setDelegate(self<MoveGameDetailVC>());
    // buildHeader also creates the labels and pictures that setViewData fills later, and returns
    // the header at its final height.
    applyTable->setTableHeaderView(buildHeader());
    // Room under the last tier for the fixed button.
    applyTable->setTableFooterView(Kit::line({0, 0, W, tallPhone() ? 102.0 : 68.0}, 0xFFFFFF));
    view()->addSubview(applyTable);

    // The button callbacks hold the screen weakly: it owns these views, and a strong capture would
    // form a cycle that never frees it.
    auto bar = OwnTopBar::create({0, 0, W, barH}, ui::Screen::statusBarHeight(), [weak] {
        if (auto s = weak.lock()) s->back();
    });
    titleLab = bar->titleLab;
    view()->addSubview(bar);

    // The button is 40 high and its top is 54 above the bottom edge, or 88 on a tall phone. The
    // table footer of 68 or 102 therefore lets the last tier scroll 14 clear of it.
    const double bottom = H - 54 - (tallPhone() ? 34 : 0);
    auto detail = Kit::button({35, bottom, W - 70, 40}, "游戏详情", 15, 0xFFFFFF, 0xFF982C, 20);
    detail->setIdentifier("MoveGameDetailVC.gameDetail");
    detail->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_gameDetail();
    });
    view()->addSubview(detail);
}

std::shared_ptr<ui::View> MoveGameDetailVC::buildHeader() {
    const double W = ui::Screen::width();
    std::weak_ptr<MoveGameDetailVC> weak = self<MoveGameDetailVC>();
    // The height is unknown until the notes are placed, so it starts at 0 and is set near the end.
    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, W, 0});
    header->setBackgroundColor(ui::Color::white());

    iconImg = Kit::imageView({15, 15, 80, 80}, "bt_place_head", 5);
    header->addSubview(iconImg);
    nameLab = Kit::label({105, 22, 0, 24}, 18, 0x333333, true);
    nameLab->setIdentifier("MoveGameDetailVC.name");
    header->addSubview(nameLab);
    discountImg = Kit::imageView({105, 24, 44, 20}, "zrv_mob_discountBg");
    discountImg->setIdentifier("MoveGameDetailVC.discount");
    discountLab = Kit::label({0, 0, 44, 20}, 13, 0xFFFFFF);
    discountLab->setTextAlignment(ui::TextAlignment::Center);
    discountImg->addSubview(discountLab);
    discountImg->setHidden(true);
    header->addSubview(discountImg);
    genreLab = Kit::label({105, 58, W - 200, 18}, 13, 0x999999);
    header->addSubview(genreLab);
    auto more = Kit::button({W - 70, 30, 50, 50}, "详情", 15, 0xFFFFFF, 0xFF982C, 25);
    more->setIdentifier("MoveGameDetailVC.more");
    more->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_gameDetail();
    });
    header->addSubview(more);
    header->addSubview(Kit::line({0, kGameH, W, 5}, 0xF2F2F2));

    // The whole 40-point line is one button, so a tap beside the text or the arrow also opens the
    // points record.
    auto points = std::make_shared<ui::Button>(ui::Rect{0, kPointsTop, W, 40});
    points->setIdentifier("MoveGameDetailVC.points");
    points->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_pointDetail();
    });
    pointLab = Kit::label({15, 0, 0, 40}, 15, 0xFF982C);
    pointLab->setText(std::string(kPointsCaption) + "0");
    pointLab->setIdentifier("MoveGameDetailVC.pointsLine");
    points->addSubview(pointLab);
    handImg = Kit::imageView({0, 12.5, 15, 15}, "zrv_move_more");
    points->addSubview(handImg);
    header->addSubview(points);

    // The notes start at 115 + 40 = 155 and 177, which leaves y at 199 and makes the header 209
    // high.
    double y = kPointsTop + 40;
    for (const char* note : {"1、请选择其中一档参与转游奖励（不支持多选哦）", "2、转游奖励与游戏内折扣、返利、活动不冲突，可叠加"}) {
        auto lab = Kit::label({15, y, W - 30, 20}, 13, 0xFF982C);
        lab->setText(note);
        header->addSubview(lab);
        y += 22;
    }
    header->setFrame({0, 0, W, y + 10});
    // Measures the initial "0" line so that the arrow sits 5 after the text; setViewData repeats
    // this once the real points are known.
    const double lineW = ui::TextLayout::measure(pointLab->text(), ui::Font::system(15), {W, 40}).width;
    pointLab->setFrame({15, 0, lineW, 40});
    handImg->setFrame({15 + lineW + 5, 12.5, 15, 15});
    return header;
}

// ---- loading

void MoveGameDetailVC::getMoveDetail() {
    std::weak_ptr<MoveGameDetailVC> weak = self<MoveGameDetailVC>();
    auto user = TempData::getuserdata();
    // The user is read at each call, so a reload after login sends the new name and token. Without
    // a user both go out as absent values.
    ServerController::moveGameDetail(
        user ? OptText(user->username) : std::nullopt, user ? OptText(user->token) : std::nullopt, gameid,
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->detailReply(reply);
        },
        {});
}

void MoveGameDetailVC::detailReply(const Json& reply) {
    ReplyOptions o;
    o.toastNoLogin = true;
    // Any outcome but Ok leaves the current header and tiers untouched.
    if (ReplyCheck::check(reply, self<MoveGameDetailVC>(), o) != ReplyCheck::Outcome::Ok) return;
    const Json& data = foundation::member(reply, "data");
    const Json& info = foundation::member(data, "gameinfo");
    // Without a game the header stays empty.
    moveGameModel = info.is_object() ? MoveGameModel::modelWithDict(info) : nullptr;
    // A second load replaces the tiers.
    applyAry.clear();
    const Json& tiers = foundation::member(data, "transfer_reward_list");
    if (tiers.is_array())
        for (const Json& t : tiers) applyAry.push_back(MoveGameModel::modelWithDict(t));
    // Called even when the reply has no game, so the points and the tiers are still shown.
    setViewData(foundation::member(data, "user_points"));
}

void MoveGameDetailVC::setViewData(const Json& userPoints) {
    const double W = ui::Screen::width();
    const MoveGameModel empty;
    // An empty model stands in for a missing game, so the texts below are cleared without a null
    // check on each field.
    const MoveGameModel& m = moveGameModel ? *moveGameModel : empty;
    if (!m.gameicon.empty()) iconImg->setImageURL(m.gameicon, "bt_place_head");
    titleLab->setText(m.gamename);
    nameLab->setText(m.gamename);
    // On a screen 375 wide the name gets at most 145. It then ends at 250, and a badge of the
    // minimum width runs from 255 to 295, short of the round button at 305.
    const double nameW = std::min(W - 230, ui::TextLayout::measure(m.gamename, ui::Font::boldSystem(18), {1000, 24}).width);
    nameLab->setFrame({105, 22, nameW, 24});

    const bool badge = m.game_type != 1 && m.hide_discount_label != 1 && moveGameModel;
    discountImg->setHidden(!badge);
    if (badge) {
        discountLab->setAttributedText(
            ToolClass::labelFont(m.discount + "折", ui::Font::system(10), 1, ui::Utf16::length(m.discount)));
        discountLab->setTextColor(ui::Color::white());
        // The badge grows with its text plus 12 but never falls below 40. The label lies inside
        // the picture, so its frame starts at 0, 0.
        const double w = std::max(40.0, ui::TextLayout::measure(m.discount + "折", ui::Font::system(13), {200, 20}).width + 12);
        discountImg->setFrame({105 + nameW + 5, 24, w, 20});
        discountLab->setFrame({0, 0, w, 20});
    }
    genreLab->setText(m.genre_name);

    const std::string points = ModelRule::toText(userPoints).value_or("");
    const std::string line = kPointsCaption + points;
    // The first 7 units, the caption, turn grey and the rest orange: for "120" the orange range
    // starts at 7 and is 3 long. Missing points give an empty range and just the caption.
    auto text = ToolClass::labelColor(line, ui::Color::fromHex(0x999999), 7, 0);
    text.setColor(ui::Color::fromHex(0xFF982C), 7, ui::Utf16::length(points));
    pointLab->setAttributedText(text);
    const double lineW = ui::TextLayout::measure(line, ui::Font::system(15), {W, 40}).width;
    pointLab->setFrame({15, 0, lineW, 40});
    handImg->setFrame({15 + lineW + 5, 12.5, 15, 15});
    // Comes last and covers the tiers too, which detailReply has already replaced.
    applyTable->reloadData();
}

void MoveGameDetailVC::loginSuccess() { getMoveDetail(); }

// ---- taps

void MoveGameDetailVC::to_gameDetail() {
    auto nav = navigationController();
    if (!nav || !moveGameModel) return;
    std::shared_ptr<MobGameDetailVC> detail;
    // Kind 1 and kind 2 have screens of their own; everything else, including the default 0, opens
    // the H5 screen. The shared pointer type lets all three take the game id in one place.
    if (moveGameModel->game_type == 1) detail = std::make_shared<GameDetailVC>();
    else if (moveGameModel->game_type == 2) detail = std::make_shared<MobGameDetailVC>();
    else detail = std::make_shared<H5GameDetailVC>();
    detail->setGameid(moveGameModel->gameid);
    nav->push(detail, true);
}

void MoveGameDetailVC::to_pointDetail() {
    if (auto nav = navigationController()) nav->push(std::make_shared<MovePointDetailVC>(), true);
}

// ---- tiers

int MoveGameDetailVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(applyAry.size()); }

ui::TableViewCellPtr MoveGameDetailVC::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    auto cell = tv.dequeueReusableCell<ApplyMoveGameCell>("ApplyMoveGameCell");
    if (!cell) cell = std::make_shared<ApplyMoveGameCell>("ApplyMoveGameCell");
    const auto row = static_cast<std::size_t>(path.row);
    // A reused cell may still show another tier, so the model is set every time; a row past the
    // end leaves the cell as it came.
    if (row < applyAry.size()) cell->setMoveGameModel(applyAry[row]);
    return cell;
}

double MoveGameDetailVC::heightForRow(ui::TableView&, ui::IndexPath path) {
    const auto row = static_cast<std::size_t>(path.row);
    // The height depends on the tier's contents, so it comes from the same model the cell is
    // given. 105 serves only a row without a tier.
    return row < applyAry.size() ? ApplyMoveGameCell::heightFor(*applyAry[row]) : 105;
}

void MoveGameDetailVC::didSelectRow(ui::TableView& tv, ui::IndexPath path) {
    // Done before the checks so that the highlight also goes away when the tap leads nowhere.
    tv.deselectRow(path, false);
    const auto row = static_cast<std::size_t>(path.row);
    if (row >= applyAry.size()) return;
    // Only the value 1 opens the form; the field's default 0 counts as not yet open and gives just
    // the message.
    if (applyAry[row]->rewark_able != 1) {
        ToolClass::showMessage("暂未达到申请条件");
        return;
    }
    auto form = std::make_shared<ApplyMoveVC>();
    // The form is told the tier's index_id, not the game's id.
    form->setIndex_id(applyAry[row]->index_id);
    if (auto nav = navigationController()) nav->push(form, true);
}
