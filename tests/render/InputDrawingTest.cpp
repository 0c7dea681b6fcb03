/*
 * Builds input fields, text views, scroll views and tables in a window, renders it and judges the
 * picture by its pixel colours. Tests set up a view, change it through setters or simulated
 * touches, then take a Shot and count the pixels of a rectangle that satisfy a predicate such as
 * dark or caret. Rectangles are in window coordinates, so a view's frame doubles as the area to
 * inspect. Each change needs a new Shot before its effect is counted. Keyboard focus and the main
 * loop are shared beyond one test, so teardown drops the focus.
 */
#include <gtest/gtest.h>

#include "Shot.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "ui/UiFixture.h"

using namespace render;
using pixeltest::blue;
using pixeltest::Px;
using pixeltest::red;
using pixeltest::Shot;
using ui::Color;
using ui::Rect;

namespace {

// The caret's colour, 0x007AFF.
bool caret(const Px& p) { return p.a > 200 && p.r < 60 && p.g > 90 && p.g < 150 && p.b > 220; }
// Grey, smoothed glyph edges count too. The caret does not: it needs blue above 220 and this needs
// blue below 200, so no pixel is counted as both.
bool dark(const Px& p) { return p.a > 200 && p.r < 200 && p.g < 200 && p.b < 200; }

// Cells get no content, so the table test can look for separator pixels without text in the way.
struct Rows : ui::TableViewDataSource {
    // The separator test takes row 2 as the last one, so this count and that index must change
    // together.
    int rows = 3;
    int numberOfRows(ui::TableView&, int) override { return rows; }
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath) override {
        auto c = tv.dequeueReusableCell("row");
        return c ? c : ui::TableViewCell::create("row");
    }
};

class InputDrawingTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // On white, an area where nothing is drawn has a dark count of zero.
        window->setBackgroundColor(Color::white());
    }
    void TearDown() override {
        // A failed ASSERT leaves a test early, possibly with a field still focused. Focus is given
        // up before the fixture is torn down.
        if (auto r = ui::Responder::firstResponder()) r->resignFirstResponder();
        UiFixture::TearDown();
    }
    std::shared_ptr<ui::TextField> field(const Rect& frame) {
        auto f = ui::TextField::create(frame);
        window->addSubview(f);
        return f;
    }
    static void advance(double s) { foundation::MainLoop::main().advance(s); }
};

}  // namespace

TEST_F(InputDrawingTest, EmptyFieldShowsItsPlaceholderInItsColourThenTheTextInItsOwn) {
    auto f = field({20, 100, 250, 40});
    f->setPlaceholder("请输入手机号");
    f->setPlaceholderColor(Color::fromHex(0xFF0000));
    f->setTextColor(Color::fromHex(0x0000FF));
    Rect inside{20, 100, 250, 40};
    Shot empty(*window);
    EXPECT_GT(empty.count(inside, red), 30);
    // The two strips meet the field at y = 100 and y = 140, so their zero sum means the
    // placeholder spills neither above nor below.
    EXPECT_EQ(empty.count({0, 0, 375, 100}, red) + empty.count({0, 140, 375, 100}, red), 0);
    EXPECT_EQ(empty.count(inside, blue), 0);

    f->setText("13800138000");
    Shot typed(*window);
    EXPECT_EQ(typed.count(inside, red), 0);
    EXPECT_GT(typed.count(inside, blue), 30);
}

TEST_F(InputDrawingTest, SecureEntryIsDrawnAsOneDotPerCharacter) {
    auto secret = field({20, 100, 250, 40});
    secret->setSecureTextEntry(true);
    // These three characters take 1, 3 and 4 bytes in UTF-8. Counting bytes would draw 8 dots and
    // counting UTF-16 units 4, while the field below holds exactly 3.
    secret->setText("p你😀");
    auto dots = field({20, 200, 250, 40});
    dots->setText("•••");
    Shot s(*window);
    int same = 0, inked = 0;
    // Half-point steps give 500 samples across and 80 down. Both fields start at x = 20, so only y
    // differs between the pair.
    for (double y = 0; y < 40; y += 0.5)
        for (double x = 0; x < 250; x += 0.5) {
            Px a = s.at(20 + x, 100 + y), b = s.at(20 + x, 200 + y);
            same += a.r == b.r && a.g == b.g && a.b == b.b;
            inked += a.r < 128;
        }
    EXPECT_EQ(same, 500 * 80);
    EXPECT_GT(inked, 20);  // the dots are there, not nothing on both
}

