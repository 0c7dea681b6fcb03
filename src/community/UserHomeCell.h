#pragma once
// A ranking row of the user home page: the board's icon and title, then "NO.%d" with the crown for
// places 1 to 30, else "未上榜".
#include <memory>

#include "platform/foundation/Json.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class UserHomeCell : public ui::TableViewCell {
public:
    explicit UserHomeCell(const std::string& reuseIdentifier = "UserHomeCell");

    std::shared_ptr<ui::ImageView> headImg, rankImg, crownImg, arrImg;
    std::shared_ptr<ui::Label> nameLab, rankLab;
    Json dict;
    // {title, rank ("%d"), img}
    void setDict(const Json& d);
};
