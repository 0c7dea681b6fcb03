// The community screens with long texts and many rows, on each phone: a long review reason scrolls
// above the rules link and the button, more than twelve style labels grow their card, the comment
// writer's placeholder shows both sentences and its rules pop-up ends the typing first, a long
// question keeps its "...", the message centre reaches the screen's bottom with the tab bar hidden, and
// long nicknames on the question detail are cut before the asker's badge and an answer's medals.
#include <memory>
#include <string>

#include "QuestionFixture.h"
#include "community/AskQuestionCell1.h"
#include "community/AskQuestionDetailVC.h"
#include "community/MessageVC.h"
#include "community/MsgDetailVC.h"
#include "community/PersonalStyleSetVC.h"
#include "community/UserAskQuestionCell.h"
#include "community/UserAskQuestionVC.h"
#include "community/WriteCommentVC.h"
#include "platform/render/PackageImages.h"
#include "platform/ui/ImageSource.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/Utf16.h"
#include "shell/BaseNavVC.h"
#include "support/LayoutCheck.h"

using qa::ok;
using ui::Automation;
namespace layout = test::layout;

namespace {

// Joins whole copies, so multi-byte characters are never split. A count of zero or less gives an
// empty string.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The screen that presents the comment writer and also serves as its delegate. Its callback does
// nothing, since the test ends without publishing.
class Opener : public ui::ViewController, public WriteCommentVCDelegate {
public:
    void publishSuccess() override {}
};

class LongDataCommunityTest : public layout::OnPhones<QuestionFixture> {
protected:
    // The base set-up comes first because signing in relies on what it prepares.
    void SetUp() override {
        layout::OnPhones<QuestionFixture>::SetUp();
        signIn();
    }
};

}  // namespace

TEST_P(LongDataCommunityTest, ALongReviewReasonScrollsAboveTheRulesLinkAndTheButton) {
    // Sixty copies of a nine-character phrase make a reason of 540 characters, long enough to need
    // scrolling. The reply is scripted before the page is pushed, so it is there when the page
    // asks.
    h.reply("get_comment_verify", ok({{"gamename", "星海争锋"}, {"release_time", 1700000000}, {"verify_status", -1},
                                      {"reason", repeat("内容涉及广告引流，", 60)}, {"gameid", "1001"},
                                      {"game_type", 1}, {"is_modify", 1}}));
    auto vc = std::make_shared<MsgDetailVC>();
    // The page gets its type, id and status before it is pushed, and the status matches the -1 in
    // the scripted reply.
    vc->setMsgType(2);
    vc->setComment_id("77");
    vc->setVerify_status("-1");
    push(vc);
    settle(1);
    auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(byId("MsgDetailVC.scroll"));
    auto rule = byId("MsgDetailVC.rule");
    ASSERT_TRUE(scroll && rule);
    // Compared in screen coordinates, so the check does not depend on which views hold the scroll
    // area and the link.
    EXPECT_LE(layout::onScreen(*scroll).maxY(), layout::onScreen(*rule).y());
    EXPECT_TRUE(layout::noTextsOverlap(vc->view()));
    // Overlaps are checked at both ends of the scroll, since text that is clear of the link at the
    // top could still run into it at the bottom.
    scroll->setContentOffset(scroll->maxContentOffset(), false);
    settle(0.1);
    EXPECT_TRUE(layout::noTextsOverlap(vc->view()));
    EXPECT_TRUE(layout::insideScreen(vc->view()));
}

