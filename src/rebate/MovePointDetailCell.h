#pragma once
// A row of the transfer points record, four equal columns: the date over the time, the points gained
// (0x009BF8) or spent (red), the balance after it and the game, with an arrow at the right.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class OrderModel;

class MovePointDetailCell : public ui::TableViewCell {
public:
    explicit MovePointDetailCell(const std::string& reuseIdentifier);

    // Whether a points text reads below zero: its leading number, read as a person would ("-5" yes,
    // "0", "+3" and "abc" no).
    static bool isSpent(const std::string& points);

    std::shared_ptr<OrderModel> orderModel;
    void setOrderModel(std::shared_ptr<OrderModel> model);

    std::shared_ptr<ui::Label> dateLab;
    std::shared_ptr<ui::Label> timeLab;
    std::shared_ptr<ui::Label> pointLab;
    std::shared_ptr<ui::Label> balanceLab;
    std::shared_ptr<ui::Label> gameLab;
    std::shared_ptr<ui::ImageView> arrowImg;
};
