/*
 * Checks when a button runs its touch actions, and which title, colour and background it shows in
 * each state. The tests put one button at a fixed frame through add(), tap its centre, and move
 * the main loop's clock to step through the quiet time that follows an accepted tap. That quiet
 * time applies to the exact Button type and not to types derived from it. The last test swaps the
 * shared image loader for a counting one to see when pictures are really requested.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageSource.h"

using namespace ui;

class ButtonTest : public UiFixture {
protected:
    std::shared_ptr<Button> add(std::shared_ptr<Button> b) {
        b->setFrame({100, 100, 80, 40});
        b->setTitle("确定");
        window->addSubview(b);
        return b;
    }
    // The centre of the frame set in add(): 100 + 80/2 and 100 + 40/2. Change both together, or
    // the taps miss.
    void tap() { Automation::tapAt({140, 120}); }
    foundation::MainLoop& loop() { return foundation::MainLoop::main(); }
};

TEST_F(ButtonTest, PlainButtonIgnoresRepeatedTapsForTwoSeconds) {
    int runs = 0;
    auto b = add(std::make_shared<Button>());
    b->addAction(TouchUpInside, [&](Control&) { ++runs; });
    tap();
    EXPECT_EQ(runs, 1);
    // The tap at 1.5 seconds is dropped and does not restart the quiet time: the next one, at 2
    // seconds, already runs.
    loop().advance(1.5);
    tap();
    EXPECT_EQ(runs, 1);
    loop().advance(0.5);  // two seconds after the first tap
    tap();
    EXPECT_EQ(runs, 2);
    EXPECT_DOUBLE_EQ(b->timeInterval(), 2);
}

// The quiet time is checked for each action, not for each tap. The first action starts it, so the
// second one of the same touch finds the button already quiet.
TEST_F(ButtonTest, SecondActionOfTheSameTapIsDropped) {
    std::vector<int> order;
    auto b = add(std::make_shared<Button>());
    b->addAction(TouchUpInside, [&](Control&) { order.push_back(1); });
    b->addAction(TouchUpInside, [&](Control&) { order.push_back(2); });
    tap();
    EXPECT_EQ(order, std::vector<int>{1});
}

TEST_F(ButtonTest, SubclassesAreNeverThrottled) {
    // An empty subclass is enough, because only the dynamic type differs from a plain button.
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
    // The clock does not move between these taps, so even a very short quiet time would drop the
    // later ones.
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
    // The finger lifts at y 400, well below the button's lower edge at 140, so this is not a touch
    // up inside.
    Automation::drag({140, 120}, {140, 400});
    EXPECT_EQ(runs, 0);
    b->setEnabled(false);
    tap();
    EXPECT_EQ(runs, 0);
}

namespace {

// Counts the package pictures asked for, by name.
class CountingLoader : public ImageLoader {
public:
    ImagePtr named(const std::string& name) override {
        asked.push_back(name);
        auto img = Image::make(4, 4, 0xff000000u);
        img->name = name;
        return img;
    }
    ImagePtr file(const std::string&) override { return nullptr; }
    // Never calls back, so a picture requested by address stays unloaded.
    void load(const std::string&, std::function<void(ImagePtr)>) override {}
    std::vector<std::string> asked;
};

}  // namespace

// A background picture by name is made when the button is first drawn or asked for, once; a later
// picture for the state replaces a name not yet made.
TEST_F(ButtonTest, NamedBackgroundIsMadeWhenFirstAskedFor) {
    auto counting = std::make_shared<CountingLoader>();
    auto saved = ImageSource::loader();
    ImageSource::setLoader(counting);
    auto b = add(std::make_shared<Button>());
    b->setBackgroundImageNamed("bt_rank_pic");
    b->setBackgroundImageNamed("bt_kaifu_pic", StateHighlighted);
    // Setting a name only records it; the loader has not been called.
    EXPECT_TRUE(counting->asked.empty());
    ASSERT_TRUE(b->currentBackgroundImage());
    EXPECT_EQ(b->currentBackgroundImage()->name, "bt_rank_pic");
    EXPECT_EQ(b->backgroundImageFor(StateHighlighted)->name, "bt_kaifu_pic");
    // Two requests for three lookups: the normal picture was looked up twice but made once.
    EXPECT_EQ(counting->asked.size(), 2u);
    EXPECT_EQ(b->displayedImageNames(), std::vector<std::string>{"bt_rank_pic"});
    EXPECT_EQ(counting->asked.size(), 2u);

    b->setBackgroundImageNamed("bt_heji_pic");
    b->setBackgroundImage(Image::make(2, 2, 0xffffffffu));
    // Width 2 identifies the picture given directly, as the loader's own are 4 wide. The count
    // stays at 2 because the replaced name was never requested.
    EXPECT_EQ(b->currentBackgroundImage()->width, 2);
    EXPECT_EQ(counting->asked.size(), 2u);
    // The loader is shared through ImageSource, so the earlier one is put back for whatever runs
    // next.
    ImageSource::setLoader(saved);
}
