#pragma once
// An activity row (185 high): an accent time line with its marker, "发布时间：" and the activity's
// picture.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class ActModel;

class ActCell : public ui::TableViewCell {
public:
    explicit ActCell(const std::string& reuseIdentifier);
    void setCellData(const std::shared_ptr<ActModel>& model);
    // "发布时间：" with the day of a publish time (seconds since 1970 as text).
    static std::string publishLine(const std::string& fabutime);

private:
    std::shared_ptr<ui::Label> timeLab;
    std::shared_ptr<ui::ImageView> picImg;
};
