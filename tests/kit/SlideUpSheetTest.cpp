/*
 * Drives a sheet through its life: shown below the screen, slid in, closed by call or by mask tap,
 * and removed. Time moves only through the fixture's advance, so the tests can stop just before
 * and just after an animation ends. The presentation frame tells where the content appears at that
 * moment.
 */
#include "KitViewsFixture.h"
#include "kit/SlideUpSheet.h"

using ui::Automation;

class SlideUpSheetTest : public KitViewsFixture {
protected:
    std::shared_ptr<ui::View> panel(double height) {
        auto v = std::make_shared<ui::View>(ui::Rect{0, 0, 375, height});
        v->setBackgroundColor(ui::Color::white());
        return v;
    }
};

TEST_F(SlideUpSheetTest, SlidesInFromBelowInAQuarterSecondAtItsLatestHeight) {
    auto content = panel(320);
    auto sheet = SlideUpSheet::show(host(), content);
    EXPECT_EQ(content->frame().minY(), 812);  // waits below the screen for its record
    // The resting place must follow the height at the time of slideIn: 812 - 415 = 397. A height
    // remembered from show would give 812 - 320 = 492.
    content->setFrame({0, 812, 375, 415});     // grew before sliding in
    sheet->slideIn();
    advance(0.125);
    double half = content->presentationFrame().minY();
    EXPECT_GT(half, 812 - 415);
    EXPECT_LT(half, 812);
    advance(0.125);
    EXPECT_EQ(content->presentationFrame(), (ui::Rect{0, 812 - 415, 375, 415}));
}

TEST_F(SlideUpSheetTest, ClosingSlidesDownThenRemovesThenFollowsUp) {
    struct Case {
        double maskFade;
        double removedAfter;
    };
    // The mask's fade comes on top of the 0.25 slide, so removal is due at 0.25 + 0.15 = 0.40 in
    // the second case.
    for (Case c : {Case{0, 0.25}, Case{0.15, 0.40}}) {
        SCOPED_TRACE(c.maskFade);
        SlideUpSheet::Options o;
        o.maskFade = c.maskFade;
        auto content = panel(300);
        auto sheet = SlideUpSheet::show(host(), content, o);
        sheet->slideIn();
        advance(0.3);
        int followUps = 0;
        // The closure holds references to sheet and followUps, so it has to run before this pass
        // of the loop ends. It also checks the order: the sheet has already left its parent when
        // the follow-up starts.
        sheet->close([&] {
            ++followUps;
            EXPECT_EQ(sheet->superview(), nullptr);
        });
        sheet->close([&] { ++followUps; });  // a second close does nothing
        advance(0.24);
        EXPECT_NE(sheet->superview(), nullptr);
        EXPECT_GT(content->presentationFrame().minY(), 812 - 300);
        // Stops 0.01 before removal is due, at 0.39 in the second case; the next step of 0.02
        // crosses the moment.
        advance(c.removedAfter - 0.01 - 0.24);
        EXPECT_NE(sheet->superview(), nullptr);
        advance(0.02);
        EXPECT_EQ(sheet->superview(), nullptr);
        EXPECT_EQ(followUps, 1);
        sheet.reset();
    }
}

TEST_F(SlideUpSheetTest, MaskTapClosesOrNotAndNothingBelowIsTouched) {
    for (bool closes : {true, false}) {
        SCOPED_TRACE(closes);
        SlideUpSheet::Options o;
        o.maskCloses = closes;
        auto sheet = SlideUpSheet::show(host(), panel(300), o);
        sheet->slideIn();
        advance(0.3);
        // The 300-high sheet begins at 812 - 300 = 512, so y 200 hits the mask and y 700 the
        // sheet.
        Automation::tapAt({187, 200});
        Automation::tapAt({187, 700});  // on the sheet itself
        advance(0.3);
        EXPECT_EQ(sheet->superview() == nullptr, closes);
        EXPECT_EQ(belowTaps, 0);
        // Clears the host for the next pass when the mask tap left the sheet open; after a tap
        // that closed it, this is a repeated close.
        sheet->close();
        advance(0.3);
    }
}
