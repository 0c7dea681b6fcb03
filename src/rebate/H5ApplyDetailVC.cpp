/*
 * Shows fixed payout notes at once, then fetches one application and builds its card and bottom
 * bar from the reply. viewDidLoad() runs initSubview() before getDetail(), because the reply adds
 * to the scroll view and bar made there. detailReply() stores each good record in applyModel but
 * builds the card only for the first. A tap on the button goes to to_check(), which picks a pop-up
 * from the record and the clock; a submitted form returns through applyCheckSuccess(), which
 * restyles the button and fetches again.
 */
#include "rebate/H5ApplyDetailVC.h"

#include <algorithm>

#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "kit/OverlayView.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "rebate/ApplyCheckView.h"
#include "rebate/ApplyCheckedView.h"
#include "rebate/ApplyInfoView.h"
#include "rebate/ApplyModel.h"
#include "rebate/ApplyTime.h"
#include "rebate/ApplyTipView.h"
#include "shell/ToolClass.h"

namespace {

constexpr double kTipHeight = 160;
constexpr const char* kNote3 = "若申请后超过2个工作日未收到，可点击【详情】内申请核实";

// Both sides are compared so that the answer is the same in portrait and landscape; other screen
// sizes count as not notched.
bool isNotched() { return ui::Screen::height() == 812 || ui::Screen::width() == 812; }

}  // namespace

const H5ApplyDetailVC::Look& H5ApplyDetailVC::look() const {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const Look prize{true,
                            "zrv_h5_tip",
                            0xFF982C,
                            "奖励发放：晚9点前提交的奖励均在一个工作日内安排发放（部分游戏节假周末申请延至工作日发放）",
                            "奖励形式：游戏内发放（邮件领取/直接到角色上）；激活码形式发放（注意查看APP信息）",
                            "此笔奖励没有到OR奖励有疑问？"};
    return prize;
}

std::string H5ApplyDetailVC::getNowTimeTimestamp() { return std::to_string(ToolClass::getCurrentTime()); }

void H5ApplyDetailVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    h = ApplyInfoView::h;
    const double SW = ui::Screen::width(), SH = ui::Screen::height();
    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, SW, SH - 70});
    // The inset reserves the height of the navigation bar, and the matching negative offset makes
    // the notes start just below it instead of behind it.
    mainScroll->setContentInset({navHeight, 0, 0, 0});
    mainScroll->setContentOffset({0, -navHeight});
    // Only the notes count at first; initSubview1() enlarges this once the card's height is known.
    mainScroll->setContentSize({SW, kTipHeight});
    mainScroll->setIdentifier("H5ApplyDetailVC.scroll");
    view()->addSubview(mainScroll);
    initSubview();
    getDetail();
}

