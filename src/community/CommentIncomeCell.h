#pragma once
// One row of a user's comment list: the game, the comment with a compact picture strip, its review
// state (a refused comment lies under a veil with a stamp and a link to the rules), the points it
// earned as a quality comment, and its reply and like counts. The row opens nothing itself: it asks
// its list through CommentIncomeCellDelegate. Its only request is the like.
#include <memory>

#include "community/CommentPhotoView.h"
#include "data/CommentModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class CommentIncomeCellDelegate {
public:
    virtual ~CommentIncomeCellDelegate() = default;
    // The user must sign in first.
    virtual void commentIncomeCell_login() {}
    // After every like answered "ok", with the row's (updated) record and its index path.
    virtual void commentIncomeCell_success(std::shared_ptr<CommentModel> model, ui::IndexPath index) {
        (void)model;
        (void)index;
    }
    // The game's detail screen.
    virtual void to_gameDetail(std::shared_ptr<CommentModel> model) { (void)model; }
    // Why comments are refused: the rules page.
    virtual void to_refuseCommentReason() {}
};

class CommentIncomeCell : public ui::TableViewCell {
public:
    explicit CommentIncomeCell(const std::string& reuseIdentifier);

    std::shared_ptr<CommentModel> commentModel;
    ui::IndexPath indexPath;
    std::weak_ptr<CommentIncomeCellDelegate> delegate;

    std::shared_ptr<ui::View> headBg;
    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::Label> timeLab;
    std::shared_ptr<ui::Label> stateLab;
    std::shared_ptr<ui::Label> pointLab;
    std::shared_ptr<ui::Label> youLab;
    std::shared_ptr<ui::Label> contentLab;
    std::shared_ptr<CommentPhotoView> photoView;
    std::shared_ptr<ui::View> zanView;
    std::shared_ptr<ui::ImageView> msgBtn;
    std::shared_ptr<ui::Label> msgLab;
    std::shared_ptr<ui::ImageView> zanBtn;
    std::shared_ptr<ui::Label> zanLab2;
    std::shared_ptr<ui::View> mask;
    std::shared_ptr<ui::ImageView> notImg;
    std::shared_ptr<ui::Button> desBtn;

    void setIndexPath(ui::IndexPath p) { indexPath = p; }
    void setDelegate(std::weak_ptr<CommentIncomeCellDelegate> d) { delegate = std::move(d); }
    // Fills and lays out the row and shows what its review state allows; a reused row keeps nothing.
    void setCommentModel(std::shared_ptr<CommentModel> model);

    // The text's height, and the row's: text + 140, and 90 more with pictures.
    static double contentHeight(const CommentModel& model);
    static double rowHeight(const CommentModel& model);

    void giveZan();
    void to_head();
    void to_commentRule();
    void addDesView();

private:
    void build();
    void wire();
    void showLike();

    std::shared_ptr<ui::Button> likeButton_;
    bool wired_ = false;
};
