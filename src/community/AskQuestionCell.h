#pragma once
// A question of a game's board: the question on one line and, in a grey box, its first two answers
// with "查看全部%@个回答" and the day of the last answer, or "暂无回答，快来帮帮他~". 90, 120 or 150
// high for no, one, or two and more answers.
#include <memory>
#include <string>

#include "community/QuestionModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class AskQuestionCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "AskQuestionCell";

    static std::shared_ptr<AskQuestionCell> create(const std::string& reuseIdentifier);
    explicit AskQuestionCell(const std::string& reuseIdentifier);

    void setQuestionModel(std::shared_ptr<QuestionModel> model);
    static double height(const QuestionModel& model);
    // "查看全部%@个回答" with the count in red.
    static ui::AttributedString allAnswers(std::int32_t count);

    std::shared_ptr<QuestionModel> questionModel;
    std::shared_ptr<ui::Label> contentLab;
    std::shared_ptr<ui::View> answerBox;
    std::shared_ptr<ui::Label> noneLab;
    std::shared_ptr<ui::ImageView> answerIcon1, answerIcon2;
    std::shared_ptr<ui::Label> answerLab1, answerLab2;
    std::shared_ptr<ui::Label> allLab;
    std::shared_ptr<ui::Label> timeLab;
};
