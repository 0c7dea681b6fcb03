/*
 * Builds a scrolling form from one JSON row, lets the history picker overwrite the server, role
 * name and role id, and sends what the fields hold as one application. gameDic must be set before
 * the view loads, because the fields are filled from it once. Layout runs down the form on a
 * single y that each row advances. An accepted reply is announced by notification and opens the
 * result page; every reply or network error makes the submit button usable again.
 */
#include "rebate/ApplyH5PrizeNowVC.h"

#include "data/ModelRule.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/CaptionedRow.h"
#include "kit/Kit.h"
#include "kit/OverlayView.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Utf16.h"
#include "rebate/H5ApplySuccessVC.h"
#include "rebate/HistoryView.h"
#include "shell/ToolClass.h"

namespace {

constexpr double kSide = 10;
constexpr double kRowHeight = 40;
constexpr double kGap = 10;

// Sizes are given for a screen 375 wide: 13 stays 13 there and becomes about 14.35 at width 414.
double scaled(double size) { return size * ui::Screen::width() / 375; }

// A text of an entry or a row: a missing or odd value reads as the empty text.
std::string text(const Json& entry, const char* key) {
    // Tested before the lookup, so an entry that is not an object, such as a bare string in the
    // history list, also reads as empty.
    if (!entry.is_object()) return "";
    auto it = entry.find(key);
    return it == entry.end() ? "" : ModelRule::toText(*it).value_or("");
}

}  // namespace

void ApplyH5PrizeNowVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    initSubview();
}

void ApplyH5PrizeNowVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

std::string ApplyH5PrizeNowVC::row(const char* key) const { return text(gameDic, key); }

std::shared_ptr<CaptionedRow> ApplyH5PrizeNowVC::createView(double y, const std::string& caption,
                                                            const std::string& placeholder, double fieldEnd) {
    const double W = ui::Screen::width() - 2 * kSide;
    CaptionedRow::Options o;
    o.ground = 0xF2F2F2;
    o.borderWidth = 1;
    o.borderColour = 0xEEEEEE;
    o.cornerRadius = 3;
    o.captionX = 10;
    o.captionWidth = 70;
    o.captionSize = scaled(13);
    o.captionColour = 0x666666;
    o.fieldSize = scaled(13);
    o.fieldColour = 0x333333;
    // The field starts at 85 and stops fieldEnd short of the row's right edge, which leaves room
    // for a unit or a button. At screen width 375 the row is 355 wide, so a fieldEnd of 5 gives a
    // field of 265 and one of 75 gives 195.
    o.fieldFrame = ui::Rect{85, 0, W - 85 - fieldEnd, kRowHeight};
    o.placeholder = placeholder;
    auto r = CaptionedRow::create({kSide, y, W, kRowHeight}, caption, o);
    mainScroll->addSubview(r);
    return r;
}

