#pragma once
// One card of the discount page's welfare strip (90 x 164): icon with its discount badge, name, genre
// line and the orange welfare label. The client's closing card ("more") leads to the points shop.
#include <memory>
#include <optional>

#include "data/DiscountMark.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class CardModel;

class WelfareCollectCell : public ui::CollectionViewCell {
public:
    static std::shared_ptr<WelfareCollectCell> create();
    WelfareCollectCell();

    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<ui::ImageView> bgImg;
    std::shared_ptr<ui::Label> discountLab;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::Label> genreLab;
    std::shared_ptr<ui::Label> getBtn;
    std::shared_ptr<CardModel> gameModel;

    void setGameModel(const std::shared_ptr<CardModel>& model);

    // A strip card's discount badge: hidden without a mark, else the mark's text (its closing "折"
    // at 10 points) on the mark's picture.
    static void showMark(ui::ImageView& badge, ui::Label& text, const std::optional<DiscountMark>& mark);
};
