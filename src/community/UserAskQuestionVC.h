#pragma once
// The user's Q&A centre: a profile header fading into the own top bar, and two tabs, the questions
// the user answers (under the strip of games the user can answer for) and the questions the user
// asked. Each tab is a list of its own, asked again from page 1 on every appearance.
#include <cstdint>
#include <memory>
#include <vector>

#include "account/LoginVC.h"
#include "community/QuestionModel.h"
#include "kit/LevelBadge.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class NavView;
class PagedList;
class TabStrip;
class UserCanAnswerView;
class UserModel;

class UserAskQuestionVC : public BaseVC,
                          public ui::TableViewDataSource,
                          public ui::TableViewDelegate,
                          public LoginVCDelegate {
public:
    std::int32_t uid = 0;  // whose centre: another user's changes the tab titles to "Ta的"
    void setUid(std::int32_t u) { uid = u; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getUserAskData();   // user_qas, page 1
    void getUserQuesData();  // user_question, page 1
    void to_ans();
    void to_ask();
    void to_wdTip();
    void loginSuccess() override;

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath path) override;
    double heightForHeader(ui::TableView& tv, int section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& tv, int section) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;
    void scrollViewDidScroll(ui::ScrollView& sv) override;

    std::shared_ptr<UserModel> userModel;
    int type = 1;       // 1 answers, 2 questions
    int game_show = 0;  // 0 while the answers (and the strip) show
    // The answer tab's rows; on a first page with a list a null entry comes first: the title row.
    std::vector<std::shared_ptr<QuestionModel>> ansAry;
    std::vector<std::shared_ptr<QuestionModel>> quesAry;
    std::vector<std::shared_ptr<QuestionModel>> canAnswerGameAry;

    std::shared_ptr<ui::TableView> ansTable, quesTable;
    std::shared_ptr<ui::TableView> shownTable() const { return type == 1 ? ansTable : quesTable; }
    std::shared_ptr<NavView> navView;
    std::shared_ptr<ui::View> headView;
    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<LevelBadge> levelBadge;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::Button> ansBtn, askBtn;
    std::shared_ptr<ui::View> lineView;
    std::shared_ptr<ui::View> noneView;  // the empty-state footer, made by the first answer page
    std::shared_ptr<UserCanAnswerView> gameView;

    static constexpr double kTitleRow = 55, kRow = 130, kStrip = 175;

private:
    void initBarManager();
    void initSubview();
    void addHeadView();
    void selectTab(int index);
    void answerReply(const Json& reply, int page);
    void answerRows(int page, const Json& list);
    void questionRows(int page, const Json& list);
    void showNone(ui::TableView& table);
    void openGame(const std::shared_ptr<QuestionModel>& game);
    void openQuestion(std::int32_t qid);

    std::shared_ptr<PagedList> ansPaging_, quesPaging_;
    std::shared_ptr<TabStrip> strip_;
};
