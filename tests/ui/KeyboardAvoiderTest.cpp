#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardAvoider.h"
#include "platform/ui/TextField.h"

using namespace ui;

class KeyboardAvoiderTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        KeyboardAvoider::shared().reset();
        page = std::make_shared<View>(Rect(0, 0, 375, 812));
        window->addSubview(page);
        field = TextField::create({20, 700, 300, 40});
        page->addSubview(field);
    }
    void TearDown() override {
        KeyboardAvoider::shared().reset();
        UiFixture::TearDown();
    }
    static void advance(double s) { foundation::MainLoop::main().advance(s); }
    std::shared_ptr<View> page;
    std::shared_ptr<TextField> field;
};

TEST_F(KeyboardAvoiderTest, MovesTheFocusedFieldAboveTheKeyboardAndBack) {
    Automation::tap(field);
    advance(0.5);
    double kbTop = Keyboard::shared().frame().y();
    Rect f = field->convertRectTo(field->bounds(), nullptr);
    EXPECT_NEAR(f.maxY(), kbTop - KeyboardAvoider::toolbarHeight - 10, 0.01);
    EXPECT_TRUE(Automation::isTextShown("完成"));
    Automation::tapText("完成");
    advance(0.5);
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_DOUBLE_EQ(page->frame().y(), 0);
}

TEST_F(KeyboardAvoiderTest, SwitchedOffItLeavesTheScreenAlone) {
    KeyboardAvoider::shared().setEnabled(false);
    KeyboardAvoider::shared().setEnableAutoToolbar(false);
    Automation::tap(field);
    advance(0.5);
    EXPECT_TRUE(Keyboard::shared().isVisible());
    EXPECT_DOUBLE_EQ(page->frame().y(), 0);
    EXPECT_FALSE(Automation::isTextShown("完成"));
}

// The window lays its root out again whenever anything inside asks for layout (a countdown's title,
// a toast); the lifted root must stay lifted while the keyboard is up.
TEST_F(KeyboardAvoiderTest, TheLiftedRootStaysLiftedWhenTheWindowLaysOutAgain) {
    page->removeFromSuperview();
    auto vc = std::make_shared<ViewController>();
    window->setRootViewController(vc);
    auto low = TextField::create({20, 700, 300, 40});
    vc->view()->addSubview(low);
    Automation::tap(low);
    advance(0.5);
    const double lifted = vc->view()->frame().y();
    ASSERT_LT(lifted, 0);
    window->setNeedsLayout();
    window->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(vc->view()->frame().y(), lifted);
    Rect f = low->convertRectTo(low->bounds(), nullptr);
    EXPECT_LE(f.maxY(), Keyboard::shared().frame().y() - KeyboardAvoider::toolbarHeight);
    // Its size still follows the window's.
    window->setFrame({0, 0, 375, 700});
    window->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(vc->view()->frame().width(), 375);
    EXPECT_DOUBLE_EQ(vc->view()->frame().height(), 700);
    Automation::tapText("完成");
    advance(0.5);
    EXPECT_DOUBLE_EQ(vc->view()->frame().y(), 0);
}

// Unlike the app's own buttons, "完成" takes a second tap at once: moving on to the next field and
// ending it within two seconds must not leave the keyboard up.
TEST_F(KeyboardAvoiderTest, DoneEndsEveryEditingHoweverSoon) {
    auto second = TextField::create({20, 600, 300, 40});
    page->addSubview(second);
    for (const auto& f : {field, second}) {
        Automation::tap(f);
        advance(0.3);
        ASSERT_TRUE(f->isFirstResponder());
        ASSERT_TRUE(Automation::tapText("完成"));
        advance(0.3);
        EXPECT_FALSE(f->isFirstResponder());
    }
    EXPECT_DOUBLE_EQ(page->frame().y(), 0);
}
