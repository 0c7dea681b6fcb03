/*
 * Lays out a rebate application from its model, gathers what the user fills in and sends it. A
 * running y places the rows from top to bottom, so each piece has to advance it before the next is
 * added. The server history and the prop page write their results straight into the fields, and
 * submitting reads those fields, taking just the ids from the model. An accepted application is
 * announced by notification and then leads to the status page.
 */
#include "rebate/ApplyPrizeVC.h"

#include "account/LoginVC.h"
#include "kit/CaptionedRow.h"
#include "kit/Kit.h"
#include "kit/TapField.h"
#include "kit/TextLimit.h"
#include "net/GameApi.h"
#include "net/ReplyCheck.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Utf16.h"
#include "rebate/ApplyModel.h"
#include "rebate/ApplySuccessVC.h"
#include "rebate/BTRebateHelpVC.h"
#include "rebate/HistoryView.h"
#include "rebate/WritePropVC.h"
#include "shell/ToolClass.h"

namespace {

// Rows are as wide as the screen less twice the inset, 375 - 46 = 329, and follow each other every
// 40 + 10 points unless a step says otherwise.
constexpr double kInset = 23;
constexpr double kRowHeight = 40;
constexpr double kGap = 10;

// Returns a fresh set of options each time, so a caller can change the field's frame, colour or
// tap for one row without touching the others.
CaptionedRow::Options rowOptions(const std::string& placeholder = {}) {
    CaptionedRow::Options o;
    o.cornerRadius = 3;
    o.captionX = 10;
    o.captionWidth = 60;
    o.captionSize = 14;
    o.captionColour = 0x333333;
    o.fieldColour = 0x333333;
    o.placeholder = placeholder;
    return o;
}

// Texts of a history entry or a sub-account: a missing or odd value reads as the empty text.
std::string text(const Json& entry, const char* key) {
    if (!entry.is_object()) return "";
    auto it = entry.find(key);
    return it == entry.end() ? "" : ModelRule::toText(*it).value_or("");
}

}  // namespace

void ApplyPrizeVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    // initSubview dereferences the model without a test, so a page opened without one gets an
    // empty model here first.
    if (!applyModel) applyModel = std::make_shared<ApplyModel>();
    if (apply_id.empty()) apply_id = "0";
    initSubview();
}

void ApplyPrizeVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void ApplyPrizeVC::initSubview() {
    const double SW = ui::Screen::width();
    const double W = SW - 2 * kInset;
    const ApplyModel& m = *applyModel;
    view()->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    // This local hides the member template of the same name for the rest of the method. It serves
    // as the remark's delegate; the callbacks capture the weak pointer instead, since the page
    // owns the views that hold them.
    auto self = this->self<ApplyPrizeVC>();
    std::weak_ptr<ApplyPrizeVC> weak = self;

    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, navHeight, SW, ui::Screen::height() - navHeight});
    // A provisional height, set again at the end of the method when y is known.
    mainScroll->setContentSize({SW, 700});
    mainScroll->setKeyboardDismissMode(ui::ScrollView::KeyboardDismissMode::OnDrag);
    mainScroll->setIdentifier("ApplyPrizeVC.scroll");
    view()->addSubview(mainScroll);

    auto addRow = [&](double y, const std::string& caption, const CaptionedRow::Options& o) {
        auto row = CaptionedRow::create({kInset, y, W, kRowHeight}, caption, o);
        mainScroll->addSubview(row);
        return row;
    };

    // The facts of the recharge, read-only.
    double y = 15;
    // Adds a row that shows a value and can't be edited, moves y on and returns the field. The
    // three calls below therefore fix the order of the rows.
    auto fixed = [&](const std::string& caption, const std::string& value) {
        auto o = rowOptions();
        o.fieldColour = 0x999999;
        auto row = addRow(y, caption, o);
        row->field()->setText(value);
        row->field()->setEnabled(false);
        row->field()->setUserInteractionEnabled(false);
        y += kRowHeight + kGap;
        return row->field();
    };
    gameText = fixed("游戏名", m.gamename);
    accText = fixed("充值小号", m.xh_showname);
    timeText = fixed("充值时间", m.day_time);

    // The amount: as typed, prefilled with the day's recharge.
    {
        auto o = rowOptions("请输入该游戏单日充值金额");
        // In a row 329 wide the field ends at 279, the clear button takes 281 to 301 and the unit
        // starts at 307, so nothing overlaps.
        o.fieldFrame = ui::Rect{75, 0, W - 75 - 50, kRowHeight};
        auto row = addRow(y, "充值金额", o);
        numText = row->field();
        numText->setKeyboardType(ui::KeyboardType::NumberPad);
        numText->setText(m.default_total);
        numText->setIdentifier("ApplyPrizeVC.num");
        auto clear = std::make_shared<ui::Button>(ui::Rect{W - 48, 10, 20, 20});
        clear->setImageNamed("bt_close");
        clear->setIdentifier("ApplyPrizeVC.clear");
        clear->setTimeInterval(-1);
        clear->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto s = weak.lock()) s->clearNum();
        });
        row->addSubview(clear);
        auto unit = Kit::label({W - 22, 0, 16, kRowHeight}, 13, 0x666666);
        unit->setText("元");
        row->addSubview(unit);
        y += kRowHeight + 14;
    }

    numLab = Kit::label({kInset, y, W, 17}, 12, 0x3478F6);
    numLab->setTextAlignment(ui::TextAlignment::Center);
    // The last number is where the red begins: the words before the amount are 6 UTF-16 units
    // long, colon included. The amount's length is counted in the same units. Rewording the prefix
    // means changing the 6 as well.
    numLab->setAttributedText(ToolClass::labelColor("可申请金额：" + m.usable_total + "元", ui::Color::fromHex(0xFF0000),
                                                    ui::Utf16::length(m.usable_total), 6));
    mainScroll->addSubview(numLab);
    y += 17 + 20;
    mainScroll->addSubview(Kit::line({kInset, y, W, 1}, 0xE7E7E7));
    y += 1 + 20;

    // The heading on the left, the picture lesson on the right.
    mainScroll->addSubview(Kit::imageView({kInset, y, 4, 15}, "zrv_rebate_line"));
    auto heading = Kit::label({kInset + 10, y - 2, W - 110, 19}, 14, 0x333333);
    heading->setText("请准确填写以下信息");
    mainScroll->addSubview(heading);
    auto warn = Kit::label({kInset + 10, y + 19, W - 110, 16}, 12, 0xFF0000);
    warn->setText("※错误信息会导致返利发放失败");
    mainScroll->addSubview(warn);
    // The leading spaces in the title keep its words clear of the icon, which covers 12 to 31 at
    // the button's left.
    auto lesson = Kit::button({SW - kInset - 95, y, 95, 26}, "        图文教学", 13, 0xFFFFFF, 0xFF982C, 13);
    lesson->setIdentifier("ApplyPrizeVC.lesson");
    lesson->addSubview(Kit::imageView({12, 6, 19, 14}, "zrv_rebate_lesson"));
    lesson->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_lesson();
    });
    mainScroll->addSubview(lesson);
    y += 26 + 15;

    // Server with its history, role name, role id.
    {
        auto o = rowOptions("必须填写正确区服信息");
        // The field stops at W - 70, where the history button starts.
        o.fieldFrame = ui::Rect{75, 0, W - 75 - 70, kRowHeight};
        auto row = addRow(y, "游戏区服", o);
        serverText = row->field();
        serverText->setIdentifier("ApplyPrizeVC.server");
        TextLimit::install(*serverText, serverLimit);
        auto history = Kit::button({W - 70, 0, 65, kRowHeight}, "历史记录", 14, 0x3478F6);
        history->setIdentifier("ApplyPrizeVC.history");
        history->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto s = weak.lock()) s->to_history();
        });
        row->addSubview(history);
        y += kRowHeight + kGap;
    }
    nameText = addRow(y, "角色名", rowOptions("必须和游戏内角色名完全一致"))->field();
    nameText->setIdentifier("ApplyPrizeVC.name");
    TextLimit::install(*nameText, nameLimit);
    y += kRowHeight + kGap;
    // A game that sends its caption empty asks for no role id; one that sends none still asks.
    if (!(m.hasKey("fl_jiaoseid") && m.fl_jiaoseid.empty())) {
        // When the row is left out, idText stays null; the prefill below, chooseHistoryAcc and
        // submitApply each test it before use.
        idText = addRow(y, m.fl_jiaoseid, rowOptions(m.fl_jiaoseidnote))->field();
        idText->setIdentifier("ApplyPrizeVC.roleId");
        TextLimit::install(*idText, idLimit);
        y += kRowHeight + kGap;
    }

    // The prop reward is written on its own page.
    {
        auto o = rowOptions("有则必填，不填则视为放弃该奖励");
        o.fieldFrame = ui::Rect{75, 0, W - 75 - 30, kRowHeight};
        // A tap opens the prop page, and to_prop writes the saved text back into this field.
        o.tap = [weak] {
            if (auto s = weak.lock()) s->to_prop();
        };
        auto row = addRow(y, "道具奖励", o);
        propText = row->field();
        propText->setIdentifier("ApplyPrizeVC.prop");
        row->addSubview(Kit::imageView({W - 24, 13, 14, 14}, "bt_right"));
        y += kRowHeight + kGap;
    }

    // The remark.
    {
        auto box = std::make_shared<ui::View>(ui::Rect{kInset, y, W, 80});
        box->setBackgroundColor(ui::Color::white());
        box->setCornerRadius(3);
        mainScroll->addSubview(box);
        auto caption = Kit::label({10, 10, 60, 20}, 14, 0x666666);
        caption->setText("备注");
        box->addSubview(caption);
        remarkView = ui::TextView::create({70, 2, W - 80, 76});
        remarkView->setFont(ui::Font::system(14));
        remarkView->setTextColor(ui::Color::fromHex(0x999999));
        remarkView->setBackgroundColor(ui::Color::clear());
        remarkView->setIdentifier("ApplyPrizeVC.remark");
        // Makes edits of the remark arrive in textViewDidChange, which keeps its length and its
        // placeholder right.
        remarkView->setDelegate(self);
        box->addSubview(remarkView);
        placeLab = PlaceholderLabel::create(remarkView, "选填，50字内", ui::Rect{5, 8, W - 90, 17});
        y += 80 + 20;
    }

    // The font grows with the screen: 15 at a width of 375, about 16.6 at 414.
    auto submit = Kit::button({30, y, SW - 60, 44}, "确认信息无误，提交申请", SW * 15 / 375, 0xFFFFFF, 0xFF982C, 3);
    submit->setIdentifier("ApplyPrizeVC.submit");
    submit->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->submitApply();
    });
    mainScroll->addSubview(submit);
    // The floor of 700 is what counts with the present rows: with the role id row y reaches 618
    // here, and 618 + 44 + 20 = 682. New rows lengthen the content once they push the sum past
    // 700.
    mainScroll->setContentSize({SW, std::max(700.0, y + 44 + 20)});

    // Fills the form from the values the model already carries. It has to follow the building of
    // the rows, as it writes into fields created above; the amount is not touched and keeps its
    // default_total.
    if (verifyInfo == 1) {
        serverText->setText(m.youxiqufu);
        nameText->setText(m.jueseming);
        if (idText) idText->setText(m.jueseid);
        propText->setText(m.prop_beizhu);
        remarkView->setText(m.user_beizhu);
    }
    // Brings the placeholder into line with the remark the form starts with, whether empty or
    // filled in just above.
    placeLab->update();
}

