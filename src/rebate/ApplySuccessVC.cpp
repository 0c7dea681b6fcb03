/*
 * Shows one application and offers what its state allows. getDetail fetches the record by aid,
 * detailReply stores it and turns its status into showType, and showRecord rebuilds the page from
 * the two: header, card and buttons are stacked by passing each part's bottom edge on as the next
 * one's top. Withdrawing takes two requests, one for the list of reasons and one that sends the
 * chosen reason, after which the screen closes itself. applyModel stays null until a record has
 * arrived, and the scroll and apply-again code check for that.
 */
#include "rebate/ApplySuccessVC.h"

#include <algorithm>

#include "kit/Kit.h"
#include "kit/OverlayView.h"
#include "net/GameApi.h"
#include "net/ReplyCheck.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "rebate/ApplyModel.h"
#include "rebate/ApplyPrizeVC.h"
#include "rebate/BTCanApplyGameVC.h"
#include "rebate/CancelApplyView.h"
#include "rebate/RebateQuestionView.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"

namespace {

// The texts, pictures and colours that set one display state apart, so that addHeader can build
// them all with the same code.
struct StateLook {
    const char* text;
    const char* tip;  // nullptr: the record's remark
    // Numbered hints under the tip. Where the list is empty, the three note colours are never read
    // and stand at 0.
    std::vector<const char*> notes;
    const char* outer;
    const char* inner;
    std::uint32_t badgeText;
    ui::Color badgeGround;
    std::uint32_t stateColour;
    std::uint32_t tipColour;
    std::uint32_t noteBadgeText;
    std::uint32_t noteBadgeGround;
    std::uint32_t noteColour;
};

// The alpha is fixed at 0.45, so the header picture shows through the badge; the channels are
// scaled from 0-255 to 0-1, for example 51 to 0.2.
ui::Color rgb(int r, int g, int b) { return ui::Color{r / 255.0, g / 255.0, b / 255.0, 0.45}; }

const StateLook& lookFor(std::int32_t showType) {
    static const std::vector<const char*> waitingNotes{"若返利信息无误，则在申请后24小时内到账；",
                                                       "遇节假日则有可能延迟，请耐心等待！"};
    // The order is that of showType 1 to 5, so moving an entry means changing showTypeFor and the
    // switch in addDownView as well. Being static, the table is built once and the returned
    // reference stays valid.
    static const StateLook looks[] = {
        {"已发放", "如有疑问请查看常见问题，或联系客服咨询", {}, "zrv_rebate_bg33", "zrv_rebate_bg3", 0xFFFFFF,
         rgb(249, 135, 52), 0xFFFFFF, 0xFFF000, 0, 0, 0},
        {"等待受理", "即将提交游戏商处理，期间请勿改名", waitingNotes, "zrv_rebate_bg11", "zrv_rebate_bg1", 0xFFFFFF,
         rgb(43, 91, 226), 0xFFFFFF, 0xFFF000, 0x737DF0, 0xDCDFFF, 0xDCDFFF},
        {"受理中", "游戏商正在受理核实中，期间请勿改名", waitingNotes, "zrv_rebate_bg22", "zrv_rebate_bg2", 0xFFFFFF,
         rgb(245, 51, 81), 0xFFFFFF, 0xFFF000, 0xF53A54, 0xFFD7DB, 0xDCDFFF},
        {"申请失败", nullptr,
         {"请您核对失败原因，修改并重新提交；", "如对失败原因有疑问，请联系客服咨询。"}, "zrv_rebate_bg44",
         "zrv_rebate_bg4", 0x818181, rgb(210, 210, 210), 0x333333, 0xFF0000, 0xFFFFFF, 0x818181, 0x818181},
        {"申请已撤回", "可重新提交此笔返利申请哦！", {}, "zrv_rebate_bg44", "zrv_rebate_bg4", 0x818181,
         rgb(210, 210, 210), 0x333333, 0x777777, 0, 0, 0},
    };
    // showType 3 picks index 2, "受理中". The clamp keeps the index inside the table for other values
    // too: the initial 0 would give the first entry.
    return looks[std::clamp(showType, 1, 5) - 1];
}

constexpr double kSide = 15;
constexpr double kRowH = 20;
constexpr double kPillW = 70;

// Measures at font size 13, so a label using this height must have that size as well, or its text
// will be cut or leave a gap. The minimum keeps an empty or short text from shrinking its row.
double textHeight(const std::string& text, double width, double minimum) {
    return std::max(minimum, ToolClass::getSpaceLabelHeight(text, ui::Font::system(13), width, 0, 0).height);
}

}  // namespace

