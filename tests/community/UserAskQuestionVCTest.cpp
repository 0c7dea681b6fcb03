// The user's Q&A centre as a person meets it: the answer tab by the shape of its replies, the games
// strip and its "more", the question tab with a refused question, the "Ta的" titles, a reload on
// every appearance, a lost sign-in, and replies that come too late for their tab.
#include <future>

#include "QuestionFixture.h"
#include "community/AskQuestionDetailVC.h"
#include "platform/foundation/MainLoop.h"
#include "community/AskQuestionVC.h"
#include "community/UserAskQuestionCell.h"
#include "community/UserAskQuestionCell1.h"
#include "community/UserAskQuestionVC.h"
#include "community/UserCanAnswerGameCell.h"
#include "community/UserCanAnswerGameVC.h"
#include "community/UserCanAnswerView.h"
#include "shell/NavView.h"
#include "shell/ZRVWebGameVC.h"

using qa::ok;
using qa::refused;
using ui::Automation;

namespace {

// Builds one question as the server sends it. An odd qid carries a reward of 50 and an even one 0,
// so a test picks the reward by the id. The answered value is a Json, so that a case can also send
// text such as "1" or "x".
Json q(int qid, Json answered, const std::string& content = "") {
    return {{"qid", qid},
            {"gamename", "游戏" + std::to_string(qid)},
            {"gameicon", ""},
            {"content", content.empty() ? "问题" + std::to_string(qid) : content},
            {"a_count", 3},
            {"last_answer_time", 1700000000},
            {"add_time", 1690000000},
            {"reward_intergral", qid % 2 ? 50 : 0},
            {"is_answered", std::move(answered)},
            {"verify_status", 1}};
}
Json game(int id, int count) {
    return {{"gameid", std::to_string(id)}, {"gamename", "游戏" + std::to_string(id)}, {"gameicon", ""},
            {"question_count", count}};
}
// Stands for "no list key at all". It differs from null and from "", which would both put a key
// into the reply.
const Json kMissing = Json(Json::value_t::discarded);
// Builds the reply of the answer tab. The list and the games may be given in a wrong shape on
// purpose, and a discarded list is left out of the reply altogether.
Json centre(Json list, Json games = Json::array(), int more = 0) {
    Json d = {{"userinfo", {{"user_icon", ""}, {"user_nickname", "答题王"}, {"user_level", 4}}},
              {"can_answer_game_list", std::move(games)},
              {"is_more", more}};
    if (!list.is_discarded()) d["list"] = std::move(list);
    return ok(d);
}

}  // namespace

class UserAskQuestionVCTest : public QuestionFixture {
protected:
    // Makes a new page each time and keeps it in vc, which the helpers below read, so they
    // describe the page opened last.
    std::shared_ptr<UserAskQuestionVC> open(int uid = 7) {
        vc = std::make_shared<UserAskQuestionVC>();
        vc->setUid(uid);
        return push(vc);
    }
    // The answer tab's rows as qids, the title row as 0.
    std::vector<int> answerRows() {
        std::vector<int> out;
        // The title row is a null entry in ansAry. That is why a list of two questions gives three
        // rows and the first question sits at row 1.
        for (const auto& m : vc->ansAry) out.push_back(m ? m->qid : 0);
        return out;
    }
    // Looks through all views with this identifier and needs one that is really visible; a hidden
    // one does not count.
    bool picture() {
        for (const auto& v : Automation::findByIdentifier("UserAskQuestionVC.none"))
            if (Automation::isVisible(*v)) return true;
        return false;
    }
    std::vector<std::string> stripTexts() { return qa::textsIn(vc->gameView); }
    std::shared_ptr<UserAskQuestionVC> vc;
};

