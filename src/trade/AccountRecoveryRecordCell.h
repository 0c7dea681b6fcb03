#pragma once
// A recycle record row in four quarter columns: the date over the time, the amount as sent, where
// the proceeds went, and the game; a small arrow says the row opens the recycled names.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class OrderModel;

class AccountRecoveryRecordCell : public ui::TableViewCell {
public:
    explicit AccountRecoveryRecordCell(const std::string& reuseIdentifier);

    std::shared_ptr<ui::Label> dateLabel, timeLabel, numLabel, yeLabel, wayLabel;
    std::shared_ptr<ui::ImageView> downImg;

    void setCellData(const std::shared_ptr<OrderModel>& model);
};
