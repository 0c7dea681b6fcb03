// The question detail as a person meets it: the answer bar by the server's code and the session,
// the header's links, the asker's badge, the answers with their points, and answering.
#include <typeinfo>

#include "QuestionFixture.h"
#include "community/AskQuestionCell1.h"
#include "community/AskQuestionDetailVC.h"
#include "community/AskQuestionVC.h"
#include "community/SendQuestionOrAnswerView.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "platform/ui/Keyboard.h"
#include "shell/StandIns.h"

using qa::ok;
using qa::refused;
using ui::Automation;

namespace {

// The four medal levels are 1, 2, 3 and 4, all different, so the number in a medal's picture name
// tells which field it was drawn from.
Json answer(int uid, const std::string& text, int reward, int level = 2) {
    return {{"uid", uid},          {"user_nickname", "玩家" + std::to_string(uid)},
            {"user_icon", ""},     {"user_level", level},
            {"pay_level", 1},      {"sign_level", 2},
            {"comment_level", 3},  {"answer_level", 4},
            {"content", text},     {"add_time", 1700000000},
            {"reward_intergral", reward}};
}
// Builds a whole successful question_info reply about a question asked by uid 9. The code is Json
// so that a case can send it as a number or as a string.
Json detail(Json canAnswer, Json answers = Json::array(), Json extra = Json::object()) {
    Json d = {{"gameid", "1001"},  {"game_type", 2},     {"gamename", "三国志"}, {"gameicon", ""},
              {"question_count", 12}, {"uid", 9},        {"user_nickname", "提问者"}, {"user_icon", ""},
              {"user_level", 3},   {"pay_level", 1},     {"sign_level", 0},    {"comment_level", 0},
              {"answer_level", 2}, {"content", "新手怎么玩？"}, {"add_time", 1700000000},
              {"a_count", 2},      {"can_answer", std::move(canAnswer)}, {"answer_list", std::move(answers)}};
    // Applied last, so an entry in extra replaces the default of the same name; {"game_type", 3}
    // overrides the 2 above.
    for (auto& [k, v] : extra.items()) d[k] = v;
    return ok(d);
}

}  // namespace

class AskQuestionDetailVCTest : public QuestionFixture {
protected:
    // The question id is set before the push, because the screen needs it for its first request.
    // Replies have to be registered before this call for the same reason.
    std::shared_ptr<AskQuestionDetailVC> open(int qid = 55) {
        vc = std::make_shared<AskQuestionDetailVC>();
        vc->setQid(qid);
        return push(vc);
    }
    // Gives the first text in the bar, or an empty string when the bar shows none.
    std::string barText() { return qa::textsIn(vc->answerBar).empty() ? "" : qa::textsIn(vc->answerBar).front(); }
    // Gives null when the row is not an AskQuestionCell1, so callers assert on it before use.
    std::shared_ptr<AskQuestionCell1> cell(int r) {
        return std::dynamic_pointer_cast<AskQuestionCell1>(vc->tableView->cellForRow(ui::IndexPath::forRow(r, 0)));
    }
    // Leaves the navigation at its root, so the next pass of a loop opens its screen from the same
    // starting point.
    void back() {
        nav()->popToRoot(false);
        settle(3.5);
    }
    // The screen opened last. Holding it here lets a test read its views directly and call it
    // again after the push.
    std::shared_ptr<AskQuestionDetailVC> vc;
};