// The result is a position in the table of looks, not a server value: status 10 gives 1, whose
// look is "已发放", while status 1 gives 2, "等待受理".
std::int32_t ApplySuccessVC::showTypeFor(std::int32_t status) {
    switch (status) {
        case 10: return 1;
        case 1: return 2;
        case 2: return 3;
        case -2: return 4;
        default: return 5;
    }
}

void ApplySuccessVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    initSubview();
    getDetail();
}

void ApplySuccessVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
}

void ApplySuccessVC::viewWillDisappear(bool animated) {
    BaseVC::viewWillDisappear(animated);
    // The screens around it keep their bar.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void ApplySuccessVC::initSubview() {
    const double W = ui::Screen::width();
    const double barH = ui::Screen::statusBarHeight() + ui::Screen::navigationBarHeight();
    // The this-> is needed: the new variable is already in scope in its own initializer and would
    // hide the member template of the same name.
    auto self = this->self<ApplySuccessVC>();
    std::weak_ptr<ApplySuccessVC> weak = self;
    view()->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));

    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, W, ui::Screen::height()});
    mainScroll->setIdentifier("ApplySuccessVC.scroll");
    mainScroll->setDelegate(self);
    // Lets a page shorter than the screen be dragged too.
    mainScroll->setAlwaysBounceVertical(true);
    view()->addSubview(mainScroll);

    navView = NavView::create({0, 0, W, barH});
    navView->setBackgroundColor(ui::Color::clear());
    navView->shareBtn->setHidden(true);
    navView->downBtn->setHidden(true);
    navView->titleLab->setText("申请详情");
    navView->titleLab->setTextColor(ui::Color::white());
    navView->titleLab->setHidden(false);
    navView->limitHeight = barH;
    navView->backClick = [weak] {
        if (auto s = weak.lock()) s->back();
    };
    questionBtn = Kit::button({W - 75, ui::Screen::statusBarHeight(), 65, 44}, "常见问题", 13, 0xFFFFFF);
    questionBtn->setIdentifier("ApplySuccessVC.question");
    questionBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_question();
    });
    navView->addSubview(questionBtn);
    // Added after the scroll view so that it lies on top of it; the page scrolls underneath.
    view()->addSubview(navView);
    // Until a record's header lies behind it, the bar is opaque with a dark arrow and title.
    navView->setNavAlpha(navView->limitHeight);
    navView->titleLab->setHidden(false);
    colourBar(true);
}

// Loading ----------------------------------------------------------------------------------------

void ApplySuccessVC::getDetail() {
    std::weak_ptr<ApplySuccessVC> weak = self<ApplySuccessVC>();
    GameApi::getApplyDetail(aid,
                            [weak](const Json& reply) {
                                if (auto s = weak.lock()) s->detailReply(reply);
                            },
                            {});
}

void ApplySuccessVC::detailReply(const Json& reply) {
    ReplyCheck::Options o;
    // Asks the check to toast for an expired login as well. Any outcome but Ok ends here, with the
    // page as it was before.
    o.toastNoLogin = true;
    if (ReplyCheck::check(reply, self<ApplySuccessVC>(), o) != ReplyCheck::Outcome::Ok) return;
    const Json& data = foundation::member(reply, "data");
    // Without a record there is nothing to show but the bar.
    if (!data.is_object()) return;
    applyModel = ApplyModel::modelWithDict(data);
    // Must be set before showRecord, since the header's look, the bar's colour and the choice of
    // buttons all depend on it.
    showType = showTypeFor(applyModel->status);
    showRecord();
}

// The first request was refused for want of a login, so it is simply made again with the same aid.
void ApplySuccessVC::loginSuccess() { getDetail(); }

