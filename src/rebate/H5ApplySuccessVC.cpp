/*
 * Confirms a submitted application at once and adds the record's details below when they arrive.
 * viewDidLoad builds the scroll view with the confirmation, then getDetail requests the record for
 * aid and game_type, which must be set by then. detailReply stores it in applyModel and calls
 * initSubview1, which appends the rows and two buttons and lengthens the scroll area. A filled
 * applyModel also marks this as done, so the details are built once. The buttons lead back to the
 * second page of the navigation stack or on to the record list.
 */
#include "rebate/H5ApplySuccessVC.h"

#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "rebate/ApplyInfoView.h"
#include "rebate/ApplyModel.h"
#include "rebate/H5ApplyRecordVC.h"
#include "shell/ToolClass.h"

namespace {

// Sizes are given for a screen 375 wide: 13 stays 13 there and becomes 14.352 at 414.
double scaled(double size) { return size * ui::Screen::width() / 375; }

const char* const kNotices[] = {
    "奖励将在审核后的一个工作日内完成",
    "奖励发放期间，游戏内不要改名。若改名，奖励可能无法成功发送到您",
    "晚21:00后提交奖励申请，将于第二日早上9点后开始处理",
};

}  // namespace

void H5ApplySuccessVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    initSubview();
    getDetail();
}

void H5ApplySuccessVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void H5ApplySuccessVC::initSubview() {
    const double SW = ui::Screen::width(), SH = ui::Screen::height();
    view()->setBackgroundColor(ui::Color::white());
    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, SW, SH});
    // The inset and the equal negative offset put the header just below the bar, while the scroll
    // view itself covers the whole screen.
    mainScroll->setContentInset({navHeight, 0, 0, 0});
    mainScroll->setContentOffset({0, -navHeight});
    mainScroll->setContentSize({SW, headerHeight});
    mainScroll->setIdentifier("H5ApplySuccessVC.scroll");
    view()->addSubview(mainScroll);

    // The confirmation, shown whatever the record's request brings.
    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, SW, headerHeight});
    header->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    mainScroll->addSubview(header);
    const double cardW = SW - 20;
    auto card = std::make_shared<ui::View>(ui::Rect{10, 10, cardW, 170});
    card->setBackgroundColor(ui::Color::white());
    card->setCornerRadius(3);
    card->setShadow({ui::Color::black(), {0, 0}, 0.2, 3});
    card->setIdentifier("H5ApplySuccessVC.header");
    header->addSubview(card);

    const ui::Font titleFont = ui::Font::boldSystem(18);
    const double titleW = ui::TextLayout::measure("提交成功", titleFont, {cardW, 30}).width + 1;
    // Centres the picture (30), the gap (8) and the title as one group: with a card of 355 and a
    // titleW of 73 the group starts at 122, the title at 160, and 122 is left on the right.
    const double pairX = (cardW - 30 - 8 - titleW) / 2;
    card->addSubview(Kit::imageView({pairX, 15, 30, 30}, "bt_cen_tick"));
    auto title = Kit::label({pairX + 38, 15, titleW, 30}, titleFont, 0xFF982C);
    title->setText("提交成功");
    card->addSubview(title);

    double y = 60;
    const ui::Font noteFont = ui::Font::system(scaled(13));
    const double noteX = 30, noteW = cardW - noteX - 15;
    for (const char* notice : kNotices) {
        // A note takes at least 18, and the next starts 8 below it: notes of 18 start at 60, 86
        // and 112. The card's height of 170 is fixed and does not follow y.
        const double noteH = std::max(18.0, ToolClass::getSpaceLabelHeight(notice, noteFont, noteW, 0, 0).height);
        auto dot = std::make_shared<ui::View>(ui::Rect{15, y + 6, 6, 6});
        dot->setBackgroundColor(ui::Color::fromHex(0xFF982C));
        dot->setCornerRadius(3);
        card->addSubview(dot);
        auto note = Kit::label({noteX, y, noteW, noteH}, noteFont, 0x666666);
        note->setNumberOfLines(0);
        note->setText(notice);
        card->addSubview(note);
        y += noteH + 8;
    }
}

