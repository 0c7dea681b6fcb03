// The scoring card of human service: the grid of at most eight staff, the answer panel and the rows
// it moves, rating satisfied or with a remark, the badge refresh matched by staff id, and a user
// without a mobile who binds one from the card.
#include <string>

#include "account/BindMobVC.h"
#include "community/SendQuestionOrAnswerView.h"
#include "net/RequestRoad.h"
#include "ServiceFixture.h"
#include "service/HumanServerVC.h"
#include "service/ScoreButton.h"

using service::ok;
using service::refused;

namespace {

// n staff, kid 11, 12, ...; the ones in `rated` already rated.
Json staff(int n, std::initializer_list<int> rated = {}) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i) {
        int opinion = 0;
        // The numbers in `rated` are positions counted from 0, not staff ids: staff(5, {4}) marks
        // the fifth entry, whose kid is 15. The comparison yields 0 or 1, the form is_opinion
        // takes in the reply.
        for (int r : rated) opinion |= (r == i);
        list.push_back(Json{{"kid", 11 + i}, {"kf_name", "客服" + std::to_string(i + 1)}, {"is_opinion", opinion}});
    }
    return list;
}

}  // namespace

class ScoreCardTest : public ServiceFixture {
protected:
    // Four staff can still be rated and the last one, position 4, is done already, so the default
    // list shows both looks.
    void SetUp() override {
        ServiceFixture::SetUp();
        h.reply("vip_kefu_info", ok(Json{{"level", 0}}));
        h.reply("kefu_infov2", ok(Json{{"kefu_phone", "400"}, {"ts_email", "a@b.c"},
                                       {"zrv_kf", {{"qq_num", "8000"}, {"qq_qun", "1234"}, {"qq_qun_key", "k"}}}}));
        h.reply("kefu_list", ok(staff(5, {4})));
        h.reply("kefu_opinion", ok(""));
    }
    // An empty mob signs in a user without a mobile, who sees the card but cannot rate.
    std::shared_ptr<HumanServerVC> open(const std::string& mob = "13800138000") {
        signIn(mob);
        vc = push(std::make_shared<HumanServerVC>());
        return vc;
    }
    // Takes the position in the grid, not the staff id; at() throws on a bad index where [] would
    // read outside the list.
    std::shared_ptr<ScoreButton> button(int i) { return vc->scoreBtns.at(static_cast<std::size_t>(i)); }
    // The scoring card sits low on the page, so it is scrolled into view before the tap. Both the
    // scroll and the button lookup need a card that has been built.
    void tapStaff(int i) {
        vc->mainScroll->scrollRectToVisible(vc->backView1->frame(), false);
        settle(0.1);
        tapView(button(i));
    }
    // A width of 375 gives (375 - 60) / 3 = 105, and with gaps of 10 the columns start at 10, 125
    // and 240.
    double side() const { return (ui::Screen::width() - 60) / 3; }
    // Gives the resting place, with no panel open. For i = 4 on a width of 375: column 1, row 1,
    // so x = 10 + 115 = 125 and y = 80 + 115 = 195. The heading is 80 high, or 130 while it asks
    // for a mobile.
    ui::Rect cell(int i, double heading = 80) const {
        const double s = side();
        return {10 + (s + 10) * (i % 3), heading + (s + 10) * (i / 3), s, s};
    }
    // The pointer may outlive the panel's removal from the card, so being attached to a parent is
    // what counts as open.
    bool panelOpen() const { return vc->scoreView && vc->scoreView->superview(); }
    // Matches the whole text, since "满意" is also contained in "不满意". If several views show it, the
    // last one found is tapped.
    void answer(const std::string& title) {
        ASSERT_TRUE(vc->scoreView);
        ui::ViewPtr target;
        for (const auto& v : ui::Automation::findAll([&](const ui::View& v) { return v.displayedText() == title; }))
            target = v;
        tapView(target);
    }

    std::shared_ptr<HumanServerVC> vc;
};

