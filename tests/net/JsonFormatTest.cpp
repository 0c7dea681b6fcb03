/*
 * Checks how reply text is read into a Json value and how that value is then judged ok, refused or
 * no-login. The JsonFormat tests compare dumped text, so key order counts as well as content. The
 * ReplyCheck tests share a fixture that puts recorders in place of the login prompt and the toast
 * presenter, and then read counts and texts from it. Those two hooks and the signed-in user in
 * TempData are shared by the whole process, so each test sets them afresh and takes them away at
 * its end.
 */
#include <gtest/gtest.h>

#include "data/TempData.h"
#include "net/JsonFormat.h"
#include "net/ReplyCheck.h"

namespace {
// Dereferences the result unchecked, so the text has to be valid JSON; texts meant to be refused
// go to parseReply directly.
Json parse(const std::string& text) { return *foundation::parseJson(text); }
}  // namespace

TEST(JsonFormatTest, NormalisesNullsAndNullTexts) {
    struct Case { const char* in; const char* out; };
    // A null and the exact texts "(null)" and "<null>" become "" at any depth, even as the whole
    // reply. The plain text "null" is left alone, as are numbers and booleans.
    const Case cases[] = {
        {R"j({"state":"ok","data":null,"msg":""})j", R"j({"state":"ok","data":"","msg":""})j"},
        {R"j(["(null)",5,{"a":"<null>"}])j", R"j(["",5,{"a":""}])j"},
        {R"j("null")j", R"j("null")j"},
        {R"j({"a":[null,[null,"(null)"],{"b":{"c":null}}],"n":1.5,"t":true,"f":false})j",
         R"j({"a":["",["",""],{"b":{"c":""}}],"n":1.5,"t":true,"f":false})j"},
        {"null", R"j("")j"},
        {"[]", "[]"},
        {"{}", "{}"},
        {R"j({"z":1,"a":2})j", R"j({"z":1,"a":2})j"},  // key order kept
    };
    for (const auto& c : cases) {
        // The expected text is parsed and dumped too, so its spacing does not matter but its key
        // order does.
        std::string want = foundation::dumpJson(parse(c.out));
        EXPECT_EQ(foundation::dumpJson(JsonFormat::changeType(parse(c.in))), want) << c.in;
        // Normalised while parsing, or in place: the same value, and the plain parse keeps its nulls.
        auto read = JsonFormat::parseReply(c.in, true);
        ASSERT_TRUE(read) << c.in;
        EXPECT_EQ(foundation::dumpJson(*read), want) << c.in;
        Json inPlace = parse(c.in);
        JsonFormat::normalise(inPlace);
        EXPECT_EQ(foundation::dumpJson(inPlace), want) << c.in;
        EXPECT_EQ(foundation::dumpJson(*JsonFormat::parseReply(c.in)), foundation::dumpJson(parse(c.in))) << c.in;
    }
    // A repeated key keeps its last value, as the plain parse does.
    EXPECT_EQ(foundation::dumpJson(*JsonFormat::parseReply(R"j({"a":1,"b":2,"a":null})j", true)), R"j({"a":"","b":2})j");
    EXPECT_EQ(JsonFormat::nullToString(), "");
    EXPECT_EQ(JsonFormat::stringToString(Json("<null>")), "");
    // The match is on the whole text: one trailing space makes it ordinary content.
    EXPECT_EQ(JsonFormat::stringToString(Json("(null) ")), "(null) ");
}