TEST_P(LongDataCommunityTest, MoreThanTwelveStyleLabelsGrowTheirCard) {
    Json offered = Json::array();
    // Twenty labels go past the twelve of the test's name. Their ids run from 1 to 20 and reappear
    // in the view identifiers, so "offer.20" is the last one. The user starts with no labels, so a
    // chip can only come from the tap below.
    for (int i = 1; i <= 20; ++i) offered.push_back({{"label_id", i}, {"label_name", "标签" + std::to_string(i)}, {"label_type", 1}});
    h.reply("community_label_page",
            ok({{"label_max_length", 30}, {"labels_length", 0}, {"user_labels", Json::array()}, {"labels_list", offered}}));
    nav()->push(std::make_shared<PersonalStyleSetVC>(), false);
    settle();
    auto vc = std::dynamic_pointer_cast<PersonalStyleSetVC>(h.currentVC());
    ASSERT_TRUE(vc);
    auto card = byId("PersonalStyleSetVC.group1");
    ASSERT_TRUE(card);
    EXPECT_TRUE(layout::insideCard(card));
    EXPECT_TRUE(layout::noTextsOverlap(card));
    // The twentieth lies inside the card and the pager, and the page scrolls far enough to tap it.
    EXPECT_GE(vc->mainScroll->contentSize().height, vc->allLabView->frame().y() + vc->pageControl->frame().maxY());
    // The last label may lie below the visible part, and a tap needs it on screen, so the page
    // goes to its end first.
    vc->mainScroll->setContentOffset(vc->mainScroll->maxContentOffset(), false);
    settle(0.1);
    auto last = byId("PersonalStyleSetVC.offer.20");
    ASSERT_TRUE(last);
    EXPECT_LE(last->frame().maxY(), card->frame().height());
    // The card must also fit the pager that holds it, or its lower rows would be clipped even
    // though the card itself had grown.
    EXPECT_LE(card->frame().maxY(), vc->labScroll->frame().height());
    tapView(last);
    // Back to the top before looking for the chip that the tap should have added.
    vc->mainScroll->setContentOffset({0, 0}, false);
    settle(0.1);
    EXPECT_TRUE(byId("PersonalStyleSetVC.chip.20"));
    EXPECT_TRUE(layout::insideCard(byId("PersonalStyleSetVC.chip.20")));
}

TEST_P(LongDataCommunityTest, TheCommentWriterShowsItsPlaceholderAndItsRulesCloseWhileTyping) {
    auto opener = std::make_shared<Opener>();
    push(opener);
    auto writer = std::make_shared<WriteCommentVC>();
    writer->setGamename("剑影江湖");
    writer->setGameid("1002");
    writer->setDelegate(opener);
    // The writer is presented inside a navigation controller of its own, so the opener has to be
    // on screen beforehand.
    opener->present(std::make_shared<BaseNavVC>(writer), false);
    settle(1);
    auto place = byId("WriteCommentVC.placeholder");
    ASSERT_TRUE(place);
    EXPECT_TRUE(layout::nothingCut(place));
    // The card is two levels above the placeholder, hence the double step up.
    EXPECT_TRUE(layout::insideCard(place->superview()->superview()));

    // Typing, then the rules: the keyboard goes first, so "关闭" can be reached.
    tapView(writer->contentText, 0.5);
    ASSERT_TRUE(ui::Keyboard::shared().isVisible());
    // This draft is there to be checked at the end: neither hiding the keyboard nor closing the
    // rules may lose it.
    Automation::type("好玩");
    tapId("WriteCommentVC.rule");
    EXPECT_FALSE(ui::Keyboard::shared().isVisible());
    auto close = byId("CommentRuleView.close");
    ASSERT_TRUE(close);
    // Checked on top of the hidden keyboard, because the button has to be within reach for the tap
    // that follows.
    EXPECT_TRUE(layout::aboveKeyboard(close));
    EXPECT_TRUE(layout::noTextsOverlap(byId("OverlayView.card")));
    tapView(close);
    EXPECT_FALSE(byId("CommentRuleView"));
    EXPECT_EQ(writer->contentText->text(), "好玩");
}

