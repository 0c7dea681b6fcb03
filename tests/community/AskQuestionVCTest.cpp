// A game's question board as a person meets it: the header and the pages of questions, the rows by
// their answers, the rules pop-up, asking and its gates, and a question opening its detail.
#include <future>

#include "QuestionFixture.h"
#include "community/AskQuestionCell.h"
#include "community/AskQuestionDetailVC.h"
#include "community/AskQuestionTipView.h"
#include "community/AskQuestionVC.h"
#include "community/SendQuestionOrAnswerView.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/Keyboard.h"
#include "shell/ToolClass.h"

using qa::ok;
using qa::refused;
using ui::Automation;

namespace {

// The number of texts in answer_list and the a_count field are set apart on purpose, so a question
// can carry two answers while claiming twelve, which RowsByTheirAnswers relies on. Only the texts
// are numbered from 1; the qid is used as given.
Json question(int qid, int answers, int aCount) {
    Json list = Json::array();
    for (int i = 0; i < answers; ++i) list.push_back("回答" + std::to_string(i + 1));
    return {{"qid", qid},
            {"content", "问题" + std::to_string(qid)},
            {"answer_list", list},
            {"a_count", aCount},
            {"last_answer_time", 1700000000}};
}
// The qids run on from the first argument, and i % 3 gives the rows 0, 1, 2, 0... answers, so a
// longer page mixes the row shapes. For example, questions(21, 3) yields qids 21, 22 and 23 with
// 0, 1 and 2 answers.
Json questions(int from, int n) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i) list.push_back(question(from + i, i % 3, i % 3));
    return list;
}
// Both arguments are Json rather than typed values so that a test can send the wrong shape: a text
// in place of the list, or "1" in place of the number 1. The header numbers are fixed, and the
// tests repeat them in their expected texts.
Json board(Json list, Json canQuestion = 1) {
    Json data = {{"top_info",
                  {{"gameicon", ""},
                   {"gamename", "三国志"},
                   {"play_user_count", 128},
                   {"question_count", 12},
                   {"answer_count", 30}}},
                 {"can_question", std::move(canQuestion)}};
    // A discarded value means the key is left out of the reply altogether, which is a different
    // case from sending an empty array or an empty text under it.
    if (!list.is_discarded()) data["question_list"] = std::move(list);
    return ok(data);
}
const Json kMissing = Json(Json::value_t::discarded);

}  // namespace

class AskQuestionVCTest : public QuestionFixture {
protected:
    // The opened screen is kept in vc, and rows(), picture() and cell() look at whatever is open
    // now, so a loop that opens a screen per case has to pop the old one first.
    std::shared_ptr<AskQuestionVC> open(const std::string& gameid = "1001") {
        vc = std::make_shared<AskQuestionVC>();
        vc->setGameid(gameid);
        return push(vc);
    }
    int rows() { return vc->tableView->numberOfRows(0); }
    bool picture() { return byId("PagedList.empty") != nullptr; }
    // The result is null when the row is not an AskQuestionCell, so assert on it before reading
    // its views.
    std::shared_ptr<AskQuestionCell> cell(int r) {
        return std::dynamic_pointer_cast<AskQuestionCell>(vc->tableView->cellForRow(ui::IndexPath::forRow(r, 0)));
    }
    std::shared_ptr<AskQuestionVC> vc;
};

// What matters is whether the list is an array. An empty array still counts as a page, so the
// footer stays and no picture appears; a text or an absent key ends the list and brings the
// picture. The header comes from top_info and is the same in all four cases.
TEST_F(AskQuestionVCTest, FirstPageByTheShapeOfItsList) {
    struct Case {
        const char* what;
        Json list;
        int rows;
        bool picture;
        bool footer;
    };
    const Case cases[] = {
        {"two questions", questions(1, 2), 2, false, true},
        {"an empty list", Json::array(), 0, false, true},
        {"an empty text", "", 0, true, false},
        {"no list", kMissing, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reply has to be scripted before open(), because the screen asks for page 1 as soon
        // as it is shown.
        h.reply("game_question_list", board(c.list));
        open();
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(picture(), c.picture);
        EXPECT_EQ(footerShown(vc->tableView), c.footer);
        EXPECT_EQ(vc->nameLab->text(), "三国志");
        EXPECT_EQ(vc->playLab->text(), "有128人玩过该游戏");
        EXPECT_EQ(vc->countLab->text(), "共12条问题，收到30个回答");
        nav()->pop(false);
        settle();
    }
    auto asked = h.requests("game_question_list");
    // Four cases give four requests, so neither the empty array nor the missing list makes the
    // screen ask a second time by itself.
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0].value("gameid"), "1001");
    EXPECT_EQ(asked[0].value("page"), "1");
    EXPECT_EQ(asked[0].value("pagecount"), "10");
}

