/*
 * Lays out one reply row and refills it on reuse. The constructor builds the views once, and
 * setCommentModel fills them from top to bottom, because the medals follow the name's width and
 * the time and like follow the text's height. Taps go out through the callbacks, while zanReply
 * sends the like itself and updates the row only if it still shows the same reply.
 */
#include "community/ReplyCommentCell.h"

#include "kit/Kit.h"
#include "kit/Like.h"
#include "net/ReplyCheck.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Utf16.h"
#include "shell/ToolClass.h"

ReplyCommentCell::ReplyCommentCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    const double W = ui::Screen::width();
    auto content = contentView();
    setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    content->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));

    headBg = std::make_shared<ui::View>(ui::Rect{15, 20, 40, 40});
    headImg = Kit::imageView({0, 0, 40, 40}, "", 20);
    headImg->setIdentifier("ReplyCommentCell.head");
    headBg->addSubview(headImg);
    content->addSubview(headBg);

    LevelBadge::Style badge;
    badge.icon = {5, 2, 10, 10};
    badge.name = {14, 0, 20, 14};
    badge.colour = 0xDB6D0A;
    badge.otherLevelEmpties = true;
    levelBg = LevelBadge::create({16, 51, 38, 14}, badge);
    content->addSubview(levelBg);

    nameLab = Kit::label({headBg->frame().maxX() + 10, 20, 0, 20}, 14, 0x666666);
    content->addSubview(nameLab);

    levelView = std::make_shared<ui::View>(ui::Rect{0, 20, 74, 20});
    // Four pictures 17 wide at steps of 19 start at 0, 19, 38 and 57, and end at 74, the width of
    // levelView.
    for (int i = 0; i < 4; ++i) {
        auto medal = Kit::imageView({19.0 * i, 0, 17, 20}, "zhu_1");
        levelView->addSubview(medal);
        medals.push_back(medal);
    }
    content->addSubview(levelView);

    contentLab = ui::LinkLabel::create({65, 50, W - 85, 0});
    contentLab->setNumberOfLines(0);
    contentLab->setIdentifier("ReplyCommentCell.text");
    content->addSubview(contentLab);

    timeLab = Kit::label({0, 0, 150, 15}, 12, 0x999999);
    content->addSubview(timeLab);

    zanBtn = std::make_shared<ui::Button>(ui::Rect{0, 0, 20, 20});
    zanBtn->setImageNamed("zrv_home_zan");
    zanBtn->setTimeInterval(-1);
    zanBtn->setIdentifier("ReplyCommentCell.like");
    content->addSubview(zanBtn);
    zanLab = Kit::label({0, 0, 0, 20}, 10, 0x999999);
    content->addSubview(zanLab);

    lineView = Kit::line({15, 0, W - 15, 1});
    content->addSubview(lineView);
}

// setCommentModel relies on this prefix: its link starts at unit 2, right after "回复". A change to
// the wording here must change that offset too.
std::string ReplyCommentCell::text(const CommentModel& reply) {
    if (!reply.tonickname.empty()) return "回复" + reply.tonickname + "：" + reply.content;
    return reply.content;
}

// Both rowHeight and the text's frame take their height from here, which keeps the row and its
// contents in step.
double ReplyCommentCell::textHeight(const CommentModel& reply) {
    return ToolClass::getSpaceLabelHeight(text(reply), ui::Font::system(15), ui::Screen::width() - 85, 0.5, 1).height;
}

