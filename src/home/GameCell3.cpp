/*
 * Fills one list row with a background picture, a title and a sideways strip of game cells, and
 * passes a tap on one of them to cellClick. The row is the data source and delegate of its own
 * strip, so it can be wired only once a shared pointer to it exists; create does this right after
 * construction. setGameModel stores the raw records in gameAry, and the strip's callbacks turn one
 * into a GameModel when it is shown or tapped.
 */
#include "home/GameCell3.h"

#include "data/GameModel.h"
#include "home/OuterGameCell.h"
#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

std::shared_ptr<GameCell3> GameCell3::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<GameCell3>(reuseIdentifier);
    cell->connect();
    return cell;
}

GameCell3::GameCell3(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    contentView()->setBackgroundColor(ui::Color::white());
    backImg = Kit::imageView({0, 0, W, 210});
    backImg->setContentMode(ui::ContentMode::AspectFill);
    backImg->setClipsToBounds(true);
    contentView()->addSubview(backImg);
    titleLab = Kit::label({20, 0, W - 40, 45}, 15, 0x333333, true);
    titleLab->setText("每周热门");
    backImg->addSubview(titleLab);

    // The strip ends at 45 + 149 = 194, which leaves 16 points of the 210-point picture below it.
    gameCollect = ui::CollectionView::create({0, 45, W, 149});
    auto& layout = gameCollect->flowLayout();
    layout.scrollDirection = ui::FlowLayout::Direction::Horizontal;
    layout.itemSize = {100, 152};
    layout.sectionInset = {0, 10, 0, 10};
    layout.minimumLineSpacing = 10;
    layout.minimumInteritemSpacing = 10;
    gameCollect->setBackgroundColor(ui::Color::clear());
    gameCollect->setShowsHorizontalScrollIndicator(false);
    gameCollect->registerCell("OuterGameCell", [] { return OuterGameCell::create(); });
    contentView()->addSubview(gameCollect);
}

void GameCell3::connect() {
    // Both create and didMoveToSuperview come here, and the flag makes the second call do nothing.
    if (connected_) return;
    connected_ = true;
    auto self = std::static_pointer_cast<GameCell3>(sharedView());
    gameCollect->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
    gameCollect->setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self));
}

void GameCell3::didMoveToSuperview() {
    ui::TableViewCell::didMoveToSuperview();
    connect();
}

void GameCell3::setGameModel(const std::shared_ptr<GameModel>& model) {
    gameModel = model;
    // A null model leaves the title, the picture and the strip as they were.
    if (!model) return;
    gameAry = model->game_items;
    titleLab->setText(model->title);
    const auto colour = ToolClass::colorWithHexString(model->title_color);
    titleLab->setTextColor(colour.value_or(ui::Color::black()));
    backImg->setImageURL(model->background, "");
    gameCollect->reloadData();
}

int GameCell3::numberOfItems(ui::CollectionView&, int) { return static_cast<int>(gameAry.size()); }

ui::CollectionViewCellPtr GameCell3::cellForItem(ui::CollectionView& cv, ui::IndexPath p) {
    auto cell = cv.dequeueReusableCell<OuterGameCell>("OuterGameCell", p);
    // A negative item becomes a huge number in the cast, so this one comparison rejects both ends.
    if (cell && static_cast<std::size_t>(p.item()) < gameAry.size()) {
        cell->setGameModel(GameModel::modelWithDict(gameAry[static_cast<std::size_t>(p.item())]));
    }
    return cell;
}

void GameCell3::didSelectItem(ui::CollectionView&, ui::IndexPath p) {
    if (static_cast<std::size_t>(p.item()) >= gameAry.size() || !cellClick) return;
    cellClick(GameModel::modelWithDict(gameAry[static_cast<std::size_t>(p.item())]));
}