TEST(JsonFormatTest, ParseReplyRefusesNonJsonAndDeepNesting) {
    EXPECT_FALSE(JsonFormat::parseReply("<html>502</html>"));
    EXPECT_FALSE(JsonFormat::parseReply(""));
    // The byte FF never occurs in UTF-8, so the text is refused although its brackets and quotes
    // are right.
    EXPECT_FALSE(JsonFormat::parseReply("{\"a\":\"\xff\"}"));
    // Brackets inside a string are content, so leaving them unclosed does no harm.
    EXPECT_TRUE(JsonFormat::parseReply(R"j({"a":"[[[[{{{{"})j"));
    // Exactly MaxDepth nested arrays, the deepest reply still accepted. The loop below wraps the
    // same text in one more array to step over the limit.
    std::string ok(JsonFormat::MaxDepth, '[');
    ok += std::string(JsonFormat::MaxDepth, ']');
    EXPECT_TRUE(JsonFormat::parseReply(ok));
    // Nesting this deep could exhaust the stack of a recursive reader, so it has to come back as
    // an empty result.
    std::string deep(100000, '[');
    deep += std::string(100000, ']');
    EXPECT_FALSE(JsonFormat::parseReply(deep));
    // Both ways of reading must refuse the same texts: one level too many, text after the value,
    // and a number too large for a double.
    for (bool normalise : {false, true}) {
        EXPECT_TRUE(JsonFormat::parseReply(ok, normalise));
        EXPECT_FALSE(JsonFormat::parseReply("[" + ok + "]", normalise));
        EXPECT_FALSE(JsonFormat::parseReply("{\"a\":1} x", normalise));
        EXPECT_FALSE(JsonFormat::parseReply("{\"a\":1e999}", normalise));
    }
}

class ReplyCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        TempData::reset();
        // Somebody is signed in from the start, so a test can tell whether a reply cleared the
        // user.
        TempData::setuserdata(UserModel::modelWithDict(Json{{"username", "u"}}));
        ReplyCheck::setExpiredLoginPrompt([this](const std::weak_ptr<ui::ViewController>& screen, const ReplyOptions& o) {
            ++prompts;
            lastScreenAlive = !screen.expired();
            lastOptions = o;
        });
        ReplyCheck::setToastPresenter([this](const std::string& t) { toasts.push_back(t); });
    }
    // Both hooks capture this fixture, so they must be gone before it is destroyed.
    void TearDown() override {
        ReplyCheck::setExpiredLoginPrompt({});
        ReplyCheck::setToastPresenter({});
        TempData::reset();
    }
    int prompts = 0;
    bool lastScreenAlive = false;
    ReplyOptions lastOptions;
    std::vector<std::string> toasts;
};

TEST_F(ReplyCheckTest, ThreeCases) {
    std::weak_ptr<ui::ViewController> screen;
    // The state decides first: with "ok", the data "no_login" neither prompts nor signs the user
    // out.
    EXPECT_EQ(ReplyCheck::check(parse(R"j({"state":"ok","data":"no_login"})j"), screen), ReplyCheck::Outcome::Ok);
    EXPECT_TRUE(TempData::getuserdata());
    EXPECT_EQ(ReplyCheck::check(parse(R"j({"state":"fail","data":"x","msg":"余额不足"})j"), screen),
              ReplyCheck::Outcome::Refused);
    EXPECT_EQ(prompts, 0);
    EXPECT_EQ(ReplyCheck::check(parse(R"j({"state":"fail","data":"no_login","msg":"请登录"})j"), screen),
              ReplyCheck::Outcome::NoLogin);
    EXPECT_EQ(prompts, 1);
    // With default options an expired session also clears the user.
    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_EQ(toasts, (std::vector<std::string>{"余额不足"}));  // none for "ok" nor, by default, "no_login"

    // Screens that keep the user, or open the login screen with the return marker.
    auto user = UserModel::modelWithDict(Json::object());
    TempData::setuserdata(user);
    ReplyOptions keep;
    keep.clearUser = false;
    keep.loginFlag = true;
    keep.toastNoLogin = true;
    ReplyCheck::check(parse(R"j({"state":"0","data":"no_login","msg":"请重新登录"})j"), screen, keep);
    EXPECT_EQ(toasts.back(), "请重新登录");
    // Compares pointers: the very same model is still in place, not an equal copy.
    EXPECT_EQ(TempData::getuserdata(), user);
    EXPECT_TRUE(lastOptions.loginFlag);
}

TEST_F(ReplyCheckTest, AnyShapeIsARefusalWithoutCrashing) {
    // None of these is an object whose state is the text "ok": a bare "ok", a number and an array
    // holding "ok" do not count.
    for (const char* text : {"[]", "5", R"j("ok")j", "null", R"j({"state":1})j", R"j({"state":["ok"]})j",
                             R"j({"data":"no_login"})j", R"j({"state":null,"msg":{"a":1}})j"}) {
        auto outcome = ReplyCheck::check(parse(text), {});
        EXPECT_NE(outcome, ReplyCheck::Outcome::Ok) << text;
    }
    // A state-less reply with data "no_login" counts as an expired session.
    EXPECT_EQ(prompts, 1);
}

TEST_F(ReplyCheckTest, HandleCallsOkOnlyOnOk) {
    int ok = 0, refused = 0;
    // handle returns a callback that sorts each reply into one of the two functions. Both replies
    // below carry data 1, so the state alone keeps ok at 1.
    auto success = ReplyCheck::handle({}, [&](const Json& reply) { ok += reply["data"] == 1; }, {},
                                      [&](const Json&) { ++refused; });
    success(parse(R"j({"state":"ok","data":1})j"));
    success(parse(R"j({"state":"no","data":1,"msg":"x"})j"));
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(refused, 1);
}
