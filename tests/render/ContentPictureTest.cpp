// The picture of a scroll view's whole content: every row, however far below the screen, at the
// screen's scale (lower past Cairo's limit), without the list's controls, and the list as it was.
#include <gtest/gtest.h>

#include "Shot.h"
#include "platform/render/Renderer.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "ui/UiFixture.h"

using namespace render;
using pixeltest::blue;
using pixeltest::Px;
using pixeltest::red;
using pixeltest::Shot;
using ui::Color;
using ui::Rect;

namespace {

bool dark(const Px& p) { return p.a > 200 && p.r < 200 && p.g < 200 && p.b < 200; }
bool clear(const Px& p) { return p.a == 0; }

// Forty rows of 50 points, estimated at 30 until shown: red ones, the last one blue.
struct Rows : ui::TableViewDataSource, ui::TableViewDelegate {
    int rows = 40;
    int numberOfRows(ui::TableView&, int) override { return rows; }
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath p) override {
        auto c = tv.dequeueReusableCell("row");
        if (!c) c = ui::TableViewCell::create("row");
        c->contentView()->setBackgroundColor(p.row == rows - 1 ? Color::fromHex(0x0000FF) : Color::red());
        return c;
    }
    double heightForRow(ui::TableView&, ui::IndexPath) override { return 50; }
};

class ContentPictureTest : public UiFixture {
protected:
    std::shared_ptr<ui::TableView> list() {
        auto tv = ui::TableView::create({0, 100, 375, 400}, ui::TableView::Style::Plain);
        tv->setEstimatedRowHeight(30);
        tv->setBackgroundColor(Color::clear());
        tv->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
        tv->setDataSource(rows);
        tv->setDelegate(rows);
        // A header that leaves its right half unpainted: the picture is not opaque.
        auto header = std::make_shared<ui::View>(Rect{0, 0, 375, 60});
        auto half = std::make_shared<ui::View>(Rect{0, 0, 180, 60});
        half->setBackgroundColor(Color::fromHex(0x0000FF));
        header->addSubview(half);
        tv->setTableHeaderView(header);
        window->addSubview(tv);
        tv->layoutIfNeeded();
        return tv;
    }
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
};

}  // namespace

TEST_F(ContentPictureTest, TheWholeListIsDrawnAtTheScreenScaleAndTheListIsPutBack) {
    auto tv = list();
    tv->setRefreshHeader(ui::RefreshHeader::create([] {}));
    tv->setLoadMoreFooter(ui::LoadMoreFooter::create([] {}, ui::LoadMoreFooter::Kind::Back));
    // Scrolled by a finger into the middle: the indicator shows on screen.
    ui::Automation::drag({187, 450}, {187, 150}, 0.3);
    foundation::MainLoop::main().advance(0.1);
    const ui::Point offset = tv->contentOffset();
    ASSERT_GT(offset.y, 100);
    const Rect frame = tv->frame();
    auto before = tv->indexPathsForVisibleRows();
    ASSERT_EQ(tv->cellForRow({0, 39}), nullptr);  // the last row is below the screen

    auto picture = Renderer::renderContent(*tv);
    ASSERT_TRUE(picture);
    const double scale = ui::Screen::scale();
    EXPECT_DOUBLE_EQ(picture->scale, scale);
    EXPECT_EQ(picture->width, int(375 * scale));
    EXPECT_EQ(picture->height, int((60 + 40 * 50) * scale));
    Shot shot(picture, scale);
    EXPECT_TRUE(blue(shot.at(10, 10)));      // the header
    EXPECT_TRUE(clear(shot.at(300, 10)));    // nothing behind it
    EXPECT_TRUE(red(shot.at(10, 85)));       // the first row
    EXPECT_TRUE(red(shot.at(187, 1000)));
    EXPECT_TRUE(blue(shot.at(187, 2035)));   // the last row, far below the screen
    // No scroll indicator over the rows, no refresh control over the top.
    EXPECT_EQ(shot.count({360, 60, 15, 2000}, dark), 0);
    EXPECT_EQ(shot.count({0, 60, 375, 40}, [](const Px& p) { return !red(p); }), 0);

    EXPECT_EQ(tv->contentOffset().y, offset.y);
    EXPECT_EQ(tv->frame(), frame);
    EXPECT_EQ(tv->indexPathsForVisibleRows(), before);
    EXPECT_EQ(tv->cellForRow({0, 39}), nullptr);
}

TEST_F(ContentPictureTest, AContentPastTheLimitIsDrawnAtALowerScale) {
    struct Case {
        double height;
        bool lowered;
    };
    for (const Case c : {Case{10000, false}, Case{20000, true}, Case{60000, true}}) {
        SCOPED_TRACE(c.height);
        auto sv = std::make_shared<ui::ScrollView>(Rect{0, 100, 100, 400});
        sv->setContentSize({100, c.height});
        auto bottom = std::make_shared<ui::View>(Rect{0, c.height - 40, 100, 40});
        bottom->setBackgroundColor(Color::fromHex(0x0000FF));
        sv->addSubview(bottom);
        window->addSubview(sv);
        sv->setContentOffset({0, 500});

        auto picture = Renderer::renderContent(*sv);
        ASSERT_TRUE(picture);
        EXPECT_LE(picture->height, Renderer::maxImageSide);
        EXPECT_EQ(picture->scale < ui::Screen::scale(), c.lowered);
        EXPECT_NEAR(picture->height, c.height * picture->scale, 1);
        EXPECT_NEAR(picture->width, 100 * picture->scale, 1);
        Shot shot(picture, picture->scale);
        EXPECT_TRUE(blue(shot.pixel(50, picture->height - 1)));
        EXPECT_TRUE(clear(shot.at(50, 10)));
        EXPECT_EQ(sv->contentOffset().y, 500);
        EXPECT_EQ(sv->frame(), (Rect{0, 100, 100, 400}));
        sv->removeFromSuperview();
    }
}

TEST_F(ContentPictureTest, AnEmptyContentGivesNoPicture) {
    auto sv = std::make_shared<ui::ScrollView>(Rect{0, 100, 100, 400});
    window->addSubview(sv);
    EXPECT_EQ(Renderer::renderContent(*sv), nullptr);
}
