#pragma once
// One row of a game's comment tab: the writer with level badge and medals, the reward badge of a
// quality comment, the text, a compact picture strip, a preview of the first replies and a bar with
// the date, the reply button and the like. The row opens nothing itself: it asks its host through
// CommentCellDelegate. Its only request is the like.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "community/CommentPhotoView.h"
#include "community/ReplyView.h"
#include "data/CommentModel.h"
#include "kit/LevelBadge.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class CommentCellDelegate {
public:
    virtual ~CommentCellDelegate() = default;
    // The user must sign in first.
    virtual void commentCell_login() = 0;
    // After every like answered "ok", with the row's (updated) record and its index path.
    virtual void commentCell_success(std::shared_ptr<CommentModel> model, ui::IndexPath index) = 0;
    // A user's home page: type 1 the model's author (uid), 2 the user it replied to (touid).
    virtual void commentCell_toCommentIncome(std::shared_ptr<CommentModel> model, std::int32_t type) = 0;
    // The comment's detail; move 1 brings its replies into view.
    virtual void commentCell_toCommentDetail(std::shared_ptr<CommentModel> model, std::int32_t move) = 0;
    virtual void commentCell_addComment(std::shared_ptr<CommentModel> model) = 0;
};

class CommentCell : public ui::TableViewCell {
public:
    explicit CommentCell(const std::string& reuseIdentifier);
    static std::shared_ptr<CommentCell> create(const std::string& reuseIdentifier);

    std::shared_ptr<CommentModel> commentModel;
    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::Label> timeLab;
    std::shared_ptr<ui::Label> pointLab;
    std::shared_ptr<ui::Label> youLab;
    std::shared_ptr<ui::Label> levelLab;
    std::shared_ptr<ui::Label> contentLab;
    std::shared_ptr<ui::View> zanView;
    std::shared_ptr<ui::Label> zanLab2;
    std::shared_ptr<ui::Button> zanBtn;
    std::shared_ptr<ui::Button> msgBtn;
    std::shared_ptr<ui::Label> msgLab;
    ui::IndexPath indexPath;
    std::shared_ptr<CommentPhotoView> photoView;
    std::shared_ptr<ReplyView> replyView;
    std::weak_ptr<CommentCellDelegate> delegate;

    void setIndexPath(ui::IndexPath p) { indexPath = p; }
    void setDelegate(std::weak_ptr<CommentCellDelegate> d) { delegate = std::move(d); }
    // Fills and lays out the row; every view is set again, so a reused row keeps nothing of before.
    void setCommentModel(std::shared_ptr<CommentModel> model);

    // The reply preview's height; fills sizeAry and replayAry.
    double getReplyViewHeight(const CommentModel& model);

    // The rule the host's row heights follow: text h, pictures p (90 with any), preview r, + 145.
    struct Preview {
        std::vector<double> heights;
        std::vector<std::shared_ptr<CommentModel>> lines;
        double height = 0;
    };
    static Preview replyPreview(const CommentModel& model);
    static double contentHeight(const CommentModel& model);
    static double rowHeight(const CommentModel& model);

    void to_head();
    void to_commentRule();
    void addComment();
    void giveZan();

    std::vector<double> sizeAry;
    std::vector<std::shared_ptr<CommentModel>> replayAry;

private:
    void build();
    void showLike();

    std::shared_ptr<ui::View> headBg_;
    std::shared_ptr<LevelBadge> levelBg_;
    std::shared_ptr<ui::View> medalRow_;
    std::vector<std::shared_ptr<ui::ImageView>> medals_;
    std::shared_ptr<ui::ImageView> zanIcon_;
    bool wired_ = false;
};
