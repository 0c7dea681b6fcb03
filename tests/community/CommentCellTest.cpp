// The comment row in a host of its own: the reply preview and its heights, every tap's delegate
// call, the reward badge, the level badge and reuse.
#include "CommentFixture.h"

#include "community/CommentRuleView.h"
#include "community/ReplyCell.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/Utf16.h"
#include "shell/ToolClass.h"

using namespace commenttest;
using ui::Automation;

namespace {

// A short conversation between two people. The first entry has an empty second name, so its line
// names just the writer; the other two name both writer and addressee.
const Json kThree = Json::array({reply("阿狸", "", "同感", 41), reply("小鱼", "阿狸", "一起", 42, 41),
                                 reply("阿狸", "小鱼", "好", 41, 42)});

// The lines go through ReplyCell::line, so the tests compare composed text instead of raw fields.
// The see-all line is a model in the same list and is turned into text the same way.
std::vector<std::string> lineTexts(const CommentCell::Preview& p) {
    std::vector<std::string> out;
    for (const auto& l : p.lines) out.push_back(ReplyCell::line(*l).text);
    return out;
}

}  // namespace

class CommentCellTest : public CommentFixture {
protected:
    std::shared_ptr<CommentCell> firstCell(RowsScreen& s) {
        return std::dynamic_pointer_cast<CommentCell>(s.table->cellForRow({0, 0}));
    }
};