TEST_P(LongDataCommunityTest, ALongQuestionKeepsItsDotsInTwoLines) {
    Json list = Json::array();
    // The question is a 17-character sentence three times over, 51 characters in all, so it must
    // be shortened. The name and the answer count are long too, to crowd the rest of the card.
    for (int i = 1; i <= 3; ++i)
        list.push_back({{"qid", i},
                        {"gamename", "一个名字很长很长很长很长的游戏"},
                        {"gameicon", ""},
                        {"content", repeat("这个副本的最后一关怎么打才能过去呢", 3)},
                        {"a_count", 12345},
                        {"last_answer_time", 1700000000},
                        {"add_time", 1690000000},
                        {"reward_intergral", 500},
                        {"is_answered", 0},
                        {"verify_status", 1}});
    h.reply("user_qas", ok({{"userinfo", {{"user_icon", ""}, {"user_nickname", "答题王"}, {"user_level", 4}}},
                            {"can_answer_game_list", Json::array()},
                            {"is_more", 0},
                            {"list", list}}));
    auto vc = std::make_shared<UserAskQuestionVC>();
    vc->setUid(7);
    push(vc);
    int rows = 0;
    for (const auto& v : Automation::findByClass("UserAskQuestionCell")) {
        auto cell = std::static_pointer_cast<UserAskQuestionCell>(v);
        // Cells without a question are passed over and not counted.
        if (!cell->questionModel) continue;
        ++rows;
        EXPECT_TRUE(layout::nothingCut(cell->questionLab));
        // The dots must be in the label's text itself; an ellipsis added only while drawing would
        // not satisfy this.
        EXPECT_NE(cell->questionLab->text().find("..."), std::string::npos);
        EXPECT_TRUE(layout::noTextsOverlap(cell->card));
        EXPECT_TRUE(layout::insideCard(cell->card));
    }
    // Without this the test would pass with no question on screen, as the loop would check
    // nothing.
    EXPECT_GT(rows, 0);
}

