#pragma once
// One prize application: the game with its state badge ("退回" or "已受理"), the day it was made,
// the amount, and "申请详情", which hands the record to the delegate.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class ApplyModel;

class H5ApplyRecordCellDelegate {
public:
    virtual ~H5ApplyRecordCellDelegate() = default;
    virtual void h5ApplyRecordCell_to_applyDetail(std::shared_ptr<ApplyModel> model) = 0;
};

class H5ApplyRecordCell : public ui::TableViewCell {
public:
    explicit H5ApplyRecordCell(const std::string& reuseIdentifier);

    std::shared_ptr<ApplyModel> applyModel;
    std::weak_ptr<H5ApplyRecordCellDelegate> delegate;
    std::shared_ptr<ui::Label> nameLab, stateLab, timeLab, numLab;
    std::shared_ptr<ui::Button> detailBtn;

    void setDelegate(std::weak_ptr<H5ApplyRecordCellDelegate> d) { delegate = std::move(d); }
    void setCellData(std::shared_ptr<ApplyModel> model);
    void to_detail();

    // The badge by the record's type: "3" returned, anything else accepted.
    static std::string stateText(const std::string& type);
    static std::uint32_t stateColour(const std::string& type);
};