// The see-all line is added when the count exceeds the replies delivered: 5 against 3 adds it, 3
// against 3 does not, 8 against 2 does. Without replies there is no line at all, even when the
// count says 5.
TEST_F(CommentCellTest, ReplyPreviewLinesAndRowHeights) {
    struct Case {
        std::string count;
        Json replies;
        std::vector<std::string> lines;
    } cases[] = {
        {"5", kThree, {"阿狸：同感", "小鱼回复阿狸：一起", "阿狸回复小鱼：好", "查看全部5条回复 >"}},
        {"3", kThree, {"阿狸：同感", "小鱼回复阿狸：一起", "阿狸回复小鱼：好"}},
        {"5", Json::array(), {}},
        {"8", Json::array({kThree[0], kThree[1]}), {"阿狸：同感", "小鱼回复阿狸：一起", "查看全部8条回复 >"}},
        // Entries that are not dictionaries are skipped; a count that is not a number reads 0.
        {"x", Json::array({"junk", kThree[0], 5}), {"阿狸：同感"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count + " / " + std::to_string(c.replies.size()));
        auto model = CommentModel::modelWithDict(comment("100", c.replies, c.count));
        auto preview = CommentCell::replyPreview(*model);
        EXPECT_EQ(lineTexts(preview), c.lines);
        double sum = 0;
        for (std::size_t i = 0; i < preview.heights.size(); ++i) {
            // A line's height is its text measured at 14 points in the screen's width less 105,
            // plus 10 for spacing. The preview's height is the plain sum of these.
            const double measured =
                ToolClass::getSpaceLabelHeight(c.lines[i], ui::Font::system(14), ui::Screen::width() - 105, 0, 0)
                    .height;
            EXPECT_DOUBLE_EQ(preview.heights[i], measured + 10);
            sum += preview.heights[i];
        }
        EXPECT_DOUBLE_EQ(preview.height, sum);
        // A row is the comment's text height plus the preview plus a fixed 145. With no replies
        // the sum is 0, so text and 145 remain; a picture on top of that makes it text plus 235.
        EXPECT_DOUBLE_EQ(CommentCell::rowHeight(*model), CommentCell::contentHeight(*model) + sum + 145);
        // Any picture reserves 90.
        Json withPictures = comment("100", c.replies, c.count);
        withPictures["pic_list"] = pictures(1);
        EXPECT_DOUBLE_EQ(CommentCell::rowHeight(*CommentModel::modelWithDict(withPictures)),
                         CommentCell::rowHeight(*model) + 90);
    }
    // The see-all line carries the comment's id.
    auto model = CommentModel::modelWithDict(comment("100", kThree, "5"));
    EXPECT_EQ(CommentCell::replyPreview(*model).lines.back()->cid, "100");
}

// Link type 1 is the writer, 2 the user replied to and 3 the see-all line, whose model carries its
// whole text as user_nickname and "reply" as tonickname. When nobody is replied to, the colon
// belongs to the writer's link, so an entry without names still has the colon to tap.
TEST_F(CommentCellTest, ReplyLinePartsAndTheirTappableRanges) {
    struct Case {
        Json reply;
        std::string text;
        std::vector<std::pair<std::string, int>> links;
    } cases[] = {
        {reply("小鱼", "阿狸", "一起"), "小鱼回复阿狸：一起", {{"小鱼", 1}, {"阿狸", 2}}},
        {reply("阿狸", "", "同感"), "阿狸：同感", {{"阿狸：", 1}}},
        {reply("阿狸", "阿狸", "自问自答"), "阿狸回复阿狸：自问自答", {{"阿狸", 1}, {"阿狸", 2}}},
        {Json{{"user_nickname", "查看全部9条回复 >"}, {"tonickname", "reply"}}, "查看全部9条回复 >",
         {{"查看全部9条回复 >", 3}}},
        {Json{{"content", "无名"}}, "：无名", {{"：", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto line = ReplyCell::line(*CommentModel::modelWithDict(c.reply));
        EXPECT_EQ(line.text, c.text);
        ASSERT_EQ(line.links.size(), c.links.size());
        for (std::size_t i = 0; i < c.links.size(); ++i) {
            // Ranges count UTF-16 units while the text is a UTF-8 std::string, so they must be cut
            // with Utf16 and not with substr: a two-character name is 2 units but 6 bytes.
            const auto& r = line.links[i].range;
            EXPECT_EQ(ui::Utf16::substring(line.text, r), c.links[i].first);
            EXPECT_EQ(line.links[i].type, c.links[i].second);
        }
    }
}

TEST_F(CommentCellTest, EachTapGoesToItsDelegateCall) {
    signIn();
    Json c = comment("100", kThree, "5");
    c["pic_list"] = pictures(2);
    // The first row has three replies and a count of 5, so its preview ends in the see-all line.
    // The second has one reply whose writer and addressee share a name.
    auto screen = showRows(Json::array({c, comment("101", Json::array({reply("老王", "老王", "嗯", 51, 51)}), "1")}));
    auto cell = firstCell(*screen);
    ASSERT_NE(cell, nullptr);
    // Before the first tap this returns an empty Call, so a tap that reached nobody fails the
    // comparison instead of reading the back of an empty vector.
    auto last = [&] { return screen->calls.empty() ? Call{} : screen->calls.back(); };

    Automation::tap(cell->headImg);
    settle();
    EXPECT_EQ(last().what, "income");
    EXPECT_EQ(last().arg, 1);
    EXPECT_EQ(last().model->cid, "100");

    // The names of "小鱼回复阿狸：一起": the replier (1) and the user replied to (2).
    auto second = cell->replyView->cells().at(1)->commentLabel;
    // The link's point is in the label's own coordinates, while tapAt works on the whole screen,
    // hence the conversion with a null target.
    Automation::tapAt(second->convertPointTo(*second->pointOfLink(0), nullptr));
    settle();
    EXPECT_EQ(last().what, "income");
    EXPECT_EQ(last().arg, 1);
    EXPECT_EQ(last().model->user_nickname, "小鱼");
    Automation::tapAt(second->convertPointTo(*second->pointOfLink(1), nullptr));
    settle();
    EXPECT_EQ(last().arg, 2);
    EXPECT_EQ(last().model->tonickname, "阿狸");

    ASSERT_TRUE(Automation::tapLink("查看全部5条回复 >"));
    settle();
    EXPECT_EQ(last().what, "detail");
    EXPECT_EQ(last().arg, 1);
    EXPECT_EQ(last().model->cid, "100");
    // The delegate gets the see-all line's own model, recognisable by "reply" as its tonickname
    // and tied to the comment by its cid.
    EXPECT_EQ(last().model->tonickname, "reply");

    // A line away from its names: the comment's detail at its replies.
    auto first = cell->replyView->cells().at(0)->commentLabel;
    // Five from the right edge is well past this short line's only link, so the tap falls on the
    // label itself.
    Automation::tapAt(first->convertPointTo({first->frame().width() - 5, first->frame().height() / 2}, nullptr));
    settle();
    EXPECT_EQ(last().what, "detail");
    // Here the delegate gets the comment's model, not the model of the tapped line.
    EXPECT_EQ(last().model, cell->commentModel);

    Automation::tap(cell->msgBtn);
    settle();
    EXPECT_EQ(last().what, "reply");
    EXPECT_EQ(last().model->cid, "100");

    // One name twice: each place opens its own user.
    auto other = std::dynamic_pointer_cast<CommentCell>(screen->table->cellForRow({0, 1}));
    ASSERT_NE(other, nullptr);
    auto twice = other->replyView->cells().at(0)->commentLabel;
    ASSERT_EQ(twice->links().size(), 2u);
    Automation::tapAt(twice->convertPointTo(*twice->pointOfLink(1), nullptr));
    settle();
    EXPECT_EQ(last().what, "income");
    // The argument 2 shows that the tapped position decides which user opens; looking the name up
    // in the text would find the first place instead.
    EXPECT_EQ(last().arg, 2);

    // The row was built while signed in and is not rebuilt. The same button now reports "login"
    // instead of "reply", so the user is checked at the moment of the tap.
    TempData::setuserdata(nullptr);
    Automation::tap(cell->msgBtn);
    settle();
    EXPECT_EQ(last().what, "login");
}

// The two badges are independent: points follow the reward and the level badge follows the level.
// Reward 0 with level 5 shows a level badge without points. Level 9 has no name, yet its badge is
// visible with an empty text.
TEST_F(CommentCellTest, RewardLevelAndMedals) {
    struct Case {
        int reward;
        int level;
        bool badge;
        std::string name;
    } cases[] = {{0, 0, false, ""}, {150, 3, true, "黄金"}, {0, 5, true, "钻石"}, {20, 9, true, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level));
        Json j = comment("100");
        j["reward_intergral_amount"] = c.reward;
        j["user_level"] = c.level;
        j["pay_level"] = 2;
        j["answer_level"] = 4;
        auto screen = showRows(Json::array({j}));
        auto cell = firstCell(*screen);
        EXPECT_EQ(cell->pointLab->isHidden(), c.reward == 0);
        EXPECT_EQ(cell->youLab->isHidden(), c.reward == 0);
        if (c.reward) {
            EXPECT_EQ(cell->pointLab->text(), "  积分+" + std::to_string(c.reward));
        }
        // The badge is shown or hidden through the label's superview, so the label's own isHidden
        // would not tell.
        EXPECT_EQ(!cell->levelLab->superview()->isHidden(), c.badge);
        if (c.badge) {
            EXPECT_EQ(cell->levelLab->text(), c.name);
        }
        EXPECT_TRUE(Automation::isTextShown("玩家100"));
        nav()->pop(false);
        settle();
    }
    // The reward badge opens the rules over the current screen.
    Json j = comment("100");
    j["reward_intergral_amount"] = 150;
    auto screen = showRows(Json::array({j}));
    Automation::tap(firstCell(*screen)->pointLab);
    settle();
    auto rules = byId("CommentRuleView");
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0]->superview(), screen->view());
}

// The first comment switches on every optional part: pictures, replies, points, like and level.
// The second has none of them, so whatever the cell fails to reset stays visible and is caught.
TEST_F(CommentCellTest, ReuseSetsEveryViewAgain) {
    Json a = comment("100", kThree, "5");
    a["pic_list"] = pictures(5);
    a["reward_intergral_amount"] = 100;
    a["me_like"] = "1";
    a["user_level"] = 2;
    auto screen = showRows(Json::array({a}));
    auto cell = firstCell(*screen);
    // Of the five pictures the row shows three. The four reply cells are the three replies and the
    // see-all line, added because 5 is more than 3.
    EXPECT_EQ(cell->photoView->buttons().size(), 3u);
    EXPECT_EQ(cell->replyView->cells().size(), 4u);
    EXPECT_EQ(cell->zanLab2->textColor(), ui::Color::fromHex(0xFF982C));
    // The model is set straight on the live cell, which guarantees that the same views are used
    // twice; scrolling would leave it to the table which cell comes back.
    cell->setCommentModel(CommentModel::modelWithDict(comment("101")));
    settle();
    EXPECT_TRUE(cell->photoView->buttons().empty());
    EXPECT_TRUE(cell->replyView->cells().empty());
    EXPECT_TRUE(cell->pointLab->isHidden());
    EXPECT_TRUE(cell->levelLab->superview()->isHidden());
    EXPECT_EQ(cell->zanLab2->textColor(), ui::Color::fromHex(0x999999));
    EXPECT_EQ(cell->contentLab->text(), "评论101");
    // No replies: the bar 30 below the text.
    EXPECT_DOUBLE_EQ(cell->zanView->frame().minY(), cell->contentLab->frame().maxY() + 30);
}
