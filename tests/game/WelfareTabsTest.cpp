// The two welfare tabs: which parts show and how tall, block 0 of the discount and H5 tab, keeping
// the stack closed when a part grows or shrinks, and the nested-scroll lock.
#include "WelfareFixture.h"

#include "platform/ui/Label.h"
#include "shell/ToolClass.h"

namespace {

// Reads the top edge of each part in the order given, which is what the tab tests compare. They
// note these tops before a part is expanded, open or close it through the same method its button
// uses, and expect the parts below to have moved by the reported difference and the scroll height
// to have grown by as much. Other tests build a tab from a record and check its section heights,
// its first block of rows, the scroll lock and the calls that reach the recorder. The pointers are
// borrowed, so the tab must still be alive.
std::vector<double> tops(const std::vector<ui::View*>& parts) {
    std::vector<double> out;
    for (auto* p : parts) out.push_back(p->frame().origin.y);
    return out;
}

}  // namespace

// Adds builders for the two tabs, their parts in stacking order and ready-made lists. The tabs
// stay on the screen until they are removed, which is why the loops below end each pass with
// removeFromSuperview.
class WelfareTabsTest : public WelfareFixture {
protected:
    // Builds the BT tab with the recorder as its delegate. The model goes in last, once the
    // delegate and the superview are set, and the sections can be inspected as soon as this
    // returns.
    std::shared_ptr<BTWelfareScroll> bt(const Json& fields) {
        auto tab = BTWelfareScroll::create({0, 88, W(), 600});
        tab->setDelegate(recorder);
        screen->view()->addSubview(tab);
        tab->setGameModel(game(fields));
        return tab;
    }
    // The same for the tab that discount and H5 games share.
    std::shared_ptr<GameWelfareScroll> mob(const Json& fields) {
        auto tab = GameWelfareScroll::create({0, 88, W(), 600});
        tab->setDelegate(recorder);
        screen->view()->addSubview(tab);
        tab->setGameModel(game(fields));
        return tab;
    }
    // The order is that of the stack from top to bottom. The position tests walk it with a running
    // sum and use fixed indexes such as 3 for the introduction, so a new section has to be
    // inserted at its real place.
    static std::vector<ui::View*> parts(const BTWelfareScroll& t) {
        return {t.welfareView.get(), t.rebateView.get(), t.actView.get(), t.infoView.get(),
                t.serverView.get(),  t.giftView.get(),   t.glView.get(),  t.recoView.get()};
    }
    // Here block 0 with the coupon and activity rows comes first and the introduction is index 1,
    // so the parts below the introduction start at index 2.
    static std::vector<ui::View*> parts(const GameWelfareScroll& t) {
        return {t.couponView.get(), t.infoView.get(), t.serverView.get(), t.giftView.get(), t.glView.get(),
                t.recoView.get()};
    }
    static Json packs(int n) {
        Json list = Json::array();
        for (int i = 0; i < n; ++i) list.push_back(pack(std::to_string(i), 1, "5", "1"));
        return list;
    }
    // The begintime "0" gives each row a valid time in the past; these tests are about the number
    // of rows.
    static Json servers(int n) {
        Json list = Json::array();
        for (int i = 0; i < n; ++i) list.push_back({{"servername", "区" + std::to_string(i)}, {"begintime", "0"}});
        return list;
    }
    // Works out the introduction's expected height by the rule the section tests establish: S + L
    // + 70 up to 49 points of text, S + 159 once it folds.
    static double info(const Json& fields) {
        auto g = GameModel::modelWithDict(fields);
        const double S = GameInfoView::stripHeight(W()), L = GameInfoView::introHeight(W(), *g);
        return L > 49 ? S + 159 : S + L + 70;
    }
};

