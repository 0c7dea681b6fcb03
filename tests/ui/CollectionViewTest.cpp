/*
 * Checks that a grid builds cells only for what is on screen, reuses them while scrolling, and
 * keeps them through animated changes. Items serves as both data source and delegate: it supplies
 * the count, hands out cells and records selections. The grid() helper wires it to a four-column
 * view and lays that out at once, so cells exist before a test looks at them.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CollectionView.h"

using namespace ui;

namespace {

struct Items : CollectionViewDataSource, CollectionViewDelegate {
    int count = 1000;
    int made = 0;
    std::vector<IndexPath> selected;
    int numberOfItems(CollectionView&, int) override { return count; }
    CollectionViewCellPtr cellForItem(CollectionView& cv, IndexPath p) override {
        auto c = cv.dequeueReusableCell("cellId", p);
        c->setTag(p.row + 1);
        return c;
    }
    void didSelectItem(CollectionView&, IndexPath p) override { selected.push_back(p); }
};

}  // namespace

class CollectionViewTest : public UiFixture {
protected:
    std::shared_ptr<CollectionView> grid(std::shared_ptr<Items> items) {
        auto cv = CollectionView::create({0, 100, 375, 400});
        cv->flowLayout().itemSize = {90, 90};
        cv->flowLayout().sectionInset = {0, 0, 0, 0};
        // Four items and three gaps fill the width exactly: 4 * 90 + 3 * 5 = 375.
        cv->flowLayout().minimumInteritemSpacing = 5;  // four to a row
        cv->registerCell("cellId", [items] {
            // Runs when a new cell is built and not when one is reused, so made measures how well
            // reuse works.
            ++items->made;
            return CollectionViewCell::create();
        });
        cv->setDataSource(items);
        cv->setDelegate(items);
        window->addSubview(cv);
        cv->layoutIfNeeded();
        return cv;
    }
    static void advance(double s) { foundation::MainLoop::main().advance(s); }
};

TEST_F(CollectionViewTest, BuildsOnlyVisibleItemsAndSelects) {
    auto items = std::make_shared<Items>();
    auto cv = grid(items);
    EXPECT_EQ(cv->visibleCells().size(), 16u);  // 4 a row, 4 rows meet 400 points
    cv->setContentOffset({0, 5000});
    cv->setContentOffset({0, 10000});
    // Two long jumps through 1000 items must draw mostly on cells already built.
    EXPECT_LE(items->made, 28);
    cv->setContentOffset({0, 0});
    // In the view's own coordinates this is (145, 45), inside the second item, which spans x 95 to
    // 185.
    Automation::tapAt({100 + 45, 100 + 45});  // second item of the first row
    EXPECT_EQ(items->selected, (std::vector<IndexPath>{{0, 1}}));
}

TEST_F(CollectionViewTest, AnimatedInsertAndDeleteWithCompletion) {
    auto items = std::make_shared<Items>();
    items->count = 6;
    auto cv = grid(items);
    auto second = cv->cellForItem({0, 1});
    // The count changes before the call, so the data source already agrees with the deletion: 6 -
    // 1 = 5.
    items->count = 5;
    bool done = false;
    cv->deleteItems({{0, 0}}, [&](bool) { done = true; });
    EXPECT_FALSE(done);
    EXPECT_EQ(cv->cellForItem({0, 0}), second);  // moved down one place
    advance(0.3);
    EXPECT_TRUE(done);
    // The index moves at once, but the frame is compared only after the animation has had time to
    // end.
    EXPECT_EQ(second->frame().x(), cv->frameForItem({0, 0}).x());
    EXPECT_EQ(cv->visibleCells().size(), 5u);
    items->count = 6;
    done = false;
    cv->insertItems({{0, 0}}, [&](bool) { done = true; });
    EXPECT_EQ(cv->cellForItem({0, 1}), second);
    advance(0.3);
    EXPECT_TRUE(done);
    EXPECT_EQ(cv->visibleCells().size(), 6u);
}
