#pragma once
// The row of one reply on the comment detail: the replier with level badge and medals, the text
// ("回复name：text" when it answers another reply, the name a link), the time and the like. It likes
// the reply itself and reports a counted like and taps on users through two callbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/CommentModel.h"
#include "kit/LevelBadge.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/TableViewCell.h"

class ReplyCommentCell : public ui::TableViewCell {
public:
    explicit ReplyCommentCell(const std::string& reuseIdentifier);

    std::shared_ptr<CommentModel> commentModel;
    // After a like that counted now, with the reply's record.
    std::function<void(std::shared_ptr<CommentModel>)> zanSuccessClick;
    // A user was tapped: 1 the replier, 2 the user replied to.
    std::function<void(std::shared_ptr<CommentModel>, std::int32_t)> toIncome;
    // A tap on the text away from its link: the row's own tap (the text takes touches for the link).
    std::function<void()> rowTapped;
    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::Label> timeLab;
    std::shared_ptr<ui::LinkLabel> contentLab;
    std::shared_ptr<ui::Button> zanBtn;
    std::shared_ptr<ui::Label> zanLab;

    void setCommentModel(std::shared_ptr<CommentModel> model);
    void zanReply();
    void to_head();

    // The shown text: "回复%@：%@" for a reply to a reply, else the content.
    static std::string text(const CommentModel& reply);
    // The row's height: the text measured at 15 pt, W − 85 wide, + 89.
    static double textHeight(const CommentModel& reply);
    static double rowHeight(const CommentModel& reply) { return textHeight(reply) + 89; }

private:
    void placeLike(double y);

    std::shared_ptr<ui::View> headBg;
    std::shared_ptr<LevelBadge> levelBg;
    std::shared_ptr<ui::View> levelView;
    std::vector<std::shared_ptr<ui::ImageView>> medals;
    std::shared_ptr<ui::View> lineView;
    bool wired_ = false;
};