TEST_F(InputDrawingTest, TheCaretShowsSteadyInTheFocusedFieldOnly) {
    auto a = field({20, 100, 250, 40});
    auto b = field({20, 200, 250, 40});
    a->setText("abc");
    Rect inA{20, 100, 250, 40}, inB{20, 200, 250, 40};
    EXPECT_EQ(Shot(*window).count(inA, caret), 0);

    ui::Automation::tap(a);
    ASSERT_TRUE(a->isFirstResponder());
    Shot focused(*window);
    EXPECT_GT(focused.count(inA, caret), 20);
    EXPECT_EQ(focused.count(inB, caret), 0);
    // After the text, not over it.
    EXPECT_EQ(focused.count({20, 100, 10, 40}, caret), 0);
    advance(2.3);  // no blinking: still there
    EXPECT_GT(Shot(*window).count(inA, caret), 20);

    // Nothing resigns the first field explicitly: focusing the second must take the caret away
    // from it.
    ui::Automation::tap(b);
    Shot moved(*window);
    EXPECT_EQ(moved.count(inA, caret), 0);
    EXPECT_GT(moved.count(inB, caret), 20);
    window->endEditing();
    Shot ended(*window);
    EXPECT_EQ(ended.count(inA, caret) + ended.count(inB, caret), 0);
}

TEST_F(InputDrawingTest, ALongTextBeingTypedShowsItsEndBesideTheCaret) {
    auto f = field({40, 100, 200, 40});
    f->setText("这是一段比输入框长得多的文字，一直写到最后一个字尾");
    // Not editing: the start shows, the rest truncated inside the field.
    Shot idle(*window);
    EXPECT_GT(idle.count({40, 100, 20, 40}, dark), 10);
    // The field spans x = 40 to 240, so these areas are everything to its left and right across
    // the 375-point width.
    EXPECT_EQ(idle.count({0, 100, 40, 40}, dark) + idle.count({240, 100, 135, 40}, dark), 0);

    ui::Automation::tap(f);
    ASSERT_TRUE(f->isFirstResponder());
    Shot typing(*window);
    EXPECT_GT(typing.count({230, 100, 12, 40}, caret), 20);         // the caret at the right end
    EXPECT_GT(typing.count({210, 100, 20, 40}, dark), 10);          // the last characters beside it
    EXPECT_EQ(typing.count({0, 100, 40, 40}, dark), 0);             // nothing spills out at the left
    EXPECT_EQ(typing.count({240 + 2, 100, 133, 40}, dark), 0);
    // Those are the text's own last characters, as a field holding only them shows them.
    auto tail = field({40, 200, 200, 40});
    // Right alignment puts these characters against the same edge as the end of the long text, so
    // the two can be compared column by column.
    tail->setTextAlignment(ui::TextAlignment::Right);
    tail->setText("最后一个字尾");
    Shot both(*window);
    int differ = 0;
    // The columns stop at 236, short of the edge at 240, because only the upper field has a caret
    // there. A few differing samples are tolerated.
    for (double y = 0; y < 40; y += 0.5)
        for (double x = 140; x < 236; x += 0.5) differ += std::abs(both.at(x, 100 + y).r - both.at(x, 200 + y).r) > 40;
    EXPECT_LT(differ, 20);
    // Two blank areas would also match, so there must be real text in the compared part.
    EXPECT_GT(both.count({140, 200, 96, 40}, dark), 100);
    tail->removeFromSuperview();
    f->resignFirstResponder();
    EXPECT_GT(Shot(*window).count({40, 100, 20, 40}, dark), 10);
}

TEST_F(InputDrawingTest, AFocusedTextViewDrawsItsCaretAfterTheText) {
    auto tv = ui::TextView::create({20, 300, 300, 100});
    tv->setFont(ui::Font::system(16));
    tv->setText("你好");
    window->addSubview(tv);
    Rect inside{20, 300, 300, 100};
    EXPECT_EQ(Shot(*window).count(inside, caret), 0);

    ASSERT_TRUE(tv->becomeFirstResponder());
    Shot two(*window);
    EXPECT_GT(two.count(inside, caret), 20);
    // Two 16-point characters after the 5-point inset: the caret is near x = 20 + 5 + 32.
    EXPECT_EQ(two.count({20, 300, 30, 100}, caret), 0);
    // The expected 57 lies within 50 to 65.
    EXPECT_GT(two.count({50, 300, 15, 40}, caret), 20);

    // Two more characters move the caret 32 points, to about 20 + 5 + 64 = 89, inside the 80 to
    // 100 checked below.
    ui::Automation::type("世界");
    Shot four(*window);
    EXPECT_EQ(four.count({50, 300, 15, 40}, caret), 0);
    EXPECT_GT(four.count({80, 300, 20, 40}, caret), 20);

    tv->resignFirstResponder();
    EXPECT_EQ(Shot(*window).count(inside, caret), 0);
    // Focus is taken again first, so that the missing caret is due to the view not being editable.
    tv->becomeFirstResponder();
    tv->setEditable(false);
    EXPECT_EQ(Shot(*window).count(inside, caret), 0);
}

