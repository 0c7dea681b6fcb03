#pragma once
// The reply bar the game detail screens lay over themselves: a dim layer over the whole screen and a
// white bar with a rounded text box and "发布" riding on the keyboard. It answers the comment it was
// given (never a reply), keeps unsent text for that comment and hides itself on success or a tap on
// the dim layer; it stays in its opener's view for the next reply.
#include <memory>

#include "data/CommentModel.h"
#include "kit/KeyboardAvoidanceOff.h"
#include "kit/KeyboardBar.h"
#include "kit/PlaceholderLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

class SendReplyView : public ui::View, public ui::TextViewDelegate {
public:
    static constexpr std::size_t maxLength = 150;

    static std::shared_ptr<SendReplyView> create(ui::Rect frame);
    explicit SendReplyView(ui::Rect frame) : ui::View(frame) {}

    std::shared_ptr<CommentModel> commentModel;
    std::shared_ptr<ui::TextView> replyText;

    // Another comment (by cid) starts with an empty text.
    void setCommentModel(std::shared_ptr<CommentModel> model);
    // The keyboard goes and the whole view hides.
    void hiddenSelf();
    void sendReply();

    bool shouldChangeText(ui::TextView& tv, ui::TextRange range, const std::string& replacement) override;
    void textViewDidChange(ui::TextView& tv) override;
    void textViewDidBeginEditing(ui::TextView& tv) override;
    void textViewDidEndEditing(ui::TextView& tv) override;

private:
    void build();
    void resetBox();

    std::shared_ptr<KeyboardBar> backView;
    std::shared_ptr<ui::View> downView;
    std::shared_ptr<ui::View> textBg;
    std::shared_ptr<PlaceholderLabel> placeLab;
    std::shared_ptr<ui::Button> sendBtn;
    // The bar rides on the keyboard itself: while it is edited the shared avoidance must neither move
    // the host nor lay its toolbar over the bar, whichever screen hosts it.
    KeyboardAvoidanceOff avoidance_;
};
