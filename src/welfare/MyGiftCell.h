#pragma once
// One claimed gift code in My gifts: the game's icon, game and gift name, the code in red, the day
// of the claim and a round "复制" button that copies the code alone.
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class GiftModel;

class MyGiftCell : public ui::TableViewCell {
public:
    static std::shared_ptr<MyGiftCell> create(const std::string& reuseIdentifier);
    explicit MyGiftCell(const std::string& reuseIdentifier);

    std::shared_ptr<GiftModel> giftModel;

    void setCellData(std::shared_ptr<GiftModel> model);
    void copyCode();

private:
    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::Label> desLab;
    std::shared_ptr<ui::Label> typeLab;
    std::shared_ptr<ui::Button> copyBtn;
};