void ApplyPrizeVC::textViewDidChange(ui::TextView& tv) {
    // The text is cut first so that the placeholder is judged by what remains.
    TextLimit::cut(tv, remarkLimit);
    placeLab->update();
}

void ApplyPrizeVC::clearNum() { numText->setText(""); }

void ApplyPrizeVC::to_lesson() {
    if (auto nav = navigationController()) nav->push(std::make_shared<BTRebateHelpVC>(), true);
}

void ApplyPrizeVC::to_prop() {
    auto page = std::make_shared<WritePropVC>();
    // The page opens with what the field holds now, so a second visit continues the earlier text.
    // The field changes when the save callback runs; it holds this page weakly and does nothing if
    // the page has gone.
    page->setContent(propText->text());
    std::weak_ptr<ApplyPrizeVC> weak = self<ApplyPrizeVC>();
    page->setSaveClick([weak](const std::string& saved) {
        if (auto s = weak.lock()) s->propText->setText(saved);
    });
    if (auto nav = navigationController()) nav->push(page, true);
}

void ApplyPrizeVC::to_history() {
    std::weak_ptr<ApplyPrizeVC> weak = self<ApplyPrizeVC>();
    // Asks for the history of the model's sub-account in this game. The empty last argument means
    // this page does nothing of its own when the request fails.
    GameApi::getServerHistory(applyModel->xh_uid, applyModel->gameid,
                              [weak](const Json& reply) {
                                  if (auto s = weak.lock()) s->historyReply(reply);
                              },
                              {});
}

