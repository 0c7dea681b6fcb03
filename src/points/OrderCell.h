#pragma once
// A row of the gold and points ledger: the date over the time, the amount in red as the server
// wrote it, and the kind of change with a small marker when the record carries a remark.
#include <memory>
#include <string>

#include "data/OrderModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class OrderCell : public ui::TableViewCell {
public:
    static constexpr const char* reuseId = "OrderCell";
    explicit OrderCell(const std::string& reuseIdentifier);

    std::shared_ptr<OrderModel> orderModel;
    void setOrderModel(std::shared_ptr<OrderModel> model);

    // "yyyy/MM/dd HH:mm:ss" of logtime (a text that is no number reads 0), cut at the space.
    static std::pair<std::string, std::string> dateAndTime(const std::string& logtime);
    static bool hasRemark(const OrderModel& model) { return !model.remark.empty(); }

    std::shared_ptr<ui::Label> dateLab;
    std::shared_ptr<ui::Label> timeLab;
    std::shared_ptr<ui::Label> amountLab;
    std::shared_ptr<ui::Label> typeLab;
    std::shared_ptr<ui::ImageView> remarkImg;
};
