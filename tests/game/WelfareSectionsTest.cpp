// The welfare sections on their own: rows and expanding, the texts, the servers of today, the
// recommended games and the screenshot strip.
#include "WelfareFixture.h"

#include "platform/foundation/MainLoop.h"
#include "platform/ui/HtmlText.h"
#include "platform/ui/Label.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/TextLayout.h"
#include "shell/ToolClass.h"
#include "support/LocalZone.h"
#include "support/LayoutCheck.h"
#include "support/MetricsFonts.h"

// Puts single sections on the screen without a tab around them, feeds each a game record and
// checks frames, titles and what reaches the recorder. A section resizes its inner parts and
// reports the height difference, while its outer frame is left to the host; the expanding tests
// therefore play the host and call setFrame between the two taps. The recorder is shared by the
// cases of a test and keeps adding to its lists, so they are cleared by hand where a case compares
// them. Exact text heights need the metrics fonts installed first, and the server dates need a
// fixed zone and clock.
class WelfareSectionsTest : public WelfareFixture {
protected:
    // Collects the texts of the labels under one identifier in the order the lookup returns them;
    // views with that identifier that are not labels are skipped.
    std::vector<std::string> texts(const std::string& id) {
        std::vector<std::string> out;
        for (auto& v : ui::Automation::findByIdentifier(id))
            if (auto l = std::dynamic_pointer_cast<ui::Label>(v)) out.push_back(l->text());
        return out;
    }
};

// Up to three rows show without a button; beyond that the list is cut to three and the button adds
// or removes 40 points for each further row. Type 1 reads the activities and type 2 the guides,
// and each has its own button title.
TEST_F(WelfareSectionsTest, ActivitiesShowThreeRowsThenExpandByForty) {
    struct Case {
        int n;
        int type;
        const char* more;
    } cases[] = {{3, 1, ""}, {5, 1, "查看全部活动"}, {4, 2, "查看全部攻略"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        recorder->changes.clear();
        // Three rows need 3 * 40 + 45 = 165 points. Any longer list starts at 200, which holds the
        // same three rows and a button in the last 30 points, hence its top at 170.
        const double height = c.n <= 3 ? 40.0 * c.n + 45 : 200;
        auto g = game({{c.type == 1 ? "dujiahuodong" : "gonglv_list", entries(c.n)}});
        auto v = place(ChargeActView::create({0, 0, W(), height}, g, c.type));
        EXPECT_TRUE(h.shows(c.type == 1 ? "独家活动" : "游戏攻略"));
        EXPECT_EQ(v->actView->subviews().size(), static_cast<std::size_t>(std::min(c.n, 3)));
        EXPECT_EQ(v->actView->frame().height(), 40.0 * std::min(c.n, 3));
        // An empty title in the table stands for a case without a button.
        if (!*c.more) {
            EXPECT_EQ(v->moreBtn, nullptr);
        } else {
            ASSERT_NE(v->moreBtn, nullptr);
            EXPECT_EQ(v->moreBtn->frame().origin.y, 170);
            EXPECT_EQ(v->moreBtn->currentTitle(), c.more);
            ui::Automation::tap(v->moreBtn);
            EXPECT_EQ(v->actView->subviews().size(), static_cast<std::size_t>(c.n));
            EXPECT_EQ(v->moreBtn->currentTitle(), "收起");
            // Takes the host's part and grows the section by the reported difference: five rows
            // give 200 + 200 - 120 = 280.
            v->setFrame({0, 88, W(), height + 40.0 * c.n - 120});
            ui::Automation::tap(v->moreBtn);
            const double d = 40.0 * c.n - 120;
            // The two reports must cancel out, or the tab's stack would not return to where it
            // was. Five rows give 80 and -80, four rows 40 and -40.
            EXPECT_EQ(recorder->changes, (std::vector<double>{d, -d}));
            EXPECT_EQ(v->actView->subviews().size(), 3u);
            EXPECT_EQ(v->moreBtn->currentTitle(), c.more);  // the guides keep their own title
            EXPECT_EQ(v->moreBtn->frame().origin.y, 170);
        }
        // Identifiers and texts are looked up on the whole screen, so the section has to go before
        // the next case adds its own.
        v->removeFromSuperview();
    }
}

TEST_F(WelfareSectionsTest, ActivityRowHandsItsRecordOn) {
    place(ChargeActView::create({0, 0, W(), 165}, game({{"dujiahuodong", entries(3)}}), 1));
    h.advance(2.5);
    ASSERT_TRUE(h.tap("活动1"));
    // The entries count from 0, so this is the second row; handing on the first record for each
    // row would fail here.
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"act 活动1"});
    ASSERT_NE(recorder->act, nullptr);
    EXPECT_EQ(recorder->act->url, "https://example.invalid/1");
    EXPECT_EQ(recorder->act->aid, "1");
}

