#pragma once
// The strip of games a user can answer for, above the answers of the Q&A centre: tiles scrolling
// sideways, the last maybe "more". A tap hands the entry to gameClick; the strip opens nothing.
#include <functional>
#include <memory>
#include <vector>

#include "community/QuestionModel.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/View.h"

class UserCanAnswerView : public ui::View, public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    static std::shared_ptr<UserCanAnswerView> create(ui::Rect frame);
    explicit UserCanAnswerView(ui::Rect frame) : ui::View(frame) {}

    void setGameAry(std::vector<std::shared_ptr<QuestionModel>> games);
    void setGameClick(std::function<void(std::shared_ptr<QuestionModel>)> f) { gameClick = std::move(f); }

    int numberOfItems(ui::CollectionView& cv, int section) override;
    ui::CollectionViewCellPtr cellForItem(ui::CollectionView& cv, ui::IndexPath p) override;
    void didSelectItem(ui::CollectionView& cv, ui::IndexPath p) override;

    std::vector<std::shared_ptr<QuestionModel>> gameAry;
    std::function<void(std::shared_ptr<QuestionModel>)> gameClick;
    std::shared_ptr<ui::CollectionView> collectionView;
};
