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