void ApplySuccessVC::showRecord() {
    // The loop runs over a copy, because removeFromSuperview changes the list being walked.
    // Clearing first lets a second load replace the page instead of piling up on it.
    for (auto& v : std::vector<ui::ViewPtr>(mainScroll->subviews())) v->removeFromSuperview();
    double y = addHeader() + 10;
    y = initSubview1(y);
    y = addDownView(y);
    // y is now the bottom edge of the last part, so the content ends exactly where addDownView
    // says it does.
    mainScroll->setContentSize({ui::Screen::width(), y});
    mainScroll->setContentOffset({0, 0});
    // The header's picture lies behind the bar now: it fades in with the scroll.
    navView->setNavAlpha(mainScroll->contentOffset().y);
    navView->titleLab->setHidden(false);
    // The failed and withdrawn states have a light header: a dark bar.
    colourBar(showType == 4 || showType == 5);
}

// Two pictures and a box with the texts are siblings in the scroll view, added from back to front.
// Their height depends on measured text, so they start at 0 and are resized at the end. Returns
// the bottom edge of the outer picture.
double ApplySuccessVC::addHeader() {
    const double W = ui::Screen::width();
    const StateLook& look = lookFor(showType);
    const double innerX = kSide, innerW = W - 2 * kSide;
    // The outer picture starts at the top of the page, behind the bar, but the box has to clear
    // the bar: with a bar 64 high it begins at 69.
    const double innerTop = navView->frame().height() + 5;

    auto outer = Kit::imageView({0, 0, W, 0}, look.outer);
    outer->setContentMode(ui::ContentMode::ScaleToFill);
    mainScroll->addSubview(outer);
    auto inner = Kit::imageView({innerX, innerTop, innerW, 0}, look.inner, 8);
    inner->setContentMode(ui::ContentMode::ScaleToFill);
    mainScroll->addSubview(inner);
    auto box = std::make_shared<ui::View>(ui::Rect{innerX, innerTop, innerW, 0});
    box->setIdentifier("ApplySuccessVC.header");
    mainScroll->addSubview(box);

    auto badge = Kit::label({(innerW - 70) / 2, 15, 70, 22}, 12, look.badgeText);
    badge->setText("返利状态");
    badge->setTextAlignment(ui::TextAlignment::Center);
    badge->setBackgroundColor(look.badgeGround);
    badge->setCornerRadius(11);
    badge->setClipsToBounds(true);
    box->addSubview(badge);

    auto state = Kit::label({0, 45, innerW, 40}, 30, look.stateColour);
    state->setText(look.text);
    state->setTextAlignment(ui::TextAlignment::Center);
    state->setIdentifier("ApplySuccessVC.state");
    box->addSubview(state);

    // The failure reason is shown whole: the tip takes the height of its text.
    const std::string tipText = look.tip ? std::string(look.tip) : applyModel->remark;
    const double tipW = innerW - 30;
    // Measured at the same width as the label made below, so that the wrapping agrees.
    const double tipH = textHeight(tipText, tipW, 13);
    auto tip = Kit::label({15, 92, tipW, tipH}, 13, look.tipColour);
    tip->setNumberOfLines(0);
    tip->setLineBreakMode(ui::LineBreakMode::CharWrap);
    tip->setTextAlignment(ui::TextAlignment::Center);
    tip->setText(tipText);
    tip->setIdentifier("ApplySuccessVC.tip");
    box->addSubview(tip);

    // y runs down the box as notes are added. With a tip and two notes 16 high each, the notes
    // start at 92 + 16 + 20 = 128 and 128 + 16 + 7 = 151, and the box ends at 167 + 20 = 187.
    double y = 92 + tipH;
    int number = 1;
    for (const char* note : look.notes) {
        y += number == 1 ? 20 : 7;
        // The text starts at 38, after the 15 margin, the 15 wide mark and a gap of 8. Taking 30 +
        // 23 off the box's width leaves 15 free on the right.
        const double textW = innerW - 30 - 23;
        const double h = textHeight(note, textW, 15);
        auto mark = Kit::label({15, y, 15, 15}, 11, look.noteBadgeText);
        mark->setText(std::to_string(number++));
        mark->setTextAlignment(ui::TextAlignment::Center);
        mark->setBackgroundColor(ui::Color::fromHex(look.noteBadgeGround));
        mark->setCornerRadius(7.5);
        mark->setClipsToBounds(true);
        box->addSubview(mark);
        auto text = Kit::label({38, y, textW, h}, 13, look.noteColour);
        text->setNumberOfLines(0);
        text->setLineBreakMode(ui::LineBreakMode::CharWrap);
        text->setText(note);
        box->addSubview(text);
        y += h;
    }
    const double innerH = y + 20;
    // The inner picture and the box share one frame and must get the same height. The cast gives
    // both pointers the same type, which the braced list needs.
    for (auto* v : {static_cast<ui::View*>(inner.get()), box.get()}) {
        auto f = v->frame();
        v->setFrame({f.x(), f.y(), f.width(), innerH});
    }
    const double headerH = innerTop + innerH + 15;
    outer->setFrame({0, 0, W, headerH});
    return headerH;
}

