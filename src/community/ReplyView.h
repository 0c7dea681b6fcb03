#pragma once
// The reply preview inside a comment row: its lines (ReplyCell) one under the other, each as high as
// the row measured it. Names and the see-all line report through replyViewClick, a tap anywhere else
// on a line through to_commentDetail.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "community/ReplyCell.h"
#include "data/CommentModel.h"
#include "platform/ui/View.h"

class ReplyView : public ui::View {
public:
    static std::shared_ptr<ReplyView> create(ui::Rect frame);
    explicit ReplyView(ui::Rect frame) : ui::View(frame) {}

    std::function<void(std::shared_ptr<CommentModel>, std::int32_t)> replyViewClick;
    std::function<void()> to_commentDetail;

    // The comment, the line heights and the line models; rebuilds the lines.
    void setViewData(std::shared_ptr<CommentModel> model, std::vector<double> sAry,
                     std::vector<std::shared_ptr<CommentModel>> rAry);

    const std::vector<std::shared_ptr<ReplyCell>>& cells() const { return cells_; }

private:
    std::shared_ptr<CommentModel> model_;
    std::vector<double> sizeAry;
    std::vector<std::shared_ptr<CommentModel>> replyAry;
    std::vector<std::shared_ptr<ReplyCell>> cells_;
};