TEST_F(InputDrawingTest, ScrollIndicatorsShowWhileScrollingThenGoAndNotWhenSwitchedOff) {
    auto sv = std::make_shared<ui::ScrollView>(Rect{0, 100, 375, 400});
    sv->setContentSize({375, 4000});
    window->addSubview(sv);
    Rect edge{360, 100, 15, 400};
    EXPECT_EQ(Shot(*window).count(edge, dark), 0);

    // The finger moves up 200 points and no time is advanced before the Shot, which catches the
    // scrolling under way.
    ui::Automation::drag({187, 450}, {187, 250}, 0.3);
    Shot moving(*window);
    EXPECT_GT(moving.count(edge, dark), 40);
    EXPECT_EQ(moving.count({0, 100, 360, 400}, dark), 0);
    // The surface belongs to the caller and is destroyed at once: only the moving flag that the
    // rendering updates is wanted.
    cairo_surface_destroy(Renderer::renderScreen(1));
    EXPECT_TRUE(Renderer::lastScreenWasMoving());  // the window keeps drawing until it has gone

    advance(5);
    // More than the 200 points dragged, so the list coasted on after the finger lifted.
    EXPECT_GT(sv->contentOffset().y, 200);
    EXPECT_EQ(Shot(*window).count(edge, dark), 0);
    cairo_surface_destroy(Renderer::renderScreen(1));
    EXPECT_FALSE(Renderer::lastScreenWasMoving());

    // A jump from code shows nothing; a list told not to show them never does.
    sv->setContentOffset({0, 1000});
    EXPECT_EQ(Shot(*window).count(edge, dark), 0);
    sv->setShowsVerticalScrollIndicator(false);
    ui::Automation::drag({187, 450}, {187, 250}, 0.3);
    EXPECT_EQ(Shot(*window).count(edge, dark), 0);
}

TEST_F(InputDrawingTest, TableSeparatorsFollowTheirInsetColourAndStyle) {
    struct Case {
        ui::TableView::Style style;
        ui::TableView::SeparatorStyle separators;
        bool first, last;  // a line under the first row, under the last
    };
    for (const Case& c : {Case{ui::TableView::Style::Plain, ui::TableView::SeparatorStyle::SingleLine, true, true},
                          Case{ui::TableView::Style::Grouped, ui::TableView::SeparatorStyle::SingleLine, true, false},
                          Case{ui::TableView::Style::Plain, ui::TableView::SeparatorStyle::None, false, false}}) {
        // Style is the tens digit and separator style the units, which tells the cases apart in a
        // failure message.
        SCOPED_TRACE(int(c.style) * 10 + int(c.separators));
        auto rows = std::make_shared<Rows>();
        auto table = ui::TableView::create({0, 100, 375, 400}, c.style);
        table->setBackgroundColor(Color::white());
        table->setSeparatorStyle(c.separators);
        table->setSeparatorColor(Color::fromHex(0xFF0000));
        table->setSeparatorInset({0, 15, 0, 0});
        table->setDataSource(rows);
        window->addSubview(table);
        Shot s(*window);
        // Row rectangles are relative to the table, hence the added 100. A row ending at 44 would
        // be probed at 143.75, just inside its bottom edge.
        double under0 = 100 + table->rectForRow({0, 0}).maxY() - 0.25;
        double under2 = 100 + table->rectForRow({0, 2}).maxY() - 0.25;
        EXPECT_EQ(red(s.at(200, under0)), c.first);
        EXPECT_FALSE(red(s.at(5, under0)));  // the inset stays clear
        // Ten points higher must be clear, which tells a thin line from a red fill.
        EXPECT_FALSE(red(s.at(200, under0 - 10)));
        EXPECT_EQ(red(s.at(200, under2)), c.last);
        // The next case puts its table in the same place, so this one must not stay beneath it.
        table->removeFromSuperview();
    }
}
