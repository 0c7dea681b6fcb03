#pragma once
// A question the user asked, in the Q&A centre: the answer row's card without points, cut to 28
// units, dated when asked; a refused question reads "未通过审核" under a white veil.
#include "community/UserAskQuestionCell.h"

class UserAskQuestionCell1 : public UserAskQuestionCell {
public:
    static constexpr const char* kReuseIdentifier = "UserAskQuestionCell1";

    static std::shared_ptr<UserAskQuestionCell1> create(const std::string& reuseIdentifier);
    explicit UserAskQuestionCell1(const std::string& reuseIdentifier);

    void setQuestionModel(std::shared_ptr<QuestionModel> model);

    std::shared_ptr<ui::View> refusedView;
};
