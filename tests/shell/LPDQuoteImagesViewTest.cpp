// The photo grid: its cells by what is stored and picked, the picker's room, the delete rules.
#include <gtest/gtest.h>

#include "data/ImageModel.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "shell/LPDQuoteImagesView.h"

namespace {

// Plays both parts the grid needs from its surroundings: the screen that presents the picker, and
// the delegate that is told about clicks and deletions.
class Owner : public ui::ViewController, public LPDQuoteImagesViewDelegate {
public:
    // Counts adding, opening a picture and deleting a picked one alike, so a test that mixes them
    // has to reckon with the sum.
    void LPDQuoteImagesViewClick() override { ++clicks; }
    // Only records the request and leaves the model in place, which lets a test see that the grid
    // does not remove a stored picture by itself.
    void LPDQuoteDeleteImage(const std::shared_ptr<ImageModel>& model, int tag) override {
        deleted.push_back({model->pic_id, tag});
    }
    int clicks = 0;
    std::vector<std::pair<std::string, int>> deleted;
};

class LPDQuoteImagesViewTest : public ::testing::Test {
protected:
    // Loop, screen profile and application are shared by the whole process, so they are put into a
    // known state before the window is created.
    void SetUp() override {
        foundation::MainLoop::main().reset(true);
        ui::Screen::setProfile(ui::DeviceProfile::notched());
        ui::Application::shared().reset();
        window = ui::Window::create();
        owner = std::make_shared<Owner>();
        window->setRootViewController(owner);
        window->makeKeyAndVisible();
    }
    // The views are released by hand because the fixture's members would otherwise outlive the
    // resets below and be destroyed only after them.
    void TearDown() override {
        grid.reset();
        owner.reset();
        window.reset();
        ui::Application::shared().reset();
        foundation::MainLoop::main().reset(true);
    }
    // Builds a grid with stored pictures p0, p1 and so on, followed by picked ones a0, a1 and so
    // on. A second call replaces the pointer but does not take the old grid off the owner's view;
    // the caller must do that.
    void build(std::uint32_t max, int stored, int picked) {
        auto net = std::make_shared<std::vector<std::shared_ptr<ImageModel>>>();
        for (int i = 0; i < stored; ++i) {
            auto m = std::make_shared<ImageModel>();
            m->pic_id = "p" + std::to_string(i);
            m->high_pic_path = "http://pics.test/big" + std::to_string(i) + ".png";
            net->push_back(m);
        }
        grid = LPDQuoteImagesView::create({0, 100, ui::Screen::width(), 400}, 4, 10, net);
        grid->maxSelectedCount = max;
        grid->setNavcDelegate(owner);
        for (int i = 0; i < picked; ++i) {
            // Photos and assets are parallel lists and must grow together, since one index
            // addresses both. The solid green is what the drawing test looks for.
            grid->selectedPhotos.push_back(ui::Image::make(10, 10, 0xff00ff00u));
            grid->selectedAssets.push_back({"a" + std::to_string(i), {}});
        }
        owner->view()->addSubview(grid);
        // The picked pictures were put straight into the lists, past the picker, so the collection
        // has to be told to read them.
        grid->collectionView->reloadData();
    }
    // Includes the add cell when there is one.
    int cells() const { return grid->collectionView->numberOfItems(0); }
    // Searches everything on screen, not just this grid, so a grid left over from an earlier case
    // would spoil the answer.
    bool hasAdd() const { return !ui::Automation::findByIdentifier("LPDQuote.add").empty(); }
    void advance(double s) { foundation::MainLoop::main().advance(s); }
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<Owner> owner;
    std::shared_ptr<LPDQuoteImagesView> grid;
};

TEST_F(LPDQuoteImagesViewTest, CellsAndThePickersRoom) {
    struct Case {
        std::uint32_t max;
        int stored, picked;
        int cells;
        int room;  // 0: no picker
        bool preselected, selectButton;
    };
    // Cells are stored + picked + 1 for the add cell, capped at max: 2 + 3 + 1 = 6. The room is
    // max - stored, 6 - 2 = 4, without subtracting the picked ones, because the picker opens with
    // those already selected. When stored + picked reaches max there is no add cell.
    const std::vector<Case> cases = {
        {6, 2, 3, 6, 4, true, false},  {6, 2, 4, 6, 0, false, false}, {9, 9, 0, 9, 0, false, false},
        {1, 0, 0, 1, 1, false, true},  {2, 0, 1, 2, 2, true, false},  {0, 0, 0, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.max << "/" << c.stored << "/" << c.picked);
        build(c.max, c.stored, c.picked);
        EXPECT_EQ(cells(), c.cells);
        EXPECT_EQ(hasAdd(), c.room > 0);
        if (c.room > 0) {
            ui::Automation::tap(ui::Automation::first(ui::Automation::findByIdentifier("LPDQuote.add")));
            advance(0.5);
            auto picker = std::dynamic_pointer_cast<ui::PhotoPickerController>(owner->presentedViewController());
            ASSERT_TRUE(picker);
            EXPECT_EQ(picker->maxImagesCount, c.room);
            EXPECT_EQ(picker->columnNumber, 4);
            EXPECT_FALSE(picker->allowPickingVideo);
            EXPECT_EQ(picker->showSelectButton, c.selectButton);
            EXPECT_EQ(picker->selectedAssets().size(), c.preselected ? std::size_t(c.picked) : 0u);
            EXPECT_EQ(owner->clicks, 1);
            picker->cancel();
            // Lets the dismissal finish, so that the check below and the next case start without a
            // presented screen.
            advance(0.5);
        }
        EXPECT_FALSE(owner->presentedViewController());
        grid->removeFromSuperview();
        // The owner lives through all cases, so its count has to start again for each.
        owner->clicks = 0;
    }
    // No owner screen or no room: the add path opens nothing.
    build(0, 0, 0);
    grid->pushImagePickerController();
    EXPECT_FALSE(owner->presentedViewController());
}

TEST_F(LPDQuoteImagesViewTest, DeletingStoredAndPickedPictures) {
    // Full grid: deleting a picked picture brings the add cell back at once.
    build(6, 2, 4);
    ASSERT_FALSE(hasAdd());
    // Tags run over stored pictures first: tag 3 less 2 stored is picked index 1, which is a1.
    // That is why a2 moves up to index 1.
    ui::Automation::tap(ui::Automation::first(ui::Automation::findByIdentifier("LPDQuote.delete.3")));
    EXPECT_EQ(grid->selectedPhotos.size(), 3u);
    EXPECT_EQ(grid->selectedAssets.size(), 3u);
    EXPECT_EQ(grid->selectedAssets[1].identifier, "a2");
    EXPECT_TRUE(hasAdd());
    EXPECT_EQ(cells(), 6);

    // Not full: the cell goes with the animation, then the grid reloads.
    ui::Automation::tap(ui::Automation::first(ui::Automation::findByIdentifier("LPDQuote.delete.4")));
    // The lists shrink at once, before the animation has run; only the cells follow later.
    EXPECT_EQ(grid->selectedPhotos.size(), 2u);
    advance(0.5);
    // 2 stored + 2 picked + 1 add cell.
    EXPECT_EQ(cells(), 5);
    EXPECT_EQ(owner->clicks, 2);

    // A stored picture goes only when its owner removes it.
    ui::Automation::tap(ui::Automation::first(ui::Automation::findByIdentifier("LPDQuote.delete.1")));
    ASSERT_EQ(owner->deleted.size(), 1u);
    EXPECT_EQ(owner->deleted[0], (std::pair<std::string, int>{"p1", 1}));
    // The owner was told but removed nothing, so both stored pictures and all cells remain.
    EXPECT_EQ(grid->selectedNetPhotos->size(), 2u);
    EXPECT_EQ(cells(), 5);

    // A tag that no longer names a picture (a cell still fading out) does nothing.
    for (int stale : {4, 5, 40}) grid->deleteBtnClik(stale);
    // With 2 stored and 2 picked pictures the valid tags are 0 to 3, so 4 is just past the end and
    // now belongs to the add cell.
    EXPECT_EQ(grid->selectedPhotos.size(), 2u);
    EXPECT_EQ(owner->deleted.size(), 1u);
}

TEST_F(LPDQuoteImagesViewTest, BrowserGetsFullSizeLinksOfStoredPicturesOnly) {
    build(6, 1, 1);
    // Goes through the delegate interface, the way the browser itself asks for its pictures.
    auto& browserDelegate = static_cast<ui::PhotoBrowserDelegate&>(*grid);
    auto browser = ui::PhotoBrowser::create();
    EXPECT_EQ(browserDelegate.highQualityImageURLForIndex(*browser, 0), "http://pics.test/big0.png");
    EXPECT_EQ(browserDelegate.highQualityImageURLForIndex(*browser, 1), "");
    // Index 1 less 1 stored is picked index 0; a picked picture is shown from its own image, as it
    // has no link.
    EXPECT_EQ(browserDelegate.placeholderImageForIndex(*browser, 1), grid->selectedPhotos[0]);
    ui::Automation::tap(ui::Automation::first(ui::Automation::findByIdentifier("LPDQuote.1")));
    advance(0.5);
    EXPECT_FALSE(ui::Automation::findByClass("PhotoBrowser").empty());
    EXPECT_EQ(owner->clicks, 1);
}

}  // namespace

