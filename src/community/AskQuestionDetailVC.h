#pragma once
// "问答详情": one question of a game's board with the asker, the game and the players' answers, and
// at the bottom the answer bar: it starts an answer, or says why the signed-in user cannot answer.
#include <memory>
#include <string>
#include <vector>

#include "community/AskQuestionCell1.h"
#include "community/QuestionModel.h"
#include "kit/KeyboardAvoidanceOff.h"
#include "kit/LevelBadge.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class PagedList;
class SendQuestionOrAnswerView;

class AskQuestionDetailVC : public BaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    AskQuestionDetailVC();
    std::int32_t qid = 0;
    void setQid(std::int32_t q) { qid = q; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // question_info, page 1.
    void getQuestionDetail();
    void showTip();
    // A tap on the active answer bar.
    void toAnswer();
    void answerQuestion(const std::string& content);

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;

    // What an answer-bar code shows: none for -1; active for 0 and 1.
    struct BarLook {
        bool shown = true;
        bool active = false;
        std::string icon;
        std::string text;
    };
    static BarLook barLook(int canAnswer);

    Json dataDic;  // the data of the last "ok" reply
    int answerState = 0;
    std::vector<std::shared_ptr<QuestionModel>> answerAry;
    std::shared_ptr<ui::TableView> tableView;
    std::shared_ptr<ui::View> headView;
    std::shared_ptr<ui::RichLabel> questionLab;
    std::shared_ptr<LevelBadge> levelBadge;
    std::shared_ptr<ui::View> answerBar;  // none while it is not shown
    std::shared_ptr<ui::Button> helpBtn;

    static constexpr const char* kAnsweredToast = "回答成功，感谢您的热心快肠！";

private:
    void initSubview();
    void detailReply(const Json& reply);
    void buildHeader(const Json& data);
    void buildAnswerBar(int canAnswer);
    void openGame();
    void openQuestions();
    void openUser(std::int32_t uid);

    std::shared_ptr<PagedList> paging_;
    KeyboardAvoidanceOff ownBar_;
};