void H5ApplyDetailVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void H5ApplyDetailVC::initSubview() {
    const double SW = ui::Screen::width(), SH = ui::Screen::height();
    const Look& l = look();

    if (l.ownBack) setOwnBackButton();

    // How prizes are paid out.
    tipBackView = std::make_shared<ui::View>(ui::Rect{0, 0, SW, kTipHeight});
    tipBackView->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    tipBackView->setIdentifier("H5ApplyDetailVC.tip");
    mainScroll->addSubview(tipBackView);
    const double cardW = SW - 20;
    auto card = std::make_shared<ui::View>(ui::Rect{10, 10, cardW, kTipHeight - 20});
    card->setBackgroundColor(ui::Color::white());
    card->setCornerRadius(3);
    card->setShadow({ui::Color::black(), {0, 0}, 0.1, 3});
    tipBackView->addSubview(card);
    auto header = Kit::imageView({15, 10, 99, 20}, l.tipImage);
    header->setIdentifier("H5ApplyDetailVC.tipImage");
    card->addSubview(header);
    double y = 36;
    const ui::Font font = ui::Font::system(11);
    const double noteX = 28, noteW = cardW - noteX - 12;
    for (const char* note : {l.note1, l.note2, kNote3}) {
        // A note takes at least 15 points and more when it wraps, and the next one starts 4 below
        // it. Three one-line notes would sit at 36, 55 and 74.
        const double noteH = std::max(15.0, ToolClass::getSpaceLabelHeight(note, font, noteW, 0, 0).height);
        // The dot is centred on the note's first 15-point line: 4.5 down plus half its 6 points is
        // 7.5. It stays there when the note wraps.
        auto dot = std::make_shared<ui::View>(ui::Rect{15, y + 4.5, 6, 6});
        dot->setBackgroundColor(ui::Color::fromHex(l.dotColour));
        dot->setCornerRadius(3);
        dot->setIdentifier("H5ApplyDetailVC.dot");
        card->addSubview(dot);
        auto label = Kit::label({noteX, y, noteW, noteH}, font, 0x666666);
        label->setNumberOfLines(0);
        label->setText(note);
        card->addSubview(label);
        y += noteH + 4;
    }

    // The bar stays empty until the record arrives.
    const double barH = isNotched() ? 104 : 70;
    downView = std::make_shared<ui::View>(ui::Rect{0, SH - barH, SW, barH});
    downView->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    downView->setIdentifier("H5ApplyDetailVC.bar");
    view()->addSubview(downView);
}

// Loading ----------------------------------------------------------------------------------------

void H5ApplyDetailVC::getDetail() {
    auto user = TempData::getuserdata();
    std::weak_ptr<H5ApplyDetailVC> weak = self<H5ApplyDetailVC>();
    // Noted when the request is sent, so the reply handler can tell an initial load from a
    // refresh.
    const bool first = !applyModel;
    // A signed-out user is sent as an empty name and token. The reply handler holds the screen
    // weakly, so a late answer to a closed screen is dropped.
    ServerController::getApplyPrizeDetail(
        user ? user->username : std::string(), user ? user->token : std::string(), aid, game_type,
        [weak, first](const Json& reply) {
            if (auto s = weak.lock()) s->detailReply(reply, first);
        },
        [](const NetError& error) { foundation::log("error " + error.message); });
}

void H5ApplyDetailVC::detailReply(const Json& reply, bool first) {
    if (!ReplyCheck::isOk(reply)) {
        ToolClass::showMessage(ReplyCheck::msg(reply));
        return;
    }
    const Json& data = foundation::member(reply, "data");
    // A good reply whose data is not an object leaves the earlier record in place and shows no
    // message.
    if (!data.is_object()) return;
    applyModel = ApplyModel::modelWithDict(data);
    // A refreshed record replaces what later taps read; the card stays as it was built.
    if (first && !backView) initSubview1();
}

