#pragma once
// A stored notice in the message centre: its kind, an unread mark, the arrival time and its title.
// The row reads the notice again from the local table, so it shows what is stored now.
#include <memory>
#include <string>

#include "data/MsgModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class MsgCell : public ui::TableViewCell {
public:
    static constexpr const char* reuseId = "MsgCell";
    explicit MsgCell(const std::string& reuseIdentifier);

    void setCellData(const std::shared_ptr<MsgModel>& model);

    // "系统消息" for 1 and 11, "客服消息" 2, "活动消息" 3; nothing for any other kind.
    static std::string kindText(int pageType);

    std::shared_ptr<ui::ImageView> iconImg;
    std::shared_ptr<ui::Label> typeLab;
    std::shared_ptr<ui::ImageView> newImg;
    std::shared_ptr<ui::Label> timeLab;
    std::shared_ptr<ui::Label> titleLab;
};
