#pragma once
// A game tile of the games a user can answer for: icon, name, "有%d条求助" and "帮帮TA"; in the
// strip, the last tile may be the "more" tile ("更多回答", "快去帮助TA", "查看"). The grid's tiles
// (UserCanAnswerGameCell1) are the same tile, wider.
#include <memory>

#include "community/QuestionModel.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class UserCanAnswerGameCell : public ui::CollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "UserCanAnswerGameCell";
    explicit UserCanAnswerGameCell(ui::Rect frame = {});

    void setQuestionModel(std::shared_ptr<QuestionModel> model);
    // "有%d条求助" with the number in 0x11A8FF; above 99 "有99+条求助".
    static ui::AttributedString helpText(std::int32_t count);

    std::shared_ptr<QuestionModel> questionModel;
    std::shared_ptr<ui::ImageView> iconImg;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::Label> helpLab;
    std::shared_ptr<ui::Label> btnLab;

    void layoutSubviews() override;

private:
    void build();
    bool built_ = false;
};
