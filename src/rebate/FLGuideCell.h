#pragma once
// A question of an application guide that opens in place: number badge, question, the mark of the
// important question, arrow; open, the answer in a white box on grey below the 50-point head.
#include <memory>
#include <string>

#include "data/MsgModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class FLGuideCell : public ui::TableViewCell {
public:
    static constexpr double kHeadHeight = 50;

    explicit FLGuideCell(const std::string& reuseIdentifier);

    std::shared_ptr<MsgModel> msgModel;
    std::shared_ptr<ui::Label> numLab;
    std::shared_ptr<ui::Label> titleLabel;
    std::shared_ptr<ui::ImageView> hotImg;
    // The answer area (the toolkit's contentView() stays the row's own content area).
    std::shared_ptr<ui::View> answerView;
    std::shared_ptr<ui::View> contentView1;
    std::shared_ptr<ui::Label> contentLab;

    void setCellData(const std::shared_ptr<MsgModel>& model, ui::IndexPath index);
    void setMsgModel(std::shared_ptr<MsgModel> model);
    void layoutSubviews() override;

    // The answers' font and the height an answer's text takes (width: screen width - 40, kern 0.5).
    static ui::Font answerFont();
    static double answerHeight(const std::string& msg);
    // The row's height: 50 closed, the answer's height + 80 open.
    static double rowHeight(const MsgModel& model);

private:
    std::shared_ptr<ui::Label> createNum();
};