TEST_F(AskQuestionDetailVCTest, AnswerBarByCodeAndSession) {
    // bar says whether the answer bar exists, active whether it takes touches. The last two fields
    // are compared only when there is a bar.
    struct Case {
        Json code;
        bool signedIn;
        bool bar;
        bool active;
        const char* text;
    };
    // Codes 0 and 1 invite an answer, -1 leaves out the bar even for a signed-in user, and -2 to
    // -5 show an inert bar with the reason. The string "-6" stands for a code without a text of
    // its own: the bar is there, inert and blank. Signed out there is no bar, whatever the code.
    const Case cases[] = {
        {0, true, true, true, "这游戏我玩过，我来说说"},
        {1, true, true, true, "这游戏我玩过，我来说说"},
        {-1, true, false, false, ""},
        {-2, true, true, false, "你已经回答过了，在去帮帮其他人吧！"},
        {-3, true, true, false, "近期玩过该游戏的玩家才可回答哟~"},
        {-4, true, true, false, "今日已回答的够多了，明日再来呢~"},
        {-5, true, true, false, "该问题已经得到解决，请去帮帮其他人吧！"},
        {"-6", true, true, false, ""},
        {0, false, false, false, ""},
        {-2, false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(foundation::dumpJson(c.code) + (c.signedIn ? " signed in" : " signed out"));
        // The session is set on every pass, since the one from the pass before would otherwise
        // carry over.
        if (c.signedIn) signIn();
        else TempData::setuserdata(nullptr);
        h.reply("question_info", detail(c.code));
        open();
        const double H = vc->view()->frame().height();
        ASSERT_EQ(vc->answerBar != nullptr, c.bar);
        const auto table = vc->tableView->frame();
        if (!c.bar) {
            EXPECT_EQ(table.maxY(), H);  // the list reaches the bottom
        } else {
            // The bar takes the bottom 84 points and the list gives up exactly that much. In a
            // view 812 high, the bar starts at 728 and the list ends there.
            EXPECT_EQ(vc->answerBar->frame(), (ui::Rect{0, H - 84, ui::Screen::width(), 84}));
            EXPECT_EQ(table.maxY(), H - 84);
            EXPECT_EQ(barText(), c.text);
            EXPECT_EQ(vc->answerBar->isUserInteractionEnabled(), c.active);
            // The veil and the disabled touches go together: an inactive bar has both, an active
            // one neither.
            EXPECT_EQ(byId("AskQuestionDetailVC.veil") != nullptr, !c.active);
        }
        back();
    }
    auto asked = h.requests("question_info");
    ASSERT_FALSE(asked.empty());
    // Both values arrive as strings, and the first load asks for page 1.
    EXPECT_EQ(asked[0].value("qid"), "55");
    EXPECT_EQ(asked[0].value("page"), "1");
}

TEST_F(AskQuestionDetailVCTest, HeaderLinksOpenTheBoardTheGameAndTheAsker) {
    signIn(9);
    struct Game {
        Json type;
        const char* opens;
    };
    // Types 1, 2 and 3 each open their own detail screen. With 4 or an empty string the tap opens
    // nothing, so the question detail stays on top.
    for (const Game& g : {Game{1, "GameDetailVC"}, Game{2, "MobGameDetailVC"}, Game{3, "H5GameDetailVC"},
                          Game{4, "AskQuestionDetailVC"}, Game{"", "AskQuestionDetailVC"}}) {
        SCOPED_TRACE(g.opens);
        h.reply("question_info", detail(0, Json::array(), {{"game_type", g.type}}));
        open();
        tapId("AskQuestionDetailVC.game");
        EXPECT_EQ(topClass(), g.opens);
        // The cast gives null for screens that are not a MobGameDetailVC, so the game id is
        // checked only where this class, or one derived from it, opened.
        if (auto game = std::dynamic_pointer_cast<MobGameDetailVC>(h.currentVC())) {
            EXPECT_EQ(game->gameid, "1001");
        }
        back();
    }

    h.reply("question_info", detail(0));
    // An empty object is enough here, as only the board's game id is checked and not its rows.
    h.reply("game_question_list", ok(Json::object()));
    open();
    tapId("AskQuestionDetailVC.questions");
    auto board = std::dynamic_pointer_cast<AskQuestionVC>(h.currentVC());
    ASSERT_TRUE(board);
    EXPECT_EQ(board->gameid, "1001");
    back();

    struct Asker {
        int me;
        int otherUser;
    };
    // The asker in the reply is uid 9. Signed in as 9 the page opens as the user's own, with
    // otherUser 1; signed in as 7 it is somebody else's, with otherUser 2.
    for (const Asker& a : {Asker{9, 1}, Asker{7, 2}}) {
        signIn(a.me);
        open();
        tapId("AskQuestionDetailVC.asker");
        auto home = std::dynamic_pointer_cast<UserHomeVC>(h.currentVC());
        ASSERT_TRUE(home);
        EXPECT_EQ(home->uid, 9);
        EXPECT_EQ(home->otherUser, a.otherUser);
        back();
    }
}

TEST_F(AskQuestionDetailVCTest, HeaderTextsAndTheEmptyList) {
    signIn();
    // The server may send empty strings where a count or a list belongs: the count then reads as 0
    // and the list as no rows. The 7 replaces the default question count of 12, so the link text
    // must come from the reply.
    h.reply("question_info", detail(0, "", {{"a_count", ""}, {"question_count", 7}}));
    open();
    auto texts = qa::textsIn(vc->headView);
    EXPECT_TRUE(qa::has(texts, "三国志"));
    EXPECT_TRUE(qa::has(texts, "查看全部7个问题>"));
    EXPECT_TRUE(qa::has(texts, "共0条玩家回答"));
    EXPECT_TRUE(qa::has(texts, "提问者"));
    EXPECT_TRUE(qa::has(texts, "黄金"));
    EXPECT_TRUE(qa::has(texts, ToolClass::getDateFromTimestamp(1700000000, "MM月dd日")));
    // The question starts with an inline picture and a space, so its text is not just the content
    // the server sent.
    EXPECT_EQ(vc->questionLab->markup().text, std::string(ui::Markup::kPictureMark) + " 新手怎么玩？");
    // Only the question's label varies in height; the rest of the header adds a fixed 245 points.
    EXPECT_EQ(vc->headView->frame().height(), vc->questionLab->frame().height() + 245);
    EXPECT_EQ(vc->tableView->numberOfRows(0), 0);
    auto none = byId("PagedList.empty");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->frame().y(), 20);

    // The count is orange from the second character; the link's from the fifth.
    const auto orange = ui::Color::fromHex(0xFF982C);
    h.reply("question_info", detail(0, Json::array(), {{"a_count", 15}, {"question_count", 7}}));
    // Loads again on the open screen instead of pushing a new one, so what follows also shows that
    // old values are replaced.
    vc->getQuestionDetail();
    settle();
    for (const auto& v : Automation::findByText("共15条玩家回答")) {
        auto l = std::dynamic_pointer_cast<ui::Label>(v);
        ASSERT_TRUE(l && l->attributedText());
        // Positions count characters, not bytes: 0 is 共, 1 and 2 are the digits of 15, and 3 is 条.
        // Only the digits are orange.
        EXPECT_NE(l->attributedText()->attributesAt(0).color, orange);
        EXPECT_EQ(l->attributedText()->attributesAt(1).color, orange);
        EXPECT_EQ(l->attributedText()->attributesAt(2).color, orange);
        EXPECT_NE(l->attributedText()->attributesAt(3).color, orange);
    }
    // The loop above checks nothing if no view has the text, so its presence is asserted
    // separately.
    EXPECT_TRUE(h.shows("共15条玩家回答"));

    // A level past 5 keeps the badge's text; a refusal keeps everything.
    h.reply("question_info", detail(0, Json::array(), {{"user_level", 6}}));
    // This must be a reload of the same screen: the badge text left from level 3 is what level 6
    // has to leave alone.
    vc->getQuestionDetail();
    settle();
    EXPECT_TRUE(qa::has(qa::textsIn(vc->headView), "黄金"));
    h.reply("question_info", refused("问题不存在"));
    vc->getQuestionDetail();
    settle();
    EXPECT_TRUE(h.toastShown("问题不存在"));
    EXPECT_TRUE(qa::has(qa::textsIn(vc->headView), "黄金"));
    EXPECT_TRUE(vc->answerBar);
}

