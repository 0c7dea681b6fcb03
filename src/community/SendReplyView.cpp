/*
 * Runs a reusable reply bar: build makes the panel once, and later uses swap the comment and show
 * or hide the view. The text callbacks limit the length, fit the panel to the text and switch the
 * shared keyboard avoidance off during editing. sendReply posts the text for commentModel; success
 * clears the box and ends in hiddenSelf, while a refused reply leaves the text in place for
 * another try.
 */
#include "community/SendReplyView.h"

#include "account/LoginVC.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "kit/TextLimit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

std::shared_ptr<SendReplyView> SendReplyView::create(ui::Rect frame) {
    auto v = std::make_shared<SendReplyView>(frame);
    v->build();
    return v;
}

void SendReplyView::build() {
    auto self = std::static_pointer_cast<SendReplyView>(sharedView());
    std::weak_ptr<SendReplyView> weak = self;
    setIdentifier("SendReplyView");

    auto bar = KeyboardBar::makeReplyPanel(ui::Screen::height() - 50, "SendReplyView.bar", "SendReplyView.text", self,
                                           [weak] {
                                               if (auto s = weak.lock()) s->sendReply();
                                           });
    // downView and textBg have the same type, so swapping them here would still compile and only
    // the layout would break. The order must follow parts().
    std::tie(downView, textBg, replyText, placeLab, sendBtn) = bar.parts();

    KeyboardBar::Options o;
    o.maskTap = KeyboardBar::MaskTap::Nothing;  // the dim goes with the whole view
    backView = KeyboardBar::show(self, downView, o);
    backView->onMaskTap = [weak] {
        if (auto s = weak.lock()) s->hiddenSelf();
    };
}

void SendReplyView::setCommentModel(std::shared_ptr<CommentModel> model) {
    // A null model on either side counts as another comment. A new model object with the same cid
    // keeps the draft: cid 7 after 7 keeps it, 8 after 7 clears it.
    const bool other = !commentModel || !model || commentModel->cid != model->cid;
    commentModel = std::move(model);
    if (other) {
        replyText->setText("");
        placeLab->update();
        // The old draft may have grown the panel, so it is sized again for the emptied text.
        KeyboardBar::growReplyPanel(*downView, *textBg, *replyText, *sendBtn);
    }
}

void SendReplyView::hiddenSelf() {
    auto keep = sharedView();
    replyText->resignFirstResponder();
    setHidden(true);
}

bool SendReplyView::shouldChangeText(ui::TextView& tv, ui::TextRange range, const std::string& replacement) {
    return TextLimit::refuse(tv, range, replacement, maxLength);
}

void SendReplyView::textViewDidChange(ui::TextView&) {
    placeLab->update();
    KeyboardBar::growReplyPanel(*downView, *textBg, *replyText, *sendBtn);
}

void SendReplyView::textViewDidBeginEditing(ui::TextView&) { avoidance_.engage(); }

void SendReplyView::textViewDidEndEditing(ui::TextView&) { avoidance_.release(); }

// Gives the box its one-line size. On a screen 375 wide, textBg becomes 265 wide and replyText
// 245.
void SendReplyView::resetBox() {
    const double W = ui::Screen::width();
    textBg->setFrame({20, 20, W - 110, 30});
    replyText->setFrame({10, 0, textBg->frame().width() - 20, 30});
}

void SendReplyView::sendReply() {
    // Done before any check, so the keyboard is down for the login screen and for a refused reply
    // too.
    replyText->resignFirstResponder();
    auto user = TempData::getuserdata();
    if (!user) {
        LoginVC::presentFrom(ToolClass::getCurrentVC(), false);
        return;
    }
    // Comes after the login check, so a user without a login gets the login screen even when no
    // comment is set.
    if (!commentModel) return;
    std::weak_ptr<SendReplyView> weak = std::static_pointer_cast<SendReplyView>(sharedView());
    ServerController::replyToCommentOrReply(
        user->username, user->token, replyText->text(), commentModel->cid, std::string(),
        [weak](const Json& reply) {
            // A refusal is shown before the view is looked up, so the user sees it even if the bar
            // is gone by then.
            if (!ReplyCheck::isOk(reply)) {
                ReplyCheck::showToast(ReplyCheck::msg(reply));
                return;
            }
            auto s = weak.lock();
            if (!s) return;
            s->replyText->setText("");
            s->placeLab->setText("向Ta请教...");
            s->placeLab->update();
            s->sendBtn->setTitleColor(ui::Color::fromHex(0x999999));
            // Posted, so the box is resized after this callback has finished and hiddenSelf has
            // already hidden the bar.
            foundation::MainLoop::main().post([weak] {
                if (auto v = weak.lock()) v->resetBox();
            });
            ReplyCheck::showToast("回复成功");
            s->hiddenSelf();
        },
        {});
}
