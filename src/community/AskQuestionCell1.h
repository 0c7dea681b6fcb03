#pragma once
// An answer on the question detail: the answerer's avatar (a tap runs headClick), level badge,
// name and medals, the points the answer earned, the answer and its day. As high as its text + 85.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "community/QuestionModel.h"
#include "kit/LevelBadge.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class AskQuestionCell1 : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "AskQuestionCell1";

    static std::shared_ptr<AskQuestionCell1> create(const std::string& reuseIdentifier);
    explicit AskQuestionCell1(const std::string& reuseIdentifier);

    void setQuestionModel(std::shared_ptr<QuestionModel> model);
    void setHeadClick(std::function<void()> f) { headClick = std::move(f); }
    static double height(const QuestionModel& model);

    std::shared_ptr<QuestionModel> questionModel;
    std::function<void()> headClick;
    std::shared_ptr<ui::Button> headBtn;
    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<LevelBadge> levelBadge;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::View> medalView;
    std::array<std::shared_ptr<ui::ImageView>, 4> medals;
    std::shared_ptr<ui::Label> pointWordLab;
    std::shared_ptr<ui::ImageView> pointBg;
    std::shared_ptr<ui::Label> pointLab;
    std::shared_ptr<ui::Label> contentLab;
    std::shared_ptr<ui::Label> timeLab;
};