void ApplyH5PrizeNowVC::initSubview() {
    const double SW = ui::Screen::width(), SH = ui::Screen::height();
    const double W = SW - 2 * kSide;
    auto self = this->self<ApplyH5PrizeNowVC>();
    // The button actions capture this weak pointer. The form owns its views, so a strong capture
    // would form a cycle and keep the form alive for good.
    std::weak_ptr<ApplyH5PrizeNowVC> weak = self;
    view()->setBackgroundColor(ui::Color::white());

    setOwnBackButton();

    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, SW, SH - 64});
    // The inset keeps the top navHeight free for the navigation bar. The offset below has to be
    // its exact negative, or the first row would start out of place.
    mainScroll->setContentInset({navHeight, 0, 0, 0});
    mainScroll->setContentOffset({0, -navHeight});
    // A fixed height that has to hold the longest form: with the role id row present the remark
    // box runs from 390 to 470. A further row needs a larger value.
    mainScroll->setContentSize({SW, 500});
    mainScroll->setKeyboardDismissMode(ui::ScrollView::KeyboardDismissMode::OnDrag);
    mainScroll->setIdentifier("ApplyH5PrizeNowVC.scroll");
    view()->addSubview(mainScroll);

    // What the row fixes.
    double y = kGap;
    gameText = createView(y, "申请游戏", "")->field();
    gameText->setText(row("gamename"));
    gameText->setEnabled(false);
    gameText->setIdentifier("ApplyH5PrizeNowVC.game");
    y += kRowHeight + kGap;
    accText = createView(y, "申请账号", "")->field();
    // The account is displayed by its usershowname, while submitApply sends the row's username.
    accText->setText(row("usershowname"));
    accText->setUserInteractionEnabled(false);
    accText->setIdentifier("ApplyH5PrizeNowVC.account");
    y += kRowHeight + kGap;
    timeText = createView(y, "充值时间", "")->field();
    timeText->setText(row("day"));
    timeText->setIdentifier("ApplyH5PrizeNowVC.day");
    y += kRowHeight + kGap;

    // The amount: as typed, starting from the claimable total.
    {
        // The field ends 50 from the right edge to stay clear of the unit, which starts at 45 from
        // it, and the clear button, which starts at 27.
        auto r = createView(y, "充值金额", "请输入该游戏单日充值金额", 50);
        numText = r->field();
        numText->setKeyboardType(ui::KeyboardType::NumberPad);
        numText->setText(row("total"));
        numText->setIdentifier("ApplyH5PrizeNowVC.num");
        auto unit = Kit::label({W - 45, 0, 15, kRowHeight}, scaled(13), 0x666666);
        unit->setText("元");
        r->addSubview(unit);
        auto clear = std::make_shared<ui::Button>(ui::Rect{W - 27, 10, 20, 20});
        clear->setImageNamed("bt_close");
        clear->setIdentifier("ApplyH5PrizeNowVC.clear");
        clear->setTimeInterval(-1);
        clear->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto s = weak.lock()) s->clearNum();
        });
        r->addSubview(clear);
        // No gap is added here, so the limit line sits directly under the amount it belongs to.
        y += kRowHeight;
    }
    const std::string total = row("total");
    numLab = Kit::label({kSide, y, W, 40}, scaled(13), 0x999999);
    // Reddens the total alone: the caption before it is 7 units long, so a total of 648 is
    // coloured from unit 7 to unit 9 and the closing unit of money stays grey.
    numLab->setAttributedText(ToolClass::labelColor("金额不可超过：" + total + "元", ui::Color::fromHex(0xFF0000),
                                                    ui::Utf16::length(total), 7));
    numLab->setIdentifier("ApplyH5PrizeNowVC.limit");
    mainScroll->addSubview(numLab);
    y += 40;

    // Where the prize goes.
    {
        // 75 ends the field 5 short of the history button, which starts 70 from the right edge.
        auto r = createView(y, "游戏区服", "例如：26服-云岭长歌", 75);
        serverText = r->field();
        serverText->setIdentifier("ApplyH5PrizeNowVC.server");
        auto history = Kit::button({W - 70, 0, 65, kRowHeight}, "历史记录", scaled(13), 0xFF982C);
        history->setIdentifier("ApplyH5PrizeNowVC.history");
        history->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto s = weak.lock()) s->to_history();
        });
        r->addSubview(history);
        y += kRowHeight + kGap;
    }
    nameText = createView(y, "角色名", "申请期间不要改名")->field();
    nameText->setIdentifier("ApplyH5PrizeNowVC.name");
    y += kRowHeight + kGap;
    const std::string idCaption = row("fl_jiaoseid");
    // The caption decides whether the row exists. Without one idText stays null and the remark
    // moves up by 50, so code that uses idText has to test it first.
    if (!idCaption.empty()) {
        idText = createView(y, idCaption, row("fl_jiaoseidnote"))->field();
        idText->setIdentifier("ApplyH5PrizeNowVC.roleId");
        y += kRowHeight + kGap;
    }

    // The remark, its hint laid over it while it is empty.
    {
        auto box = std::make_shared<ui::View>(ui::Rect{kSide, y, W, 80});
        box->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
        box->setBorder(1, ui::Color::fromHex(0xEEEEEE));
        box->setCornerRadius(3);
        box->setIdentifier("ApplyH5PrizeNowVC.remarkBox");
        mainScroll->addSubview(box);
        auto caption = Kit::label({10, 10, 70, 20}, scaled(13), 0x666666);
        caption->setText("备注");
        box->addSubview(caption);
        remarkView = ui::TextView::create({80, 5, W - 85, 70});
        remarkView->setFont(ui::Font::system(scaled(13)));
        remarkView->setTextColor(ui::Color::fromHex(0x333333));
        remarkView->setBackgroundColor(ui::Color::clear());
        remarkView->setIdentifier("ApplyH5PrizeNowVC.remark");
        // Needed for the hint: textViewDidChange reaches this form through the delegate and
        // updates placeLab after an edit.
        remarkView->setDelegate(self);
        box->addSubview(remarkView);
        placeLab = PlaceholderLabel::create(remarkView, "若有道具奖励在此申请，错误填写可能造成无法发放",
                                            ui::Rect{5, 8, W - 95, 34});
        // Its two lines need a little more than 34 points: the hint takes the height it wraps to.
        const double hintH = placeLab->sizeThatFits({W - 95, 0}).height;
        if (hintH > 34) placeLab->setFrame({5, 8, W - 95, hintH});
    }

    // The bar under the form, raised above the home indicator on the notched phone.
    const double barY = SH - 74 - (SH == 812 ? 34 : 0);
    // Examples: a screen 812 high puts the bar at 812 - 74 - 34 = 704, one 667 high at 593.
    downView = std::make_shared<ui::View>(ui::Rect{0, barY, SW, 74});
    downView->setBackgroundColor(ui::Color::white());
    downView->setIdentifier("ApplyH5PrizeNowVC.bar");
    view()->addSubview(downView);
    auto submit = Kit::button({30, 15, SW - 60, 44}, "提交申请", 16, 0xFFFFFF, 0xFF982C, 3);
    submit->setIdentifier("ApplyH5PrizeNowVC.submit");
    submit->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->submitApply();
    });
    downView->addSubview(submit);
}

