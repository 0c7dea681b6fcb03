#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"

using namespace ui;

class ButtonTest : public UiFixture {
protected:
    std::shared_ptr<Button> add(std::shared_ptr<Button> b) {
        b->setFrame({100, 100, 80, 40});
        b->setTitle("确定");
        window->addSubview(b);
        return b;
    }
    void tap() { Automation::tapAt({140, 120}); }
    foundation::MainLoop& loop() { return foundation::MainLoop::main(); }
};

TEST_F(ButtonTest, PlainButtonIgnoresRepeatedTapsForTwoSeconds) {
    int runs = 0;
    auto b = add(std::make_shared<Button>());
    b->addAction(TouchUpInside, [&](Control&) { ++runs; });
    tap();
    EXPECT_EQ(runs, 1);
    loop().advance(1.5);
    tap();
    EXPECT_EQ(runs, 1);
    loop().advance(0.5);  // two seconds after the first tap
    tap();
    EXPECT_EQ(runs, 2);
    EXPECT_DOUBLE_EQ(b->timeInterval(), 2);
}

TEST_F(ButtonTest, SecondActionOfTheSameTapIsDropped) {
    std::vector<int> order;
    auto b = add(std::make_shared<Button>());
    b->addAction(TouchUpInside, [&](Control&) { order.push_back(1); });
    b->addAction(TouchUpInside, [&](Control&) { order.push_back(2); });
    tap();
    EXPECT_EQ(order, std::vector<int>{1});
}

TEST_F(ButtonTest, SubclassesAreNeverThrottled) {
    struct CodeButton : Button {};
    std::vector<int> order;
    auto b = add(std::make_shared<CodeButton>());
    b->addAction(TouchUpInside, [&](Control&) { order.push_back(1); });
    b->addAction(TouchUpInside, [&](Control&) { order.push_back(2); });
    tap();
    tap();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_TRUE(b->isIgnoreEvent());  // set for every button, read only by plain ones
}

TEST_F(ButtonTest, ShorterQuietTime) {
    int runs = 0;
    auto b = add(std::make_shared<Button>());
    b->setTimeInterval(0.5);
    b->addAction(TouchUpInside, [&](Control&) { ++runs; });
    tap();
    loop().advance(0.6);
    tap();
    EXPECT_EQ(runs, 2);
}

TEST_F(ButtonTest, NegativeIntervalAnswersEveryTap) {
    int runs = 0;
    auto b = add(std::make_shared<Button>());
    b->setTimeInterval(-1);
    b->addAction(TouchUpInside, [&](Control&) { ++runs; });
    for (int i = 0; i < 3; ++i) tap();
    EXPECT_EQ(runs, 3);
}

TEST_F(ButtonTest, StatesFallBackToNormal) {
    auto b = add(std::make_shared<Button>());
    b->setTitleColor(Color::fromHex(0x666666));
    b->setTitle("已收藏", StateSelected);
    b->setTitleColor(Color::fromHex(0xFF982C), StateSelected);
    EXPECT_EQ(b->currentTitle(), "确定");
    b->setSelected(true);
    EXPECT_EQ(b->currentTitle(), "已收藏");
    EXPECT_EQ(b->currentTitleColor(), Color::fromHex(0xFF982C));
    b->setEnabled(false);  // selected + disabled has no own title: the selected one
    EXPECT_EQ(b->currentTitle(), "已收藏");
    EXPECT_TRUE(Automation::isTextShown("已收藏"));
}

TEST_F(ButtonTest, DisabledAndDraggedOutDoNotFire) {
    int runs = 0;
    auto b = add(std::make_shared<Button>());
    b->setTimeInterval(-1);  // no throttle
    b->addAction(TouchUpInside, [&](Control&) { ++runs; });
    Automation::drag({140, 120}, {140, 400});
    EXPECT_EQ(runs, 0);
    b->setEnabled(false);
    tap();
    EXPECT_EQ(runs, 0);
}
