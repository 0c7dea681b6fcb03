/*
 * Builds the views of a comment row once, then refills and stacks them anew for each model.
 * Heights come from static measuring methods that need no cell: rowHeight gives the host its row
 * size, and setCommentModel uses the same measurements for the frames, so both have to change
 * together or rows overlap or leave gaps. The first setCommentModel also wires the taps, which
 * read the cell's current model when they fire. Most taps are passed to the delegate, while the
 * reward badge opens the rules pop-up from here and a like is sent from here, with the delegate
 * told once it has been accepted.
 */
#include "community/CommentCell.h"

#include <algorithm>

#include "community/CommentRuleView.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "kit/Like.h"
#include "net/ReplyCheck.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "shell/ToolClass.h"

namespace {

// The text starts at 65 and stops 20 before the right edge. On a 375 point screen that leaves 290.
double contentWidth() { return ui::Screen::width() - 85; }
// Another 20 narrower than the text, as the reply lines lie inside a box that is itself W - 85
// wide: 270 on a 375 point screen.
double lineWidth() { return ui::Screen::width() - 105; }

// An icon and a small count side by side, as one button.
std::shared_ptr<ui::Button> countButton(ui::Rect frame, const std::string& icon, std::shared_ptr<ui::ImageView>& image,
                                        std::shared_ptr<ui::Label>& count, std::uint32_t colour) {
    auto btn = std::make_shared<ui::Button>(frame);
    btn->setTimeInterval(-1);
    // Icon and count go back through the reference parameters, so the caller can change them later
    // without searching the button's subviews.
    image = Kit::imageView({0, 2.5, 20, 20}, icon);
    btn->addSubview(image);
    count = Kit::label({25, 0, 40, 25}, 12, colour);
    btn->addSubview(count);
    return btn;
}

}  // namespace

CommentCell::CommentCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    build();
}

std::shared_ptr<CommentCell> CommentCell::create(const std::string& reuseIdentifier) {
    return std::make_shared<CommentCell>(reuseIdentifier);
}

// Runs once per cell. The zero widths and heights, and the zero tops of the reply box and the
// bottom bar, are placeholders that setCommentModel replaces for each model.
void CommentCell::build() {
    const double W = ui::Screen::width();
    auto content = contentView();
    content->setBackgroundColor(ui::Color::white());

    headBg_ = std::make_shared<ui::View>(ui::Rect{20, 20, 40, 40});
    headImg = Kit::imageView({0, 0, 40, 40}, "", 20);
    headImg->setTag(20001);
    headImg->setIdentifier("CommentCell.head");
    headBg_->addSubview(headImg);
    content->addSubview(headBg_);

    nameLab = Kit::label({70, 20, 0, 20}, 13, 0x666666);
    content->addSubview(nameLab);

    levelBg_ = LevelBadge::create({0, 22, 37, 16}, {.otherLevelEmpties = true});
    levelLab = levelBg_->nameLabel();
    content->addSubview(levelBg_);

    medalRow_ = std::make_shared<ui::View>(ui::Rect{70, 42, 74, 22.6});
    // Slots filled by index from LevelBadge::medalImages in setCommentModel, so their number and
    // order have to match that result.
    for (int i = 0; i < 4; ++i) {
        auto medal = Kit::imageView({22.0 * i, 0, 20, 22.6}, "zhu_1");
        medalRow_->addSubview(medal);
        medals_.push_back(medal);
    }
    content->addSubview(medalRow_);

    pointLab = Kit::label({W - 90, 27.5, 70, 25}, 12, 0xFF982C);
    pointLab->setTextAlignment(ui::TextAlignment::Center);
    pointLab->setBorder(1, ui::Color::fromHex(0xFF982C));
    pointLab->setCornerRadius(3);
    pointLab->setIdentifier("CommentCell.reward");
    content->addSubview(pointLab);
    youLab = Kit::label({W - 98, 31.5, 17, 17}, 13, 0xFFFFFF);
    youLab->setText("优");
    youLab->setTextAlignment(ui::TextAlignment::Center);
    youLab->setBackgroundColor(ui::Color::fromHex(0xFF982C));
    youLab->setCornerRadius(8.5);
    youLab->setClipsToBounds(true);
    // Added after the reward label, so the circle lies over its left border: it spans W - 98 to W
    // - 81, and the label starts at W - 90.
    content->addSubview(youLab);

    contentLab = Kit::label({65, 80, W - 85, 0}, 15, 0x333333);
    contentLab->setNumberOfLines(0);
    content->addSubview(contentLab);

    photoView = CommentPhotoView::create();
    photoView->setType(2);
    content->addSubview(photoView);

    replyView = ReplyView::create({65, 0, W - 85, 0});
    replyView->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    content->addSubview(replyView);

    zanView = std::make_shared<ui::View>(ui::Rect{20, 0, W - 40, 25});
    timeLab = Kit::label({45, 0, 150, 25}, 12, 0x999999);
    zanView->addSubview(timeLab);
    std::shared_ptr<ui::ImageView> msgIcon;
    msgBtn = countButton({W - 165, 0, 65, 25}, "zrv_home_msg", msgIcon, msgLab, 0x666666);
    msgBtn->setIdentifier("CommentCell.reply");
    zanView->addSubview(msgBtn);
    zanBtn = countButton({W - 95, 0, 65, 25}, "zrv_home_zan", zanIcon_, zanLab2, 0x999999);
    zanBtn->setIdentifier("CommentCell.like");
    zanView->addSubview(zanBtn);
    content->addSubview(zanView);
}

