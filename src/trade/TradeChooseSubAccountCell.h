#pragma once
// A sub-account row of "选择小号" when selling: the tick, the shown name and what was charged.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class AccountModel;

class TradeChooseSubAccountCell : public ui::TableViewCell {
public:
    explicit TradeChooseSubAccountCell(const std::string& reuseIdentifier);

    std::shared_ptr<AccountModel> accountModel;
    std::shared_ptr<ui::ImageView> tickImg;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::Label> numLab;
    bool ticked = false;

    void setAccountModel(std::shared_ptr<AccountModel> model);
    // The ticked or unticked look; the choice itself lives in the screen.
    void showTicked(bool on);
};