// A refused page is not asked again: the next pull asks the page after it.
TEST_F(AskQuestionVCTest, LaterPagesEndTheListAndAFailedPageIsNotAskedAgain) {
    // The answer depends on the page number asked for, so the test can tell a repeated page from a
    // new one. Page 4 gets an empty text, the shape that ends the list.
    h.reply("game_question_list", [](const devserver::RecordedRequest& r) {
        const std::string page = r.value("page").value_or("");
        if (page == "1") return board(questions(1, 10));
        if (page == "2") return refused("服务器繁忙");
        if (page == "3") return board(questions(21, 3));
        return board("");
    });
    open();
    EXPECT_EQ(rows(), 10);
    pullUp(vc->tableView);
    EXPECT_TRUE(h.toastShown("服务器繁忙"));
    EXPECT_EQ(rows(), 10);  // a refusal keeps the rows
    EXPECT_TRUE(footerShown(vc->tableView));

    pullUp(vc->tableView);
    // Page 3 brings 3 rows, 10 + 3 = 13. A page shorter than ten does not end the list: the footer
    // is still there for one more pull, and it is page 4 without an array that removes it.
    EXPECT_EQ(rows(), 13);
    pullUp(vc->tableView);
    EXPECT_EQ(rows(), 13);
    EXPECT_FALSE(footerShown(vc->tableView));
    EXPECT_FALSE(picture());  // the end of a later page adds no picture
    EXPECT_EQ(pagesAsked("game_question_list"), (std::vector<std::string>{"1", "2", "3", "4"}));
}

// The height is 90 plus 30 for each answer drawn, with two answers at most: 0 answers give 90, 1
// gives 120, and both 2 and 3 give 150. The see-all text takes its number from a_count, not from
// the list's length, which is why the third case sends two answers and expects 12.
TEST_F(AskQuestionVCTest, RowsByTheirAnswers) {
    struct Case {
        int answers;
        int aCount;
        double height;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
    };
    const Case cases[] = {
        {0, 0, 90, {"暂无回答，快来帮帮他~"}, {"查看全部0个回答"}},
        {1, 1, 120, {"回答1", "查看全部1个回答"}, {"暂无回答，快来帮帮他~"}},
        {2, 12, 150, {"回答1", "回答2", "查看全部12个回答"}, {}},
        {3, 3, 150, {"回答1", "回答2", "查看全部3个回答"}, {"回答3"}},
    };
    Json list = Json::array();
    // The size is read before the push, so the qids become 1 to 4 and row i holds question i + 1,
    // as the loop below expects.
    for (const Case& c : cases) list.push_back(question(static_cast<int>(list.size()) + 1, c.answers, c.aCount));
    h.reply("game_question_list", board(list));
    open();
    for (int i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.answers);
        EXPECT_EQ(vc->heightForRow(*vc->tableView, ui::IndexPath::forRow(i, 0)), c.height);
        auto row = cell(i);
        ASSERT_TRUE(row);
        auto texts = qa::textsIn(row);
        EXPECT_TRUE(qa::has(texts, "问题" + std::to_string(i + 1)));
        for (const auto& t : c.shown) EXPECT_TRUE(qa::has(texts, t)) << t;
        for (const auto& t : c.hidden) EXPECT_FALSE(qa::has(texts, t)) << t;
        if (c.answers > 0) {
            // The date is formatted at run time instead of being written out, since the month and
            // day of a timestamp can differ between time zones.
            EXPECT_TRUE(qa::has(texts, ToolClass::getDateFromTimestamp(1700000000, "MM-dd")));
        }
    }
    // The see-all label sits below the answers, so the second answer pushes it from 40 to 70, the
    // same 30 that the row height gains.
    EXPECT_EQ(cell(2)->allLab->frame().y(), 70);
    EXPECT_EQ(cell(1)->allLab->frame().y(), 40);
}