// ---- the layout rule the host's row heights share

double CommentCell::contentHeight(const CommentModel& model) {
    // Uses the same font, 0.5 and 1 as the attributed text in setCommentModel. If one side changes
    // alone, the measured height no longer fits the text drawn.
    return ToolClass::getSpaceLabelHeight(model.content, ui::Font::system(15), contentWidth(), 0.5, 1).height;
}

CommentCell::Preview CommentCell::replyPreview(const CommentModel& model) {
    Preview out;
    if (model.reply_list.empty()) return out;
    std::vector<std::shared_ptr<CommentModel>> lines;
    // A count of "7" gives three replies and a closing "查看全部7条回复 >" line, four in all. With "3"
    // every usable entry is shown and no closing line is added. An empty reply_list gives no
    // preview, whatever the count says.
    const bool more = foundation::toInt(Json(model.reply_count)) > 3;
    for (const Json& entry : model.reply_list) {
        // Counts the lines taken and not the entries visited, so a skipped entry does not use up
        // one of the three places.
        if (more && lines.size() == 3) break;
        if (!entry.is_object()) continue;
        lines.push_back(CommentModel::modelWithDict(entry));
    }
    if (more) {
        // A made-up model and not a reply from the server. It carries the comment's cid so that
        // whoever receives it can still tell which comment to open.
        auto all = std::make_shared<CommentModel>();
        all->tonickname = "reply";
        all->user_nickname = "查看全部" + model.reply_count + "条回复 >";
        all->cid = model.cid;
        lines.push_back(all);
    }
    for (const auto& l : lines) {
        const std::string text = ReplyCell::line(*l).text;
        // Each line is its text height plus 10 of padding. Texts of 17, 17 and 34 points give 27,
        // 27 and 44, and a preview 98 high.
        const double h = ToolClass::getSpaceLabelHeight(text, ui::Font::system(14), lineWidth(), 0, 0).height + 10;
        out.heights.push_back(h);
        out.height += h;
    }
    out.lines = std::move(lines);
    return out;
}

double CommentCell::rowHeight(const CommentModel& model) {
    const double p = model.pic_list.empty() ? 0 : 90;
    // The 145 is 80 above the text, 15 above the preview, 15 below it, the 25 point bar and 10 of
    // space at the bottom. Text of 36, pictures and a preview of 98 make 36 + 90 + 98 + 145 = 369.
    return contentHeight(model) + p + replyPreview(model).height + 145;
}

double CommentCell::getReplyViewHeight(const CommentModel& model) {
    Preview p = replyPreview(model);
    // The two lists stay in step: sizeAry[i] is the height of replayAry[i].
    sizeAry = std::move(p.heights);
    replayAry = std::move(p.lines);
    return p.height;
}

// ---- filling the row

