#pragma once
// One BT rebate application (100 high): icon, game, recharge day, the applied amount, its state by
// `status` and an arrow.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class ApplyModel;

class ApplyRecordCell : public ui::TableViewCell {
public:
    explicit ApplyRecordCell(const std::string& reuseIdentifier = "ApplyRecordCell");
    void setCellData(std::shared_ptr<ApplyModel> model);

    // The state's text and colour: 1 "等待受理", 2 "受理中" (0x009BF8), 10 "已发放", -1 "已撤回", else
    // "申请失败"; all but 2 in 0x999999.
    static std::string stateText(std::int32_t status);
    static std::uint32_t stateColour(std::int32_t status);

    std::shared_ptr<ApplyModel> applyModel;
    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::Label> timeLab;
    std::shared_ptr<ui::Label> numLab;
    std::shared_ptr<ui::Label> stateLab;
};