void H5ApplyDetailVC::initSubview1() {
    const double SW = ui::Screen::width();
    const ApplyModel& m = *applyModel;
    std::weak_ptr<H5ApplyDetailVC> weak = self<H5ApplyDetailVC>();

    auto rows = ApplyInfoView::create(0, m);
    backView = std::make_shared<ui::View>(ui::Rect{0, kTipHeight + 10, SW, rows->frame().height()});
    backView->setBackgroundColor(ui::Color::white());
    backView->setIdentifier("H5ApplyDetailVC.card");
    backView->addSubview(rows);
    mainScroll->addSubview(backView);
    // The sum is the notes, the 10-point gap, the card and 40 points to spare. A card 300 high
    // gives 510, with the card ending at 470.
    mainScroll->setContentSize({SW, kTipHeight + backView->frame().height() + 50});

    // A returned application gets a line of text only. checkBtn and checkImg then stay null, which
    // other methods have to allow for.
    if (m.type == "3") {
        returnedBar();
        return;
    }
    const double leftW = SW - 150;
    auto question = Kit::label({0, 15, leftW, 20}, 12, 0x999999);
    question->setTextAlignment(ui::TextAlignment::Center);
    question->setText(look().question);
    downView->addSubview(question);
    auto within = Kit::label({0, 35, leftW, 20}, 12, 0x999999);
    within->setTextAlignment(ui::TextAlignment::Center);
    within->setText("（请在15天内提交核实申请）");
    downView->addSubview(within);

    checkBtn = Kit::button({SW - 145, 13, 130, 44}, "", 15, 0xFFFFFF, 0xFF982C, 5);
    // Shifts the title to the right so that it makes room for the icon, which covers x 15 to 35 of
    // the button.
    checkBtn->titleEdgeInsets = {0, 20, 0, 0};
    checkBtn->setIdentifier("H5ApplyDetailVC.check");
    checkBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_check();
    });
    checkImg = Kit::imageView({15, 12, 20, 20});
    checkImg->setIdentifier("H5ApplyDetailVC.checkImg");
    checkBtn->addSubview(checkImg);
    downView->addSubview(checkBtn);

    // The look is set once, from the state and the age at building.
    if (m.fankui_type != "0") {
        styleCheck("我的核实", 0xFF982C, "bt_mine_check2", true);
    } else if (ApplyTime::elapsed(m.addtime) > ApplyTime::checkUntil) {
        styleCheck("已失效", 0xCCC9C9, "bt_mine_check3", false);
    } else {
        styleCheck("申请核实", 0xFF982C, "bt_mine_check1", true);
    }
}

void H5ApplyDetailVC::returnedBar() {
    auto line = Kit::label({0, 0, ui::Screen::width(), 70}, 13, 0x999999);
    line->setTextAlignment(ui::TextAlignment::Center);
    line->setText("此笔奖励已打回，请核实信息后重新申请");
    line->setIdentifier("H5ApplyDetailVC.returned");
    downView->addSubview(line);
}

void H5ApplyDetailVC::styleCheck(const std::string& title, std::uint32_t ground, const std::string& icon,
                                 bool taps) {
    // Needs the button and its icon to exist, so it may run only after initSubview1() has made
    // them. With `taps` false the button is still drawn but no longer reacts.
    checkBtn->setTitle(title);
    checkBtn->setBackgroundColor(ui::Color::fromHex(ground));
    checkImg->setImageNamed(icon);
    checkBtn->setUserInteractionEnabled(taps);
}

// Verification -----------------------------------------------------------------------------------

void H5ApplyDetailVC::to_check() {
    if (!applyModel) return;
    const ApplyModel& m = *applyModel;
    if (m.type == "3") return;
    // Decided anew at each tap: the screen may have stayed open past a limit.
    const std::int64_t E = ApplyTime::elapsed(m.addtime);
    auto host = OverlayView::hostFor(*this);
    const ui::Rect bounds = host->bounds();
    // The order decides: an existing request wins over any age. Without one, an age equal to
    // tipUntil already gets the form and one equal to checkUntil still does; beyond that the tap
    // adds nothing, even if the button was styled as active earlier.
    if (m.fankui_type != "0") {
        host->addSubview(ApplyCheckedView::create(bounds, applyModel));
    } else if (E < ApplyTime::tipUntil) {
        host->addSubview(ApplyTipView::create(bounds));
    } else if (E <= ApplyTime::checkUntil) {
        auto form = ApplyCheckView::create(bounds, applyModel, game_type);
        // Links the form back to this screen before it is shown, so that applyCheckSuccess() can
        // be reached.
        form->setDelegate(self<H5ApplyDetailVC>());
        host->addSubview(form);
    }
}

void H5ApplyDetailVC::applyCheckSuccess() {
    // The button is restyled here because a refreshed record does not rebuild the bar. The fetch
    // that follows brings the new fankui_type, which to_check() needs to open the request's state
    // instead of the form.
    if (checkBtn) styleCheck("我的核实", 0xFF982C, "bt_mine_check2", true);
    getDetail();
}