TEST_F(UserAskQuestionVCTest, AnswerTabByTheShapeOfItsReply) {
    signIn();
    struct Case {
        const char* what;
        Json reply;
        std::vector<int> rows;
        std::size_t tiles;
        bool picture;
    };
    // In the first case 2, 4 and 6 count as unanswered, since "x" reads as 0, and come before 1
    // and 5, where "1" reads as 1. Question 3 has the value 2 and is dropped. The two games and
    // the "more" tile make three tiles. An empty list still gives the title row, a missing one
    // gives no rows, and the picture appears only when there are no tiles either.
    const Case cases[] = {
        {"answered last, 2 dropped, \"x\" read as 0",
         centre(Json::array({q(1, 1), q(2, 0), q(3, 2), q(4, 0), q(5, "1"), q(6, "x")}),
                Json::array({game(11, 3), game(12, 120)}), 1),
         {0, 2, 4, 6, 1, 5}, 3, false},
        {"an empty list", centre(Json::array()), {0}, 0, false},
        {"no list, no games", centre(kMissing), {}, 0, true},
        {"no list, games", centre("", Json::array({game(11, 3)})), {}, 1, false},
        {"games of another shape", centre(kMissing, "", 1), {}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.reply("user_qas", c.reply);
        open();
        EXPECT_EQ(answerRows(), c.rows);
        EXPECT_EQ(vc->canAnswerGameAry.size(), c.tiles);
        // The strip is the table's header: 175 points high with at least one tile, otherwise no
        // height.
        EXPECT_EQ(vc->heightForHeader(*vc->ansTable, 0), c.tiles ? 175 : 0);
        EXPECT_EQ(picture(), c.picture);
        EXPECT_EQ(footerShown(vc->ansTable), !c.rows.empty());
        EXPECT_EQ(vc->nameLab->text(), "答题王");
        // The reply carries user_level 4, which the badge turns into this name.
        EXPECT_EQ(vc->levelBadge->nameLabel()->text(), "白金");
        if (!c.rows.empty()) {
            EXPECT_TRUE(h.shows("我回答的问题"));
        }
        // Takes the page away before the next case, so that texts and pictures found on screen
        // belong to one page only.
        nav()->popToRoot(false);
        settle();
    }
    // The first case's strip: two games, then "more".
    auto asked = h.requests("user_qas");
    ASSERT_FALSE(asked.empty());
    // Opening the page asks for page 1 in portions of ten.
    EXPECT_EQ(asked[0].value("page"), "1");
    EXPECT_EQ(asked[0].value("pagecount"), "10");
}

TEST_F(UserAskQuestionVCTest, StripTilesAndTheirTaps) {
    signIn();
    // The two counts lie on either side of the limit: 99 is written out and 100 becomes "99+". The
    // last argument asks for the "more" tile.
    h.reply("user_qas", centre(Json::array({q(1, 0)}), Json::array({game(11, 99), game(12, 100)}), 1));
    h.reply("game_question_list", ok(Json::object()));
    h.reply("qas_can_answer_gamelist", ok(Json::array()));
    open(7);
    auto texts = stripTexts();
    EXPECT_TRUE(qa::has(texts, "有99条求助"));
    EXPECT_TRUE(qa::has(texts, "有99+条求助"));
    EXPECT_TRUE(qa::has(texts, "帮帮TA"));
    EXPECT_TRUE(qa::has(texts, "更多回答"));
    EXPECT_TRUE(qa::has(texts, "快去帮助TA"));
    EXPECT_TRUE(qa::has(texts, "查看"));
    const auto blue = ui::Color::fromHex(0x11A8FF);
    // The positions count characters, not bytes: 0 is the word before the number, 1 to 3 are
    // "99+", and 4 is the first character after it. Only the number is blue.
    auto plus = UserCanAnswerGameCell::helpText(100);
    EXPECT_EQ(plus.text(), "有99+条求助");
    EXPECT_NE(plus.attributesAt(0).color, blue);
    EXPECT_EQ(plus.attributesAt(1).color, blue);
    EXPECT_EQ(plus.attributesAt(3).color, blue);
    EXPECT_NE(plus.attributesAt(4).color, blue);

    ASSERT_TRUE(h.tap("有99条求助"));
    settle();
    auto board = std::dynamic_pointer_cast<AskQuestionVC>(h.currentVC());
    ASSERT_TRUE(board);
    // The board opens for the game of the tapped tile, with the id kept as the text the server
    // sent.
    EXPECT_EQ(board->gameid, "11");
    nav()->pop(false);
    settle();
    ASSERT_TRUE(h.tap("查看"));
    settle();
    auto grid = std::dynamic_pointer_cast<UserCanAnswerGameVC>(h.currentVC());
    ASSERT_TRUE(grid);
    // The grid page is given the uid of the centre it was opened from.
    EXPECT_EQ(grid->uid, 7);
}

TEST_F(UserAskQuestionVCTest, AnswerRowsCutEscapeAndOpen) {
    signIn();
    const std::string longText(30, 'a');
    // The second content is exactly 25 characters long (17 for the image tag, 1 for the ampersand,
    // 7 for the closing tag), so it just fits uncut. The first has 30 and is cut.
    h.reply("user_qas", centre(Json::array({q(1, 0, longText), q(2, 1, "<img src='a.png'>&</font>")})));
    h.reply("question_info", ok(Json::object()));
    open();
    ASSERT_EQ(answerRows(), (std::vector<int>{0, 1, 2}));
    auto row = std::dynamic_pointer_cast<UserAskQuestionCell>(vc->ansTable->cellForRow(ui::IndexPath::forRow(1, 0)));
    ASSERT_TRUE(row);
    const std::string pic = ui::Markup::kPictureMark;
    // Expected text: the mark of the cell's own picture, a space, the first 25 characters and the
    // dots.
    EXPECT_EQ(row->questionLab->markup().text, pic + " " + std::string(25, 'a') + "...");
    EXPECT_TRUE(qa::has(qa::textsIn(row), "查看全部3个回答"));
    // Question 1 has an odd id and so a reward of 50. Question 2 has none, and its row must not
    // mention points.
    EXPECT_TRUE(qa::has(qa::textsIn(row), "+50"));
    auto typed = std::dynamic_pointer_cast<UserAskQuestionCell>(vc->ansTable->cellForRow(ui::IndexPath::forRow(2, 0)));
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->questionLab->markup().text, pic + " <img src='a.png'>&</font>");
    // One picture, the cell's own. The image tag typed by the user stays plain text and must not
    // become a second one.
    EXPECT_EQ(typed->questionLab->markup().pictures.size(), 1u);
    EXPECT_FALSE(qa::has(qa::textsIn(typed), "积分"));

    tapView(vc->ansTable->cellForRow(ui::IndexPath::forRow(0, 0)));  // the title row opens nothing
    EXPECT_EQ(h.currentVC(), vc);
    tapView(row);
    auto detail = std::dynamic_pointer_cast<AskQuestionDetailVC>(h.currentVC());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->qid, 1);
}