// Loading ----------------------------------------------------------------------------------------

void H5ApplySuccessVC::getDetail() {
    auto user = TempData::getuserdata();
    // The page waits for its record even when the user left it.
    auto self = this->self<H5ApplySuccessVC>();
    ServerController::getApplyPrizeDetail(
        user ? user->username : std::string(), user ? user->token : std::string(), aid, game_type,
        [self](const Json& reply) { self->detailReply(reply); },
        [](const NetError& error) { foundation::log("error " + error.message); });
}

void H5ApplySuccessVC::detailReply(const Json& reply) {
    // The application is already accepted: a refusal is only told, an expired login not prompted.
    if (!ReplyCheck::isOk(reply)) {
        ToolClass::showMessage(ReplyCheck::msg(reply));
        return;
    }
    const Json& data = foundation::member(reply, "data");
    // Data that is not an object leaves the confirmation as it is. A second record is ignored,
    // because initSubview1 would lay another block over the first.
    if (!data.is_object() || applyModel) return;
    applyModel = ApplyModel::modelWithDict(data);
    initSubview1();
}

void H5ApplySuccessVC::initSubview1() {
    const double SW = ui::Screen::width();
    std::weak_ptr<H5ApplySuccessVC> weak = self<H5ApplySuccessVC>();

    // From now on the page is left through its own buttons.
    navigationItem().setLeftItem(ui::BarButtonItem::withView(std::make_shared<ui::View>(ui::Rect{0, 0, 1, 1})));
    // The request keeps this page alive, so the reply can arrive when another page is on top; the
    // bar is updated only while this one is.
    if (auto nav = navigationController(); nav && nav->topViewController().get() == this) nav->updateNavigationBar();

    auto rows = ApplyInfoView::create(0, *applyModel);
    const double R = rows->remarkH;
    // The block grows with the remark: a remarkH of 40 gives a height of 410, and the scroll area
    // set at the end follows it.
    auto block = std::make_shared<ui::View>(ui::Rect{0, headerHeight, SW, 370 + R});
    block->setBackgroundColor(ui::Color::white());
    block->setIdentifier("H5ApplySuccessVC.block");
    block->addSubview(rows);
    mainScroll->addSubview(block);

    const double buttonsY = rows->frame().maxY() + 20;
    auto backBtn = Kit::button({35, buttonsY, SW - 70, 44}, "返回", 15, 0xFF982C, 0xFFFFFF, 3);
    backBtn->setBorder(1, ui::Color::fromHex(0xFF982C));
    backBtn->setIdentifier("H5ApplySuccessVC.back");
    backBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->back();
    });
    block->addSubview(backBtn);
    auto records = Kit::button({35, buttonsY + 54, SW - 70, 44}, "查看申请记录", 15, 0xFFFFFF, 0xFF982C, 3);
    records->setIdentifier("H5ApplySuccessVC.records");
    records->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_service();
    });
    block->addSubview(records);

    mainScroll->setContentSize({SW, headerHeight + block->frame().height()});
}

// Ways out ---------------------------------------------------------------------------------------

void H5ApplySuccessVC::back() {
    auto nav = navigationController();
    if (!nav) return;
    auto stack = nav->viewControllers();
    // stack[1] is the page right above the root, so it exists only with two or more pages. From a
    // stack of four, the top two are removed and the second is shown.
    if (stack.size() < 2) return;
    nav->popTo(stack[1], true);
}

void H5ApplySuccessVC::to_service() {
    auto records = std::make_shared<H5ApplyRecordVC>();
    records->setGame_type(game_type);
    if (auto nav = navigationController()) nav->push(records, true);
}