void ApplyH5PrizeNowVC::textViewDidChange(ui::TextView&) { placeLab->update(); }

void ApplyH5PrizeNowVC::clearNum() { numText->setText(""); }

// History ----------------------------------------------------------------------------------------

void ApplyH5PrizeNowVC::to_history() {
    // Anything but a list with an entry counts as no history.
    const Json& entries = foundation::member(gameDic, "jiangli_jilu");
    if (!entries.is_array() || entries.empty()) {
        ToolClass::showMessage("无历史记录");
        return;
    }
    auto host = OverlayView::hostFor(*this);
    auto picker = HistoryView::create(host->bounds(), entries, row("gamename"));
    // The form is the picker's delegate, so the chosen entry comes back to chooseHistoryAcc.
    picker->setDelegate(self<ApplyH5PrizeNowVC>());
    host->addSubview(picker);
}

// Copies server, role name and, where the form has that row, role id from an earlier application.
// A key the entry lacks empties its field; amount, day and remark stay as they are.
void ApplyH5PrizeNowVC::chooseHistoryAcc(const Json& entry) {
    serverText->setText(text(entry, "youxiqufu"));
    nameText->setText(text(entry, "jueseming"));
    if (idText) idText->setText(text(entry, "jueseid"));
}

void ApplyH5PrizeNowVC::chooseTrumpet(const Json& entry) { accText->setText(text(entry, "username")); }

// Submitting -------------------------------------------------------------------------------------

void ApplyH5PrizeNowVC::submitApply() {
    // One application at a time: the progress indicator lets taps through while a reply is awaited.
    if (submitting_) return;
    // Set before the request goes out and cleared first thing in both callbacks. A path that
    // failed to clear it would leave the submit button without effect for as long as the form
    // lives.
    submitting_ = true;
    // With no stored user, empty credentials are sent and the reply is left to decide what
    // happens.
    auto user = TempData::getuserdata();
    // The reply is handled even when the user left meanwhile: the form lives until then.
    auto self = this->self<ApplyH5PrizeNowVC>();
    // Day, amount, server, role and remark are read from the fields at this moment; the game id
    // and the account come from the row. The form without a role id row sends an empty one.
    ServerController::applyPrize(
        user ? user->username : std::string(), user ? user->token : std::string(), row("gameid"),
        timeText->text(), numText->text(), serverText->text(), nameText->text(),
        idText ? idText->text() : std::string(), remarkView->text(), row("username"), game_type,
        [self](const Json& reply) {
            self->submitting_ = false;
            ReplyCheck::Options o;
            o.toastNoLogin = true;
            o.asDelegate = false;  // after signing in the user sends again
            // Any other outcome ends here: no notification is posted and no result page opens.
            if (ReplyCheck::check(reply, self, o) != ReplyCheck::Outcome::Ok) return;
            foundation::NotificationCenter::defaultCenter().post("applyH5PrizeSuccess");
            auto result = std::make_shared<H5ApplySuccessVC>();
            // The new application's id is taken from data.id; if it is missing, the result page
            // gets an empty text.
            result->setAid(ModelRule::toText(foundation::member(foundation::member(reply, "data"), "id")).value_or(""));
            result->setGame_type(self->game_type);
            if (auto nav = self->navigationController()) nav->push(result, true);
        },
        [self](const NetError& error) {
            // The fields are not touched, so the user can send the same application again.
            self->submitting_ = false;
            foundation::log("error " + error.message);
        });
}