// Collects the record's values as rows first and then lays them out in one loop, so adding a row
// needs no new coordinates. It reads applyModel without a check and may only run once a record is
// loaded. Returns the card's bottom edge.
double ApplySuccessVC::initSubview1(double top) {
    const double W = ui::Screen::width();
    const ApplyModel& m = *applyModel;
    const double cardW = W - 2 * kSide;
    auto card = std::make_shared<ui::View>(ui::Rect{kSide, top, cardW, 0});
    card->setBackgroundColor(ui::Color::white());
    card->setCornerRadius(5);
    card->setIdentifier("ApplySuccessVC.card");
    mainScroll->addSubview(card);

    // Stays empty when addtime yields no number; the row is then still shown, with a blank value.
    std::string when;
    // Whole seconds, clamped to 32 bits like every integer of a reply.
    if (auto t = ModelRule::toInt32(Json(m.addtime))) {
        when = ToolClass::getDateFromTimestamp(*t, "yyyy-MM-dd HH:mm:ss");
    }
    struct Row {
        const char* title;
        std::string value;
        // Set for values that may run over several lines: their height is measured and the rows
        // below move down. The others keep one line of fixed height.
        bool wraps;
        std::uint32_t colour;
    };
    std::vector<Row> rows{{"游戏名", m.gamename, false, 0x666666},
                          {"充值小号", m.xh_showname, false, 0x666666},
                          {"充值时间", m.day_time, false, 0x666666},
                          {"充值金额", m.default_total + "元", false, 0xFF0000},
                          {"游戏区服", m.youxiqufu, false, 0x666666},
                          {"角色名", m.jueseming, false, 0x666666}};
    // An empty role id leaves its row out altogether, whereas an empty prop request or remark
    // below keeps its row and reads "无".
    if (!m.jueseid.empty()) rows.push_back({"角色ID", m.jueseid, true, 0x666666});
    rows.push_back({"道具申请", m.prop_beizhu.empty() ? "无" : m.prop_beizhu, true, 0x666666});
    rows.push_back({"我的备注", m.user_beizhu.empty() ? "无" : m.user_beizhu, true, 0x666666});
    rows.push_back({"申请时间", when, false, 0x666666});

    // At screen width 375 the card is 345 wide, so the values start at 97 and are 345 - 97 - 15 =
    // 233 wide.
    const double valueX = 15 + kPillW + 12;
    const double valueW = cardW - valueX - 15;
    double y = 20;
    for (const Row& r : rows) {
        auto pill = Kit::label({15, y, kPillW, kRowH}, 13, 0x999999);
        pill->setText(r.title);
        pill->setTextAlignment(ui::TextAlignment::Center);
        pill->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
        pill->setCornerRadius(kRowH / 2);
        pill->setClipsToBounds(true);
        card->addSubview(pill);
        // The minimum is the pill's height, so a short value still fills a whole row and the next
        // pill cannot overlap this one.
        const double h = r.wraps ? textHeight(r.value, valueW, kRowH) : kRowH;
        auto value = Kit::label({valueX, y, valueW, h}, 13, r.colour);
        value->setText(r.value);
        if (r.wraps) {
            value->setNumberOfLines(0);
            value->setLineBreakMode(ui::LineBreakMode::CharWrap);
        }
        card->addSubview(value);
        y += h + 15;
    }
    // The last row has already added its gap of 15, so 5 more give the same 20 below as above. Ten
    // single-line rows end at y = 20 + 10 * 35 = 370, and the card is 375 high.
    const double cardH = y + 5;
    card->setFrame({kSide, top, cardW, cardH});
    return top + cardH;
}