// The question mark sits within the first line, so the label's two lines hold the question cut at
// 25 units on the answer tab and 28 on the question tab, with its "..." shown.
TEST_P(LongDataCommunityTest, LongQuestionsAreCutAt25And28AndShowTwoLines) {
    // Real images matter here because the mark's size takes part in the line layout, and so in the
    // number of lines.
    render::PackageImages::install();  // the question mark as the app draws it
    const std::string content = repeat("这个副本的最后一关怎么打才能过去呢", 3);
    Json question = {{"qid", 1},           {"gamename", "星海争锋"}, {"gameicon", ""},
                     {"content", content}, {"a_count", 3},          {"last_answer_time", 1700000000},
                     {"add_time", 1690000000}, {"reward_intergral", 0}, {"is_answered", 0},
                     {"verify_status", 1}};
    h.reply("user_qas", ok({{"userinfo", {{"user_icon", ""}, {"user_nickname", "答题王"}, {"user_level", 4}}},
                            {"can_answer_game_list", Json::array()},
                            {"is_more", 0},
                            {"list", Json::array({question})}}));
    // The two tabs load from separate replies, and both are scripted with the same question before
    // the page opens.
    h.reply("user_question", ok(Json::array({question})));
    auto vc = std::make_shared<UserAskQuestionVC>();
    vc->setUid(7);
    push(vc);
    const std::string pic = ui::Markup::kPictureMark;
    // Shared by both tabs. An assertion that fails in here leaves only the lambda, so the test
    // goes on to the other tab.
    auto check = [&](const std::shared_ptr<ui::RichLabel>& label, std::size_t cut) {
        ASSERT_TRUE(label);
        // The text is the picture mark, a space, the cut question and the dots. The cut is counted
        // in UTF-16 units, one for each of these characters: 25 keeps the first sentence of 17 and
        // 8 more, 28 keeps 11 more.
        EXPECT_EQ(label->markup().text, pic + " " + ui::Utf16::prefix(content, cut) + "...");
        EXPECT_EQ(label->makeLayout()->lineCount(), 2);
        EXPECT_TRUE(layout::nothingCut(label));
    };
    // The same question is at row 1 in the answer table but at row 0 in the question table.
    auto answer = std::dynamic_pointer_cast<UserAskQuestionCell>(vc->ansTable->cellForRow(ui::IndexPath::forRow(1, 0)));
    ASSERT_TRUE(answer);
    check(answer->questionLab, 25);
    // The phone's name is part of the snapshot's name, so the runs do not overwrite each other's
    // pictures.
    snap(std::string("qa-answers-") + GetParam());
    ASSERT_TRUE(h.tap("我的提问"));
    settle();
    snap(std::string("qa-questions-") + GetParam());
    auto asked = std::dynamic_pointer_cast<UserAskQuestionCell>(vc->quesTable->cellForRow(ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(asked);
    check(asked->questionLab, 28);
    // The loader is static and would outlive this test, so it is cleared for those that follow.
    ui::ImageSource::setLoader(nullptr);
}

TEST_P(LongDataCommunityTest, TheMessageCentreReachesTheBottomWhileTheTabBarHides) {
    h.reply("get_user_info", ok({{"username", "alice"}, {"token", "tk1"}, {"uid", 7}}));
    auto centre = push(MessageVC::create());
    settle(1);
    auto table = centre->msgTable;
    ASSERT_TRUE(table);
    // A precondition for the next check: with the tab bar still up, the table could not be
    // expected to reach the bottom edge.
    ASSERT_TRUE(centre->hidesBottomBarWhenPushed);
    EXPECT_DOUBLE_EQ(layout::onScreen(*table).maxY(), ui::Screen::height());
}

TEST_P(LongDataCommunityTest, LongNicknamesOnTheQuestionDetailAreCutBeforeBadgeMedalsAndPoints) {
    // Forty characters, too wide for one line on a phone, so the name has to be cut.
    const std::string name = repeat("很长的昵称", 8);
    Json answers = Json::array();
    // One answer with a short reward, one with none and one with six digits, which leaves the
    // medals the least room. The remainder keeps the user ids apart: 50 gives 21, 0 gives 20 and
    // 123456 gives 24.
    for (int reward : {50, 0, 123456})
        answers.push_back({{"uid", 20 + reward % 7}, {"user_nickname", name}, {"user_icon", ""}, {"user_level", 4},
                           {"pay_level", 1}, {"sign_level", 2}, {"comment_level", 3}, {"answer_level", 4},
                           {"content", "先练级再打副本"}, {"add_time", 1700000000}, {"reward_intergral", reward}});
    h.reply("question_info",
            ok({{"gameid", "1001"}, {"game_type", 2}, {"gamename", "三国志"}, {"gameicon", ""}, {"question_count", 12},
                {"uid", 9}, {"user_nickname", name}, {"user_icon", ""}, {"user_level", 3}, {"pay_level", 1},
                {"sign_level", 1}, {"comment_level", 1}, {"answer_level", 2}, {"content", "新手怎么玩？"},
                {"add_time", 1700000000}, {"a_count", 3}, {"can_answer", 0}, {"answer_list", answers}}));
    auto vc = std::make_shared<AskQuestionDetailVC>();
    vc->setQid(55);
    push(vc);
    settle(1);
    // The asker: the level badge after the cut name, whole on screen.
    ASSERT_TRUE(vc->levelBadge);
    // A hidden badge could still have a frame that passes the position check, so its visibility is
    // tested separately.
    EXPECT_FALSE(vc->levelBadge->isHidden());
    EXPECT_LE(layout::onScreen(*vc->levelBadge).maxX(), ui::Screen::width() - 15 + 0.01);
    EXPECT_TRUE(layout::insideScreen(vc->headView));
    EXPECT_TRUE(layout::noTextsOverlap(vc->headView));
    // The answers: the medals end before "积分" when the answer earned points.
    int rows = 0;
    for (const auto& v : Automation::findByClass("AskQuestionCell1")) {
        auto cell = std::static_pointer_cast<AskQuestionCell1>(v);
        if (!cell->questionModel) continue;
        ++rows;
        // The reward names the row in a failure message, as the loop otherwise gives no hint which
        // answer broke.
        SCOPED_TRACE(cell->questionModel->reward_intergral);
        EXPECT_TRUE(layout::cutInside(cell->nameLab));
        // The margin of 15 holds for every answer; one that earned points has the tighter limit
        // below as well.
        EXPECT_LE(cell->medalView->frame().maxX(), ui::Screen::width() - 15 + 0.01);
        if (cell->questionModel->reward_intergral != 0) {
            EXPECT_LE(cell->medalView->frame().maxX(), cell->pointWordLab->frame().x());
        }
        EXPECT_TRUE(layout::noTextsOverlap(cell));
    }
    EXPECT_GE(rows, 2);  // the rows on screen: two on the smallest phone
}

// Runs every test of this class on each phone; the phone's name is what GetParam() returns for the
// snapshots.
INSTANTIATE_TEST_SUITE_P(Phones, LongDataCommunityTest, layout::phones());
