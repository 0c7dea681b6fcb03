#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/DimmingView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardAvoider.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toast.h"
#include "support/LayoutCheck.h"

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

// An alert with a field, on each phone: typing lifts the whole box, so both buttons lie above the
// keyboard and its bar, and the box stays below the status bar; it goes back when the keyboard goes.
class KeyboardAlertTest : public KeyboardAvoiderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(KeyboardAlertTest, AnAlertWithAFieldComesUpWholeAboveTheKeyboard) {
    Screen::setProfile(DeviceProfile::byName(GetParam()));
    window->setFrame(Screen::bounds());
    auto vc = std::make_shared<ViewController>();
    window->setRootViewController(vc);
    auto alert = AlertController::create("", "修改昵称");
    auto nick = TextField::create({0, 0, 240, 30});
    nick->setPlaceholder("修改昵称");
    alert->addTextField(nick);
    alert->addAction("确定", AlertAction::Style::Destructive);
    alert->addAction("取消", AlertAction::Style::Cancel);
    vc->present(alert, false);
    advance(0.5);
    auto box = Automation::first(Automation::findByIdentifier("alertBox"));
    ASSERT_TRUE(box);
    const Rect centred = box->frame();
    Automation::tap(nick);
    advance(0.5);
    ASSERT_TRUE(nick->isFirstResponder());
    for (const auto& b : Automation::findByIdentifier("alertAction")) EXPECT_TRUE(test::layout::aboveKeyboard(b));
    EXPECT_TRUE(test::layout::insideScreen(box, true));
    EXPECT_TRUE(test::layout::noTextsOverlap(box));
    Automation::tapText("完成");
    advance(0.5);
    EXPECT_EQ(box->frame(), centred);
}

INSTANTIATE_TEST_SUITE_P(Phones, KeyboardAlertTest, ::testing::Values("375x812", "375x667", "320x568"));

// While typing, a toast lies above the keyboard and its bar; with the keyboard down, where it always was.
TEST_F(KeyboardAvoiderTest, AToastWhileTypingLiesAboveTheKeyboard) {
    for (const char* phone : {"375x812", "375x667", "320x568"}) {
        SCOPED_TRACE(phone);
        Screen::setProfile(DeviceProfile::byName(phone));
        window->setFrame(Screen::bounds());
        auto code = TextField::create({20, 100, 280, 40});
        window->addSubview(code);
        Automation::tap(code);
        advance(0.5);
        ASSERT_TRUE(code->isFirstResponder());
        Toast::show("验证码错误");
        auto toast = Automation::first(Automation::findByIdentifier("toast"));
        ASSERT_TRUE(toast);
        EXPECT_TRUE(test::layout::aboveKeyboard(toast));
        Automation::tapText("完成");
        advance(3.5);
        Toast::show("第一个数字不能为0");
        toast = Automation::first(Automation::findByIdentifier("toast"));
        ASSERT_TRUE(toast);
        EXPECT_DOUBLE_EQ(toast->frame().y(), Screen::height() * 2 / 3);
        advance(3.5);
    }
}

// A pop-up that opens over a focused field ends the editing first; one that opens under the focused
// field (a bar whose own field has the focus) leaves it alone, and so does the pop-up's own field.
TEST_F(KeyboardAvoiderTest, APopUpOverAFocusedFieldEndsTheEditing) {
    Automation::tap(field);
    advance(0.5);
    ASSERT_TRUE(field->isFirstResponder());
    auto front = std::make_shared<View>(Rect{0, 0, 375, 812});
    auto own = TextField::create({20, 300, 300, 40});
    auto mask = std::make_shared<DimmingView>(Rect{0, 0, 375, 812});
    front->addSubview(mask);
    front->addSubview(own);
    window->addSubview(front);
    advance(0.5);
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(Keyboard::shared().isVisible());
    EXPECT_DOUBLE_EQ(page->frame().y(), 0);
    Automation::tap(own);
    advance(0.5);
    ASSERT_TRUE(own->isFirstResponder());
    // A mask laid under the focused field's own panel does not take its focus.
    auto under = std::make_shared<DimmingView>(Rect{0, 0, 375, 812});
    front->insertSubview(under, 0);
    advance(0.1);
    EXPECT_TRUE(own->isFirstResponder());
}
