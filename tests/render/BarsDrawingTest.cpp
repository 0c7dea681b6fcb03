#include <gtest/gtest.h>

#include "Shot.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TextField.h"
#include "ui/UiFixture.h"

using pixeltest::Px;
using pixeltest::red;
using pixeltest::white;
using pixeltest::Shot;
using ui::Color;
using ui::Rect;

namespace {

// The keyboard's grey behind its keys.
bool keyboardGrey(const Px& p) { return p.a > 250 && std::abs(p.r - 0xD1) < 6 && std::abs(p.b - 0xDA) < 6; }

class BarsDrawingTest : public UiFixture {
protected:
    void TearDown() override {
        if (auto r = ui::Responder::firstResponder()) r->resignFirstResponder();
        UiFixture::TearDown();
    }
};

}  // namespace

// The tab bar's hairline lies under its buttons: a raised button reaching over the top edge hides it.
TEST_F(BarsDrawingTest, TheTabBarHairlineRunsBehindARaisedButton) {
    auto bar = std::make_shared<ui::TabBar>(Rect{0, 0, 200, 49});
    bar->shadowColor = Color::fromHex(0xFF0000);
    auto raised = std::make_shared<ui::View>(Rect{80, -10, 40, 40});
    raised->setBackgroundColor(Color::white());
    bar->addSubview(raised);
    Shot s(*bar, 2);
    EXPECT_TRUE(red(s.at(20, 0.1)));
    EXPECT_TRUE(white(s.at(100, 0.1)));
    EXPECT_FALSE(red(s.at(20, 1.2)));  // one device pixel thick
    bar->shadowHidden = true;
    Shot hidden(*bar, 2);
    EXPECT_FALSE(red(hidden.at(20, 0.1)));
}

// A container that restyles its bar after the first screen is shown gets the new title colour, and
// the bar draws its hairline along its bottom unless told not to.
TEST_F(BarsDrawingTest, ANavigationBarRestyledAfterLoadingDrawsTheNewTitleColourAndItsHairline) {
    auto screen = std::make_shared<ui::ViewController>();
    screen->setTitle("标题");
    auto nav = std::make_shared<ui::NavigationController>(screen);
    window->setRootViewController(nav);
    nav->view();
    auto bar = nav->navigationBar();
    bar->setBarTintColor(Color::white());
    bar->titleColor = Color::fromHex(0xFF0000);
    bar->shadowColor = Color::fromHex(0x0000FF);
    bar->setNeedsLayout();
    window->layoutIfNeeded();
    Rect f = bar->convertRectTo(bar->bounds(), nullptr);
    Shot s = Shot::screen(2);
    EXPECT_GT(s.count({0, f.minY() + 44, 375, f.height() - 44}, red), 20);
    Px line = s.at(187, f.maxY() - 0.1);
    EXPECT_GT(line.b, 200);
    EXPECT_LT(line.r, 60);
    EXPECT_TRUE(white(s.at(187, f.maxY() - 1.2)));

    bar->shadowHidden = true;
    Shot plain = Shot::screen(2);
    EXPECT_TRUE(white(plain.at(187, f.maxY() - 0.1)));
}

// While a field has the focus the keyboard covers the bottom of the screen: letters for text, a
// digit pad for numbers; it goes with the focus.
TEST_F(BarsDrawingTest, TheKeyboardIsDrawnOverTheWindowsWhileAFieldHasTheFocus) {
    window->setBackgroundColor(Color::white());
    auto field = ui::TextField::create({20, 100, 300, 40});
    field->setPlaceholder("请输入手机号");
    window->addSubview(field);
    Rect kb = ui::Keyboard::shared().shownFrame();
    auto greyBelow = [&](const Shot& s) { return s.count(kb, keyboardGrey); };
    EXPECT_EQ(greyBelow(Shot::screen(1)), 0);

    ASSERT_TRUE(ui::Automation::tapText("请输入手机号"));
    ASSERT_TRUE(ui::Keyboard::shared().isVisible());
    Shot letters = Shot::screen(1);
    EXPECT_GT(greyBelow(letters), int(kb.width() * kb.height() / 10));
    double firstRow = kb.minY() + 25;
    EXPECT_TRUE(white(letters.at(8, firstRow)));  // the "Q" key's cap beside its letter
    EXPECT_TRUE(keyboardGrey(letters.at(150, firstRow)));  // between "R" and "T"

    // A digit pad has three wide keys a row: there the middle key spans that gap.
    field->resignFirstResponder();
    field->setKeyboardType(ui::KeyboardType::NumberPad);
    ASSERT_TRUE(ui::Automation::tapText("请输入手机号"));
    Shot digits = Shot::screen(1);
    EXPECT_TRUE(white(digits.at(150, firstRow)));

    field->resignFirstResponder();
    EXPECT_EQ(greyBelow(Shot::screen(1)), 0);
}
