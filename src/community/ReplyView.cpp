/*
 * Stacks one ReplyCell per reply at heights given by the caller and passes their taps up through
 * two callbacks. Each setViewData call drops the old cells and builds new ones, so nothing carries
 * over between comments.
 */
#include "community/ReplyView.h"

#include <algorithm>

std::shared_ptr<ReplyView> ReplyView::create(ui::Rect frame) {
    auto v = std::make_shared<ReplyView>(frame);
    v->setIdentifier("ReplyView");
    return v;
}

void ReplyView::setViewData(std::shared_ptr<CommentModel> model, std::vector<double> sAry,
                            std::vector<std::shared_ptr<CommentModel>> rAry) {
    model_ = std::move(model);
    sizeAry = std::move(sAry);
    replyAry = std::move(rAry);
    for (auto& c : cells_) c->removeFromSuperview();
    cells_.clear();
    std::weak_ptr<ReplyView> weak = std::static_pointer_cast<ReplyView>(sharedView());
    double y = 0;
    // Lists of different lengths are cut to the shorter: three heights with two replies make two
    // rows.
    const std::size_t n = std::min(sizeAry.size(), replyAry.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto cell = std::make_shared<ReplyCell>("ReplyCell");
        cell->setFrame({0, y, frame().width(), sizeAry[i]});
        addSubview(cell);
        cell->setCellData(replyAry[i], sizeAry[i]);
        cell->nameClick = [weak](std::shared_ptr<CommentModel> reply, std::int32_t type) {
            auto s = weak.lock();
            if (s && s->replyViewClick) s->replyViewClick(std::move(reply), type);
        };
        cell->lineClick = [weak] {
            auto s = weak.lock();
            if (s && s->to_commentDetail) s->to_commentDetail();
        };
        // The label reports taps on its own plain text through lineClick; this covers the rest of
        // the cell, and both open the comment's detail.
        cell->onTap([weak] {
            auto s = weak.lock();
            if (s && s->to_commentDetail) s->to_commentDetail();
        });
        cells_.push_back(cell);
        // Heights of 20 and 35 put the second row at 20 and a third at 55.
        y += sizeAry[i];
    }
}