void ApplyPrizeVC::historyReply(const Json& reply) {
    // The list alone counts, whatever the state says.
    const Json& data = foundation::member(reply, "data");
    // A missing, null or non-array data gives the message. An empty array passes this test and
    // still opens the picker.
    if (!data.is_array()) {
        ToolClass::showMessage("无历史记录");
        return;
    }
    // The picker is sized to the bounds of the overlay host, not to the scroll view, so it doesn't
    // move with the form.
    auto host = OverlayView::hostFor(*this);
    auto picker = HistoryView::create(host->bounds(), data, applyModel->gamename);
    picker->setDelegate(self<ApplyPrizeVC>());
    host->addSubview(picker);
}

void ApplyPrizeVC::chooseHistoryAcc(const Json& entry) {
    // Replaces whatever was typed in these fields: an entry without one of the keys empties its
    // field.
    serverText->setText(text(entry, "youxiqufu"));
    nameText->setText(text(entry, "jueseming"));
    if (idText) idText->setText(text(entry, "jueseid"));
}

void ApplyPrizeVC::chooseTrumpet(const Json& entry) { accText->setText(text(entry, "username")); }

void ApplyPrizeVC::submitApply() {
    // One application at a time: the progress indicator lets taps through while a reply is awaited.
    if (submitting_) return;
    // Both callbacks below have to clear this again, or the button would stay dead after the first
    // try.
    submitting_ = true;
    std::weak_ptr<ApplyPrizeVC> weak = self<ApplyPrizeVC>();
    const ApplyModel& m = *applyModel;
    // The ids come from the model and the rest from the fields as they stand, so later edits win
    // over prefilled values. A form without the role id row sends the empty text for it.
    GameApi::applyPrize(
        m.sid, m.xh_uid, apply_id, serverText->text(), nameText->text(), idText ? idText->text() : std::string(),
        remarkView->text(), propText->text(), numText->text(),
        [weak](const Json& reply) {
            // The strong pointer keeps the page alive through the whole handler. If the page has
            // gone by then, the reply is dropped and no notification is posted.
            auto s = weak.lock();
            if (!s) return;
            // Cleared before the check, so the user can send again after a refusal.
            s->submitting_ = false;
            ReplyCheck::Options o;
            o.toastNoLogin = true;
            o.asDelegate = false;  // after signing in the user sends again
            if (ReplyCheck::check(reply, s, o) != ReplyCheck::Outcome::Ok) return;
            // Posted before the status page is pushed, and also when there is no navigation
            // controller to push it.
            foundation::NotificationCenter::defaultCenter().post("applyRebateSuccess");
            const Json& data = foundation::member(reply, "data");
            auto status = std::make_shared<ApplySuccessVC>();
            // The status page gets the id from this reply, not the apply_id the form was opened
            // with; a reply without one passes on the empty text.
            status->setAid(ModelRule::toText(foundation::member(data, "apply_id")).value_or(""));
            status->setComeType(1);
            if (auto nav = s->navigationController()) nav->push(status, true);
        },
        [weak](const NetError&) {
            if (auto s = weak.lock()) s->submitting_ = false;
        });
}