TEST_F(UserAskQuestionVCTest, LaterAnswerPageEndsWithoutAPicture) {
    signIn();
    // Answers by page: ten questions for page 1, and for a later page a reply without a list,
    // which marks the end.
    h.reply("user_qas", [](const devserver::RecordedRequest& r) {
        if (r.value("page") == std::optional<std::string>("1")) {
            Json list = Json::array();
            for (int i = 1; i <= 10; ++i) list.push_back(q(i, i % 2));
            return centre(list);
        }
        return centre(kMissing);
    });
    open();
    // Ten questions and the title row.
    EXPECT_EQ(answerRows().size(), 11u);
    pullUp(vc->ansTable);
    // On page 1 a missing list empties the tab; on a later page it only ends the paging. The
    // loaded rows stay, the footer goes and no picture is shown.
    EXPECT_EQ(answerRows().size(), 11u);
    EXPECT_FALSE(footerShown(vc->ansTable));
    EXPECT_FALSE(picture());
    EXPECT_EQ(pagesAsked("user_qas"), (std::vector<std::string>{"1", "2"}));
}

TEST_F(UserAskQuestionVCTest, QuestionTab) {
    signIn();
    h.reply("user_qas", centre(Json::array({q(1, 0)}), Json::array({game(11, 3)})));
    Json refusedQuestion = q(3, 0);
    // The value -1 marks a refused question; the other question keeps the 1 that q gives it.
    refusedQuestion["verify_status"] = -1;
    h.reply("user_question", ok(Json::array({q(2, 0, std::string(30, 'b')), refusedQuestion})));
    h.reply("question_info", ok(Json::object()));
    open();
    ASSERT_TRUE(h.tap("我的提问"));
    settle();
    EXPECT_EQ(vc->type, 2);
    // The question tab is loaded only when it is chosen, so this is its first request.
    EXPECT_EQ(sent("user_question"), 1u);
    ASSERT_EQ(vc->quesAry.size(), 2u);
    EXPECT_EQ(vc->heightForHeader(*vc->quesTable, 0), 0);  // no strip on the question tab
    auto row = std::dynamic_pointer_cast<UserAskQuestionCell1>(vc->quesTable->cellForRow(ui::IndexPath::forRow(0, 0)));
    auto refusedRow =
        std::dynamic_pointer_cast<UserAskQuestionCell1>(vc->quesTable->cellForRow(ui::IndexPath::forRow(1, 0)));
    ASSERT_TRUE(row && refusedRow);
    // This tab cuts at 28 characters where the answer tab cuts at 25: 30 letters become 28 and the
    // dots.
    EXPECT_EQ(row->questionLab->markup().text, std::string(ui::Markup::kPictureMark) + " " + std::string(28, 'b') + "...");
    EXPECT_TRUE(row->refusedView->isHidden());
    // The date comes from add_time, not from last_answer_time. The expected text goes through the
    // same helper, so the machine's time zone does not matter.
    EXPECT_TRUE(qa::has(qa::textsIn(row), ToolClass::getDateFromTimestamp(1690000000, "MM月dd日")));
    EXPECT_FALSE(refusedRow->refusedView->isHidden());
    EXPECT_TRUE(qa::has(qa::textsIn(refusedRow), "未通过审核"));
    // A refused row shows its notice and leaves out the line with the answer count, although the
    // reply holds a count of 3.
    EXPECT_FALSE(qa::has(qa::textsIn(refusedRow), "查看全部3个回答"));
    tapView(refusedRow);
    EXPECT_EQ(h.currentVC(), vc);  // a refused question does not open
    tapView(row);
    ASSERT_TRUE(std::dynamic_pointer_cast<AskQuestionDetailVC>(h.currentVC()));
    nav()->pop(false);
    settle();
    EXPECT_EQ(sent("user_question"), 2u);  // the appearance asks the shown tab again

    // A first page without a list empties the rows and shows the picture; a lost sign-in only toasts.
    h.reply("user_question", ok(""));
    // Called directly, as a reload of the first page, so the rows already shown are replaced and
    // not added to.
    vc->getUserQuesData();
    settle();
    EXPECT_TRUE(vc->quesAry.empty());
    EXPECT_TRUE(picture());
    EXPECT_FALSE(footerShown(vc->quesTable));
    h.reply("user_question", qa::noLogin());
    vc->getUserQuesData();
    settle();
    EXPECT_TRUE(h.toastShown("请先登录"));
    EXPECT_FALSE(loginShown());
    // Unlike on the answer tab, the stored user survives a lost sign-in here and no prompt opens.
    EXPECT_TRUE(TempData::getuserdata());
}

