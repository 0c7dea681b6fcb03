/*
 * Exercises an input bar that rides on the keyboard above a touch mask, the growth of its text,
 * and the switch that turns automatic keyboard avoidance off. Focusing the text view raises the
 * keyboard, and advancing the virtual clock carries the bar through its animation. The bar tests
 * hold avoidance off meanwhile, because the bar positions itself and a second mover would disturb
 * the frames they check. Loops reuse one fixture, so each pass has to undo or rebuild what it
 * changed.
 */
#include "KitViewsFixture.h"

#include <algorithm>

#include "kit/KeyboardAvoidanceOff.h"
#include "kit/KeyboardBar.h"
#include "platform/ui/KeyboardAvoider.h"
#include "platform/ui/TextView.h"

using ui::Automation;

class KeyboardBarTest : public KitViewsFixture {
protected:
    // A white panel of this height holding a text view.
    std::shared_ptr<ui::View> panel(double height) {
        // The width is left at zero because the bar stretches its panel to the screen width; the
        // height is kept.
        auto p = std::make_shared<ui::View>(ui::Rect{0, 0, 0, height});
        p->setBackgroundColor(ui::Color::white());
        text = ui::TextView::create({20, 10, 250, 30});
        p->addSubview(text);
        return p;
    }
    // Belongs to the panel built last: each call of panel() replaces it, so focus it only after
    // building the bar under test.
    std::shared_ptr<ui::TextView> text;
};

TEST_F(KeyboardBarTest, PanelSitsOnTheKeyboardAndHidesWhileItIsDown) {
    struct Case {
        const char* phone;
        double panelHeight;
    };
    for (Case c : {Case{"notched", 50}, Case{"notched", 140}, Case{"standard", 160}, Case{"small", 50}}) {
        SCOPED_TRACE(std::string(c.phone) + " " + std::to_string(c.panelHeight));
        // Has to come before the screen size is read and the bar is built, since both depend on
        // the phone.
        setUpPhone(ui::DeviceProfile::byName(c.phone));
        KeyboardAvoidanceOff ownBar;  // as the screens with their own input bars do
        ownBar.engage();
        const double W = ui::Screen::width(), H = ui::Screen::height();
        auto bar = KeyboardBar::show(host(), panel(c.panelHeight));
        auto p = bar->panel();
        EXPECT_EQ(p->frame(), (ui::Rect{0, H - c.panelHeight, W, c.panelHeight}));
        EXPECT_TRUE(p->isHidden());

        text->becomeFirstResponder();
        // This is where the keyboard will come to rest, not where it is drawn now. The panel's
        // frame likewise takes its final value at once, while presentationFrame shows the position
        // during the animation.
        const double top = ui::Keyboard::shared().shownFrame().minY();
        EXPECT_FALSE(p->isHidden());
        EXPECT_EQ(p->frame(), (ui::Rect{0, top - c.panelHeight, W, c.panelHeight}));
        advance(0.125);  // on its way with the keyboard
        EXPECT_GT(p->presentationFrame().minY(), top - c.panelHeight);
        EXPECT_LT(p->presentationFrame().minY(), H);
        // The clock is now 0.325 s past the focus change, and the drawn position must have met the
        // final one.
        advance(0.2);
        EXPECT_EQ(p->presentationFrame().minY(), top - c.panelHeight);

        text->resignFirstResponder();  // the keyboard goes some other way: the mask stays
        advance(0.3);
        EXPECT_TRUE(p->isHidden());
        EXPECT_FALSE(bar->isHidden());
        // Once hidden, the panel is back at its resting place on the bottom edge, ready for the
        // next rise.
        EXPECT_EQ(p->frame().minY(), H - c.panelHeight);
        bar->removeFromSuperview();
    }
}

TEST_F(KeyboardBarTest, MaskTapPerOption) {
    struct Case {
        KeyboardBar::MaskTap tap;
        bool hidden;
        bool removed;
    };
    for (Case c : {Case{KeyboardBar::MaskTap::Hide, true, false}, Case{KeyboardBar::MaskTap::Remove, false, true},
                   Case{KeyboardBar::MaskTap::Nothing, false, false}}) {
        KeyboardAvoidanceOff ownBar;
        ownBar.engage();
        KeyboardBar::Options o;
        o.maskTap = c.tap;
        auto bar = KeyboardBar::show(host(), panel(50), o);
        int taps = 0;
        bar->onMaskTap = [&] { ++taps; };
        text->becomeFirstResponder();
        advance(0.3);
        // The point lies over the fixture's button, which starts at y 88. Its count staying at
        // zero therefore shows that the mask keeps the touch, even with the option that does
        // nothing else.
        Automation::tapAt({187, 100});
        EXPECT_EQ(taps, 1);
        EXPECT_EQ(bar->isHidden(), c.hidden);
        EXPECT_EQ(ui::Keyboard::shared().isVisible(), c.tap == KeyboardBar::MaskTap::Nothing);
        if (c.removed) {
            advance(0.1);
            EXPECT_NE(bar->superview(), nullptr);  // the keyboard goes over 0.2 s first
        }
        // Together with the 0.1 s above this makes 0.3 s for the removing option, past the 0.2 s
        // the keyboard needs to leave.
        advance(0.2);
        EXPECT_EQ(bar->superview() == nullptr, c.removed);
        EXPECT_EQ(belowTaps, 0);
        if (c.tap == KeyboardBar::MaskTap::Hide) {
            bar->reveal();  // the next use
            text->becomeFirstResponder();
            advance(0.3);
            EXPECT_FALSE(bar->panel()->isHidden());
        }
        // The phone is not rebuilt between options, so the keyboard and the bar must be gone
        // before the next pass. For the removing option the bar has already left its parent.
        text->resignFirstResponder();
        bar->removeFromSuperview();
        advance(0.3);
    }
}

