/*
 * Builds a horizontal strip of game tiles backed by gameAry and passes a tapped entry on to
 * gameClick. create wires the collection view to the strip as both data source and delegate, and
 * setGameAry swaps the list and reloads, so tiles and data stay in step. An instance has to come
 * from create: the constructor leaves collectionView null, and setGameAry uses it unchecked.
 */
#include "community/UserCanAnswerView.h"

#include "community/UserCanAnswerGameCell.h"
#include "platform/ui/Screen.h"

std::shared_ptr<UserCanAnswerView> UserCanAnswerView::create(ui::Rect frame) {
    auto v = std::make_shared<UserCanAnswerView>(frame);
    v->setIdentifier("UserCanAnswerView");
    auto cv = ui::CollectionView::create({0, 0, ui::Screen::width(), 175});
    auto& layout = cv->flowLayout();
    layout.scrollDirection = ui::FlowLayout::Direction::Horizontal;
    // A 165-high tile in the 175-high strip leaves room for one row only, so further tiles extend
    // sideways.
    layout.itemSize = {100, 165};
    layout.sectionInset = {0, 5, 0, 5};
    layout.minimumInteritemSpacing = 10;
    layout.minimumLineSpacing = 10;
    cv->setShowsHorizontalScrollIndicator(false);
    cv->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    cv->setIdentifier("UserCanAnswerView.strip");
    cv->registerCell(UserCanAnswerGameCell::kReuseIdentifier, [] { return std::make_shared<UserCanAnswerGameCell>(); });
    cv->setDataSource(std::static_pointer_cast<UserCanAnswerView>(v->sharedView()));
    cv->setDelegate(std::static_pointer_cast<UserCanAnswerView>(v->sharedView()));
    v->addSubview(cv);
    v->collectionView = cv;
    return v;
}

void UserCanAnswerView::setGameAry(std::vector<std::shared_ptr<QuestionModel>> games) {
    gameAry = std::move(games);
    collectionView->reloadData();
}

int UserCanAnswerView::numberOfItems(ui::CollectionView&, int) { return static_cast<int>(gameAry.size()); }

ui::CollectionViewCellPtr UserCanAnswerView::cellForItem(ui::CollectionView& cv, ui::IndexPath p) {
    auto cell = cv.dequeueReusableCell<UserCanAnswerGameCell>(UserCanAnswerGameCell::kReuseIdentifier, p);
    if (cell) cell->setQuestionModel(gameAry.at(static_cast<std::size_t>(p.item())));
    return cell;
}

void UserCanAnswerView::didSelectItem(ui::CollectionView& cv, ui::IndexPath p) {
    cv.deselectItem(p, false);
    // Drops an index outside the current list, such as item 5 when gameAry holds 5 entries.
    if (static_cast<std::size_t>(p.item()) >= gameAry.size()) return;
    // Calls a copy, so a handler that replaces gameClick does not destroy the function while it
    // runs.
    if (auto f = gameClick) f(gameAry[static_cast<std::size_t>(p.item())]);
}