TEST_F(UserAskQuestionVCTest, TabTitlesByWhoseCentreItIs) {
    struct Case {
        int uid;
        const char* answers;
        const char* questions;
    };
    for (const Case& c : {Case{7, "我来回答", "我的提问"}, Case{8, "Ta的回答", "Ta的提问"}}) {
        SCOPED_TRACE(c.uid);
        // User 7 is signed in for both cases, so uid 7 is the person's own centre and uid 8
        // somebody else's.
        signIn(7);
        h.reply("user_qas", centre(Json::array()));
        open(c.uid);
        EXPECT_EQ(vc->ansBtn->titleFor(ui::StateNormal).value_or(""), c.answers);
        EXPECT_EQ(vc->askBtn->titleFor(ui::StateNormal).value_or(""), c.questions);
        nav()->popToRoot(false);
        settle();
    }
}

TEST_F(UserAskQuestionVCTest, EachAppearanceAsksAgainAndTheRulesPage) {
    signIn();
    h.reply("user_qas", centre(Json::array({q(1, 0)})));
    open();
    EXPECT_EQ(sent("user_qas"), 1u);
    tapView(vc->navView->shareBtn);
    auto web = std::dynamic_pointer_cast<ZRVWebGameVC>(h.currentVC());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webURL, "http://www.quenzo.test/index.php/gf/qa");
    nav()->pop(false);
    settle();
    // Coming back from the rules page makes the centre appear again, and it starts over at page 1.
    EXPECT_EQ(sent("user_qas"), 2u);
    EXPECT_EQ(pagesAsked("user_qas").back(), "1");
}