// The words before the number take up indexes 0 to 3, so the number starts at 4. For 42, indexes 4
// and 5 are red and 6 is not; for 7, index 4 alone is red. Checking one and two digits shows that
// the red range follows the number's length.
TEST_F(AskQuestionVCTest, AnswerCountIsRedFromTheFifthCharacter) {
    const auto red = ui::Color::fromHex(0xFF0000);
    for (int count : {7, 42}) {
        SCOPED_TRACE(count);
        auto text = AskQuestionCell::allAnswers(count);
        const std::size_t digits = std::to_string(count).size();
        EXPECT_NE(text.attributesAt(3).color, red);
        for (std::size_t i = 4; i < 4 + digits; ++i) EXPECT_EQ(text.attributesAt(i).color, red);
        EXPECT_NE(text.attributesAt(4 + digits).color, red);
    }
}

TEST_F(AskQuestionVCTest, RulesPopUpClosesOnlyByItsButton) {
    h.reply("game_question_list", board(questions(1, 1)));
    open();
    tapId("AskQuestionVC.help");
    EXPECT_TRUE(h.shows("问答须知"));
    EXPECT_TRUE(h.shows("问答礼仪"));
    EXPECT_TRUE(h.shows("问答需知"));
    EXPECT_TRUE(h.shows("1、每日单个游戏最多发起2条提问；"));
    EXPECT_TRUE(h.shows("2、每日前10条回复均可获得50积分奖励。"));
    auto tip = std::dynamic_pointer_cast<AskQuestionTipView>(byId("AskQuestionTipView"));
    ASSERT_TRUE(tip);
    ASSERT_EQ(tip->markupLines.size(), 2u);
    EXPECT_EQ(tip->markupLines[0]->pictures().size(), 1u);
    EXPECT_NE(tip->markupLines[0]->text().find("理性提问，中肯发言；"), std::string::npos);
    // The card fits its content: the button's bottom is the card's.
    const auto card = tip->card()->frame();
    // The card is centred vertically: its top lies at half the height it leaves free. The
    // tolerance of 0.5 leaves room for rounding.
    EXPECT_NEAR(card.y(), (tip->frame().height() - card.height()) / 2, 0.5);
    Automation::tapAt({187, 30});  // the mask does nothing
    settle();
    EXPECT_TRUE(byId("AskQuestionTipView"));
    ASSERT_TRUE(h.tap("我知道了"));
    settle();
    EXPECT_FALSE(byId("AskQuestionTipView"));
}

TEST_F(AskQuestionVCTest, AskingGates) {
    // Signed out: the login screen, nothing asked.
    h.reply("game_question_list", board(questions(1, 1)));
    open();
    tapId("AskQuestionVC.ask");
    EXPECT_TRUE(loginShown());
    closeLogin();
    nav()->pop(false);
    settle();

    // With a user signed in, can_question decides. The number 0 brings the limit toast and no bar,
    // while 1 and the text "1" both open the bar.
    signIn();
    struct Case {
        const char* what;
        Json canQuestion;
        bool bar;
    };
    for (const Case& c : {Case{"the day's limit", 0, false}, Case{"a text", "1", true}, Case{"allowed", 1, true}}) {
        SCOPED_TRACE(c.what);
        h.reply("game_question_list", board(questions(1, 1), c.canQuestion));
        open();
        throttle();
        tapId("AskQuestionVC.ask");
        EXPECT_EQ(h.shows(AskQuestionVC::kLimitToast), !c.bar);
        auto bar = std::dynamic_pointer_cast<SendQuestionOrAnswerView>(byId("SendQuestionOrAnswerView"));
        EXPECT_EQ(bar != nullptr, c.bar);
        if (bar) {
            EXPECT_EQ(bar->tipLab->text(), "向128位玩过该游戏的人请教");
            // In the expected text index 0 is the leading word, 1 to 3 are the digits of 128 and 4
            // is the first character after them. Testing 1, 3 and 4 pins both ends of the coloured
            // number, which comes from play_user_count.
            EXPECT_EQ(bar->tipLab->attributedText()->attributesAt(1).color, ui::Color::fromHex(0xFF982C));
            EXPECT_EQ(bar->tipLab->attributedText()->attributesAt(3).color, ui::Color::fromHex(0xFF982C));
            EXPECT_NE(bar->tipLab->attributedText()->attributesAt(4).color, ui::Color::fromHex(0xFF982C));
            EXPECT_EQ(bar->placeLab->text(), "5-100字范围内，请准确描述您的问题吧~");
            EXPECT_EQ(bar->wordLimit, 100);
            EXPECT_TRUE(ui::Keyboard::shared().isVisible());
            bar->dismiss();
            settle();
        }
        nav()->pop(false);
        // The following cases expect no limit toast on the screen, so the one from the first case
        // has to be gone before they look.
        settle(3.5);
    }
}