// Chooses the buttons by showType and returns where the page ends. With buttons that is top + 80:
// 20 above, 40 for the button and 20 below.
double ApplySuccessVC::addDownView(double top) {
    const double W = ui::Screen::width();
    std::weak_ptr<ApplySuccessVC> weak = self<ApplySuccessVC>();
    // Turns a member function into a tap handler that holds the screen weakly. The buttons belong
    // to the screen's own views, so a strong pointer would keep the screen alive for good.
    auto act = [weak](void (ApplySuccessVC::*method)()) {
        return [weak, method](ui::Control&) {
            if (auto s = weak.lock()) ((*s).*method)();
        };
    };
    auto outlined = [](ui::Rect frame, const std::string& title, std::uint32_t colour, std::uint32_t ground,
                       std::uint32_t border) {
        auto b = Kit::button(frame, title, 15, colour, ground, 20);
        b->setBorder(1, ui::Color::fromHex(border));
        return b;
    };
    const double y = top + 20;
    switch (showType) {
        case 1: {
            auto b = outlined({30, y, W - 60, 40}, "有疑问，咨询客服", 0xFF982C, 0xFFF3E7, 0xFF982C);
            b->addAction(ui::TouchUpInside, act(&ApplySuccessVC::to_service));
            mainScroll->addSubview(b);
            return top + 80;
        }
        case 2: {
            auto b = outlined({30, y, W - 60, 40}, "如需重新申请，点击撤回", 0x8691F2, 0xF6F5FF, 0x8691F2);
            b->addAction(ui::TouchUpInside, act(&ApplySuccessVC::cancelApply));
            mainScroll->addSubview(b);
            return top + 80;
        }
        case 3:
            // Nothing can be done while the application is being processed, so the page ends at
            // the card.
            return top;
        default: {
            // Two equal buttons with a gap of 15 between margins of 30: at width 375 each is 150
            // wide, and the second runs from 195 to 345.
            const double w = (W - 60 - 15) / 2;
            auto service = outlined({30, y, w, 40}, "联系客服", 0x999999, 0xF3F3F3, 0xEEEEEE);
            service->addAction(ui::TouchUpInside, act(&ApplySuccessVC::to_service));
            mainScroll->addSubview(service);
            auto again = outlined({30 + w + 15, y, w, 40}, "重新申请", 0xFFFFFF, 0xFF982C, 0xFF982C);
            again->addAction(ui::TouchUpInside, act(&ApplySuccessVC::to_reApply));
            mainScroll->addSubview(again);
            return top + 80;
        }
    }
}

// The bar ------------------------------------------------------------------------------------------

void ApplySuccessVC::scrollViewDidScroll(ui::ScrollView& sv) {
    if (!applyModel) return;  // no header yet: the bar stays opaque
    const double offset = sv.contentOffset().y;
    navView->setNavAlpha(offset);
    navView->titleLab->setHidden(false);
    // The failed state keeps its dark bar on the light header.
    const double ratio = navView->limitHeight > 0 ? offset / navView->limitHeight : 0;
    colourBar(showType == 4 || ratio > 0.3);
}

// Recolours the title, the questions button and the arrow together, so they stay readable as one.
// The bar's own opacity is left to setNavAlpha, and callers set the two side by side.
void ApplySuccessVC::colourBar(bool dark) {
    const ui::Color colour = dark ? ui::Color::fromHex(0x666666) : ui::Color::white();
    navView->titleLab->setTextColor(colour);
    questionBtn->setTitleColor(colour);
    navView->backImg->setImageNamed(dark ? "bt_back" : "bt_back_white");
}

// Taps ----------------------------------------------------------------------------------------------