TEST_F(ScoreCardTest, GridOfThreeAndOfTen) {
    struct Case {
        int n;
        std::size_t shown;
    };
    // The three sizes cover a single full row, a list longer than the limit of eight, and an empty
    // one, which still shows the card and its headings.
    for (const Case c : {Case{3, 3}, Case{10, 8}, Case{0, 0}}) {
        SCOPED_TRACE(c.n);
        h.reply("kefu_list", ok(staff(c.n)));
        open();
        EXPECT_TRUE(h.shows("点击头像，为客服评分"));
        EXPECT_TRUE(h.shows("服务好不好，你来评"));
        EXPECT_FALSE(h.shows("需绑定手机后进行评分哦>>"));
        ASSERT_EQ(vc->scoreBtns.size(), c.shown);
        // Checking place, tag and id together shows that the order of the list is kept and that
        // the surplus is cut from its end: of ten staff, ids 11 to 18 remain.
        for (std::size_t i = 0; i < c.shown; ++i) {
            EXPECT_EQ(button(static_cast<int>(i))->frame(), cell(static_cast<int>(i))) << i;
            EXPECT_EQ(button(static_cast<int>(i))->tag(), 100 + static_cast<int>(i));
            EXPECT_EQ(button(static_cast<int>(i))->kid, 11 + static_cast<int>(i));
        }
        // Three rows reserved whatever the list holds, 10 below the mail strip.
        EXPECT_EQ(vc->backView1->frame().height(), (side() + 10) * 3 + 80);
        EXPECT_EQ(vc->backView1->frame().y(), vc->mobView->frame().maxY() + 10);
        nav()->pop(false);
        settle();
    }
}

TEST_F(ScoreCardTest, LooksByRatingAndARatedTapOpensNothing) {
    open();
    // Must stop the test on a short list, because button(4) would throw below.
    ASSERT_EQ(vc->scoreBtns.size(), 5u);
    EXPECT_EQ(button(0)->titleLab->text(), "客服1");
    EXPECT_TRUE(button(0)->pingLab->isHidden());
    EXPECT_EQ(button(0)->headImg->displayedImageNames(), std::vector<std::string>{"zrv_ser_head2"});
    EXPECT_FALSE(button(4)->pingLab->isHidden());
    EXPECT_EQ(button(4)->headImg->displayedImageNames(), std::vector<std::string>{"zrv_ser_head1"});
    EXPECT_EQ(button(4)->backgroundColor(), ui::Color::fromHex(0xF2F2F2));
    tapStaff(4);
    EXPECT_FALSE(panelOpen());
    EXPECT_FALSE(button(4)->pingLab->isHidden());
    EXPECT_EQ(sent("kefu_opinion"), 0u);
}

TEST_F(ScoreCardTest, ThePanelMovesTheLowerRowsAndASecondTapMovesIt) {
    h.reply("kefu_list", ok(staff(8)));
    open();
    // Measured before any panel opens, so the later heights can be checked as a difference of 60.
    const double rest = vc->backView1->frame().height();
    // Second row: only the third row moves.
    tapStaff(4);
    ASSERT_TRUE(panelOpen());
    EXPECT_TRUE(h.shows("满意"));
    EXPECT_TRUE(h.shows("不满意"));
    // On a width of 375 this is 195 + 105 + 10 = 310, exactly where the third row rests; that row
    // moves down to 370 to make room.
    EXPECT_EQ(vc->scoreView->frame().y(), cell(4).maxY() + 10);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(button(i)->frame(), i >= 6 ? cell(i).offsetBy(0, 60) : cell(i)) << i;
    EXPECT_EQ(vc->backView1->frame().height(), rest + 60);
    EXPECT_EQ(button(4)->titleLab->textColor(), ui::Color::fromHex(0xFF982C));

    // A first-row tap closes that panel and opens one under its own row.
    tapStaff(1);
    ASSERT_TRUE(panelOpen());
    // Counts the panels on screen, because vc->scoreView refers to just one and would not reveal
    // an old one left behind.
    EXPECT_EQ(ui::Automation::findAll([](const ui::View& v) { return v.identifier() == "HumanServerVC.scoreView"; }).size(),
              1u);
    EXPECT_EQ(vc->scoreView->frame().y(), cell(1).maxY() + 10);
    // Buttons 6 and 7 were already moved by the first panel, yet they stand 60 below their rest
    // and not 120: each shift starts from the resting place.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(button(i)->frame(), i >= 3 ? cell(i).offsetBy(0, 60) : cell(i)) << i;
    EXPECT_EQ(button(4)->titleLab->textColor(), ui::Color::fromHex(0x666666));
    EXPECT_EQ(vc->backView1->frame().height(), rest + 60);

    // Third row: nothing moves.
    tapStaff(7);
    // There is no row below the third to push down, and the rows moved by the previous panel must
    // have returned to rest.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(button(i)->frame(), cell(i)) << i;
}

