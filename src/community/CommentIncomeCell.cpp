/*
 * Builds one row once with fixed subviews, then refills and repositions them for each comment it
 * is given. The constructor lays out what never moves. setCommentModel measures the text, stacks
 * pictures and counts beneath it and picks which badges show. The static height functions use the
 * same measurement, so a list can size a row without building it. Taps go to the weakly held
 * delegate, except the points badge, which opens the rules over the current screen, and the like,
 * which sends its own request and then reports to the delegate.
 */
#include "community/CommentIncomeCell.h"

#include "community/CommentRuleView.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "kit/Like.h"
#include "net/ReplyCheck.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "shell/ToolClass.h"

namespace {

// The text starts at x 70 and keeps 20 free on the right, hence 90. Measuring and layout both use
// this width; if they differed, lines would wrap differently from the measured height.
double textWidth() { return ui::Screen::width() - 90; }

}  // namespace

CommentIncomeCell::CommentIncomeCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    build();
}

void CommentIncomeCell::build() {
    const double W = ui::Screen::width();
    auto content = contentView();
    content->setBackgroundColor(ui::Color::white());
    headBg = std::make_shared<ui::View>(ui::Rect{20, 20, 40, 40});
    headImg = Kit::imageView({0, 0, 40, 40}, "", 5);
    headImg->setIdentifier("CommentIncomeCell.icon");
    headBg->addSubview(headImg);
    content->addSubview(headBg);

    nameLab = Kit::label({70, 20, W - 170, 20}, 14, 0x333333, true);
    nameLab->setIdentifier("CommentIncomeCell.name");
    content->addSubview(nameLab);
    timeLab = Kit::label({70, 40, W - 170, 20}, 12, 0x999999);
    content->addSubview(timeLab);

    stateLab = Kit::label({W - 70, 20, 50, 20}, 14, 0xFF0000);
    stateLab->setText("审核中");
    stateLab->setTextAlignment(ui::TextAlignment::Right);
    content->addSubview(stateLab);

    pointLab = Kit::label({W - 90, 27.5, 70, 25}, 12, 0xFF982C);
    pointLab->setTextAlignment(ui::TextAlignment::Center);
    pointLab->setBorder(1, ui::Color::fromHex(0xFF982C));
    pointLab->setCornerRadius(3);
    pointLab->setIdentifier("CommentIncomeCell.reward");
    content->addSubview(pointLab);
    // The disc sits 8 left of the points badge. Its radius is half of 17, and both centres fall at
    // y 40 (31.5 + 8.5 and 27.5 + 12.5).
    youLab = Kit::label({W - 90 - 8 - 17, 31.5, 17, 17}, 13, 0xFFFFFF);
    youLab->setText("优");
    youLab->setTextAlignment(ui::TextAlignment::Center);
    youLab->setBackgroundColor(ui::Color::fromHex(0xFF982C));
    youLab->setCornerRadius(8.5);
    youLab->setClipsToBounds(true);
    content->addSubview(youLab);

    contentLab = Kit::label({70, 75, textWidth(), 0}, 15, 0x333333);
    contentLab->setNumberOfLines(0);
    content->addSubview(contentLab);

    photoView = CommentPhotoView::create();
    photoView->setType(2);
    content->addSubview(photoView);

    // Children are placed in this view's own coordinates, which start 20 from the row's left edge.
    // Its y of 0 is provisional, as it depends on the text height.
    zanView = std::make_shared<ui::View>(ui::Rect{20, 0, W - 40, 25});
    zanView->setIdentifier("CommentIncomeCell.counts");
    msgBtn = Kit::imageView({W - 165, 2.5, 20, 20}, "zrv_home_msg");
    zanView->addSubview(msgBtn);
    msgLab = Kit::label({W - 140, 0, 40, 25}, 12, 0x666666);
    zanView->addSubview(msgLab);
    likeButton_ = std::make_shared<ui::Button>(ui::Rect{W - 95, 0, 65, 25});
    likeButton_->setTimeInterval(-1);
    likeButton_->setIdentifier("CommentIncomeCell.like");
    zanBtn = Kit::imageView({0, 2.5, 20, 20}, "zrv_home_zan");
    likeButton_->addSubview(zanBtn);
    zanLab2 = Kit::label({25, 0, 40, 25}, 12, 0x999999);
    likeButton_->addSubview(zanLab2);
    zanView->addSubview(likeButton_);
    content->addSubview(zanView);

    // A refused comment: veiled, stamped, with the way to the rules.
    mask = std::make_shared<ui::View>(ui::Rect{65, 0, W - 65, 0});
    // The veil is added after the text, pictures and counts so that it covers them, and before the
    // stamp and the rules button so that these stay clear. It starts at x 65, which leaves the
    // icon (20 to 60) unveiled.
    mask->setBackgroundColor(ui::Color::white(0.6));
    mask->setIdentifier("CommentIncomeCell.veil");
    content->addSubview(mask);
    notImg = Kit::imageView({W - 104, 20, 84, 50}, "zrv_user_not");
    notImg->setIdentifier("CommentIncomeCell.stamp");
    content->addSubview(notImg);
    desBtn = Kit::button({W - 120, 0, 100, 25}, "未通过审核", 13, 0x009BF8);
    desBtn->titleEdgeInsets = {0, 0, 0, 20};
    desBtn->addSubview(Kit::imageView({80, 5, 15, 15}, "zrv_mine_help"));
    content->addSubview(desBtn);
}