// An introduction of up to 49 points is shown whole with no button; a taller one is folded to 49
// and can be opened. The branch below follows the measured height P and not the case, so it holds
// for whatever the font yields.
TEST_F(WelfareSectionsTest, IntroductionCollapsesOnlyAboveFortyNinePoints) {
    for (const std::string& des : {std::string("短简介"), std::string(400, 'x')}) {
        recorder->changes.clear();
        auto g = game({{"gamedes", des}});
        const double P = GameInfoView::introHeight(W(), *g);
        const double S = GameInfoView::stripHeight(W());
        // The folded height of S + 159 is the strip, 70 points above the text, 49 of text, a gap
        // of 10 and 30 for the button. Without folding, the text's own height and the 70 are
        // enough.
        auto v = place(GameInfoView::create({0, 0, W(), P > 49 ? S + 159 : S + P + 70}, g));
        // The label puts eight spaces before the text as an indent, so its content is not the
        // plain gamedes.
        EXPECT_EQ(v->introLab->attributedText()->text(), "        " + des);
        if (P <= 49) {
            EXPECT_EQ(v->moreBtn, nullptr);
            EXPECT_EQ(v->introLab->frame().height(), P);
        } else {
            ASSERT_NE(v->moreBtn, nullptr);
            EXPECT_EQ(v->introLab->frame().height(), 49);
            EXPECT_EQ(v->moreBtn->frame().origin.y, S + 70 + 49 + 10);
            ui::Automation::tap(v->moreBtn);
            EXPECT_EQ(v->introLab->frame().height(), P);
            EXPECT_EQ(v->moreBtn->frame().origin.y, S + 70 + P + 10);
            // Again the host's part: the folded S + 159 grows by the P - 49 points the section has
            // just reported.
            v->setFrame({0, 88, W(), S + 159 + P - 49});
            ui::Automation::tap(v->moreBtn);
            EXPECT_EQ(recorder->changes, (std::vector<double>{P - 49, 49 - P}));
            EXPECT_EQ(v->introLab->frame().height(), 49);
        }
        v->removeFromSuperview();
    }
}

// Unlike the introduction, these two sections have the button whatever the length of the text. The
// collapsed label is 80 points high, so a text shorter than that makes the section shrink when it
// is opened. Both sections share WelfareTextSection, so one body checks them with one long and one
// short text.
TEST_F(WelfareSectionsTest, WelfareTextsAlwaysExpandToTheirWholeHeight) {
    std::string longText;
    for (int i = 0; i < 12; ++i) longText += "<p>第" + std::to_string(i) + "条：每日登录领取元宝与礼包。</p>";
    for (const std::string& html : {longText, std::string("<b>一行</b>")}) {
        for (bool rebate : {false, true}) {
            SCOPED_TRACE(html.size());
            recorder->changes.clear();
            // Both fields get the same text, so either section can be built from this one record.
            auto g = game({{"zhuanshuyouxifuli", html}, {"zhuanshuchongzhifanli", html}});
            std::shared_ptr<WelfareTextSection> v;
            if (rebate) v = place(RebateView::create({0, 0, W(), 165}, g));
            else v = place(WelfareView::create({0, 0, W(), 165}, g));
            // The whole text at the label's own width.
            const double x = ui::TextLayout::measure(ui::HtmlText::attributedString(html, ui::Font::system(12),
                                                                                    ui::Color::black()),
                                                     ui::Font::system(12), {W() - 40, 1e7}, ui::LineBreakMode::WordWrap)
                                 .height;
            // The comparison is exact because x is measured with the same font, width and wrapping
            // that the section is expected to use; a different label width would wrap the lines
            // elsewhere.
            EXPECT_EQ(v->fullTextHeight(), x);
            EXPECT_EQ(v->moreBtn->frame().origin.y, 135);
            EXPECT_EQ(v->moreBtn->currentTitle(), rebate ? "查看全部返利" : "查看全部福利");
            ui::Automation::tap(v->moreBtn);
            EXPECT_EQ(v->textLab->frame().height(), x);
            // The 85 points around the label stay constant: 165 collapsed less the label's 80. A
            // text of 200 points gives a view of 285, with the button 30 above its bottom at 255.
            EXPECT_EQ(v->textView->frame().height(), 165 + x - 80);
            EXPECT_EQ(v->moreBtn->frame().origin.y, 165 + x - 80 - 30);
            // The expanded label holds every line of the text.
            EXPECT_FALSE(v->textLab->makeLayout()->isTruncated());
            v->setFrame({0, 88, W(), 165 + x - 80});
            ui::Automation::tap(v->moreBtn);
            // For the short text the first difference is negative, so the signs are the reverse of
            // those for the long one.
            EXPECT_EQ(recorder->changes, (std::vector<double>{x - 80, 80 - x}));
            EXPECT_EQ(v->textView->frame().height(), 165);
            EXPECT_EQ(v->moreBtn->frame().origin.y, 135);
            EXPECT_EQ(recorder->calls.front(), rebate ? "more rebate" : "more welfare");
            // Without this the next pass would find the previous section's entry at the front, and
            // the check on "apply" after the loops would see more than one call.
            recorder->calls.clear();
            v->removeFromSuperview();
        }
    }
    auto r = place(RebateView::create({0, 0, W(), 165}, game({{"zhuanshuchongzhifanli", "返利"}})));
    h.advance(2.5);
    ASSERT_TRUE(tapId("RebateView.apply"));
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"apply"});
}