TEST_F(UserAskQuestionVCTest, LostSignInPromptsOnceAndACancelIsNotMetAgain) {
    signIn();
    h.reply("user_qas", qa::noLogin());
    open();
    ASSERT_TRUE(loginShown());
    // The refused answer request clears the stored user as well as opening the prompt.
    EXPECT_FALSE(TempData::getuserdata());
    closeLogin();  // cancelled: the next appearance leaves the server alone
    EXPECT_FALSE(loginShown());
    // Closing the prompt makes the page appear again. Had it asked the server then, the refusal
    // would have opened the prompt anew after every cancel.
    EXPECT_EQ(sent("user_qas"), 1u);
    EXPECT_TRUE(TempData::getcontrollerdata().is_null() || TempData::getcontrollerdata().empty());

    // Signing in through the prompt asks again.
    signIn();
    h.reply("user_qas", centre(Json::array({q(1, 0)})));
    // Stands in for the prompt's report of a finished sign-in, which must load the rows without
    // another appearance.
    vc->loginSuccess();
    settle();
    EXPECT_EQ(answerRows(), (std::vector<int>{0, 1}));
}

TEST_F(UserAskQuestionVCTest, ARepliesOfTheOtherTabOrOlderRequestsAreDropped) {
    signIn();
    h.reply("user_qas", centre(Json::array({q(1, 0)}), Json::array({game(11, 3)})));
    h.reply("user_question", ok(Json::array({q(2, 0)})));
    open();
    ASSERT_EQ(answerRows(), (std::vector<int>{0, 1}));

    // An answer page held by the server arrives after the switch to the question tab.
    std::promise<void> release;
    // A shared future can be copied along with the handler that captures it; a plain one can only
    // be moved.
    std::shared_future<void> released = release.get_future().share();
    h.reply("user_qas", [released](const devserver::RecordedRequest&) {
        // Blocks the thread that serves the request until the test sets the promise, so the reply
        // cannot arrive before the tab has changed.
        released.wait();
        // This reply has neither list nor games. If it were applied it would empty both the rows
        // and the strip, and the last two checks would notice.
        return centre(kMissing, Json::array(), 0);
    });
    vc->getUserAskData();
    // Only what is due runs: waiting for the loop to go idle would wait for the held page.
    foundation::MainLoop::main().processDue();
    // If this assertion ends the test early, destroying the promise also wakes the waiting
    // handler, so it does not hang.
    ASSERT_TRUE(Automation::tapText("我的提问"));
    release.set_value();
    settle();
    EXPECT_EQ(vc->quesAry.size(), 1u);
    EXPECT_EQ(answerRows(), (std::vector<int>{0, 1}));  // not emptied by the late reply
    EXPECT_EQ(vc->canAnswerGameAry.size(), 1u);
}

