// The hall's genre panel as a person meets it: its slide in and out, the marks of the hall's choice,
// zone taps followed by a choice (what the hall then asks and shows), the two genre groups, the
// place of "专区" on both phones, and a content that always reaches below its last element.
#include "HallFixture.h"

namespace hall {
namespace {

// Works the genre panel through taps on the running hall and reads the result from the screen and
// from the requests sent. A test opens the hall in one kind, may choose in its bar, and then opens
// the panel, where that kind and choice must appear as marks. A choice in the panel goes the other
// way: it closes the panel and changes the hall's tab, bar and list. since is called just before
// the tap under test, so that listRequests and lastList tell only what that tap caused. A second
// fixture repeats the heading check on a shorter screen.
constexpr std::uint32_t kAccent = 0xFF982C;

Json genreReply(Json data) { return Json{{"state", "ok"}, {"msg", ""}, {"data", std::move(data)}}; }
// Without a type the genre_type key is left out altogether, not sent as null or 0.
Json genre(const std::string& id, const std::string& name, std::optional<int> type) {
    Json g = {{"id", id}, {"name", name}};
    if (type) g["genre_type"] = *type;
    return g;
}

class GameClassifyViewTest : public HallFixture {
protected:
    using HallFixture::HallFixture;

    // Settles before it returns, so the slide is over. The result can be empty, and callers assert
    // it before use.
    std::shared_ptr<GameClassifyView> openPanel() {
        h.advance(2.1);  // past the button's tap throttle
        ui::Automation::tap(top<GameVC>()->classifyBtn);
        settle();
        return panel();
    }
    // A button shown in the panel with this title.
    std::shared_ptr<ui::Button> panelButton(const std::string& title) {
        auto p = panel();
        if (!p) return nullptr;
        // The hall's bar can show the same title, 满V for example, so a match counts only if
        // climbing its superviews leads to the panel.
        for (const auto& v : ui::Automation::findByText(title)) {
            for (auto s = v; s; s = s->superview()) {
                // The first match inside the panel decides: if it is not a Button the result is
                // null, and later matches are not tried.
                if (s == p) return std::dynamic_pointer_cast<ui::Button>(v);
            }
        }
        return nullptr;
    }
    // The same climb as in panelButton, but it accepts any kind of view, so it also finds
    // headings.
    std::shared_ptr<ui::View> panelLabel(const std::string& title) {
        auto p = panel();
        for (const auto& v : ui::Automation::findByText(title)) {
            for (auto s = v; s && p; s = s->superview()) {
                if (s == p) return v;
            }
        }
        return nullptr;
    }
    // Both colours are needed, the title's and the background's. A null button counts as not
    // marked, so a failed lookup can be passed in directly.
    static bool marked(const std::shared_ptr<ui::Button>& b) {
        return b && b->titleColorFor(ui::StateNormal) == ui::Color::fromHex(kAccent) &&
               b->backgroundColor() == ui::Color::fromHex(0xFFF9F3);
    }
    // A chosen zone is filled with the accent colour, while a marked choice only has its title in
    // it. No button can therefore pass both tests.
    static bool zoneChosen(const std::shared_ptr<ui::Button>& b) {
        return b && b->backgroundColor() == ui::Color::fromHex(kAccent);
    }
    // The choice buttons of the panel that carry the mark, and its chosen zones.
    std::vector<std::string> marks() {
        std::vector<std::string> out;
        auto p = panel();
        if (!p) return out;
        // Only direct subviews of the scroll view are looked at, and invisible buttons are left
        // out even if they still carry the mark's colours.
        for (const auto& v : p->scrollView->subviews()) {
            auto b = std::dynamic_pointer_cast<ui::Button>(v);
            if (b && ui::Automation::isVisible(*b) && marked(b)) out.push_back(b->currentTitle());
        }
        return out;
    }
    std::vector<std::string> zones() {
        std::vector<std::string> out;
        // The result follows this order and not the order of taps. With the panel closed every
        // lookup gives null and the list stays empty.
        for (const char* z : {"BT版", "折扣", "H5"}) {
            if (zoneChosen(panelButton(z))) out.push_back(z);
        }
        return out;
    }
    static double screenY(const std::shared_ptr<ui::View>& v) { return ui::Automation::visibleRect(*v).origin.y; }
    static double screenBottom(const std::shared_ptr<ui::View>& v) { return ui::Automation::visibleRect(*v).maxY(); }
};

TEST_F(GameClassifyViewTest, SlidesInOverTheDimmedHallAndOutAgain) {
    open(1);
    // Tapped directly, because openPanel settles and would run past the slide that is measured
    // here.
    ui::Automation::tap(top<GameVC>()->classifyBtn);
    auto p = panel();
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->presentationFrame().origin.x, 375);  // still right of the screen
    auto dim = ui::Automation::first(ui::Automation::findByIdentifier("GameVC.mask"));
    ASSERT_TRUE(dim);
    EXPECT_EQ(dim->backgroundColor(), ui::Color::fromHex(0x000000, 0.4));
    EXPECT_DOUBLE_EQ(ui::Automation::visibleRect(*dim).width(), 375);
    h.advance(0.125);
    const double midway = p->presentationFrame().origin.x;
    // Strict bounds on both sides: the panel has left its start at 375 and has not yet reached
    // 62.5, so it moves instead of jumping.
    EXPECT_GT(midway, 375.0 / 6);
    EXPECT_LT(midway, 375);
    // By now 0.255 s have passed, and the slide must be finished.
    h.advance(0.13);
    // The panel rests at 62.5 with a width of 312.5, which ends exactly at 375. The strip left of
    // 62.5 stays free, and the closing taps at x 30 or 20 land in it.
    EXPECT_DOUBLE_EQ(p->presentationFrame().origin.x, 375.0 / 6);
    EXPECT_DOUBLE_EQ(p->presentationFrame().width(), 375.0 * 5 / 6);
    EXPECT_DOUBLE_EQ(p->presentationFrame().height(), 812);
    // The dimmed strip closes it: it slides out, then the panel and the dim layer go.
    ui::Automation::tapAt({30, 400});
    h.advance(0.1);
    EXPECT_GT(p->presentationFrame().origin.x, 375.0 / 6);
    EXPECT_TRUE(p->superview());
    h.advance(0.2);
    settle();
    // p still owns the panel, so the missing superview shows that it was taken off the screen.
    EXPECT_FALSE(p->superview());
    EXPECT_TRUE(ui::Automation::findByIdentifier("GameVC.mask").empty());
}

TEST_F(GameClassifyViewTest, MarksTheHallsKindAndChoice) {
    struct Case {
        int kind;
        std::string barChoice;  // made in the bar before the panel opens
        std::vector<std::string> zones, marks, hidden;
    };
    // Kinds 1, 2 and 3 light one zone each and kind 0 lights none. With no bar choice 热门 is
    // marked. Kind 1 hides the two discount-side choices, the other kinds hide 满V.
    const Case cases[] = {
        {1, "满V", {"BT版"}, {"满V"}, {"折扣(低)", "有活动"}},
        {1, "", {"BT版"}, {"热门"}, {"折扣(低)", "有活动"}},
        {2, "有活动", {"折扣"}, {"有活动"}, {"满V"}},
        {3, "三国", {"H5"}, {"三国"}, {"满V"}},
        {2, "动作", {"折扣"}, {"动作"}, {"满V"}},
        {0, "新游", {}, {"新游"}, {"满V"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.barChoice);
        open(c.kind);
        if (!c.barChoice.empty()) { ASSERT_TRUE(tapBar(c.barChoice)); }
        ASSERT_TRUE(openPanel());
        EXPECT_EQ(zones(), c.zones);
        EXPECT_EQ(marks(), c.marks);
        for (const auto& t : c.hidden) EXPECT_FALSE(panelButton(t)) << t;
        // A zone tap clears every mark and asks nothing.
        since();
        // The tapped zone is one that is not lit yet: H5 for kind 1, BT版 for kinds 0, 2 and 3. The
        // change of zone can therefore be seen in every case.
        ASSERT_TRUE(tapPanel(c.kind == 1 ? "H5" : "BT版"));
        EXPECT_TRUE(marks().empty());
        EXPECT_EQ(zones(), std::vector<std::string>{c.kind == 1 ? "H5" : "BT版"});
        EXPECT_TRUE(listRequests().empty());
        // The panel stays open after a zone tap, since a choice still has to follow.
        EXPECT_TRUE(panel());
        // Closes the panel, so that the next case starts from an uncovered hall.
        ui::Automation::tapAt({20, 400});
        settle();
    }
}

TEST_F(GameClassifyViewTest, AChoiceHandsTheHallItsListKindAndPosition) {
    // kind and barChoice prepare the hall, zone and choice are the taps in the panel, and the rest
    // is expected. type, order, kw, hasHd and genre are compared with game_type, order, kw, has_hd
    // and genre_id; an empty one must read as empty.
    struct Case {
        int kind;
        std::string barChoice, zone, choice;
        std::string tab;
        const std::vector<std::string>* items;
        std::string chosen, type, order, kw, hasHd, genre;
    };
    // Each sort of choice fills a different parameter: 有活动 sets has_hd, 折扣(低) and 热门 set order, 满V
    // sets kw, and real genres set genre_id. The panel's 折扣(低) is called 折扣 in the bar, which is
    // why choice and chosen are separate fields.
    const Case cases[] = {
        // A zone converts the hall's list before the choice is placed in it.
        {1, "", "折扣", "有活动", "折扣", &kOther, "有活动", "2", "", "", "1", ""},
        {1, "", "折扣", "折扣(低)", "折扣", &kOther, "折扣", "2", "discount", "", "", ""},
        {2, "", "BT版", "满V", "BT版", &kBT, "满V", "1", "", kFullV, "", ""},
        {1, "", "H5", "角色扮演", "H5", &kOther, "角色扮演", "3", "", "", "", "10"},  // position 4, not 3
        {3, "", "BT版", "传奇", "BT版", &kBT, "传奇", "1", "", "", "", "19"},
        // Without a zone: the hall's own list and kind.
        {3, "新游", "", "热门", "H5", &kOther, "热门", "3", "hot", "", "", ""},
        {2, "", "", "射击", "折扣", &kOther, "射击", "2", "", "", "", "14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.zone + " " + c.choice);
        open(c.kind);
        // One case takes 新游 in the bar first, so that 热门 in the panel is a change from it.
        if (!c.barChoice.empty()) { ASSERT_TRUE(tapBar(c.barChoice)); }
        ASSERT_TRUE(openPanel());
        if (!c.zone.empty()) { ASSERT_TRUE(tapPanel(c.zone)); }
        since();
        ASSERT_TRUE(tapPanel(c.choice));
        settle();
        EXPECT_FALSE(panel());
        EXPECT_EQ(tabsLit(), std::vector<std::string>{c.tab});
        EXPECT_EQ(barItems(), *c.items);
        EXPECT_EQ(barChosen(), c.chosen);
        // Exactly one request: changing the kind and placing the choice must not each load the
        // list.
        ASSERT_EQ(listRequests().size(), 1u);
        auto last = lastList();
        EXPECT_EQ(last["game_type"], c.type);
        EXPECT_EQ(last["order"], c.order);
        EXPECT_EQ(last["kw"], c.kw);
        EXPECT_EQ(last["has_hd"], c.hasHd);
        EXPECT_EQ(last["genre_id"], c.genre);
        EXPECT_EQ(last["page"], "1");
        EXPECT_FALSE(rowNames().empty());
        // Opened again, the panel marks the new choice in the new kind.
        ASSERT_TRUE(openPanel());
        EXPECT_EQ(zones(), std::vector<std::string>{c.tab});
        // Compared with choice and not with chosen: after 折扣(低) the bar reads 折扣, but the panel
        // marks its own title again.
        EXPECT_EQ(marks(), std::vector<std::string>{c.choice});
        ui::Automation::tapAt({20, 400});
        settle();
    }
}

TEST_F(GameClassifyViewTest, GenreGroupsAndTheContentBelowThem) {
    struct Case {
        std::string name;
        Json genres;
        std::vector<std::string> ways, types;
    };
    // Only genre_type 1 puts a genre under the first heading; 0, 2 and a missing type all go under
    // the second. Nine play styles fill two rows of four and begin a third.
    const Case cases[] = {
        {"pseudo-genres only", Json::array(), {}, {}},
        {"by genre_type",
         Json::array({genre("31", "甲", 1), genre("32", "乙", 0), genre("33", "丙", 2), genre("34", "丁", std::nullopt),
                      genre("35", "戊", 1)}),
         {"甲", "戊"}, {"乙", "丙", "丁"}},
        {"no play styles", Json::array({genre("41", "子", 2), genre("42", "丑", 0)}), {}, {"子", "丑"}},
        {"play styles only",
         Json::array({genre("51", "一", 1), genre("52", "二", 1), genre("53", "三", 1), genre("54", "四", 1),
                      genre("55", "五", 1), genre("56", "六", 1), genre("57", "七", 1), genre("58", "八", 1),
                      genre("59", "九", 1)}),
         {"一", "二", "三", "四", "五", "六", "七", "八", "九"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the hall opens, so that it loads this case's genres.
        h.reply("genre_list", genreReply(c.genres));
        open(1);
        auto p = openPanel();
        ASSERT_TRUE(p);
        auto way = panelLabel("游戏玩法"), types = panelLabel("类型&题材");
        ASSERT_TRUE(way);
        ASSERT_TRUE(types);
        // The second group always below the first heading and its rows.
        double lastWay = screenBottom(way);
        for (const auto& t : c.ways) {
            auto b = panelButton(t);
            ASSERT_TRUE(b) << t;
            EXPECT_GT(screenY(b), screenBottom(way)) << t;
            EXPECT_LT(screenBottom(b), screenY(types)) << t;
            lastWay = std::max(lastWay, screenBottom(b));
        }
        // lastWay is the lowest play-style button, or the first heading itself when there are
        // none, so the gap of 11 is also checked for an empty group.
        EXPECT_GE(screenY(types), lastWay + 11);
        for (const auto& t : c.types) {
            auto b = panelButton(t);
            ASSERT_TRUE(b) << t;
            EXPECT_GT(screenY(b), screenBottom(types)) << t;
        }
        // Four to a row.
        if (c.ways.size() > 4) {
            // The fifth button starts the second row: 35 of height and 8 of gap put it 43 below
            // the first, at the same x.
            EXPECT_DOUBLE_EQ(screenY(panelButton(c.ways[4])), screenY(panelButton(c.ways[0])) + 35 + 8);
            EXPECT_DOUBLE_EQ(ui::Automation::visibleRect(*panelButton(c.ways[4])).origin.x,
                             ui::Automation::visibleRect(*panelButton(c.ways[0])).origin.x);
        }
        // Scrolled to its end, the content reaches below every element shown.
        ui::Automation::drag({220, 700}, {220, 100}, 0.3);
        settle(1.5);
        // Measured in the scroll view's own coordinates, because it is compared with contentSize.
        // Hidden buttons do not count, as they may keep a frame.
        double bottom = 0;
        for (const auto& v : p->scrollView->subviews()) {
            if (!v->isHidden()) bottom = std::max(bottom, v->frame().maxY());
        }
        EXPECT_GE(p->scrollView->contentSize().height, bottom + 16);
        // Without genres of the second group its heading is the last element.
        const std::string last = !c.types.empty() ? c.types.back() : "类型&题材";
        // The cast gives both branches of the conditional the same pointer type.
        auto lastShown = last == "类型&题材" ? panelLabel(last) : std::shared_ptr<ui::View>(panelButton(last));
        ASSERT_TRUE(lastShown);
        EXPECT_LE(screenBottom(lastShown), 812);
        ui::Automation::tapAt({20, 400});
        settle();
    }
}

TEST_F(GameClassifyViewTest, ZoneHeadingSitsBelowTheNotchOnTheTallPhone) {
    open(1);
    ASSERT_TRUE(openPanel());
    auto zq = panelLabel("专区");
    ASSERT_TRUE(zq);
    EXPECT_DOUBLE_EQ(screenY(zq), 44);
    // The first zone button begins 40 below the top of the heading, here at 84.
    EXPECT_DOUBLE_EQ(screenY(panelButton("BT版")), 44 + 30 + 10);
}

// Hands another device profile to the constructor that GameClassifyViewTest inherits from
// HallFixture. The helpers are shared, but the tests of the base fixture are not run again on this
// screen.
class GameClassifyViewOn667Test : public GameClassifyViewTest {
protected:
    GameClassifyViewOn667Test() : GameClassifyViewTest(ui::DeviceProfile::byName("375x667")) {}
};

TEST_F(GameClassifyViewOn667Test, ZoneHeadingSitsAtTheTop) {
    open(1);
    auto p = openPanel();
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->presentationFrame().height(), 667);
    auto zq = panelLabel("专区");
    ASSERT_TRUE(zq);
    // 20 instead of 44 on the tall phone; the distance to the zone button stays 40, which puts it
    // at 60.
    EXPECT_DOUBLE_EQ(screenY(zq), 20);
    EXPECT_DOUBLE_EQ(screenY(panelButton("BT版")), 20 + 30 + 10);
}

}  // namespace
}  // namespace hall
