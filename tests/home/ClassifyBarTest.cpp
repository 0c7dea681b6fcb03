// The classification bar on a plain screen: building, taps with their callback, the pill and the
// scroll that follow, choosing by name, and the per-item tap throttle.
#include "HallFixture.h"
#include "platform/ui/Screen.h"
#include "shell/BaseVC.h"

namespace hall {
namespace {

std::vector<std::shared_ptr<GenreModel>> records(const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<GenreModel>> out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto g = std::make_shared<GenreModel>();
        g->genre_id = std::to_string(i);
        g->name = names[i];
        out.push_back(g);
    }
    return out;
}

class ClassifyBarTest : public HallFixture {
protected:
    std::shared_ptr<ClassifyBar> make(const std::vector<std::string>& names) {
        auto screen = std::make_shared<BaseVC>();
        nav()->push(screen, false);
        settle();
        auto b = std::make_shared<ClassifyBar>(ui::Rect{0, 200, ui::Screen::width(), 40});
        screen->view()->addSubview(b);
        b->setVisibleItemList(records(names));
        b->setListBarItemClickBlock([this](std::shared_ptr<GenreModel> g, std::int32_t i) {
            calls.push_back({g->name, i});
        });
        return b;
    }
    void tap(const std::shared_ptr<ClassifyBar>& b, std::size_t i) {
        b->scrollRectToVisible(b->btnLists[i]->frame(), false);
        ui::Automation::tap(b->btnLists[i]);
        h.advance(0.7);  // the pill's glide, then the scroll
    }
    std::vector<std::pair<std::string, int>> calls;
};

TEST_F(ClassifyBarTest, EmptyListHasOnlyThePill) {
    auto b = make({});
    EXPECT_EQ(b->btnBackView->frame(), (ui::Rect{10, 10, 46, 20}));
    EXPECT_DOUBLE_EQ(b->contentSize().width, 20);
    EXPECT_FALSE(b->btnSelect);
    b->operationFromBlock(0, records({"x"})[0], 0);  // chooses nothing, never crashes
    EXPECT_TRUE(calls.empty());
}

TEST_F(ClassifyBarTest, TapsCallBackForOtherItemsOnly) {
    auto b = make({"热门", "新游", "满V"});
    ASSERT_EQ(b->btnLists.size(), 3u);
    EXPECT_EQ(b->btnSelect, b->btnLists[0]);  // the first starts chosen, without a callback
    EXPECT_TRUE(calls.empty());
    // Items are 13-point titles 32 points apart from x 20.
    EXPECT_DOUBLE_EQ(b->btnLists[0]->frame().origin.x, 20);
    EXPECT_DOUBLE_EQ(b->btnLists[1]->frame().origin.x, b->btnLists[0]->frame().maxX() + 32);
    tap(b, 1);
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, int>>{{"新游", 1}}));
    EXPECT_EQ(b->btnSelect, b->btnLists[1]);
    EXPECT_EQ(b->btnLists[1]->titleColorFor(ui::StateNormal), ui::Color::fromHex(0xFF982C));
    EXPECT_EQ(b->btnLists[0]->titleColorFor(ui::StateNormal), ui::Color::fromHex(0x6F6F6F));
    const ui::Rect item = b->btnLists[1]->frame();
    EXPECT_EQ(b->btnBackView->frame(), (ui::Rect{item.origin.x - 10, 10, item.size.width + 20, 20}));
    // The chosen item again: no callback, the pill settles on it once more.
    h.advance(2.1);
    tap(b, 1);
    EXPECT_EQ(calls.size(), 1u);
    // Choosing by name: the first match, an unknown name the first item; no throttle.
    b->operationFromBlock(0, records({"满V"})[0], 7);
    EXPECT_EQ(calls.back(), (std::pair<std::string, int>{"满V", 2}));
    b->operationFromBlock(0, records({"不存在"})[0], 2);
    EXPECT_EQ(calls.back(), (std::pair<std::string, int>{"热门", 0}));
    b->operationFromBlock(0, records({"满V"})[0], 0);
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(ClassifyBarTest, RepeatedNamesChooseTheFirst) {
    auto b = make({"热门", "动作", "动作"});
    b->operationFromBlock(0, records({"动作"})[0], 2);
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, int>>{{"动作", 1}}));
    EXPECT_EQ(b->findIndexOfListWithTitle(records({"动作"})[0]), 1);
    EXPECT_EQ(b->findIndexOfListWithTitle(records({"无"})[0]), 0);
}

TEST_F(ClassifyBarTest, SecondTapWithinTwoSecondsIsIgnored) {
    auto b = make({"热门", "新游", "满V"});
    tap(b, 1);
    tap(b, 0);
    tap(b, 1);  // the same button within 2 s
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(b->btnSelect, b->btnLists[0]);
    h.advance(2.1);
    tap(b, 1);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(ClassifyBarTest, ScrollOffsetRule) {
    const double S = ui::Screen::width();
    // A narrow bar: the last item lies beyond C - 200, so the offset is C - 320, unclamped.
    auto narrow = make({"热门", "新游", "满V"});
    tap(narrow, 2);
    EXPECT_DOUBLE_EQ(narrow->contentOffset().x, narrow->maxWidth - 320);
    EXPECT_LT(narrow->contentOffset().x, 0);
    // A wide bar: an item past S - 150 (and before C - 200) goes to 150 from the left; an early one to 0.
    std::vector<std::string> many;
    for (int i = 0; i < 20; ++i) many.push_back("类型" + std::to_string(i));
    auto wide = make(many);
    std::size_t k = 0;
    while (wide->btnLists[k]->frame().origin.x < S - 150) ++k;
    ASSERT_LT(wide->btnLists[k]->frame().origin.x, wide->maxWidth - 200);
    tap(wide, k);
    EXPECT_DOUBLE_EQ(wide->contentOffset().x, wide->btnLists[k]->frame().origin.x - 150);
    h.advance(2.1);
    tap(wide, 1);
    EXPECT_DOUBLE_EQ(wide->contentOffset().x, 0);
}

}  // namespace
}  // namespace hall