// At the boundaries the test fonts make the texts measure exactly: an introduction of 49 points
// still fits, one of 49.5 folds; welfare texts of 200 and 50 points grow and shrink the section.
TEST_F(WelfareSectionsTest, IntroductionAtExactlyFortyNineAndFortyNineAndAHalf) {
    // Installed before anything is measured, because the heights in the table hold only with these
    // fonts.
    test::metrics::install();
    struct Case {
        const char* des;
        double height;
        bool folds;
    } cases[] = {{test::metrics::k49At13pt, 49, false}, {test::metrics::k49_5At13pt, 49.5, true}};
    const double S = GameInfoView::stripHeight(W());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        recorder->changes.clear();
        auto g = game({{"gamedes", c.des}});
        // Confirms that the text really measures what the table says; otherwise the checks below
        // would no longer stand at the boundary.
        ASSERT_EQ(GameInfoView::introHeight(W(), *g), c.height);
        // The half point decides 40 points of section height: 49 gives S + 119, while 49.5 gives S
        // + 159 with the button.
        auto v = place(GameInfoView::create({0, 0, W(), c.folds ? S + 159 : S + c.height + 70}, g));
        EXPECT_EQ(ui::Automation::findByIdentifier("GameInfoView.more").empty(), !c.folds);
        // Both cases start at 49, one because that is its whole height and the other because it is
        // folded to it.
        EXPECT_EQ(v->introLab->frame().height(), 49);
        if (c.folds) {
            ASSERT_TRUE(tapId("GameInfoView.more"));
            EXPECT_EQ(v->introLab->frame().height(), 49.5);
            EXPECT_EQ(v->moreBtn->currentTitle(), "收起");
            ASSERT_TRUE(tapId("GameInfoView.more"));
            // Differences of half a point must come through unrounded; 0.5 is exact in binary, so
            // comparing the doubles directly is fine.
            EXPECT_EQ(recorder->changes, (std::vector<double>{0.5, -0.5}));
            EXPECT_EQ(v->introLab->frame().height(), 49);
            EXPECT_EQ(v->moreBtn->currentTitle(), "查看全部简介");
        }
        // The label draws the whole text in its frame.
        EXPECT_FALSE(v->introLab->makeLayout()->isTruncated());
        v->removeFromSuperview();
    }
}