#include "../render/Shot.h"

namespace {

TEST_F(LPDQuoteImagesViewTest, DrawsPicturesInRowsWithTheirDeleteButtons) {
    build(6, 0, 5);
    // Cell positions must be final before the screen is captured, as they are used below to find
    // the sample areas.
    grid->layoutIfNeeded();
    auto shot = pixeltest::Shot::screen(2);
    auto green = [](const pixeltest::Px& p) { return p.g > 200 && p.r < 60 && p.b < 60; };
    // Green pixels fail this test by their g value, so the picture beneath the delete button is
    // not counted as dark.
    auto dark = [](const pixeltest::Px& p) { return p.r < 140 && p.g < 140 && p.b < 140; };
    for (int i = 0; i < 5; ++i) {
        auto cell = ui::Automation::first(ui::Automation::findByIdentifier("LPDQuote." + std::to_string(i)));
        ASSERT_TRUE(cell) << i;
        auto r = cell->convertRectTo(cell->bounds(), nullptr);
        // Four to a row: the fifth starts the second row.
        EXPECT_EQ(r.y() > 150, i >= 4) << i;
        // Sampled at the lower left, away from the delete button in the upper right. At scale 2
        // the 10 by 10 area holds 400 pixels, so over 300 means at least three quarters green.
        EXPECT_GT(shot.count({r.x() + 2, r.maxY() - 12, 10, 10}, green), 300) << i;
        EXPECT_GT(shot.count({r.maxX() - 20, r.y() + 2, 16, 16}, dark), 200) << i;  // the delete button
    }
}

}  // namespace
