#pragma once
// One voucher of a game: the amount and its condition, where it applies and how long it holds, and a
// claim button whose title and colour follow the voucher's status. Every row claims, grey or not; the
// server decides.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class CardModel;

class MobVouchersCell : public ui::TableViewCell {
public:
    // -initWithReuseIdentifier:
    static std::shared_ptr<MobVouchersCell> create(const std::string& reuseIdentifier);
    explicit MobVouchersCell(const std::string& reuseIdentifier);

    std::shared_ptr<CardModel> cardModel;
    std::function<void(std::shared_ptr<CardModel>)> getVoucherClick;
    void setGetVoucherClick(std::function<void(std::shared_ptr<CardModel>)> click) {
        getVoucherClick = std::move(click);
    }

    void setCardModel(std::shared_ptr<CardModel> model);
    // The claim button's action.
    void getCard();

    std::shared_ptr<ui::Button> button() const { return getBtn; }

private:
    std::shared_ptr<ui::View> card;
    std::shared_ptr<ui::Label> numLab;
    std::shared_ptr<ui::Label> conditionLab;
    std::shared_ptr<ui::Label> desLab1;
    std::shared_ptr<ui::Label> desLab2;
    std::shared_ptr<ui::Button> getBtn;
};
