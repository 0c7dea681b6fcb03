/*
 * Reshapes the base row for a question the user asked: the constructor hides the points and lays a
 * veil, and setQuestionModel fills the shared parts before marking a refusal.
 */
#include "community/UserAskQuestionCell1.h"

std::shared_ptr<UserAskQuestionCell1> UserAskQuestionCell1::create(const std::string& reuseIdentifier) {
    return std::make_shared<UserAskQuestionCell1>(reuseIdentifier);
}

UserAskQuestionCell1::UserAskQuestionCell1(const std::string& reuseIdentifier) : UserAskQuestionCell(reuseIdentifier) {
    pointWordLab->setHidden(true);
    pointBg->setHidden(true);
    refusedView = std::make_shared<ui::View>(middleLayer->bounds());
    refusedView->setBackgroundColor(ui::Color::white().withAlpha(0.6));
    refusedView->setIdentifier("UserAskQuestionCell1.refused");
    // Added to middleLayer, so the veil lies beneath the answer label and the red text stays
    // clear.
    middleLayer->addSubview(refusedView);
}

void UserAskQuestionCell1::setQuestionModel(std::shared_ptr<QuestionModel> model) {
    questionModel = std::move(model);
    if (!questionModel) return;
    const QuestionModel& m = *questionModel;
    fillCommon(m, 28, m.add_time);
    const bool refused = m.verify_status == -1;
    // Set both ways, since a reused row may come from a refused question.
    refusedView->setHidden(!refused);
    if (refused) {
        answerLab->setText("未通过审核");
        answerLab->setTextColor(ui::Color::fromHex(0xFF0000));
    } else {
        answerLab->setTextColor(ui::Color::fromHex(0x999999));
    }
}
