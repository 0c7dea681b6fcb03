#pragma once
// A question the user answered (or may answer) in the Q&A centre: a white card with the game, the
// question behind its picture, cut to 25 units, the day of its last answer, "查看全部%@个回答" and
// the points the answer earned. 130 high.
#include <cstdint>
#include <memory>
#include <string>

#include "community/QuestionModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TableViewCell.h"

class UserAskQuestionCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "UserAskQuestionCell";
    static constexpr double kHeight = 130;

    static std::shared_ptr<UserAskQuestionCell> create(const std::string& reuseIdentifier);
    explicit UserAskQuestionCell(const std::string& reuseIdentifier);

    // The uid is the screen's; the row does not use it.
    void setCellData(std::shared_ptr<QuestionModel> model, std::int32_t uid);
    static ui::AttributedString allAnswers(std::int32_t count);

    std::shared_ptr<QuestionModel> questionModel;
    std::shared_ptr<ui::View> card;
    std::shared_ptr<ui::ImageView> gameIcon;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::RichLabel> questionLab;
    std::shared_ptr<ui::Label> timeLab;
    std::shared_ptr<ui::Label> answerLab;
    std::shared_ptr<ui::Label> pointWordLab;
    std::shared_ptr<ui::ImageView> pointBg;
    std::shared_ptr<ui::Label> pointLab;

protected:
    // The parts both centre rows share; the question row adds its veil under the icon and the answers.
    void fillCommon(const QuestionModel& m, std::size_t cut, std::int32_t date);
    std::shared_ptr<ui::View> middleLayer;  // where the question row's veil goes
};