// Each section's height depends on its own list or text, and a section without content is hidden
// with height 0. Servers, gifts and the recommended games are the exceptions and keep their place
// even when empty.
TEST_F(WelfareTabsTest, BTSectionsTakeTheTablesHeights) {
    const double none = W() * 271 / 750 + 40;
    // The numbers follow each section's own rule. One guide takes 40 + 45 = 85, three activities
    // 165, four or more 200. A text section takes 165 as soon as its field exists, even with an
    // empty string. The -1 marks the introduction, whose height depends on the measured text.
    struct Case {
        const char* name;
        Json fields;
        std::vector<double> heights;  // the eight sections; info filled in below
    } cases[] = {
        {"nothing but the fixed sections", Json{{"gamedes", "简介"}}, {0, 0, 0, -1, none, none, 0, 280}},
        {"texts present, even empty", Json{{"gamedes", "简介"}, {"zhuanshuyouxifuli", ""}, {"zhuanshuchongzhifanli", "返利"}},
         {165, 165, 0, -1, none, none, 0, 280}},
        {"three activities, two servers, three packs, four guides",
         Json{{"gamedes", "简介"}, {"dujiahuodong", entries(3)}, {"serverlist", servers(2)}, {"cardlist", packs(3)},
              {"gonglv_list", entries(4, "攻略")}},
         {0, 0, 165, -1, 130, 290, 200, 280}},
        {"four activities, one guide, five packs",
         Json{{"gamedes", std::string(300, 'x')}, {"dujiahuodong", entries(4)}, {"cardlist", packs(5)},
              {"gonglv_list", entries(1, "攻略")}},
         {0, 0, 200, -1, none, 340, 85, 280}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fills in the -1, which is why the loop takes the cases by non-const reference.
        c.heights[3] = info(c.fields);
        auto tab = bt(c.fields);
        auto ps = parts(*tab);
        double y = 0, sum = 0;
        for (std::size_t i = 0; i < ps.size(); ++i) {
            SCOPED_TRACE(i);
            // The section must begin exactly where the ones above it end; hidden ones add 0 and so
            // leave no gap.
            EXPECT_EQ(ps[i]->frame().origin.y, y);
            EXPECT_EQ(ps[i]->frame().height(), c.heights[i]);
            EXPECT_EQ(ps[i]->frame().width(), W());
            EXPECT_EQ(ps[i]->isHidden(), c.heights[i] == 0);
            y += c.heights[i];
            sum += c.heights[i];
        }
        // The BT tab adds a fixed 150 points below the last section, and the stored height and the
        // scroll view's content must agree on it.
        EXPECT_EQ(tab->mainScrollH, sum + 150);
        EXPECT_EQ(tab->mainScroll->contentSize().height, sum + 150);
        tab->removeFromSuperview();
    }
}

// Each expansion shifts the sections below by a difference, and a collapse takes the same
// difference back, so the order must not matter in the end.
TEST_F(WelfareTabsTest, BTExpandThenCollapseRestoresEveryPosition) {
    std::string longText;
    for (int i = 0; i < 10; ++i) longText += "<p>福利第" + std::to_string(i) + "条</p>";
    // Each list is long enough to be foldable: five activities and five guides against a limit of
    // three, and an introduction of 300 characters.
    auto tab = bt({{"zhuanshuyouxifuli", longText}, {"zhuanshuchongzhifanli", longText}, {"dujiahuodong", entries(5)},
                   {"gamedes", std::string(300, 'x')}, {"cardlist", packs(4)}, {"gonglv_list", entries(5, "攻略")}});
    auto ps = parts(*tab);
    const auto first = tops(ps);
    const double firstH = tab->mainScrollH;
    const double x = tab->welfareView->fullTextHeight();

    // The welfare text grows: every section below moves down by as much, the guides too, and the
    // guides stay between the gifts and the recommended games.
    tab->welfareView->showMore();
    EXPECT_EQ(tab->welfareView->frame().height(), 165 + x - 80);
    // Starts at 1 because the section that grew keeps its own top. The tolerance allows for
    // rounding when a fractional difference is added to a position.
    for (std::size_t i = 1; i < ps.size(); ++i) EXPECT_NEAR(ps[i]->frame().origin.y, first[i] + x - 80, 1e-9) << i;
    EXPECT_EQ(tab->glView->frame().origin.y, tab->giftView->frame().maxY());
    EXPECT_EQ(tab->recoView->frame().origin.y, tab->glView->frame().maxY());
    EXPECT_NEAR(tab->mainScrollH, firstH + x - 80, 1e-9);
    EXPECT_NEAR(tab->mainScroll->contentSize().height, firstH + x - 80, 1e-9);

    // Everything expanded, then everything collapsed in another order.
    tab->rebateView->showMore();
    tab->actView->checkMore();
    tab->infoView->checkMore();
    tab->giftView->expandGift();
    tab->glView->checkMore();
    // With everything open there must be neither gap nor overlap, so each top equals the bottom of
    // the part before.
    for (std::size_t i = 1; i < ps.size(); ++i) EXPECT_EQ(ps[i]->frame().origin.y, ps[i - 1]->frame().maxY()) << i;
    // Closing in a different order than opening shows that each section gives back its own
    // difference and not the one reported last.
    tab->glView->checkMore();
    tab->welfareView->showMore();
    tab->giftView->expandGift();
    tab->infoView->checkMore();
    tab->rebateView->showMore();
    tab->actView->checkMore();
    for (std::size_t i = 0; i < ps.size(); ++i) EXPECT_NEAR(ps[i]->frame().origin.y, first[i], 1e-9) << i;
    EXPECT_NEAR(tab->mainScrollH, firstH, 1e-9);
    EXPECT_EQ(tab->welfareView->frame().height(), 165);
}

// The record has no guides, so that section is hidden with height 0 between the gifts and the
// recommended games. It still has to be moved along, because it belongs to the chain that
// positions the next part.
TEST_F(WelfareTabsTest, HiddenSectionsMoveWithTheStack) {
    auto tab = bt({{"gamedes", std::string(300, 'x')}, {"cardlist", packs(1)}});
    const double S = GameInfoView::stripHeight(W());
    const double P = GameInfoView::introHeight(W(), *tab->gameModel);
    ASSERT_TRUE(tab->glView->isHidden());
    tab->infoView->checkMore();
    EXPECT_EQ(tab->infoView->frame().height(), S + 159 + P - 49);
    // A top left at its old value would show here, although the hidden section itself cannot be
    // seen.
    EXPECT_EQ(tab->glView->frame().origin.y, tab->giftView->frame().maxY());
    EXPECT_EQ(tab->glView->frame().height(), 0);
    EXPECT_EQ(tab->recoView->frame().origin.y, tab->giftView->frame().maxY());
}

// At most one of recycling, limited and automatic discount gets a row. Recycling comes first; then
// a hidden label, which is also assumed when the field is absent, suppresses both discounts; then
// a dis_discount other than 0 beats the automatic one, which in turn needs a discount below 10.
// Tasks and vouchers get their rows independently of this.
TEST_F(WelfareTabsTest, BlockZeroRowsByPrecedence) {
    // The last case uses an amount of 0.5 on purpose: cut to a whole number it would be 0 and the
    // voucher row would be missing.
    struct Case {
        const char* name;
        Json fields;
        std::vector<std::string> badges;
    } cases[] = {
        {"nothing", Json{{"recycle_discount", 0}, {"hide_discount_label", "0"}, {"dis_discount", "0"}, {"discount", "10"}},
         {}},
        {"recycle wins", Json{{"recycle_discount", 70}, {"hide_discount_label", "0"}, {"dis_discount", "8"}, {"discount", "9.5"}},
         {"账号回收"}},
        {"hidden discount", Json{{"hide_discount_label", "1"}, {"dis_discount", "8"}, {"discount", "9.5"}}, {}},
        {"absent hide label counts as hidden", Json{{"dis_discount", "8"}, {"discount", "9.5"}}, {}},
        {"limited", Json{{"hide_discount_label", "0"}, {"dis_discount", "8"}, {"discount", "9.5"}}, {"限时折扣"}},
        {"no discount", Json{{"hide_discount_label", "0"}, {"dis_discount", "0"}, {"discount", "10"}}, {}},
        {"auto", Json{{"hide_discount_label", "0"}, {"dis_discount", "0"}, {"discount", "5"}}, {"自动折扣"}},
        {"task and half a yuan of vouchers",
         Json{{"hide_discount_label", "1"}, {"time_task_intergral", 300}, {"coupon_amount", 0.5}}, {"限时任务", "代金券"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json f = c.fields;
        f["gamename"] = "剑影江湖";
        auto tab = mob(f);
        std::vector<std::string> badges;
        // Relies on the badge being the first subview of each row; a view placed before it would
        // make the cast below wrong.
        for (auto& row : tab->couponView->subviews())
            badges.push_back(std::static_pointer_cast<ui::Label>(row->subviews().front())->text());
        EXPECT_EQ(badges, c.badges);
        // Each row is 40 points high, so no badge means a block of height 0 and the introduction
        // begins at the very top.
        EXPECT_EQ(tab->couponView->frame().height(), 40.0 * c.badges.size());
        EXPECT_EQ(tab->infoView->frame().origin.y, 40.0 * c.badges.size());
        tab->removeFromSuperview();
    }
    auto tab = mob({{"recycle_discount", 70}, {"gamename", "剑影江湖"}, {"time_task_intergral", 300}});
    EXPECT_TRUE(h.shows("《剑影江湖》享70%回收，申请回收"));
    EXPECT_TRUE(h.shows("充值额外送，300积分来拿"));
    tab->removeFromSuperview();
    // The returned pointer can be dropped because the screen keeps the tab as a subview.
    mob({{"hide_discount_label", "0"}, {"dis_discount", "0"}, {"discount", "5"}, {"coupon_amount", 10}});
    EXPECT_TRUE(h.shows("自动打折，游戏内直充即享5折优惠"));
    EXPECT_TRUE(h.shows("该游戏有代金券可领，免费领取！"));
}

TEST_F(WelfareTabsTest, LimitedDiscountTextAndItsRanges) {
    auto g = game({{"dis_discount", "8"}, {"discount", "9.5"}, {"xs_discount_endtime", "1767312000"}});
    // Formatted by the same function as the text under test, so the expectation holds in whichever
    // time zone the test runs.
    const std::string end = ToolClass::getDateFromTimestamp(1767312000, "MM月dd日 HH:mm");
    auto text = GameWelfareScroll::limitedDiscountText(*g);
    EXPECT_EQ(text.text(), "享8折（原9.5折），" + end + "截止");
    const ui::Color accent = ui::Color::fromHex(0xF126D7);
    const std::size_t n = text.length();
    for (std::size_t i = 0; i < n; ++i) {
        // Index 0 is "享", so "8折" covers 1 and 2. The original discount in brackets and the comma
        // after it fill the eight places from 3 to 10, and the end time starts at 11.
        const bool inFirst = i >= 1 && i < 3;                             // "8折"
        const bool inEnd = i >= 1 + 3 + 7 && i < 1 + 3 + 7 + ui::utf16Length(end);  // the end time
        // Compares in both directions: the two ranges must have the accent colour and the
        // characters outside them must not.
        EXPECT_EQ(text.attributesAt(i).color == accent, inFirst || inEnd) << i;
    }
}

// Recycling, task and voucher make three rows and the activities three more, so the block is 6 *
// 40 = 240 points high.
TEST_F(WelfareTabsTest, FullBlockZeroIsTwoHundredFortyWithTaggedActivityRows) {
    auto tab = mob({{"recycle_discount", 50}, {"time_task_intergral", 100}, {"coupon_amount", 3},
                    {"dujiahuodong", entries(3)}});
    EXPECT_EQ(tab->couponView->frame().height(), 240);
    const auto rows = tab->couponView->subviews();
    ASSERT_EQ(rows.size(), 6u);
    // Counts the separators of a row: half a point high and starting at 39.5, which is flush with
    // the bottom of the 40 points.
    auto hairlines = [](const ui::ViewPtr& row) {
        int n = 0;
        for (auto& s : row->subviews())
            if (s->frame().height() == 0.5 && s->frame().origin.y == 39.5) ++n;
        return n;
    };
    for (int i = 0; i < 3; ++i) {
        // The activity rows come after the three others, and their tag less 1000 is the index in
        // the activity list.
        EXPECT_EQ(rows[static_cast<std::size_t>(3 + i)]->tag(), 1000 + i);
        // The last row of the block has no line below it, while the rows before it have one each.
        EXPECT_EQ(hairlines(rows[static_cast<std::size_t>(3 + i)]), i < 2 ? 1 : 0) << i;
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(hairlines(rows[static_cast<std::size_t>(i)]), 1);
    h.advance(2.5);
    ASSERT_TRUE(h.tap("活动2"));
    EXPECT_EQ(recorder->calls.back(), "tab act 活动2");
    EXPECT_EQ(recorder->act->url, "https://example.invalid/2");
}

TEST_F(WelfareTabsTest, ContentHeightAddsThirtyFourOnTheNotchedPhoneOnly) {
    const Json f{{"gamedes", "简介"}, {"dis_discount", "0"}, {"discount", "10"}, {"hide_discount_label", "0"}};
    const double none = W() * 271 / 750 + 40;
    // Block 0 is empty for this record and the guides are hidden, so what remains is the
    // introduction, two placeholders for servers and gifts, and the recommended games.
    const double sum = info(f) + none + none + 280;
    auto tab = mob(f);
    EXPECT_EQ(tab->mainScrollH, sum + 34);  // the harness's phone is 375 x 812
    tab->removeFromSuperview();
    // The profile is global and has to change before the tab is built, since the extra 34 is part
    // of the height set with the model. Both phones are 375 wide, so none still applies.
    ui::Screen::setProfile(ui::DeviceProfile::byName("375x667"));
    auto flat = mob(f);
    EXPECT_EQ(flat->mainScrollH, info(f) + none + none + 280);
    // Puts the notched phone back for the tests that follow. The check before it is an EXPECT and
    // not an ASSERT, so this line is reached even when it fails.
    ui::Screen::setProfile(ui::DeviceProfile::notched());
}

TEST_F(WelfareTabsTest, IntroductionGrowsAndEveryPartBelowFollows) {
    auto tab = mob({{"gamedes", std::string(300, 'x')}, {"serverlist", servers(1)}, {"cardlist", packs(2)},
                    {"gonglv_list", entries(2, "攻略")}, {"discount", "5"}, {"dis_discount", "0"}, {"hide_discount_label", "0"}});
    auto ps = parts(*tab);
    const auto first = tops(ps);
    const double firstH = tab->mainScrollH;
    // The folded label already shows 49 points, so the section grows by just the rest of the text.
    const double d = GameInfoView::introHeight(W(), *tab->gameModel) - 49;
    tab->infoView->checkMore();
    // Starts at 2, because block 0 lies above the introduction and the introduction itself keeps
    // its top.
    for (std::size_t i = 2; i < ps.size(); ++i) EXPECT_NEAR(ps[i]->frame().origin.y, first[i] + d, 1e-9) << i;
    EXPECT_NEAR(tab->mainScrollH, firstH + d, 1e-9);
    tab->infoView->checkMore();
    for (std::size_t i = 0; i < ps.size(); ++i) EXPECT_NEAR(ps[i]->frame().origin.y, first[i], 1e-9) << i;
    EXPECT_NEAR(tab->mainScrollH, firstH, 1e-9);
}

// The outer screen and the tab share one drag. While the flag is false the tab holds its content
// at 0 and posts leaveTop; once the screen sets it true the tab scrolls by itself until it comes
// back to its top.
TEST_F(WelfareTabsTest, LockedInnerViewStaysAtItsTopAndPostsLeaveTop) {
    for (bool isBT : {true, false}) {
        SCOPED_TRACE(isBT);
        std::shared_ptr<WelfareTabScroll> tab;
        if (isBT) tab = bt({{"cardlist", packs(4)}});
        else tab = mob({{"cardlist", packs(4)}});
        h.clearPosted();
        // Nothing has set the flag yet, so the tab starts out locked: the 50 is undone before the
        // call returns.
        tab->mainScroll->setContentOffset({0, 50}, false);
        EXPECT_EQ(tab->mainScroll->contentOffset().y, 0);
        EXPECT_FALSE(h.posted("leaveTop").empty());
        // Unlocked it scrolls; back at its top it locks itself and posts again.
        tab->setVcCanScroll(true);
        tab->mainScroll->setContentOffset({0, 50}, false);
        EXPECT_EQ(tab->mainScroll->contentOffset().y, 50);
        // Drops the earlier posts, so that the check below can only be met by the one the return
        // to the top causes.
        h.clearPosted();
        // Pulling past the top counts as arriving there: the offset is put back to 0 and the tab
        // locks itself without being told.
        tab->mainScroll->setContentOffset({0, -10}, false);
        EXPECT_EQ(tab->mainScroll->contentOffset().y, 0);
        EXPECT_FALSE(tab->vcCanScroll);
        EXPECT_FALSE(h.posted("leaveTop").empty());
        // NO from the screen: the BT tab goes back to its top, the other only stores the flag.
        tab->setVcCanScroll(true);
        tab->mainScroll->setContentOffset({0, 40}, false);
        tab->setVcCanScroll(false);
        // The tabs differ here: after the flag is withdrawn the BT tab has jumped to 0, while the
        // other still stands at 40.
        EXPECT_EQ(tab->mainScroll->contentOffset().y, isBT ? 0 : 40);
        EXPECT_FALSE(tab->vcCanScroll);
        tab->removeFromSuperview();
    }
}

TEST_F(WelfareTabsTest, SectionsReachTheTabsDelegate) {
    signIn();
    auto tab = bt({{"zhuanshuchongzhifanli", "返利"}, {"dujiahuodong", entries(1)}, {"cardlist", Json::array({pack("9", 2, "5", "1")})},
                   {"like_game_list", Json::array({Json{{"gameid", "3001"}, {"gamename", "推荐一"}}})}});
    h.advance(2.5);
    ASSERT_TRUE(tapId("RebateView.apply"));
    ASSERT_TRUE(h.tap("活动0"));
    // The gift section lies below the tab's visible part.
    tab->giftView->getSuccessView_to_mygift();
    tab->giftView->lqClick(0);
    // Calls the tab's handler as the section would; the id checked below comes from the record
    // passed in, not from the tab's own game.
    tab->recoGameView_to_gameDetial(GameModel::modelWithDict(Json{{"gameid", "3001"}}));
    tab->giftView_toLogin();
    tab->giftView_toBindMobile();
    // Compares the whole list, so a call that is missing, doubled or out of order fails as well.
    // The "bt" prefix shows that the tab passed the event on to its own delegate.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"bt apply", "bt act 活动0", "bt mygift", "bt detail 9",
                                                         "bt game 3001", "bt login", "bt bind"}));
}

TEST_F(WelfareTabsTest, RowsAndSectionsReachTheDiscountTabsDelegate) {
    signIn();
    auto tab = mob({{"gameid", "1002"}, {"hide_discount_label", "0"}, {"dis_discount", "0"}, {"discount", "5"},
                    {"time_task_intergral", 10}, {"coupon_amount", 1}, {"dujiahuodong", entries(1)},
                    {"cardlist", Json::array({pack("9", 0, "5", "1")})}});
    h.advance(2.5);
    ASSERT_TRUE(h.tap("自动打折，游戏内直充即享5折优惠"));
    ASSERT_TRUE(h.tap("充值额外送，10积分来拿"));
    ASSERT_TRUE(h.tap("该游戏有代金券可领，免费领取！"));
    ASSERT_TRUE(h.tap("活动0"));
    // Puts the content back at its top before the gift section is driven directly.
    tab->mainScroll->setContentOffset({0, 0}, false);
    tab->giftView->lqClick(0);
    tab->giftView->getSuccessView_to_mygift();
    tab->giftView_toLogin();
    tab->giftView_toBindMobile();
    tab->recoGameView_to_gameDetial(GameModel::modelWithDict(Json{{"gameid", "3001"}}));
    // The section passed in is just the sender; the recorder still reports game 1002, so the tab
    // supplies its own model.
    tab->chargeActView_toH5ApplyPrize(*tab->glView);
    // This record has no recycle discount and hence no such row to tap, so the handler is called
    // directly.
    tab->toAccountRecovery();
    // Entries ending in 1002 show that the tab hands its own game along, including for the gifts,
    // where the BT tab passes none. Those for the gift and the recommended game carry the id of
    // the record concerned.
    EXPECT_EQ(recorder->calls,
              (std::vector<std::string>{"discount", "task 1002", "vouchers 1002", "tab act 活动0", "tab detail 9",
                                        "tab mygift 1002", "tab login", "tab bind", "tab game 3001", "prize 1002",
                                        "recycle 1002"}));
}
