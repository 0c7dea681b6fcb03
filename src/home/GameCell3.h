#pragma once
// A themed block of a home list (`tp_type` other than 0, 1, 2): a background picture, a title and a
// sideways strip of games. A tap on a game is reported through cellClick.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class GameModel;

class GameCell3 : public ui::TableViewCell,
                  public ui::CollectionViewDataSource,
                  public ui::CollectionViewDelegate {
public:
    static std::shared_ptr<GameCell3> create(const std::string& reuseIdentifier);
    explicit GameCell3(const std::string& reuseIdentifier);

    std::shared_ptr<GameModel> gameModel;
    std::vector<Json> gameAry;
    std::function<void(std::shared_ptr<GameModel>)> cellClick;
    void setCellClick(std::function<void(std::shared_ptr<GameModel>)> f) { cellClick = std::move(f); }

    std::shared_ptr<ui::ImageView> backImg;
    std::shared_ptr<ui::Label> titleLab;
    std::shared_ptr<ui::CollectionView> gameCollect;

    void setGameModel(const std::shared_ptr<GameModel>& model);

    int numberOfItems(ui::CollectionView& cv, int section) override;
    ui::CollectionViewCellPtr cellForItem(ui::CollectionView& cv, ui::IndexPath p) override;
    void didSelectItem(ui::CollectionView& cv, ui::IndexPath p) override;

    void didMoveToSuperview() override;

private:
    void connect();
    bool connected_ = false;
};
