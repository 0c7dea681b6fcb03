/*
 * Feeds script text to Script::parse and checks either the steps it yields or the error it
 * reports. Each step keeps its command, its line number and its source line, while the arguments
 * land in text, numbers or body depending on the command. One bad line makes the whole parse fail,
 * so a script with an error yields no steps at all.
 */
#include <gtest/gtest.h>

#include "app/Script.h"

TEST(ScriptTest, ReadsEveryCommandWithCommentsAndQuotes) {
    Script s = Script::parse(
        "# a tour\n"
        "\n"
        "wait 1.5\n"
        "tap \"登录\"   # the button\n"
        "tap-id loginButton\n"
        "tap-at 10 20.5\n"
        "long-press \"say \\\"hi\\\"\"\n"
        "type \"a # b\"\n"
        "drag 1 2 3 4\n"
        "drag 1 2 3 4 0.5\n"
        "open-url \"vorlgame://sdk?x=1\"\n"
        "push '{\"page_type\": 3, \"msg\": \"it's\"}'\n"
        "expect \"首页\"\n"
        "expect-not \"加载中...\"\n"
        "shot home\n"
        "dump home-tree\n"
        "answer cancel\n");
    ASSERT_TRUE(s.ok()) << s.error;
    // The text has 17 lines; the comment line and the blank one yield no step, which leaves 15.
    ASSERT_EQ(s.steps.size(), 15u);
    EXPECT_EQ(s.steps[0].line, 3);
    EXPECT_EQ(s.steps[0].numbers, std::vector<double>{1.5});
    EXPECT_EQ(s.steps[1].text, "登录");
    // The source is the line as written, with its trailing comment, although the comment is no
    // part of the argument.
    EXPECT_EQ(s.steps[1].source, "tap \"登录\"   # the button");
    EXPECT_EQ(s.steps[2].text, "loginButton");
    EXPECT_EQ(s.steps[3].numbers, (std::vector<double>{10, 20.5}));
    EXPECT_EQ(s.steps[4].text, "say \"hi\"");
    // A # inside quotes is text; only one outside them starts a comment.
    EXPECT_EQ(s.steps[5].text, "a # b");
    EXPECT_EQ(s.steps[6].numbers.size(), 4u);
    // The fifth number of drag is optional, so both counts have to parse.
    EXPECT_EQ(s.steps[7].numbers.size(), 5u);
    EXPECT_EQ(s.steps[9].command, "push");
    // The JSON runs to the last single quote, so the apostrophe in "it's" does not end it.
    EXPECT_EQ(s.steps[9].text, "{\"page_type\": 3, \"msg\": \"it's\"}");
    EXPECT_EQ(s.steps[13].text, "home-tree");
    EXPECT_EQ(s.steps[14].command, "answer");
    EXPECT_EQ(s.steps[14].text, "cancel");
}

TEST(ScriptTest, ReadsThePageSteps) {
    Script s = Script::parse("page-loaded\npage-link \"https://g.example/2\"\npage-message wxPay '{\"a\":\"it\\'s\"}'\n"
                             "page-message h5Goback ''\n");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.steps.size(), 4u);
    EXPECT_EQ(s.steps[0].command, "page-loaded");
    EXPECT_EQ(s.steps[1].text, "https://g.example/2");
    EXPECT_EQ(s.steps[2].text, "wxPay");
    // Here the script puts a backslash before the apostrophe, and the body comes out without it.
    EXPECT_EQ(s.steps[2].body, "{\"a\":\"it's\"}");
    // An empty pair of single quotes is a valid empty body, unlike a missing body, which is
    // refused below.
    EXPECT_EQ(s.steps[3].body, "");
    for (const char* bad : {"page-loaded now\n", "page-message wxPay\n", "page-message wxPay \"{}\"\n", "page-link https://x\n"})
        EXPECT_FALSE(Script::parse(bad).ok()) << bad;
}

// A script's own reply: the operation, then its JSON between the first and the last single quote,
// so the JSON may hold either quote (a name such as "it's").
TEST(ScriptTest, ReadsReplies) {
    Script s = Script::parse("reply rebate_gamelist '{\"state\":\"ok\",\"msg\":\"it's\",\"data\":[]}'  # long names\n"
                             "reply coupon_list '{\"list\": []}'\n");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.steps.size(), 2u);
    EXPECT_EQ(s.steps[0].command, "reply");
    EXPECT_EQ(s.steps[0].text, "rebate_gamelist");
    EXPECT_EQ(s.steps[0].body, "{\"state\":\"ok\",\"msg\":\"it's\",\"data\":[]}");
    EXPECT_EQ(s.steps[1].text, "coupon_list");
    EXPECT_EQ(s.steps[1].body, "{\"list\": []}");
    // In turn: the JSON is missing, the operation is missing, and the JSON stands in double quotes
    // instead of single ones.
    for (const char* bad : {"reply rebate_gamelist\n", "reply '{}'\n", "reply rebate_gamelist \"{}\"\n"})
        EXPECT_FALSE(Script::parse(bad).ok()) << bad;
}

TEST(ScriptTest, NamesTheLineAndWhyForBadSteps) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"wait 1\nfly 3\n", "line 2: unknown command 'fly'"},
        {"tap 登录\n", "line 1: tap wants its text in double quotes"},
        {"tap \"a\" \"b\"\n", "line 1: tap takes 1 argument"},
        {"tap \"open\n", "line 1: unterminated quote"},
        {"wait soon\n", "line 1: 'soon' is not a number"},
        {"wait -1\n", "line 1: wait needs a time of 0 or more"},
        {"drag 1 2 3\n", "line 1: drag takes 4 or 5 arguments"},
        {"push \"{}\"\n", "line 1: push wants its JSON in single quotes"},
        {"shot ../../etc/x\n", "line 1: a picture or dump name is a plain file name"},
        {"\"tap\"\n", "line 1: a line starts with a command"},
        {"tap-at 1 nan\n", "line 1: 'nan' is not a number"},
        {"answer\n", "line 1: answer takes 1 argument"},
        {"answer yes\n", "line 1: answer wants success, failure or cancel"},
        {"wait-download 101\n", "line 1: wait-download needs a percentage from 0 to 100"},
        {"wait-download\n", "line 1: wait-download takes 1 argument"},
    };
    for (const auto& c : cases) {
        Script s = Script::parse(c.text);
        EXPECT_FALSE(s.ok()) << c.text;
        // Good steps ahead of the bad line are dropped too, so half a script can't be run by
        // mistake.
        EXPECT_TRUE(s.steps.empty());
        // rfind with position 0 matches only at the start, so the message must begin with the
        // expected text but may go on after it.
        EXPECT_EQ(s.error.rfind(c.expected, 0), 0u) << c.text << " gave: " << s.error;
    }
}