// The taps need the row's shared self, which the constructor does not have yet.
void CommentIncomeCell::wire() {
    // Set once per cell: a reused row that wired itself again would add second button actions, and
    // one tap would then call giveZan twice.
    wired_ = true;
    // The handlers are stored in the cell's own subviews, so a shared pointer captured here would
    // form a cycle and keep the cell alive for good.
    std::weak_ptr<CommentIncomeCell> weak = std::static_pointer_cast<CommentIncomeCell>(sharedView());
    auto toGame = [weak] {
        if (auto c = weak.lock()) c->to_head();
    };
    headImg->onTap(toGame);
    nameLab->onTap(toGame);
    pointLab->onTap([weak] {
        if (auto c = weak.lock()) c->to_commentRule();
    });
    likeButton_->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto c = weak.lock()) c->giveZan();
    });
    desBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto c = weak.lock()) c->addDesView();
    });
}

// ---- the height rule the list shares

double CommentIncomeCell::contentHeight(const CommentModel& model) {
    // Font size 15 and the spacings 0.5 and 1 must match the attributed string built in
    // setCommentModel, which takes the two spacings in the opposite order.
    return ToolClass::getSpaceLabelHeight(model.content, ui::Font::system(15), textWidth(), 0.5, 1).height;
}

double CommentIncomeCell::rowHeight(const CommentModel& model) {
    // The 140 is 75 above the text, a gap of 20, the 25 high counts line and 20 below it. Change
    // it together with the offsets in setCommentModel.
    return contentHeight(model) + 140 + (model.pic_list.empty() ? 0 : 90);
}

// ---- filling the row