// The same expanding as above, but with heights known in advance, so the expected numbers do not
// come from the measuring code itself.
TEST_F(WelfareSectionsTest, WelfareTextsOfExactlyTwoHundredAndFiftyPoints) {
    test::metrics::install();
    // One line is 50 points high, and four of them joined by br make 200. Less the collapsed 80
    // that gives the changes 120 and -30.
    const std::string line = test::metrics::k50At12pt;
    struct Case {
        std::string html;
        double change;  // expanding: the text's height less the 80 of the collapsed label
    } cases[] = {{line + "<br>" + line + "<br>" + line + "<br>" + line, 120}, {line, -30}};
    for (const auto& c : cases) {
        for (bool rebate : {false, true}) {
            SCOPED_TRACE(std::to_string(c.change) + (rebate ? " rebate" : " welfare"));
            recorder->changes.clear();
            auto g = game({{"zhuanshuyouxifuli", c.html}, {"zhuanshuchongzhifanli", c.html}});
            std::shared_ptr<WelfareTextSection> v;
            if (rebate) v = place(RebateView::create({0, 0, W(), 165}, g));
            else v = place(WelfareView::create({0, 0, W(), 165}, g));
            const std::string more = rebate ? "RebateView.more" : "WelfareView.more";
            ASSERT_TRUE(tapId(more));
            // The table's change carries through the three frames. For 200 points the label is
            // 200, the view 285 and the button at 255; for 50 points they are 50, 135 and 105.
            EXPECT_EQ(v->textLab->frame().height(), 80 + c.change);
            EXPECT_EQ(v->textView->frame().height(), 165 + c.change);
            EXPECT_EQ(v->moreBtn->frame().origin.y, 135 + c.change);
            EXPECT_EQ(v->moreBtn->currentTitle(), "收起");
            EXPECT_FALSE(v->textLab->makeLayout()->isTruncated());
            // The section stays in its old outer frame until the host resizes it, so this comes
            // before the second tap is looked up and made.
            v->setFrame({0, 88, W(), 165 + c.change});
            ASSERT_TRUE(tapId(more));
            EXPECT_EQ(recorder->changes, (std::vector<double>{c.change, -c.change}));
            EXPECT_EQ(v->textView->frame().height(), 165);
            EXPECT_EQ(v->moreBtn->frame().origin.y, 135);
            v->removeFromSuperview();
        }
    }
}

// A long server name is cut with "…" inside its pill, on each phone's width; a short one is whole.
TEST_F(WelfareSectionsTest, ALongServerNameStaysInsideItsPill) {
    // The narrower phone leaves less room for the pill, so both widths are tried with the same two
    // names.
    for (double width : {375.0, 320.0}) {
        SCOPED_TRACE(width);
        auto g = game({{"serverlist", Json::array({Json{{"servername", "双线一区"}, {"begintime", "0"}},
                                                   Json{{"servername", "电信九十九区·风起云涌天下无双"}, {"begintime", "0"}}})}});
        // Created with the loop's width and not with W(), and therefore added to the screen
        // directly.
        auto v = GameServerView::create({0, 0, width, 130}, g);
        v->setFrame({0, 88, width, 130});
        screen->view()->addSubview(v);
        auto pills = ui::Automation::findByIdentifier("GameServerView.pill");
        // Asserted before the loop, because a loop over an empty result would pass without
        // checking anything.
        ASSERT_EQ(pills.size(), 2u);
        for (const auto& pill : pills) {
            EXPECT_TRUE(test::layout::insideCard(pill));
            EXPECT_TRUE(test::layout::insideCard(pill->superview()));
            EXPECT_TRUE(test::layout::noTextsOverlap(pill->superview()));
        }
        auto names = ui::Automation::findByIdentifier("GameServerView.name");
        ASSERT_EQ(names.size(), 2u);
        // The labels come back in the order of serverlist: the first is the short name and must be
        // whole, the second the long one and must be cut.
        EXPECT_TRUE(test::layout::nothingCut(names[0]));
        EXPECT_TRUE(test::layout::cutInside(names[1]));
        v->removeFromSuperview();
    }
}

// A server is marked when it opens on the current local calendar day, not when it opens within
// some number of hours from now.
TEST_F(WelfareSectionsTest, ServersOfTodayCarryTheMarkInAFixedZone) {
    test::LocalZone zone("Asia/Shanghai");
    // Now: 2026-03-10 10:00 in Shanghai (02:00 UTC).
    foundation::MainLoop::main().setVirtualWallStart(1773108000 - foundation::MainLoop::main().now());
    // The two times are a minute apart across midnight in Shanghai, yet both fall on 10 March in
    // UTC (15:59 and 16:00). Comparing UTC days, or looking 24 hours ahead, would mark both of
    // them.
    const std::int64_t today2359 = 1773158340;    // 2026-03-10 23:59 +08:00
    const std::int64_t tomorrow0000 = 1773158400;  // 2026-03-11 00:00 +08:00
    auto g = game({{"serverlist", Json::array({Json{{"servername", "一区"}, {"begintime", std::to_string(today2359)}},
                                               Json{{"servername", "二区"}, {"begintime", std::to_string(tomorrow0000)}}})}});
    auto v = GameServerView::create({0, 0, W(), 130}, g);
    v->setFrame({0, 88, W(), 130});
    screen->view()->addSubview(v);
    // The mark is part of the time's own text, four spaces behind it, so the unmarked label must
    // end right after the minutes.
    EXPECT_EQ(texts("GameServerView.time"), (std::vector<std::string>{"03-10 23:59    今日", "03-11 00:00"}));
    auto times = ui::Automation::findByIdentifier("GameServerView.time");
    // The colour follows the mark: the entry of today is orange, the later one grey.
    EXPECT_EQ(std::static_pointer_cast<ui::Label>(times[0])->textColor(), ui::Color::fromHex(0xFF982C));
    EXPECT_EQ(std::static_pointer_cast<ui::Label>(times[1])->textColor(), ui::Color::fromHex(0x666666));
    EXPECT_TRUE(h.shows("（仅供参考，以游戏内实际开服为准）"));
    EXPECT_EQ(v->serverView->frame().height(), 80);
    v->removeFromSuperview();
    // A record without a serverlist shows the placeholder instead of rows, in a section sized by
    // the placeholder's proportions plus 40; a width of 375 gives 175.5 points.
    auto none = GameServerView::create({0, 0, W(), W() * 271 / 750 + 40}, game(Json::object()));
    screen->view()->addSubview(none);
    EXPECT_NE(byId("GameServerView.none"), nullptr);
}

