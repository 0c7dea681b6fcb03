#pragma once
// The 135-point goods row of every market list: the time (the deal time in blue for states 5 and
// 10), the cover, the title, the game's name in a pill and the price in red.
#include <cstdint>
#include <memory>
#include <string>

#include "data/GoodsModel.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TradeCell : public ui::TableViewCell {
public:
    static constexpr const char* reuseId = "TradeCell";
    static constexpr double rowHeight = 135;
    explicit TradeCell(const std::string& reuseIdentifier);

    std::shared_ptr<GoodsModel> goodsModel;
    void setGoodsModel(std::shared_ptr<GoodsModel> model);

    // The time line of a row: "成交时间：MM-dd HH:mm" for states 5 and 10, else the full date.
    static std::string timeText(const GoodsModel& goods);
    // "￥%d" with the sign smaller than the digits (the rows and the buy screen).
    static ui::AttributedString price(std::int32_t yuan, double signSize, double digitSize);

    std::shared_ptr<ui::Label> timeLab;
    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<ui::Label> titleLab;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::Label> numLab;
};
