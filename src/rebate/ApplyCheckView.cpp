/*
 * Lays the verification form out from top to bottom with a running y, then sends what was typed.
 * Submitting checks both fields, marks the form as busy and makes the request; the reply passes
 * through ReplyCheck before the delegate is told and the form closes. A refused or failed request
 * only lifts the busy mark, so the input stays for another try. The callbacks hold the form
 * weakly, since it can be closed while the request runs.
 */
#include "rebate/ApplyCheckView.h"

#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "kit/TextLimit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "rebate/ApplyModel.h"
#include "shell/ToolClass.h"

// A null model is replaced by an empty one because submit reads its aid without a check. The game
// type has to be set before initSubview, which picks the title from it, and the views are built
// here because sharedView needs a shared owner.
std::shared_ptr<ApplyCheckView> ApplyCheckView::create(ui::Rect frame, std::shared_ptr<ApplyModel> applyModel,
                                                       std::int32_t gameType) {
    auto v = std::make_shared<ApplyCheckView>(frame);
    v->applyModel = applyModel ? std::move(applyModel) : std::make_shared<ApplyModel>();
    v->game_type = gameType;
    v->initSubview();
    return v;
}

void ApplyCheckView::initSubview() {
    // Comes first: the card's width and contentTop, on which the rest of the layout depends, are
    // read from what this builds.
    buildCard(430, game_type == 1 ? "返利核实" : "奖励核实", "bt_mine_check");
    const double w = card()->frame().width();
    auto self = std::static_pointer_cast<ApplyCheckView>(sharedView());
    std::weak_ptr<ApplyCheckView> weak = self;

    // Two lines of bold 14 need a little more than 40 points.
    double y = contentTop() + 10;
    line(y, 46, "我们将尽快为您核实这笔返利的发放情况，并邮寄联系反馈到您", 0x666666, true, true);
    y += 46 + 2;
    for (const char* text : {"请于此具体描述您遇到的返利问题", "①若提交的角色信息于游戏内不符，请提供最新角色信息",
                             "②返利确定未有收到/返利金额有疑问/返利道具问题等请具体描述"}) {
        auto l = line(y, 20, text, 0x999999);
        l->setNumberOfLines(1);
        l->setAdjustsFontSizeToFitWidth(true);
        y += 20;
    }
    // The dash line is asked for at contentTop + 126: 10 above the text, 46 + 2 for the first
    // paragraph, three lines of 20 and a gap of 8.
    y = drawDashLine(y + 8);

    y = createPoint(y, "问题描述", true)->frame().maxY() + 5;
    auto questionBox = std::make_shared<ui::View>(ui::Rect{textLeft, y, w - 2 * textLeft, 50});
    questionBox->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    questionBox->setCornerRadius(5);
    card()->addSubview(questionBox);
    // Inset by 5 on both sides of the grey box, hence the 10 taken off its width.
    questionText = ui::TextView::create({5, 0, w - 2 * textLeft - 10, 50});
    questionText->setFont(scaledFont());
    questionText->setTextColor(ui::Color::fromHex(0x666666));
    questionText->setBackgroundColor(ui::Color::clear());
    questionText->setIdentifier("ApplyCheckView.question");
    questionText->setDelegate(self);
    questionBox->addSubview(questionText);
    placeLab = PlaceholderLabel::create(questionText, "游戏：XXXX；区服：XX服；角色名：XXX；问题描述XXXX",
                                        ui::Rect{3, 0, w - 2 * textLeft - 16, 40});
    placeLab->setFont(scaledFont());
    placeLab->setTextColor(ui::Color::fromHex(0xC9C9CD));
    y += 50;

    y = createPoint(y, "联系邮箱", true)->frame().maxY() + 5;
    auto emailBox = std::make_shared<ui::View>(ui::Rect{textLeft, y, w - 2 * textLeft, 30});
    emailBox->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    emailBox->setCornerRadius(5);
    card()->addSubview(emailBox);
    // Here the inset is 8 on each side, so 16 comes off the width.
    emailText = ui::TextField::create({8, 0, w - 2 * textLeft - 16, 30});
    emailText->setFont(scaledFont());
    emailText->setTextColor(ui::Color::fromHex(0x666666));
    emailText->setPlaceholder("请提供有效邮箱，避免无法接收");
    emailText->setKeyboardType(ui::KeyboardType::EmailAddress);
    emailText->setIdentifier("ApplyCheckView.email");
    emailBox->addSubview(emailText);

    // The handlers capture the form weakly; a strong pointer kept by the form's own buttons would
    // hold it in memory.
    setActions({{"取消", 0x999999, [weak] {
                     if (auto s = weak.lock()) s->close();
                 }, false},
                {"提交", 0xFF982C, [weak] {
                     if (auto s = weak.lock()) s->submit();
                 }, false}},
               buttonHeight, 15);
}

void ApplyCheckView::textViewDidChange(ui::TextView& tv) {
    // The text is cut before the placeholder is updated, so the placeholder is judged by the text
    // that remains.
    TextLimit::cut(tv, questionLimit);
    placeLab->update();
}

void ApplyCheckView::close() { OverlayView::close(); }

void ApplyCheckView::submit() {
    // One request at a time: the progress indicator lets taps through while the reply is awaited.
    if (sending_) return;
    const std::string question = questionText->text();
    const std::string email = emailText->text();
    // The question is tested before the e-mail, so with both empty only the first message appears.
    // These returns come before sending_ is set and leave the form ready for another tap.
    if (question.empty()) {
        ToolClass::showMessage("问题描述不能为空");
        return;
    }
    if (email.empty()) {
        ToolClass::showMessage("邮箱不能为空");
        return;
    }
    // The login prompt opens from the screen the user saw when sending.
    std::weak_ptr<ui::ViewController> shown = ToolClass::getCurrentVC();
    std::weak_ptr<ApplyCheckView> weak = std::static_pointer_cast<ApplyCheckView>(sharedView());
    auto user = TempData::getuserdata();
    // Set before the call, so a second tap finds it even if the reply is still far off.
    sending_ = true;
    ServerController::submitCheckApplyPrize(
        user ? user->username : std::string(), user ? user->token : std::string(), applyModel->aid, question, email,
        game_type,
        [weak, shown](const Json& reply) {
            auto s = weak.lock();
            // Lifted before the outcome is checked, because a refused reply returns early and the
            // form must be able to send again.
            if (s) s->sending_ = false;
            ReplyCheck::Options o;
            o.toastNoLogin = true;
            o.asDelegate = false;
            // Any outcome other than Ok ends here: the delegate hears nothing and the form stays
            // open with its text.
            if (ReplyCheck::check(reply, shown, o) != ReplyCheck::Outcome::Ok) return;
            // A form closed meanwhile tells nobody; the user still learns that it went through.
            if (s) {
                if (auto d = s->delegate.lock()) d->applyCheckSuccess();
            }
            ToolClass::showMessage("提交成功");
            if (s) s->close();
        },
        [weak](const NetError&) {
            // A network failure shows no message from here; it only allows the next attempt.
            if (auto s = weak.lock()) s->sending_ = false;
        });
}