TEST_F(AskQuestionVCTest, AskingBeforeTheFirstReplyIsRefused) {
    signIn();
    // The server holds the first page until the test lets it go.
    std::promise<void> release;
    // A shared_future can be copied into the handler, which a plain std::future cannot. Once
    // released, further waits return at once, so a later request would not hang.
    std::shared_future<void> released = release.get_future().share();
    h.reply("game_question_list", [released](const devserver::RecordedRequest&) {
        released.wait();
        return board(questions(1, 1));
    });
    // The screen is pushed directly rather than through open(), so the test itself decides how far
    // the loop runs before the tap.
    vc = std::make_shared<AskQuestionVC>();
    vc->setGameid("1001");
    nav()->push(vc, false);
    // Only what is due runs: waiting for the loop to go idle would wait for the held page.
    foundation::MainLoop::main().processDue();
    Automation::tap(byId("AskQuestionVC.ask"));
    foundation::MainLoop::main().processDue();
    // Until the first page has arrived the screen does not know can_question, and it answers the
    // tap with the same toast as for a spent limit.
    EXPECT_TRUE(h.toastShown(AskQuestionVC::kLimitToast));
    EXPECT_FALSE(byId("SendQuestionOrAnswerView"));
    // The release has to come before settle(), as the handler is blocked until then. The single
    // row afterwards shows that the early tap did not disturb the load.
    release.set_value();
    settle();
    EXPECT_EQ(rows(), 1);
}

TEST_F(AskQuestionVCTest, AskingOutcomes) {
    struct Case {
        const char* what;
        Json reply;
        const char* toast;
        bool reloads;
        bool signedOut;
    };
    // An accepted question reloads the board, a refused one shows the server's own message and
    // changes nothing, and an expired session clears the user and brings the login screen.
    const Case cases[] = {
        {"ok", ok(""), AskQuestionVC::kSentToast, true, false},
        {"refused", refused("问题太短了"), "问题太短了", false, false},
        {"expired", qa::noLogin(), "请先登录", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Signing in again on every pass keeps the cases independent of their order, since the
        // expired one clears the user.
        signIn();
        h.reply("game_question_list", board(questions(1, 1)));
        h.reply("qas_question", c.reply);
        open();
        // Counting before the question is sent leaves out the request made by open(), so the
        // difference below is the reload alone: 1 after success, 0 otherwise.
        const auto before = sent("game_question_list");
        throttle();
        tapId("AskQuestionVC.ask");
        Automation::type("这个游戏能玩多久？");
        ASSERT_TRUE(h.tap("提交"));
        settle(1);
        auto asked = h.requests("qas_question");
        ASSERT_FALSE(asked.empty());
        // Recorded requests add up over the cases, so the last one belongs to this pass.
        EXPECT_EQ(asked.back().value("gameid"), "1001");
        EXPECT_TRUE(h.toastShown(c.toast));
        EXPECT_EQ(sent("game_question_list") - before, c.reloads ? 1u : 0u);
        EXPECT_EQ(TempData::getuserdata() == nullptr, c.signedOut);
        EXPECT_EQ(loginShown(), c.signedOut);
        closeLogin();
        EXPECT_EQ(TempData::getuserdata() == nullptr, c.signedOut);  // also after closing the login screen
        nav()->popToRoot(false);
        settle(3.5);
    }
}

TEST_F(AskQuestionVCTest, AQuestionOpensItsDetail) {
    // This serves qids 31 and 32. Tapping the second row rather than the first shows that the
    // detail gets the tapped row's qid. An empty object is enough for the detail's own request, as
    // just the navigation is tested.
    h.reply("game_question_list", board(questions(31, 2)));
    h.reply("question_info", ok(Json::object()));
    open();
    ASSERT_TRUE(h.tap("问题32"));
    settle();
    auto detail = std::dynamic_pointer_cast<AskQuestionDetailVC>(h.currentVC());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->qid, 32);
}
