// The detail header built from a game record: both layouts, the badge rule, the size line, the tag
// row's width and the questions-and-answers texts with their coloured numbers.
#include <gtest/gtest.h>

#include "data/GameModel.h"
#include "game/GameHeadView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Utf16.h"
#include "shell/ToolClass.h"
#include "support/AppHarness.h"

namespace {

// Depth first, the root included; the first match wins and null means none. The root itself must
// not be null, as it is read at once.
ui::ViewPtr find(const ui::ViewPtr& root, const std::string& id) {
    if (root->identifier() == id) return root;
    for (const auto& v : root->subviews()) {
        if (auto hit = find(v, id)) return hit;
    }
    return nullptr;
}

std::string textOf(const ui::ViewPtr& v) {
    auto l = std::dynamic_pointer_cast<ui::Label>(v);
    if (!l) return "<none>";
    return l->attributedText() ? l->attributedText()->text() : l->text();
}

// Gives the first displayed name, and "" both for a null view and for one without a picture.
std::string imageOf(const ui::ViewPtr& v) {
    auto names = v ? v->displayedImageNames() : std::vector<std::string>{};
    return names.empty() ? "" : names.front();
}

// Builds headers straight from JSON records. No request is involved, so the harness runs without
// its server.
class GameHeadViewTest : public ::testing::Test {
protected:
    std::shared_ptr<GameHeadView> header(const Json& record) {
        // Goes through the model's own JSON reading, so the tests use the record's keys and not
        // model fields. The frame is 388 high for type 1 and 358 for the others.
        auto game = GameModel::modelWithDict(record);
        return GameHeadView::create({0, 0, ui::Screen::width(), 88.0 + (game->game_type == 1 ? 300 : 270)}, game);
    }
    test::AppHarness h{test::AppHarness::Options{.server = false}};
};

// A record with neutral defaults, over which the extra keys are laid one by one: game(2,
// {{"discount", "3"}}) keeps everything but the discount. The default discount of 10 counts as no
// discount.
Json game(int type, Json extra = Json::object()) {
    Json g{{"gameid", "9"}, {"gamename", "测试"}, {"game_type", type}, {"apksize", "120"}, {"game_intro", "好玩"},
           {"recycle_discount", 0}, {"hide_discount_label", "0"}, {"discount", "10"}, {"dis_discount", "0"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) g[it.key()] = it.value();
    return g;
}

// The rows pin an order of precedence. Type 1 has no badge view; a recycle discount beats an
// ordinary one; the hide flag beats both discounts; a discount of 10 leaves the badge empty; and a
// reduced discount takes the main text, with the old one struck through beside it.
TEST_F(GameHeadViewTest, BadgeBySizeAndDiscount) {
    struct Case {
        const char* name;
        Json record;
        bool badge;         // the badge view exists
        bool hidden;
        const char* image;  // "" none
        const char* text;
        const char* was;    // the struck-through old discount, "" none
    } cases[] = {
        {"BT never has one", game(1, {{"recycle_discount", 80}, {"discount", "3"}}), false, false, "", "", ""},
        {"recycle first", game(2, {{"recycle_discount", 80}, {"discount", "3"}}), true, false, "zrv_mob_discountBg1",
         "80%\n回收", ""},
        {"hidden", game(2, {{"hide_discount_label", "1"}, {"discount", "3"}, {"dis_discount", "2"}}), true, true, "", "",
         ""},
        {"no discount", game(2), true, false, "", "", ""},
        {"discount", game(2, {{"discount", "3"}}), true, false, "zrv_mob_discountBg1", "3折", ""},
        {"reduced", game(2, {{"discount", "5"}, {"dis_discount", "2"}}), true, false, "zrv_mob_discountBg2", "2折",
         "5折"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto head = header(c.record);
        auto badge = find(head, "GameHeadView.badge");
        ASSERT_EQ(badge != nullptr, c.badge);
        // Type 1 ends here, since the checks below read the badge.
        if (!badge) continue;
        EXPECT_EQ(badge->isHidden(), c.hidden);
        EXPECT_EQ(imageOf(badge), c.image);
        auto text = find(head, "GameHeadView.badgeText");
        EXPECT_EQ(c.hidden ? "" : textOf(text), c.hidden ? "" : c.text);
        auto was = find(head, "GameHeadView.badgeWas");
        EXPECT_EQ(was ? textOf(was) : "", c.was);
        if (was) {
            auto s = *std::dynamic_pointer_cast<ui::Label>(was)->attributedText();
            // The first and the last character are both checked, so the line has to reach across
            // the whole old discount.
            EXPECT_TRUE(s.attributesAt(0).strikethrough);
            EXPECT_TRUE(s.attributesAt(s.length() - 1).strikethrough);
        }
        if (std::string(c.text) == "3折") {
            auto s = *std::dynamic_pointer_cast<ui::Label>(text)->attributedText();
            // In "3折" position 0 is the digit and position 1 the unit.
            EXPECT_EQ(s.attributesAt(1).font->size(), 9);  // the small "折"
        }
    }
}

// For type 2 a size of 0 or an empty intro drops out together with the separator. Type 1 prints
// both parts even when they are empty, and type 3 leaves the size out although the record holds
// 120.
TEST_F(GameHeadViewTest, SizeLines) {
    struct Case {
        const char* name;
        Json record;
        const char* line;
    } cases[] = {
        {"BT always both", game(1, {{"apksize", "0"}, {"game_intro", ""}}), "0M | “”"},
        {"H5: the intro only", game(3), "“好玩”"},
        {"no size", game(2, {{"apksize", "0"}}), "“好玩”"},
        {"no intro", game(2, {{"game_intro", ""}}), "120M"},
        {"both", game(2), "120M | “好玩”"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textOf(find(header(c.record), "GameHeadView.size")), c.line);
    }
}

// Tags step w + 15 each and the row is centred on that width; an empty row is 0 wide and the size
// line still sits 5 below it.
TEST_F(GameHeadViewTest, TagRowsAreCentredOnTheirSteps) {
    auto head = header(game(2, {{"top_biaoqianarr", Json::array({Json{{"biaoqian", "动作"}, {"bgcolor", "#FF982C"}},
                                                                  Json{{"biaoqian", "武侠"}, {"bgcolor", "zz"}}})}}));
    auto row = find(head, "GameHeadView.tags");
    // Measured with the call the expectations rest on, so the numbers below hold whatever the
    // font's real widths are.
    const double w = ToolClass::getSpaceLabelHeight("动作", ui::Font::system(10), ui::Screen::width(), 0.5, 0).width;
    const double w2 = ToolClass::getSpaceLabelHeight("武侠", ui::Font::system(10), ui::Screen::width(), 0.5, 0).width;
    // Each tag is w + 10 wide with a gap of 5 after it, and the last gap counts too. With two
    // texts 20 wide the row is 70, the tags cover 0 to 30 and 35 to 65, and so they sit 2.5 left
    // of the true centre.
    EXPECT_DOUBLE_EQ(row->frame().width(), w + 15 + w2 + 15);
    EXPECT_DOUBLE_EQ(row->frame().origin.x, (ui::Screen::width() - row->frame().width()) / 2);
    ASSERT_EQ(row->subviews().size(), 2u);
    EXPECT_DOUBLE_EQ(row->subviews()[0]->frame().width(), w + 10);
    EXPECT_DOUBLE_EQ(row->subviews()[1]->frame().origin.x, w + 15);
    EXPECT_EQ(row->subviews()[0]->backgroundColor(), ui::Color::fromHex(0xFF982C));
    EXPECT_EQ(row->subviews()[1]->backgroundColor(), ui::Color::clear());  // no hex digits: no colour

    // The record has no tag list at all, yet the row view must exist, because the size line is
    // placed from its bottom edge.
    auto empty = header(game(2));
    auto emptyRow = find(empty, "GameHeadView.tags");
    EXPECT_EQ(emptyRow->frame().width(), 0);
    EXPECT_DOUBLE_EQ(find(empty, "GameHeadView.size")->frame().origin.y, emptyRow->frame().maxY() + 5);
}

TEST_F(GameHeadViewTest, QuestionsAndAnswersTexts) {
    // A count of 0 replaces the sentence with an invitation that holds no number.
    auto none = header(game(2, {{"play_user_count", 0}, {"question_count", 0}}));
    EXPECT_EQ(textOf(find(none, "GameHeadView.players")), "游戏好不好玩，问问大家吧！");
    EXPECT_EQ(textOf(find(none, "GameHeadView.questions")), "游戏好不好玩？怎么玩？赶紧请教大神吧！");

    // Only the question count decides between the sentences: with 12 questions, 0 answers is still
    // printed as a number.
    auto some = header(game(2, {{"play_user_count", 3621}, {"question_count", 12}, {"answer_count", 0}}));
    const ui::Color red = ui::Color::fromHex(0xFF6C6C);
    auto players = std::dynamic_pointer_cast<ui::Label>(find(some, "GameHeadView.players"));
    EXPECT_EQ(textOf(players), "有3621人玩过该游戏");
    auto p = *players->attributedText();
    EXPECT_NE(p.attributesAt(0).color, red);
    // Positions 1 to 4 are the digits of 3621; 0 and 5 are the characters around them and must
    // keep another colour.
    for (std::size_t i = 1; i <= 4; ++i) EXPECT_EQ(p.attributesAt(i).color, red) << i;
    EXPECT_NE(p.attributesAt(5).color, red);

    auto questions = std::dynamic_pointer_cast<ui::Label>(find(some, "GameHeadView.questions"));
    EXPECT_EQ(textOf(questions), "共12条问题，收到0个回答，去逛逛吧！");
    auto q = *questions->attributedText();
    // The first number from position 1, the second from its length + 7 (UTF-16 positions).
    EXPECT_EQ(q.attributesAt(1).color, red);
    // For 12 the first number fills positions 1 and 2, and the second starts at 2 + 7 = 9. The 7
    // is the one character before the first number plus the six between the two.
    EXPECT_EQ(q.attributesAt(2).color, red);
    EXPECT_NE(q.attributesAt(3).color, red);
    EXPECT_NE(q.attributesAt(8).color, red);
    EXPECT_EQ(q.attributesAt(9).color, red);
    // Confirms the 9 by counting the text before the second number. Each of these characters is
    // one UTF-16 unit but three bytes in UTF-8, so byte offsets would colour the wrong place.
    EXPECT_EQ(ui::Utf16::length("共12条问题，收到"), 9u);
    EXPECT_NE(q.attributesAt(10).color, red);
}

}  // namespace
