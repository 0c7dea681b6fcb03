#pragma once
// One row of the points detail list (76 high): what the points were for, when, and how many came in
// ("+%d" in 0x009BF8, 0 included) or went out ("%d" in 0x666666).
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class PointModel;

class PointDetailCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "PointDetailCell";
    static constexpr double kHeight = 76;

    static std::shared_ptr<PointDetailCell> create(const std::string& reuseIdentifier);
    explicit PointDetailCell(const std::string& reuseIdentifier);

    // Fills the labels; the row keeps no reference to the record.
    void setPointModel(const PointModel& model);

    std::shared_ptr<ui::Label> titleLab;
    std::shared_ptr<ui::Label> timeLab;
    std::shared_ptr<ui::Label> pointLab;
};
