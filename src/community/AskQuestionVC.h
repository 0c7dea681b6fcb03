#pragma once
// "游戏问答": a game's question board. The game's summary, its questions page by page with their
// first answers, and "我要请教", which opens the input bar for a new question while the day's limit
// allows. A question opens its detail screen.
#include <memory>
#include <string>
#include <vector>

#include "community/QuestionModel.h"
#include "kit/KeyboardAvoidanceOff.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class PagedList;
class SendQuestionOrAnswerView;

class AskQuestionVC : public BaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    AskQuestionVC();
    std::string gameid;
    void setGameid(const std::string& id) { gameid = id; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The current page of game_question_list.
    void getQuestionList();
    // "我要请教".
    void toAsk();
    void askQuestion(const std::string& content);
    // The help button: the rules pop-up.
    void showTip();

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;

    Json dataDic;  // the data of the last "ok" list reply
    std::vector<std::shared_ptr<QuestionModel>> questionAry;
    std::shared_ptr<ui::TableView> tableView;
    std::shared_ptr<ui::View> headView;
    std::shared_ptr<ui::ImageView> gameIcon;
    std::shared_ptr<ui::Label> nameLab, playLab, countLab;
    std::shared_ptr<ui::View> bottomView;
    std::shared_ptr<ui::Button> askBtn;
    std::shared_ptr<ui::Button> helpBtn;
    std::weak_ptr<SendQuestionOrAnswerView> sendView;

    static constexpr const char* kLimitToast = "今天的问题已经够多了，明天再来问问吧！";
    static constexpr const char* kSentToast = "您的问题已经发出，请关注【我的问答】";

private:
    void initSubview();
    void listReply(const Json& reply, int page);
    void fillHeader(const Json& top);

    std::shared_ptr<PagedList> paging_;
    KeyboardAvoidanceOff ownBar_;
};