class UserCanAnswerGameVCTest : public QuestionFixture {
protected:
    std::shared_ptr<UserCanAnswerGameVC> open(int uid = 7) {
        vc = std::make_shared<UserCanAnswerGameVC>();
        vc->setUid(uid);
        return push(vc);
    }
    std::shared_ptr<UserCanAnswerGameVC> vc;
};

TEST_F(UserCanAnswerGameVCTest, GridPagesAndOpensBoards) {
    signIn();
    // Page 1 is full with ten games, page 2 holds one, and any further page carries text in place
    // of a list.
    h.reply("qas_can_answer_gamelist", [](const devserver::RecordedRequest& r) {
        const std::string page = r.value("page").value_or("");
        Json list = Json::array();
        if (page == "1")
            for (int i = 0; i < 10; ++i) list.push_back(game(100 + i, i * 20));
        else if (page == "2")
            list.push_back(game(200, 1));
        else
            return ok("");
        return ok(list);
    });
    h.reply("game_question_list", ok(Json::object()));
    open(8);
    EXPECT_EQ(vc->title(), "我玩过的游戏");
    EXPECT_EQ(vc->collectionView->frame().y(), 88);
    EXPECT_EQ(vc->collectionView->numberOfItems(0), 10);
    auto asked = h.requests("qas_can_answer_gamelist");
    ASSERT_EQ(asked.size(), 1u);
    // The uid sent is that of the centre's owner, given to open, as text.
    EXPECT_EQ(asked[0].value("uid"), "8");
    EXPECT_EQ(asked[0].value("pagecount"), "10");
    pullUp(vc->collectionView);
    EXPECT_EQ(vc->collectionView->numberOfItems(0), 11);
    pullUp(vc->collectionView);
    // A short page does not end the paging: after 10 and then 11 games a third page is still asked
    // for. Only its reply without a list takes the footer away.
    EXPECT_EQ(vc->collectionView->numberOfItems(0), 11);
    EXPECT_FALSE(footerShown(vc->collectionView));
    EXPECT_EQ(pagesAsked("qas_can_answer_gamelist"), (std::vector<std::string>{"1", "2", "3"}));

    // Back to the top, so that the tile of game 101, the second of page 1, is on screen to be
    // tapped.
    vc->collectionView->setContentOffset({0, 0}, false);
    settle();
    ASSERT_TRUE(h.tap("游戏101"));
    settle();
    auto board = std::dynamic_pointer_cast<AskQuestionVC>(h.currentVC());
    ASSERT_TRUE(board);
    EXPECT_EQ(board->gameid, "101");
    nav()->pop(false);
    settle();
    // Still the three requests of the paging. This page loads once and keeps its games when the
    // person comes back, unlike the centre.
    EXPECT_EQ(sent("qas_can_answer_gamelist"), 3u);  // no reload on appearing
}

TEST_F(UserCanAnswerGameVCTest, LostSignInPromptsAndASignInReloads) {
    signIn();
    h.reply("qas_can_answer_gamelist", qa::noLogin());
    open();
    EXPECT_TRUE(loginShown());
    closeLogin();
    h.reply("qas_can_answer_gamelist", ok(Json::array({game(1, 2)})));
    vc->loginSuccess();
    settle();
    EXPECT_EQ(vc->gameAry.size(), 1u);
    // One refused request and one after the sign-in; cancelling the prompt in between asked for
    // nothing.
    EXPECT_EQ(sent("qas_can_answer_gamelist"), 2u);
}
