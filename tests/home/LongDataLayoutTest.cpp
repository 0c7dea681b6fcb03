// The hall with long names, on each phone: the four kind tabs end before "筛选", and a long search
// result name is cut before its kind tag, which ends before the tip ("可回收" or a discount).
#include "HallFixture.h"

#include "home/MobGameCell.h"
#include "home/SearchCell.h"
#include "home/SearchView.h"
#include "support/LayoutCheck.h"

namespace hall {
namespace {

namespace layout = test::layout;

class LongDataHallTest : public layout::OnPhones<HallFixture> {
protected:
    // Opens the hall with kind 1 only when no hall is on top; one already open is kept, whatever
    // its kind. The result is null if no view with that identifier and type is found, so callers
    // assert it before use.
    std::shared_ptr<SearchView> openSearch() {
        if (!top<GameVC>()) open(1);
        ui::Automation::tap(ui::Automation::first(ui::Automation::findByIdentifier("GameVC.search")));
        h.advance(0.5);
        settle();
        return std::dynamic_pointer_cast<SearchView>(ui::Automation::first(ui::Automation::findByIdentifier("SearchView")));
    }
};

}  // namespace

// Every check runs for three kinds on each phone. Positions are compared in screen coordinates, so
// the result holds even if the tabs and the button have different parent views. A tab may touch
// the button's left edge, but not pass it.
TEST_P(LongDataHallTest, TheKindTabsEndBeforeTheFilterButton) {
    for (int kind : {1, 2, 3}) {
        SCOPED_TRACE(kind);
        auto vc = open(kind);
        const ui::Rect filter = layout::onScreen(*vc->classifyBtn);
        for (const auto& tab : {vc->btBtn, vc->zkBtn, vc->jpBtn, vc->h5Btn}) {
            EXPECT_LE(layout::onScreen(*tab).maxX(), filter.x()) << tab->currentTitle();
        }
        EXPECT_TRUE(layout::noTextsOverlap(vc->btnView));
        EXPECT_TRUE(layout::insideScreen(vc->btnView));
    }
}

TEST_P(LongDataHallTest, ALongResultNameIsCutBeforeItsKindTagAndTheTip) {
    const std::string name = "三国志战略版之群雄逐鹿天下无双霸业永恒";
    Json list = Json::array();
    auto add = [&](int type, int recycle, const std::string& discount) {
        // The id is taken from the list's length before the push, so the four games get 7000 to
        // 7003 and stay distinct although they share one name.
        Json g = game(name, type, std::to_string(7000 + list.size()));
        g["recycle_discount"] = recycle;
        g["discount"] = discount;
        list.push_back(g);
    };
    add(2, 30, "10");   // 可回收
    add(3, 0, "4.5");   // 4.5折
    add(2, 0, "10");    // no tip
    add(1, 0, "10");    // BT: no tip
    h.reply("gamelist_v3", ok(list));
    auto s = openSearch();
    ASSERT_TRUE(s);
    // The typed text is the first character of the long name, so the query fits the results
    // served.
    ui::Automation::type("三");
    settle();
    // Counts the cells checked. With an empty table the loop below would not run and its checks
    // would pass unseen; the final comparison with the four games added rules that out.
    int rows = 0;
    for (int row = 0; row < s->searchTable->numberOfRows(0); ++row) {
        auto cell = std::dynamic_pointer_cast<SearchCell>(s->searchTable->cellForRow({0, row}));
        ASSERT_TRUE(cell);
        ++rows;
        SCOPED_TRACE(cell->tipLab->text());
        EXPECT_TRUE(layout::noTextsOverlap(cell));
        EXPECT_TRUE(layout::cutInside(cell->nameLab));
        // A row without a tip has nothing to its right to compare with; its kind tag is held only
        // by the screen edge, checked below.
        if (!cell->tipLab->text().empty()) {
            for (const auto& t : layout::texts(cell))
                if (t.view == cell->tipLab) {
                    EXPECT_LE(layout::onScreen(*cell->typeLab).maxX(), t.rect.x());
                }
        }
        EXPECT_LE(layout::onScreen(*cell->typeLab).maxX(), ui::Screen::width());
    }
    EXPECT_EQ(rows, 4);
}

// The three rows repeat the cases of the search test: a recycle value, a discount of 4.5, and
// neither. This way the name is measured with each mark and with none.
TEST_P(LongDataHallTest, ALongNameInTheDiscountAndH5ListsIsCutBeforeItsMarkAndTheButton) {
    const std::string name = "萌宠大冒险之环游世界的奇妙旅程无尽版";
    for (int kind : {2, 3}) {
        SCOPED_TRACE(kind);
        Json list = Json::array();
        for (auto [recycle, discount] : {std::pair{30, "10"}, std::pair{0, "4.5"}, std::pair{0, "10"}}) {
            Json g = game(name, kind, std::to_string(7100 + list.size()));
            g["recycle_discount"] = recycle;
            g["discount"] = discount;
            list.push_back(g);
        }
        // The reply is replaced before the hall opens, so each page lists games of its own kind.
        h.reply("gamelist_v3", ok(list));
        auto vc = open(kind);
        // Stops the test unless there are exactly three rows, which the fixed loop below relies
        // on.
        ASSERT_EQ(vc->gameTable->numberOfRows(0), 3);
        for (int row = 0; row < 3; ++row) {
            auto cell = std::dynamic_pointer_cast<MobGameCell>(vc->gameTable->cellForRow({0, row}));
            ASSERT_TRUE(cell);
            SCOPED_TRACE(row);
            const double button = layout::onScreen(*cell->downBtn).x();
            // The cast gives both marks the same pointer type, which the braced list needs. A
            // hidden mark takes no part, as its frame says nothing about what is seen.
            for (const auto& mark : {cell->disImg, std::static_pointer_cast<ui::View>(cell->recoveryLab)})
                if (!mark->isHidden()) EXPECT_LE(layout::onScreen(*mark).maxX(), button);
            EXPECT_LE(layout::onScreen(*cell->nameLab).maxX(), button);
        }
    }
}

// Runs each TEST_P above once per phone in layout::phones(); a new phone added there is covered
// without a change here.
INSTANTIATE_TEST_SUITE_P(Phones, LongDataHallTest, layout::phones());

}  // namespace hall