TEST_F(AskQuestionDetailVCTest, AnswerRowsWithAndWithoutPoints) {
    signIn(7);
    // The two rows differ in everything checked below: the first is the signed-in user's own
    // answer with no points and level 0, the second is another user's with 50 points and level 5.
    h.reply("question_info", detail(0, Json::array({answer(7, "先做主线", 0, 0), answer(8, "多抽卡", 50, 5)})));
    open();
    ASSERT_EQ(vc->tableView->numberOfRows(0), 2);
    auto first = cell(0);
    auto second = cell(1);
    ASSERT_TRUE(first && second);
    auto t0 = qa::textsIn(first);
    auto t1 = qa::textsIn(second);
    EXPECT_TRUE(qa::has(t0, "先做主线"));
    // With a reward of 0 both the caption and the amount are gone, so no "+0" is shown.
    EXPECT_FALSE(qa::has(t0, "积分"));
    EXPECT_FALSE(qa::has(t0, "+0"));
    // Level 0 has no badge, while level 5 in the second row reads 钻石.
    EXPECT_TRUE(first->levelBadge->isHidden());
    EXPECT_TRUE(qa::has(t1, "积分"));
    EXPECT_TRUE(qa::has(t1, "+50"));
    EXPECT_TRUE(qa::has(t1, "钻石"));
    // pay_level 1 gives the first medal its picture hao_1, and answer_level 4 gives the fourth its
    // zhu_4.
    EXPECT_EQ(first->medals[0]->displayedImageNames(), std::vector<std::string>{"hao_1"});
    EXPECT_EQ(first->medals[3]->displayedImageNames(), std::vector<std::string>{"zhu_4"});
    // A row is as high as its answer's text plus 85 points, so a longer answer makes a taller row.
    EXPECT_EQ(vc->heightForRow(*vc->tableView, ui::IndexPath::forRow(0, 0)), first->contentLab->frame().height() + 85);

    // The avatar opens the answerer's page: the own one for the signed-in user.
    struct Head {
        int row;
        int uid;
        int otherUser;
    };
    for (const Head& hd : {Head{0, 7, 1}, Head{1, 8, 2}}) {
        auto row = cell(hd.row);
        tapView(row->headBtn);
        auto home = std::dynamic_pointer_cast<UserHomeVC>(h.currentVC());
        ASSERT_TRUE(home);
        EXPECT_EQ(home->uid, hd.uid);
        EXPECT_EQ(home->otherUser, hd.otherUser);
        // Goes back one screen only, so the question detail is still open for the next row; back()
        // would close it as well.
        nav()->pop(false);
        settle();
    }
}