void CommentCell::setCommentModel(std::shared_ptr<CommentModel> model) {
    commentModel = std::move(model);
    // With null the views keep what they showed before.
    if (!commentModel) return;
    const double W = ui::Screen::width();
    const CommentModel& m = *commentModel;
    std::weak_ptr<CommentCell> weak = std::static_pointer_cast<CommentCell>(sharedView());
    // Wired on first use, as the constructor has no shared owner to take a weak pointer from. The
    // flag keeps a reused row from adding its button actions again, which would make one tap act
    // several times.
    if (!wired_) {
        wired_ = true;
        headImg->onTap([weak] {
            if (auto c = weak.lock()) c->to_head();
        });
        pointLab->onTap([weak] {
            if (auto c = weak.lock()) c->to_commentRule();
        });
        msgBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto c = weak.lock()) c->addComment();
        });
        zanBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto c = weak.lock()) c->giveZan();
        });
        replyView->replyViewClick = [weak](std::shared_ptr<CommentModel> reply, std::int32_t type) {
            auto c = weak.lock();
            auto d = c ? c->delegate.lock() : nullptr;
            if (!d) return;
            if (type == ReplyCell::SeeAll) d->commentCell_toCommentDetail(std::move(reply), 1);
            else d->commentCell_toCommentIncome(std::move(reply), type);
        };
        replyView->to_commentDetail = [weak] {
            auto c = weak.lock();
            auto d = c ? c->delegate.lock() : nullptr;
            if (d) d->commentCell_toCommentDetail(c->commentModel, 1);
        };
    }

    headImg->setImageURL(m.user_icon, "bt_head");

    const bool rewarded = m.reward_intergral_amount != 0;
    // A long nickname is cut where its level badge still ends before the "优" mark and the reward.
    double nameMax = W - 140;
    // On a 375 point screen "优" starts at 277, so with a level badge the name may take 277 - 5 -
    // 42 - 70 = 160 points. It then ends at 230, the badge spans 235 to 272, and 5 points stay
    // free before the mark. Without a level the limit is 202.
    if (rewarded) nameMax = std::min(nameMax, youLab->frame().x() - 5 - (m.user_level != 0 ? 42 : 0) - 70);
    const double nameW =
        std::min(ToolClass::getSpaceLabelHeight(m.user_nickname, ui::Font::system(14), W - 140, 0, 0).width, nameMax);
    nameLab->setText(m.user_nickname);
    nameLab->setFrame({70, 20, nameW, 20});
    levelBg_->setFrame({nameLab->frame().maxX() + 5, 22, 37, 16});

    pointLab->setText("  积分+" + std::to_string(m.reward_intergral_amount));
    pointLab->setHidden(!rewarded);
    youLab->setHidden(!rewarded);

    timeLab->setText(ToolClass::getDateFromTimestamp(
        static_cast<std::int32_t>(foundation::toInt(Json(m.release_time))), "MM-dd HH:mm"));

    const double h = contentHeight(m);
    contentLab->setAttributedText(ToolClass::getAttributedStringWithLineSpace(1, 0.5, ui::Font::system(15), m.content));
    contentLab->setFrame({65, 80, W - 85, h});

    photoView->setPhotoItemArray(m.pic_list);
    double p = 0;
    if (!m.pic_list.empty()) {
        photoView->setFrame({65, contentLab->frame().maxY() + 10, W - 85, 180});
        p = 90;
    }
    photoView->setHidden(m.pic_list.empty());

    // Must run before setViewData, because it is what fills sizeAry and replayAry.
    const double r = getReplyViewHeight(m);
    replyView->setFrame({65, 80 + h + p + 15, W - 85, r});
    replyView->setViewData(commentModel, sizeAry, replayAry);

    zanView->setFrame({20, replyView->frame().maxY() + 15, W - 40, 25});
    zanLab2->setText(m.like_count);
    msgLab->setText(m.reply_count);
    showLike();

    levelBg_->setLevel(m.user_level);
    const auto names = LevelBadge::medalImages(m.pay_level, m.sign_level, m.comment_level, m.answer_level);
    for (std::size_t i = 0; i < medals_.size(); ++i) medals_[i]->setImageNamed(names[i]);
}

// Needs a commentModel. Used both when the row is filled and after a like, so icon and count
// colour follow the same rule in both cases.
void CommentCell::showLike() {
    zanIcon_->setImageNamed(Like::imageName(*commentModel));
    zanLab2->setTextColor(ui::Color::fromHex(Like::countColour(*commentModel)));
}

// ---- taps

void CommentCell::to_head() {
    if (auto d = delegate.lock()) d->commentCell_toCommentIncome(commentModel, 1);
}

void CommentCell::to_commentRule() {
    auto vc = ToolClass::getCurrentVC();
    if (vc) CommentRuleView::showOver(vc->view());
}

void CommentCell::addComment() {
    auto d = delegate.lock();
    if (!d) return;
    if (TempData::getuserdata()) d->commentCell_addComment(commentModel);
    else d->commentCell_login();
}

void CommentCell::giveZan() {
    // Only "0" counts as not yet liked; any other value makes the tap do nothing. This is tested
    // before sign-in, so tapping an already liked comment does not ask a signed-out user to log
    // in.
    if (!commentModel || commentModel->me_like != "0") return;
    if (!TempData::getuserdata()) {
        if (auto d = delegate.lock()) d->commentCell_login();
        return;
    }
    std::weak_ptr<CommentCell> weak = std::static_pointer_cast<CommentCell>(sharedView());
    // Kept apart from the cell's own commentModel, since the row may be refilled with another
    // comment before the answer arrives.
    auto record = commentModel;
    Like::send(record, Like::Target::Comment, [weak, record](Like::Outcome outcome, const Json& reply) {
        auto c = weak.lock();
        if (!c) return;
        // A failed send shows no message, redraws nothing and is not reported to the host.
        if (outcome == Like::Outcome::Failed) return;
        auto d = c->delegate.lock();
        if (outcome == Like::Outcome::Refused) {
            ReplyCheck::showToast(ReplyCheck::msg(reply));
            if (d) d->commentCell_login();
            return;
        }
        // The row may show another comment by now; only its own record is redrawn.
        if (c->commentModel == record) {
            c->zanLab2->setText(record->like_count);
            c->showLike();
        }
        if (d) d->commentCell_success(record, c->indexPath);
    });
}
