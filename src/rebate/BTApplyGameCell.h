#pragma once
// A BT game whose rebate can be applied for (100 high): icon, name, recharge day, the amount line
// with the amount in red, the "申请" badge and the time left, counted down by the list's ticker.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class ApplyModel;
class CountdownTicker;

class BTApplyGameCell : public ui::TableViewCell {
public:
    explicit BTApplyGameCell(const std::string& reuseIdentifier = "gameCell");

    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::Label> timeLab;
    std::shared_ptr<ui::Label> numLab;
    std::shared_ptr<ui::Label> limitLab;
    std::shared_ptr<ApplyModel> applyModel;
    // Runs once when the record's time runs out (the list asks again).
    std::function<void()> countDown;
    void setCountDown(std::function<void()> f) { countDown = std::move(f); }

    // Fills the row and binds it to the list's ticker under `key` (the record's place in its reply).
    void setApplyModel(std::shared_ptr<ApplyModel> model, const std::shared_ptr<CountdownTicker>& ticker,
                       const std::string& key);

    // "还剩%d天" from two days on, else "%02d:%02d:%02d".
    static std::string timeFormatted(int seconds);
    // "可充值金额：%@元 （%@）" with the amount and its "元" in red.
    static ui::AttributedString amountLine(const std::string& usableTotal, const std::string& showName);
};