TEST_F(AskQuestionDetailVCTest, AnsweringOutcomes) {
    struct Case {
        const char* what;
        Json reply;
        const char* toast;
        bool reloads;
        bool login;
    };
    // A success shows the screen's own toast and reloads. A refusal shows the server's message and
    // changes nothing else. An expired session shows its message and brings up the login screen.
    const Case cases[] = {
        {"ok", ok(""), AskQuestionDetailVC::kAnsweredToast, true, false},
        {"refused", refused("回答太短了"), "回答太短了", false, false},
        {"expired", qa::noLogin(), "请先登录", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        signIn();
        h.reply("question_info", detail(0));
        h.reply("qas_anwser", c.reply);
        open();
        tapId("AskQuestionDetailVC.answer");
        auto bar = std::dynamic_pointer_cast<SendQuestionOrAnswerView>(byId("SendQuestionOrAnswerView"));
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->tipLab->text(), "乐于助人的人，运气都不会太差哦~");
        // The input's placeholder repeats the question, so the user can still read it while
        // typing.
        EXPECT_EQ(bar->placeLab->text(), "新手怎么玩？");
        EXPECT_EQ(bar->placeLab->frame().height(), 35);
        EXPECT_TRUE(ui::Keyboard::shared().isVisible());
        // After an answer the server says the user has answered.
        h.reply("question_info", detail(-2));
        // Counted just before sending, because opening the screen and the earlier cases have
        // already made requests of this kind.
        const auto before = sent("question_info");
        Automation::type("先做主线任务");
        ASSERT_TRUE(h.tap("提交"));
        settle(1);
        auto sentAnswer = h.requests("qas_anwser");
        ASSERT_FALSE(sentAnswer.empty());
        // The request list may still hold answers from earlier cases, so the newest one is
        // checked.
        EXPECT_EQ(sentAnswer.back().value("qid"), "55");
        EXPECT_TRUE(h.toastShown(c.toast));
        EXPECT_EQ(sent("question_info") - before, c.reloads ? 1u : 0u);
        // The new code -2 can reach the bar only through a reload, so the bar's text confirms what
        // the request count says.
        EXPECT_EQ(barText(), c.reloads ? "你已经回答过了，在去帮帮其他人吧！" : "这游戏我玩过，我来说说");
        EXPECT_EQ(loginShown(), c.login);
        EXPECT_TRUE(TempData::getuserdata());  // the user is kept, even on "no_login"
        closeLogin();
        back();
    }
}
