// The shared record of the question boards, and the question's text as the rows show it.
#include <gtest/gtest.h>

#include "community/QuestionModel.h"
#include "community/QuestionText.h"
#include "platform/ui/Markup.h"

namespace {

// The parsed result is dereferenced without a check, so the text must be valid JSON.
Json parse(const char* text) { return *foundation::parseJson(text); }

}  // namespace

TEST(QuestionModelTest, EveryFieldInItsOrder) {
    std::vector<std::string> names;
    for (const auto& f : QuestionModel::fields().fields()) names.emplace_back(f.name);
    // The comparison covers order and number as well as spelling, so a field that is added, moved
    // or renamed must be changed here too. The names are also the keys read from replies,
    // "reward_intergral" included.
    const std::vector<std::string> expected{
        "uid",        "qid",        "verify_status", "a_count",      "last_answer_time", "content",
        "answer_list", "user_level", "pay_level",    "sign_level",   "answer_level",     "comment_level",
        "add_time",   "user_nickname", "user_icon",  "is_answered",  "game_type",        "reward_intergral",
        "gamename",   "gameicon",   "gameid",        "question_count"};
    EXPECT_EQ(names, expected);
}

TEST(QuestionModelTest, FillsFromReplies) {
    struct Case {
        const char* reply;
        std::int32_t qid, aCount, status, reward;
        const char* gameid;
        const char* content;
        std::size_t answers;
    };
    // Numbers and texts convert both ways: "7" fills qid with 7, and the number 1001 fills gameid
    // with "1001". An empty text reads as 0 in a number field. The answer list keeps entries of
    // mixed kinds, so a dictionary and a 4 count as two.
    const Case cases[] = {
        {R"({"qid": 12, "a_count": 3, "verify_status": -1, "reward_intergral": 50, "gameid": 1001,
             "content": "好玩吗", "answer_list": ["好玩", "一般", "还行"]})", 12, 3, -1, 50, "1001", "好玩吗", 3},
        {R"({"qid": "7", "a_count": "", "verify_status": "1", "reward_intergral": "0", "gameid": "1002",
             "content": 5, "answer_list": [{"content": "x"}, 4]})", 7, 0, 1, 0, "1002", "5", 2},
        // What the null normaliser leaves and values of another shape: all read empty.
        {R"({"qid": "", "a_count": null, "verify_status": [], "reward_intergral": {}, "gameid": [],
             "content": {}, "answer_list": ""})", 0, 0, 0, 0, "", "", 0},
        {R"({})", 0, 0, 0, 0, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        auto q = QuestionModel::modelWithDict(parse(c.reply));
        EXPECT_EQ(q->qid, c.qid);
        EXPECT_EQ(q->a_count, c.aCount);
        EXPECT_EQ(q->verify_status, c.status);
        EXPECT_EQ(q->reward_intergral, c.reward);
        EXPECT_EQ(q->gameid, c.gameid);
        EXPECT_EQ(q->content, c.content);
        EXPECT_EQ(q->answer_list.size(), c.answers);
    }
    // A reply that is no dictionary still gives a model, equal field by field to a new one, so
    // callers need no null check for these shapes.
    for (const char* v : {R"("")", "null", "[1]", R"("no_login")"}) {
        EXPECT_EQ(QuestionModel::modelWithDict(parse(v))->toDict(), std::make_shared<QuestionModel>()->toDict());
    }
    // Covers the fields that the table above leaves out, each with a value other than its default.
    auto all = QuestionModel::modelWithDict(parse(R"({"uid": 9, "last_answer_time": 1700000000, "user_level": 5,
        "pay_level": 1, "sign_level": 2, "answer_level": 3, "comment_level": 4, "add_time": 1690000000,
        "user_nickname": "小明", "user_icon": "http://i/1.png", "is_answered": 1, "game_type": 3,
        "gamename": "三国", "gameicon": "http://i/g.png", "question_count": 120})"));
    EXPECT_EQ(all->uid, 9);
    EXPECT_EQ(all->last_answer_time, 1700000000);
    EXPECT_EQ(all->user_level, 5);
    // The four levels are 1, 2, 3 and 4, which add up to 10.
    EXPECT_EQ(all->pay_level + all->sign_level + all->answer_level + all->comment_level, 10);
    EXPECT_EQ(all->add_time, 1690000000);
    EXPECT_EQ(all->user_nickname, "小明");
    EXPECT_EQ(all->user_icon, "http://i/1.png");
    EXPECT_EQ(all->is_answered, 1);
    EXPECT_EQ(all->game_type, 3);
    EXPECT_EQ(all->gamename, "三国");
    EXPECT_EQ(all->gameicon, "http://i/g.png");
    EXPECT_EQ(all->question_count, 120);
    // The reply has no key for this flag, and filling the model leaves it off.
    EXPECT_FALSE(all->isMore());
}

TEST(QuestionModelTest, CutKeepsPairsWhole) {
    // One emoji: four bytes in UTF-8, but two units in the UTF-16 count that the limit uses.
    const std::string smile = "\xF0\x9F\x98\x80";
    struct Case {
        std::string text;
        std::size_t units;
        std::string shown;
    };
    // The dots come on top of the limit, so 26 letters become 25 and "...". With 24 letters the
    // emoji would fill units 25 and 26, so it is dropped whole and 24 letters remain. With 23
    // letters it ends exactly at 25 and stays, and just the "b" goes.
    const Case cases[] = {
        {std::string(25, 'a'), 25, std::string(25, 'a')},
        {std::string(26, 'a'), 25, std::string(25, 'a') + "..."},
        {std::string(24, 'a') + smile, 25, std::string(24, 'a') + "..."},  // the pair would straddle
        {std::string(23, 'a') + smile + "b", 25, std::string(23, 'a') + smile + "..."},
        {"", 28, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QuestionText::cut(c.text, c.units), c.shown);
    }
}

TEST(QuestionModelTest, TypedMarkupShowsAsTyped) {
    const std::string pic = ui::Markup::kPictureMark;
    for (const std::string& content : {std::string("a<b>c"), std::string("&amp; &lt;"),
                                      std::string("<img src='zrv_wd_da.png'>"), std::string("</font><font size=40>x"),
                                      std::string("<br>"), std::string("问 & 答")}) {
        SCOPED_TRACE(content);
        // Builds the markup and reads it back, so the check is on what a label would show and not
        // on how the text was escaped.
        auto m = ui::Markup::read(QuestionText::markup(content, 14));
        EXPECT_EQ(m.text, pic + " " + content);
        // The one picture is the question icon put in front. A typed img tag stays text and adds
        // no second picture.
        ASSERT_EQ(m.pictures.size(), 1u);
        EXPECT_EQ(m.pictures[0].name, "zrv_wd_wen");
        // A typed font tag starts no size run of its own, so the single run has the 14 points
        // passed in.
        ASSERT_EQ(m.sizes.size(), 1u);
        EXPECT_EQ(m.sizes[0].points, 14);
        // The run begins at 1, just after the picture mark at 0.
        EXPECT_EQ(m.sizes[0].location, 1u);
    }
}
