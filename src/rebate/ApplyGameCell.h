#pragma once
// One game and charge day whose prize can be applied for: icon, name, day, claimable amount with
// the account that charged, and the round "立即\n申请" button that hands the row to the delegate.
#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class ApplyGameCellDelegate {
public:
    virtual ~ApplyGameCellDelegate() = default;
    virtual void applyGameCell_applyPrize(const Json& gameDic) = 0;
};

class ApplyGameCell : public ui::TableViewCell {
public:
    explicit ApplyGameCell(const std::string& reuseIdentifier);

    Json gameDic;  // the row: the day entry's keys and the game's
    std::weak_ptr<ApplyGameCellDelegate> delegate;
    std::shared_ptr<ui::ImageView> gameImg;
    std::shared_ptr<ui::Label> nameLab, timeLab, numLab;
    std::shared_ptr<ui::Button> applyBtn;

    void setDelegate(std::weak_ptr<ApplyGameCellDelegate> d) { delegate = std::move(d); }
    void setCellData(const Json& dic);
    void applyNow();
};