void ReplyCommentCell::setCommentModel(std::shared_ptr<CommentModel> model) {
    commentModel = std::move(model);
    // With a null model the views keep their old contents, and taps on users or the like do
    // nothing because their handlers check commentModel.
    if (!commentModel) return;
    const double W = ui::Screen::width();
    const CommentModel& m = *commentModel;
    std::weak_ptr<ReplyCommentCell> weak = std::static_pointer_cast<ReplyCommentCell>(sharedView());
    // Wiring waits for the first model because no shared_ptr owns the cell during construction, so
    // no weak pointer to it could be taken there. Once is enough for a reused row, as the handlers
    // read commentModel and the callbacks at the time of the tap.
    if (!wired_) {
        wired_ = true;
        headImg->onTap([weak] {
            if (auto c = weak.lock()) c->to_head();
        });
        zanBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto c = weak.lock()) c->zanReply();
        });
        // The link's index is ignored because a row has at most one link, the user replied to,
        // which is reported as 2.
        contentLab->setLinkTapped([weak](std::size_t) {
            foundation::MainLoop::main().post([weak] {
                auto c = weak.lock();
                if (c && c->toIncome && c->commentModel) c->toIncome(c->commentModel, 2);
            });
        });
        contentLab->setOutsideTapped([weak] {
            auto c = weak.lock();
            if (c && c->rowTapped) c->rowTapped();
        });
    }

    headImg->setImageURL(m.user_icon, "bt_head");
    // The measured width sizes the name's label and also decides where the medals start, 5 points
    // after it.
    const double nameW = ToolClass::getSpaceLabelHeight(m.user_nickname, ui::Font::system(14), W - 140, 0.5, 0).width;
    nameLab->setText(m.user_nickname);
    nameLab->setFrame({headBg->frame().maxX() + 10, 20, nameW, 20});
    levelView->setFrame({nameLab->frame().maxX() + 5, 20, 74, 20});
    levelBg->setLevel(m.user_level);
    const auto names = LevelBadge::medalImages(m.pay_level, m.sign_level, m.comment_level, m.answer_level);
    // The names are matched to the medals by position, so medalImages must return at least as many
    // names as there are medals, and the argument order above decides which medal stands where.
    for (std::size_t i = 0; i < medals.size(); ++i) medals[i]->setImageNamed(names[i]);

    const std::string shown = text(m);
    const double h = textHeight(m);
    ui::AttributedString attributed = ToolClass::getAttributedStringWithLineSpace(1, 0, ui::Font::system(14), shown);
    // The whole text is coloured first, since the name's colour below has to override it.
    attributed.setColor(ui::Color::fromHex(0x333333), 0, ui::Utf16::length(shown));
    std::vector<ui::LinkLabel::Link> links;
    if (!m.tonickname.empty()) {
        // "回复" is two units; the name follows it.
        const std::size_t n = ui::Utf16::length(m.tonickname);
        attributed.setColor(ui::Color::fromHex(0x306CA3), 2, n);
        // For a reply to "Bob" saying "hi", the text is "回复Bob：hi" and the link covers {2,3},
        // without the colon.
        links.push_back({{2, n}, 2});
    }
    contentLab->setAttributedText(attributed);
    contentLab->setLinks(std::move(links));
    contentLab->setFrame({65, nameLab->frame().maxY() + 10, W - 85, h});

    // The text starts at 50, so a height of 36 ends it at 86. The time and like then start at 96,
    // the like button ends at 116, and rowHeight gives 125.
    const double below = contentLab->frame().maxY() + 10;
    timeLab->setText(
        ToolClass::getDateFromTimestamp(static_cast<std::int32_t>(foundation::toInt(Json(m.reply_time))), "MM-dd HH:mm"));
    timeLab->setFrame({headBg->frame().maxX() + 10, below, 150, 15});
    placeLike(below);
    zanBtn->setImageNamed(Like::isLiked(m) ? "zrv_home_zanColor" : "zrv_home_zan");
    lineView->setFrame({15, h + 89, W - 15, 1});
}

// Places the like from the right edge inwards, so the count's width moves the button. On a
// 375-wide screen a count 12 wide sits at 343 with the button at 318; with no likes the count is
// hidden and the button sits at 330. commentModel must be set before the call.
void ReplyCommentCell::placeLike(double y) {
    const double W = ui::Screen::width();
    const CommentModel& m = *commentModel;
    if (foundation::toInt(Json(m.like_count)) != 0) {
        zanLab->setText(m.like_count);
        const double w = ToolClass::getSpaceLabelHeight(m.like_count, ui::Font::system(10), 100, 0, 0).width;
        zanLab->setFrame({W - w - 20, y, w, 20});
        zanLab->setTextColor(ui::Color::fromHex(m.me_like != "0" ? 0xFF982C : 0x999999));
        zanLab->setHidden(false);
        zanBtn->setFrame({zanLab->frame().minX() - 25, y, 20, 20});
    } else {
        zanLab->setHidden(true);
        zanBtn->setFrame({W - 45, y, 20, 20});
    }
}

void ReplyCommentCell::to_head() {
    if (toIncome && commentModel) toIncome(commentModel, 1);
}

void ReplyCommentCell::zanReply() {
    if (!commentModel) return;
    std::weak_ptr<ReplyCommentCell> weak = std::static_pointer_cast<ReplyCommentCell>(sharedView());
    // The request keeps its own hold on the reply, since the row may show another one, or be gone,
    // by the time the answer arrives.
    auto record = commentModel;
    Like::Options o;
    o.onlyWhileUnliked = false;  // the server tells whether it counted
    Like::send(
        record, Like::Target::Reply,
        [weak, record](Like::Outcome outcome, const Json& reply) {
            // A refusal is handled before the cell is looked up, so its message appears even if
            // the row no longer exists.
            if (outcome == Like::Outcome::Refused) {
                ReplyCheck::showToast(ReplyCheck::msg(reply));
                return;
            }
            auto c = weak.lock();
            if (!c) return;
            // Comparing the pointers tells whether the row still shows the liked reply. Without
            // it, a reused row would light the like of a different one.
            const bool shown = c->commentModel == record;
            // A like that had counted earlier only lights the picture; the count stays and
            // zanSuccessClick is not called.
            if (outcome == Like::Outcome::CountedBefore) {
                if (shown) c->zanBtn->setImageNamed("zrv_home_zanColor");
            } else if (outcome == Like::Outcome::CountedNow) {
                if (shown) {
                    c->zanBtn->setImageNamed("zrv_home_zanColor");
                    // The time label's top is the same y that setCommentModel passed, so the like
                    // keeps its height in the row while the count is read again from the record.
                    c->placeLike(c->timeLab->frame().minY());
                    c->zanLab->setTextColor(ui::Color::fromHex(0xFF982C));
                }
                // The owner is told even when the row has moved on to another reply, and it
                // receives the record that was liked.
                if (c->zanSuccessClick) c->zanSuccessClick(record);
            }
        },
        o);
}