TEST_F(KeyboardBarTest, GrowingTextStopsAtSixtyAndThenScrolls) {
    auto tv = ui::TextView::create({0, 0, 200, 30});
    tv->setFont(ui::Font::system(14));
    tv->setText("一行");
    double one = KeyboardBar::growTextView(*tv);
    EXPECT_LT(one, 60);
    EXPECT_FALSE(tv->isScrollEnabled());
    std::string many;
    // Nine full-width characters at 14 points, twelve times over, need about 1500 points of line.
    // In a view 200 wide that is more than seven lines, well past the cap of 60.
    for (int i = 0; i < 12; ++i) many += "这是很长的一行文字 ";
    tv->setText(many);
    EXPECT_EQ(KeyboardBar::growTextView(*tv), 60);
    EXPECT_TRUE(tv->isScrollEnabled());
}

// Typing on past 60 points: the reply bar stops growing and its text shows its last lines at the
// bottom of the box, with no blank band under them (the end never scrolls past the box).
TEST_F(KeyboardBarTest, AReplyBarPastSixtyShowsItsLastLinesWithoutABlankBand) {
    struct Grower : ui::TextViewDelegate {
        // The panel's parts do not exist yet when the delegate is handed to makeReplyPanel, so
        // this is filled in afterwards and must be set before any typing.
        KeyboardBar::ReplyPanel* r = nullptr;
        void textViewDidChange(ui::TextView&) override { KeyboardBar::growReplyPanel(*r->panel, *r->box, *r->text, *r->send); }
    };
    auto grower = std::make_shared<Grower>();
    auto r = KeyboardBar::makeReplyPanel(300, "panel", "text", grower, [] {});
    grower->r = &r;
    screen->view()->addSubview(r.panel);
    ui::Automation::tap(r.text);
    foundation::MainLoop::main().advance(0.5);
    for (int i = 0; i < 12; ++i) {
        ui::Automation::type("这是很长的一行回复文字，");
        foundation::MainLoop::main().advance(0.05);
        screen->view()->layoutIfNeeded();
        const double h = r.text->frame().height();
        EXPECT_LE(h, 60);
        // The offset that puts the last line at the bottom of the box: content of 100 in a box of
        // 60 gives 40. Text that still fits gives 0. Checking after every round also covers the
        // step where growth stops.
        const double end = std::max(0.0, r.text->contentSize().height - h);
        EXPECT_NEAR(r.text->contentOffset().y, end, 0.5) << i;
    }
    EXPECT_EQ(r.text->frame().height(), 60);
    // The panel is 15 points taller than its text view: 60 + 15.
    EXPECT_EQ(r.panel->frame().height(), 75);
}

TEST_F(KeyboardBarTest, AvoidanceStaysOffWhileAnyScreenHoldsItInEitherEventOrder) {
    auto& avoider = ui::KeyboardAvoider::shared();
    for (bool appearFirst : {true, false}) {
        SCOPED_TRACE(appearFirst);
        // Both holders share one avoider, so a release may turn avoidance on again only if the
        // other holder is not engaged.
        KeyboardAvoidanceOff a, b;
        a.engage();
        EXPECT_FALSE(avoider.isEnabled());
        EXPECT_FALSE(avoider.enableAutoToolbar());
        // A pushes B: B appears and A disappears, in either order.
        if (appearFirst) {
            b.engage();
            a.release();
        } else {
            a.release();
            b.engage();
        }
        EXPECT_FALSE(avoider.isEnabled());
        b.release();
        EXPECT_TRUE(avoider.isEnabled());
        EXPECT_TRUE(avoider.enableAutoToolbar());
    }
    {
        // This narrower scope leaves avoidance running for other inputs and stops it for text
        // views alone.
        KeyboardAvoidanceOff textViews(KeyboardAvoidanceOff::Scope::TextViews);
        textViews.engage();
        EXPECT_TRUE(avoider.isEnabled());
        EXPECT_FALSE(avoider.adjustsTextViews());
    }  // gone while engaged
    // No release() was called in the block: the destructor gave the hold back, so a screen
    // destroyed while engaged does not leave the setting off.
    EXPECT_TRUE(avoider.adjustsTextViews());
}