// The suggestions may contain the very game being shown. It is dropped before the cells are built,
// so cell indexes count the remaining games and not the entries of like_game_list.
TEST_F(WelfareSectionsTest, RecommendedGamesLeaveTheShownGameOut) {
    Json five = Json::array();
    for (int i = 1; i <= 5; ++i)
        five.push_back({{"gameid", std::to_string(2000 + i)}, {"gamename", "游戏" + std::to_string(i)}, {"label", "标签"},
                        {"game_type", 2}});
    auto v = place(RecoGameView::create({0, 0, W(), 280}, game({{"gameid", "2002"}, {"like_game_list", five}})));
    EXPECT_FALSE(h.shows("游戏2"));
    for (const char* name : {"游戏1", "游戏3", "游戏4", "游戏5"}) EXPECT_TRUE(h.shows(name)) << name;
    EXPECT_TRUE(h.shows("我是有底线的"));
    EXPECT_TRUE(h.shows("猜你喜欢"));
    ASSERT_TRUE(tapId("RecoGameView.game1"));
    // With 2002 left out, cell 1 holds 2003. Using the cell's index on the unfiltered list would
    // hand on 2002 instead.
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"game 2003"});
    // The type has to travel with the record, because the screen that receives it decides by
    // game_type what to open.
    EXPECT_EQ(recorder->game->game_type, 2);
    // The next section uses the same cell identifiers, and counting them would otherwise include
    // these cells.
    v->removeFromSuperview();
    // Fewer others: fewer cells in the same row.
    auto two = place(RecoGameView::create({0, 0, W(), 280}, game({{"gameid", "2001"},
                                                                  {"like_game_list", Json::array({five[0], five[1]})}})));
    // The list holds 2001 and 2002 and the shown game is 2001, so a single cell is left; the
    // section keeps its 280 points all the same.
    EXPECT_EQ(ui::Automation::findByIdentifier("RecoGameView.game0").size(), 1u);
    EXPECT_TRUE(ui::Automation::findByIdentifier("RecoGameView.game1").empty());
    EXPECT_EQ(two->frame().height(), 280);
}

TEST_F(WelfareSectionsTest, ThirdScreenshotOpensTheBrowserAtIndexTwo) {
    Json shots = Json::array({"https://example.invalid/a.png", "https://example.invalid/b.png", "https://example.invalid/c.png"});
    auto v = place(GameInfoView::create({0, 0, W(), 400}, game({{"game_shoot_list", shots}, {"gamedes", "简介"}})));
    // Each shot takes three sevenths of the width left after 40 points of margin. Three shots with
    // two gaps of 10 and the margins make about 490.7 points at a width of 375, so the strip
    // scrolls.
    const double w = (W() - 40) * 3 / 7;
    EXPECT_EQ(v->imgView->contentSize().width, 3 * w + 2 * 10 + 40);
    ASSERT_TRUE(tapId("GameInfoView.shot2"));
    settle(1);
    auto browsers = ui::Automation::findByClass("PhotoBrowser");
    ASSERT_EQ(browsers.size(), 1u);
    // The lookup was by class name, which is what makes the unchecked cast acceptable.
    auto b = std::static_pointer_cast<ui::PhotoBrowser>(browsers.front());
    EXPECT_EQ(b->imageCount, 3);
    // The index counts from 0 while the caption counts from 1, so the third shot is index 2 and
    // reads "3/3".
    EXPECT_EQ(b->currentIndex(), 2);
    EXPECT_TRUE(h.shows("3/3"));
    // Until a large picture is there the browser shows what the section supplies, which must be
    // the strip's own image at the same index.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(v->placeholderImageForIndex(*b, i), v->imgAry[static_cast<std::size_t>(i)]->image());
}
