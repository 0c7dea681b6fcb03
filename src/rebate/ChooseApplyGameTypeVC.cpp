/*
 * Shows a notice above a table of three banners and turns a tapped banner into the next screen.
 * There is no model behind the rows: the row number alone picks the picture in cellForRow() and
 * the screen with its game type in didSelectRow(), so a change of order has to be made in both.
 * The controller serves as the table's data source and delegate, and the footer's button leads to
 * customer service without a sign-in check.
 */
#include "rebate/ChooseApplyGameTypeVC.h"

#include <string>

#include "account/LoginVC.h"
#include "data/TempData.h"
#include "kit/Kit.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "rebate/BTCanApplyGameVC.h"
#include "shell/StandIns.h"

namespace {
constexpr double kTipHeight = 50;
const char* const kBanners[] = {"zrv_home_btApply", "zrv_home_zkApply", "zrv_home_h5Apply"};

// Keeps the banner's proportions at 1144 to 293 for the width left by two 15-point margins. On a
// screen 375 wide that is 345 * 293 / 1144, about 88.4 points.
double bannerHeight() { return (ui::Screen::width() - 30) * 293 / 1144; }
}  // namespace

void ChooseApplyGameTypeVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    addOwnBackButton();
    initSubview();
}

void ChooseApplyGameTypeVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void ChooseApplyGameTypeVC::initSubview() {
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    auto tip = Kit::line({0, navHeight, W, kTipHeight}, 0xFFF3E8);
    auto tipLab = Kit::label({20, 0, W - 40, kTipHeight}, 12, 0xFF982C);
    tipLab->setNumberOfLines(0);
    tipLab->setText("温馨提示：达到活动要求后，请尽快申请您的奖励，避免逾期无法申请哦！");
    tip->addSubview(tipLab);
    view()->addSubview(tip);

    // The table starts 10 points below the notice and takes the rest of the screen, so the notice
    // stays put while the rows scroll.
    const double top = navHeight + kTipHeight + 10;
    chooseTable = ui::TableView::create({0, top, W, H - top});
    chooseTable->setBackgroundColor(ui::Color::white());
    chooseTable->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    chooseTable->setIdentifier("ChooseApplyGameTypeVC.table");
    auto self = this->self<ChooseApplyGameTypeVC>();
    chooseTable->setDataSource(self);
    chooseTable->setDelegate(self);

    // The contact-service button: picture over caption, one tap target.
    auto footer = std::make_shared<ui::View>(ui::Rect{0, 0, W, 130});
    auto service = std::make_shared<ui::Button>(ui::Rect{(W - 60) / 2, 25, 60, 80});
    service->setIdentifier("ChooseApplyGameTypeVC.service");
    service->addSubview(Kit::imageView({0, 0, 60, 60}, "zrv_home_service"));
    // The caption is wider than its 60-point button, so it starts at -10 to keep the same centre
    // as the picture.
    auto caption = Kit::label({-10, 62, 80, 16}, 11, 0x999999);
    caption->setTextAlignment(ui::TextAlignment::Center);
    caption->setText("联系客服");
    service->addSubview(caption);
    // The controller owns the table and through it this button, so a strong capture in the action
    // would form a cycle and keep the screen alive.
    std::weak_ptr<ChooseApplyGameTypeVC> weak = self;
    service->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_service();
    });
    footer->addSubview(service);
    chooseTable->setTableFooterView(footer);
    view()->addSubview(chooseTable);
}

void ChooseApplyGameTypeVC::to_service() {
    if (auto nav = navigationController()) nav->push(std::make_shared<ServiceVC>(), true);
}

// ---- rows

int ChooseApplyGameTypeVC::numberOfRows(ui::TableView&, int) { return 3; }

ui::TableViewCellPtr ChooseApplyGameTypeVC::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    const std::string id = "chooseCell";
    auto cell = tv.dequeueReusableCell(id);
    // The banner is added only to a new cell. A reused cell already carries one, found below by
    // its tag, and just gets another picture; adding it each time would pile up views.
    if (!cell) {
        cell = ui::TableViewCell::create(id);
        cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        auto banner = Kit::imageView({15, 5, ui::Screen::width() - 30, bannerHeight()});
        banner->setContentMode(ui::ContentMode::ScaleToFill);
        banner->setTag(10);
        cell->contentView()->addSubview(banner);
    }
    if (auto banner = std::dynamic_pointer_cast<ui::ImageView>(cell->contentView()->viewWithTag(10))) {
        banner->setImageNamed(kBanners[path.row % 3]);
    }
    cell->setIdentifier("ChooseApplyGameTypeVC.row" + std::to_string(path.row));
    return cell;
}

// The extra 10 points are the 5 above the banner, set by its frame, and 5 below.
double ChooseApplyGameTypeVC::heightForRow(ui::TableView&, ui::IndexPath) { return bannerHeight() + 10; }

void ChooseApplyGameTypeVC::didSelectRow(ui::TableView& tv, ui::IndexPath path) {
    tv.deselectRow(path, true);
    // Signed out: the login alone; the row is tapped again afterwards.
    if (!TempData::getuserdata()) {
        LoginVC::presentFrom(self<ChooseApplyGameTypeVC>(), false);
        return;
    }
    std::shared_ptr<ui::ViewController> next;
    if (path.row == 0) {
        next = std::make_shared<BTCanApplyGameVC>();
    } else {
        auto prize = std::make_shared<H5ApplyPrizeVC>();
        // Row 1 asks for type 2 and row 2 for type 3. The type is set before the push so that the
        // screen has it from the start.
        prize->setGame_type(path.row == 1 ? 2 : 3);
        next = prize;
    }
    if (auto nav = navigationController()) nav->push(next, true);
}
