#pragma once
// A shut-down notice row (70 high): icon, bold title, "发布时间：" and an arrow.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class ActModel;

class AnnounceCell : public ui::TableViewCell {
public:
    explicit AnnounceCell(const std::string& reuseIdentifier);
    void setCellData(const std::shared_ptr<ActModel>& model);

private:
    std::shared_ptr<ui::ImageView> iconImg;
    std::shared_ptr<ui::Label> titleLab;
    std::shared_ptr<ui::Label> timeLab;
};