void CommentIncomeCell::setCommentModel(std::shared_ptr<CommentModel> model) {
    commentModel = std::move(model);
    // With a null model the row keeps its previous look, but to_head and giveZan then do nothing.
    if (!commentModel) return;
    const double W = ui::Screen::width();
    const CommentModel& m = *commentModel;
    if (!wired_) wire();

    headImg->setImageURL(m.gameicon, "bt_head");
    nameLab->setText(m.gamename);
    timeLab->setText(m.genre_str);

    const double h = contentHeight(m);
    contentLab->setAttributedText(ToolClass::getAttributedStringWithLineSpace(1, 0.5, ui::Font::system(15), m.content));
    contentLab->setFrame({70, 75, textWidth(), h});

    photoView->setPhotoItemArray(m.pic_list);
    const bool pictures = !m.pic_list.empty();
    if (pictures) photoView->setFrame({70, contentLab->frame().maxY() + 10, textWidth(), 180});
    photoView->setHidden(!pictures);

    // f + 75 is the top of the bottom line. For a text 36 high with pictures, f is 36 + 20 + 90 =
    // 146, so the counts run from 221 to 246 and rowHeight gives 266, leaving 20 beneath.
    const double f = h + 20 + (pictures ? 90 : 0);
    zanView->setFrame({20, f + 75, W - 40, 25});
    msgLab->setText(m.reply_count);
    zanLab2->setText(m.like_count);
    showLike();
    mask->setFrame({65, 0, W - 65, f + 100});
    desBtn->setFrame({W - 120, f + 75, 100, 25});

    // Status -1 is refused and 1 hides the state label; any other value shows it as pending.
    // Refusal wins over a reward, so a refused comment shows no points even if its amount is not
    // 0. The rules button takes the place of the counts, on the same line.
    const bool refused = m.verify_status == -1;
    const bool rewarded = !refused && m.reward_intergral_amount != 0;
    mask->setHidden(!refused);
    notImg->setHidden(!refused);
    desBtn->setHidden(!refused);
    zanView->setHidden(refused);
    stateLab->setHidden(refused || m.verify_status == 1);
    pointLab->setText("  积分+" + std::to_string(m.reward_intergral_amount));
    pointLab->setHidden(!rewarded);
    youLab->setHidden(!rewarded);
}

void CommentIncomeCell::showLike() {
    // Reads the record without a null check, so callers must make sure commentModel is set.
    zanBtn->setImageNamed(Like::imageName(*commentModel));
    zanLab2->setTextColor(ui::Color::fromHex(Like::countColour(*commentModel)));
}

// ---- taps

void CommentIncomeCell::to_head() {
    if (auto d = delegate.lock(); d && commentModel) d->to_gameDetail(commentModel);
}

void CommentIncomeCell::to_commentRule() {
    if (auto vc = ToolClass::getCurrentVC()) CommentRuleView::showOver(vc->view());
}

void CommentIncomeCell::addDesView() {
    if (auto d = delegate.lock()) d->to_refuseCommentReason();
}

void CommentIncomeCell::giveZan() {
    // Any value other than "0" counts as already liked. This comes before the sign-in check, so a
    // signed-out user is not asked to sign in for a comment marked as liked.
    if (!commentModel || commentModel->me_like != "0") return;
    if (!TempData::getuserdata()) {
        if (auto d = delegate.lock()) d->commentIncomeCell_login();
        return;
    }
    std::weak_ptr<CommentIncomeCell> weak = std::static_pointer_cast<CommentIncomeCell>(sharedView());
    // The callback shares ownership of the record but holds the cell weakly, so the liked comment
    // outlives a row that is refilled or destroyed while the request runs.
    auto record = commentModel;
    // A like counted before still turns the row orange without raising the count.
    Like::send(record, Like::Target::Comment, [weak, record](Like::Outcome outcome, const Json& reply) {
        // A failed request ends silently here. A refusal shows the server's message even if the
        // cell is gone, because the cell is locked only afterwards.
        if (outcome == Like::Outcome::Failed) return;
        if (outcome == Like::Outcome::Refused) {
            ReplyCheck::showToast(ReplyCheck::msg(reply));
            return;
        }
        auto c = weak.lock();
        if (!c) return;
        // The row may show another comment by now; only its own record is redrawn.
        if (c->commentModel == record) {
            c->zanLab2->setText(record->like_count);
            c->showLike();
        }
        // Outside the check above, so the list hears of the liked record even when the row now
        // shows another comment.
        if (auto d = c->delegate.lock()) d->commentIncomeCell_success(record, c->indexPath);
    });
}