TEST_F(ScoreCardTest, SatisfiedThenARefreshMatchedByStaffId) {
    open();
    tapStaff(1);
    // The server lists its staff in another order now: the marks follow the ids.
    Json reordered = Json::array({Json{{"kid", 15}, {"kf_name", "客服5"}, {"is_opinion", 1}},
                                  Json{{"kid", 12}, {"kf_name", "客服2"}, {"is_opinion", 1}},
                                  Json{{"kid", 11}, {"kf_name", "客服1"}, {"is_opinion", 0}}});
    // Replaced after the page has loaded and before the answer, because the answer sets off the
    // refresh: any earlier and the grid itself would be built in the new order.
    h.reply("kefu_list", ok(reordered));
    answer("满意");
    EXPECT_FALSE(panelOpen());
    ASSERT_EQ(sent("kefu_opinion"), 1u);
    // Position 1 holds kid 12; sending the position in place of the id would show here.
    EXPECT_EQ(lastValue("kefu_opinion", "kid"), "12");
    EXPECT_EQ(lastValue("kefu_opinion", "type"), "1");
    EXPECT_EQ(lastValue("kefu_opinion", "remark"), "");
    EXPECT_TRUE(h.toastShown("感谢您对我们工作的肯定"));
    EXPECT_EQ(sent("kefu_list"), 2u);
    EXPECT_FALSE(button(1)->pingLab->isHidden());
    EXPECT_EQ(button(1)->titleLab->text(), "客服2");
    // The first entry of the new list is rated, but it is kid 15. Matching by position would put
    // its mark on button 0, which belongs to kid 11 and must stay unrated.
    EXPECT_TRUE(button(0)->pingLab->isHidden());
    EXPECT_TRUE(button(2)->pingLab->isHidden());  // not in the new list: as it was
    // Kid 15 moved from the last position to the first and keeps its mark on button 4.
    EXPECT_FALSE(button(4)->pingLab->isHidden());
    // Rated now: a tap opens nothing.
    tapStaff(1);
    EXPECT_FALSE(panelOpen());
}

TEST_F(ScoreCardTest, DissatisfiedWithARemarkAndAClosedQuestionnaire) {
    open();
    tapStaff(2);
    answer("不满意");
    EXPECT_FALSE(panelOpen());
    auto sheet = std::dynamic_pointer_cast<SendQuestionOrAnswerView>(byId("SendQuestionOrAnswerView"));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->superview(), nav()->view());
    EXPECT_TRUE(h.shows("满意度调查问卷"));
    EXPECT_TRUE(h.shows("请描述您所不满意的地方，我们将认真听取您的意见并及时改正"));
    EXPECT_EQ(sheet->wordLimit, 100);
    // The field has the focus as soon as the sheet opens, which lets the test type later without
    // tapping it.
    EXPECT_TRUE(sheet->replyText->isFirstResponder());
    // Closed from outside: nothing sent.
    h.tapAt(187, 100);
    settle(1);
    EXPECT_FALSE(byId("SendQuestionOrAnswerView"));
    EXPECT_EQ(sent("kefu_opinion"), 0u);

    // A closed sheet leaves the person unrated, so the same button opens the panel again.
    tapStaff(2);
    answer("不满意");
    ASSERT_TRUE(byId("SendQuestionOrAnswerView"));
    tapText("确认评分");
    // An empty remark is refused and the sheet stays open, so the typing that follows goes into
    // the same field.
    EXPECT_TRUE(h.toastShown("请输入内容"));
    ASSERT_TRUE(ui::Automation::type("回复太慢了"));
    settle(0.1);
    h.advance(2.1);
    tapText("确认评分", 1);
    ASSERT_EQ(sent("kefu_opinion"), 1u);
    EXPECT_EQ(lastValue("kefu_opinion", "kid"), "13");
    // The type is "1" here as well, the same as for a satisfied rating; in these two requests the
    // remark is what differs.
    EXPECT_EQ(lastValue("kefu_opinion", "type"), "1");
    // The remark travels base64-encoded, so the expected value is built with the same function
    // instead of being written out.
    EXPECT_EQ(lastValue("kefu_opinion", "remark"), RequestRoad::base64("回复太慢了"));
    EXPECT_TRUE(h.toastShown("我们将努力做到更好"));
    EXPECT_EQ(sent("kefu_list"), 2u);
    // The console holds no remark.
    for (const auto& line : h.logs()) EXPECT_EQ(line.find("回复太慢了"), std::string::npos) << line;
}

