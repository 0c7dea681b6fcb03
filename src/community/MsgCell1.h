#pragma once
// An interaction in the message centre: who liked or answered the user's comment, when, the text,
// and "查看".
#include <cstdint>
#include <memory>
#include <string>

#include "data/MsgModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class MsgCell1 : public ui::TableViewCell {
public:
    static constexpr const char* reuseId = "MsgCell1";
    explicit MsgCell1(const std::string& reuseIdentifier);

    std::shared_ptr<MsgModel> msgModel;
    void setMsgModel(std::shared_ptr<MsgModel> model);

    // Whether the time falls on the current calendar day of the device.
    static bool isToday(std::int32_t time);
    // "今日  HH:mm" today, else "yyyy/MM/dd HH:mm".
    static std::string timeText(std::int32_t time);
    // "   赞了我" for 1 and 3, "   回复了我" for 2, nothing for another type.
    static std::string actionText(std::int32_t type);

    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<ui::Label> titleLab;
    std::shared_ptr<ui::Label> timeLab;
    std::shared_ptr<ui::Label> contentLab;
    std::shared_ptr<ui::ImageView> lookImg;
    std::shared_ptr<ui::Label> lookLab;
};