void ApplySuccessVC::back() {
    auto nav = navigationController();
    if (!nav || comeType == 0) {
        BaseVC::back();
        return;
    }
    // Right after submitting: back to the BT games list below, else to what lay under the form.
    const auto stack = nav->viewControllers();
    auto me = std::find(stack.begin(), stack.end(), shared_from_this());
    if (me == stack.end()) return;
    std::shared_ptr<ui::ViewController> target;
    // A reverse iterator made from me points at the screen just below this one, so the search runs
    // downwards and stops at the nearest games list.
    for (auto it = std::make_reverse_iterator(me); it != stack.rend(); ++it) {
        if (std::dynamic_pointer_cast<BTCanApplyGameVC>(*it)) {
            target = *it;
            break;
        }
    }
    if (!target) {
        auto below = std::make_reverse_iterator(me);
        // Steps over a single form directly below. A stack of A, form, this screen pops to A; with
        // only the form and this screen nothing is left, and target stays null.
        if (below != stack.rend() && std::dynamic_pointer_cast<ApplyPrizeVC>(*below)) ++below;
        if (below != stack.rend()) target = *below;
    }
    if (target) {
        nav->popTo(target, true);
    } else {
        // The form was the container's first screen: close the container.
        BaseVC::back();
    }
}

void ApplySuccessVC::to_service() {
    if (auto nav = navigationController()) nav->push(std::make_shared<ServiceVC>(), true);
}

void ApplySuccessVC::to_question() { RebateQuestionView::showFor(*this); }

void ApplySuccessVC::to_reApply() {
    // The form starts from the record's texts, so there is nothing to open before one has loaded.
    if (!applyModel) return;
    auto form = std::make_shared<ApplyPrizeVC>();
    form->setVerifyInfo(1);
    form->setApplyModel(applyModel);
    form->setApply_id(aid);
    if (auto nav = navigationController()) nav->push(form, true);
}

// Only fetches the reasons; nothing is withdrawn until the user picks one in the sheet that
// reasonsReply opens and cancelApply1 sends it.
void ApplySuccessVC::cancelApply() {
    std::weak_ptr<ApplySuccessVC> weak = self<ApplySuccessVC>();
    GameApi::getCancelApplyReasonList(
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->reasonsReply(reply);
        },
        {});
}

void ApplySuccessVC::reasonsReply(const Json& reply) {
    // The list alone counts, whatever the state says.
    const Json& data = foundation::member(reply, "data");
    if (!data.is_array()) {
        ReplyCheck::showToast(ReplyCheck::msg(reply));
        return;
    }
    // The button can be tapped again before the first reply arrives, so an earlier sheet may still
    // be open; it is closed so that two never lie on top of each other.
    if (cancelView) cancelView->close();
    auto host = OverlayView::hostFor(*this);
    cancelView = CancelApplyView::create(host->bounds(), data);
    std::weak_ptr<ApplySuccessVC> weak = self<ApplySuccessVC>();
    cancelView->setCantainCancelClick([weak](const Json& reason) {
        auto s = weak.lock();
        if (!s) return;
        // Stays without a value when the choice is no object or has no rmk_id, which is kept apart
        // from an empty id. The withdrawal is sent in either case.
        std::optional<std::string> rmk;
        if (reason.is_object() && reason.contains("rmk_id")) rmk = ModelRule::toText(reason["rmk_id"]);
        s->cancelApply1(rmk);
    });
    host->addSubview(cancelView);
}

void ApplySuccessVC::cancelApply1(const std::optional<std::string>& rmk_id) {
    // One withdrawal at a time: the progress indicator lets taps through while a reply is awaited.
    if (revoking_) return;
    revoking_ = true;
    std::weak_ptr<ApplySuccessVC> weak = self<ApplySuccessVC>();
    GameApi::userCancelApply(
        aid, rmk_id,
        [weak](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            // Cleared before the outcome is looked at, and again in the network error handler
            // below; a path that missed it would block further withdrawals on this screen.
            s->revoking_ = false;
            if (!ReplyCheck::isOk(reply)) {
                ReplyCheck::showToast(ReplyCheck::msg(reply));
                // A refusal ends here, before the sheet is closed and the screen left, so the
                // reason can be sent again.
                return;
            }
            if (s->cancelView) {
                s->cancelView->close();
                s->cancelView.reset();
            }
            if (s->comeType == 0) {
                // Runs before back(), while this screen is certain to be there. Calling a copy
                // keeps the function alive even if the callback replaces the member.
                if (auto f = s->cancelApplyClick) f();
            }
            s->back();
        },
        [weak](const NetError&) {
            if (auto s = weak.lock()) s->revoking_ = false;
        });
}