TEST_F(ScoreCardTest, ARefusedRatingKeepsTheHighlight) {
    h.reply("kefu_opinion", refused("今天已评价过"));
    open();
    tapStaff(0);
    answer("满意");
    EXPECT_TRUE(h.toastShown("今天已评价过"));
    // Still the one request from opening: the list is refreshed after an accepted rating, not
    // after a refused one.
    EXPECT_EQ(sent("kefu_list"), 1u);
    EXPECT_TRUE(button(0)->pingLab->isHidden());
    EXPECT_EQ(button(0)->titleLab->textColor(), ui::Color::fromHex(0xFF982C));
}

TEST_F(ScoreCardTest, NoMobileThenBindingFromTheCard) {
    open("");
    EXPECT_TRUE(h.shows("需绑定手机后进行评分哦>>"));
    // The prompt makes the heading 50 higher than the usual 80, and the grid and the card's height
    // follow from it.
    EXPECT_EQ(vc->backView2->frame().height(), 130);
    EXPECT_EQ(button(0)->frame(), cell(0, 130));
    EXPECT_EQ(vc->backView1->frame().height(), (side() + 10) * 3 + 130);
    // The button is there and reacts, but it answers with a toast and no panel while the user has
    // no mobile.
    tapStaff(0);
    EXPECT_TRUE(h.toastShown("绑定手机才可以评价！"));
    EXPECT_FALSE(panelOpen());

    vc->mainScroll->scrollRectToVisible(vc->backView1->frame(), false);
    tapId("HumanServerVC.mobBtn");
    auto bind = top<BindMobVC>();
    ASSERT_TRUE(bind);
    EXPECT_EQ(bind->flag, "1");
    // The delegate is held weakly, so it is locked first. The cast compares the same base part of
    // the object, whose address may differ from that of the whole when a class has several bases.
    ASSERT_EQ(bind->delegete.lock().get(), static_cast<BindMobVCDelegate*>(vc.get()));
    // What a successful binding does: the mobile on the same user, the delegate told, the pop.
    TempData::getuserdata()->mob = "13900139000";
    // The mobile is set before this call, so the page finds it when it lays the card out again;
    // the form is still on the stack at that moment.
    bind->delegete.lock()->bindSuccess();
    nav()->pop(false);
    settle();
    EXPECT_FALSE(h.shows("需绑定手机后进行评分哦>>"));
    EXPECT_EQ(vc->backView2->frame().height(), 80);
    // On a width of 375 the card shrinks from 115 × 3 + 130 = 475 to 425.
    EXPECT_EQ(vc->backView1->frame().height(), (side() + 10) * 3 + 80);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(button(i)->frame(), cell(i)) << i;
        // The stored rect has to move up by 50 together with the frame; a stale one would no
        // longer agree with where the button rests.
        EXPECT_EQ(button(i)->rect, cell(i)) << i;
    }
    // The same tap that gave the toast now opens the panel, on the same screen and without loading
    // it again.
    tapStaff(0);
    EXPECT_TRUE(panelOpen());
}
