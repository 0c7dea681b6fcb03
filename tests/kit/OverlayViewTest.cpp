/*
 * Shows overlays, tick lists and line pickers on a 375 × 812 screen and drives them with taps and
 * drags at screen points. `OverlayView::show` lays a mask with a centred card over its host; a
 * tick list is added to that card by the test, while `LinePicker::show` builds a whole overlay
 * from a list of names. Expected positions follow from the card: 20 from the sides, 335 wide, (812
 * - height) / 2 from the top. Scrolling and the button throttle need time, so the tests advance
 * the clock between such steps.
 */
#include <optional>

#include "KitViewsFixture.h"
#include "kit/LinePicker.h"
#include "kit/OverlayView.h"
#include "kit/TickListView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "render/Shot.h"

using ui::Automation;

class OverlayViewTest : public KitViewsFixture {};

TEST_F(OverlayViewTest, CoversTheContainerBarIncludedWithACentredCardAndTitleStrip) {
    auto before = pixeltest::Shot::screen(1);
    OverlayView::Options o;
    o.cardHeight = 320;
    o.title = "撤回原因";
    auto overlay = OverlayView::show(OverlayView::hostFor(*screen), o);
    advance(0.1);
    EXPECT_EQ(overlay->superview(), nav->view());
    EXPECT_EQ(onScreen(*overlay), (ui::Rect{0, 0, 375, 812}));
    EXPECT_EQ(onScreen(*overlay->card()), (ui::Rect{20, (812 - 320) / 2.0, 335, 320}));
    EXPECT_EQ(overlay->contentTop(), 40);
    EXPECT_TRUE(Automation::isTextShown("撤回原因"));

    // Black at 40 % over the screen and its bar; the white card; the accent strip.
    auto shot = pixeltest::Shot::screen(1);
    // One point left of the card, which starts at x = 20, and one up in the bar. Pure white, 255,
    // would come out near 255 × 0.6 = 153.
    for (ui::Point p : {ui::Point{10, 400}, ui::Point{360, 70}}) {
        auto was = before.at(p.x, p.y), now = shot.at(p.x, p.y);
        EXPECT_NEAR(now.r, was.r * 0.6, 4);
        EXPECT_NEAR(now.g, was.g * 0.6, 4);
        EXPECT_NEAR(now.b, was.b * 0.6, 4);
    }
    EXPECT_TRUE(pixeltest::white(shot.at(187, 400)));
    // The card starts at (812 - 320) / 2 = 246, so 5 further down is inside the 40-high title
    // strip.
    auto accent = shot.at(30, 246 + 5);
    EXPECT_GT(accent.r, 240);
    EXPECT_NEAR(accent.g, 0x98, 12);
    EXPECT_LT(accent.b, 70);
}

TEST_F(OverlayViewTest, MaskTapPerOption) {
    struct Case {
        OverlayView::MaskTap tap;
        bool closes;
    };
    for (Case c : {Case{OverlayView::MaskTap::Nothing, false}, Case{OverlayView::MaskTap::Close, true}}) {
        SCOPED_TRACE(c.closes);
        OverlayView::Options o;
        o.maskTap = c.tap;
        auto overlay = OverlayView::show(host(), o);
        int maskCloses = 0, closes = 0;
        overlay->onMaskClose = [&] { ++maskCloses; };
        overlay->onClose = [&] { ++closes; };
        Automation::tap(overlay->card());  // the card is not the mask
        EXPECT_NE(overlay->superview(), nullptr);
        Automation::tapAt({187, 780});
        EXPECT_EQ(overlay->superview() == nullptr, c.closes);
        EXPECT_EQ(maskCloses, c.closes ? 1 : 0);
        EXPECT_EQ(closes, c.closes ? 1 : 0);
        EXPECT_EQ(belowTaps, 0);
        // Closes the overlay that `Nothing` left open; after `Close` it is a second close, which
        // must not call `onClose` again.
        overlay->close();
        EXPECT_EQ(closes, 1);
    }
}

TEST_F(OverlayViewTest, ButtonsUnderAHairlineCloseFirstOrLeaveItToTheOwner) {
    OverlayView::Options o;
    o.cardHeight = 200;
    auto overlay = OverlayView::show(host(), o);
    std::vector<std::string> said;
    bool openWhenConfirmed = false;
    // The trailing `false` keeps the overlay open when that button runs its action; without it the
    // tap closes the overlay.
    auto buttons = overlay->setActions({{"不撤回", 0x999999, [&] { said.push_back("no"); }},
                                        {"确定撤回", 0xFF982C,
                                         [&] {
                                             said.push_back("yes");
                                             openWhenConfirmed = overlay->superview() != nullptr;
                                         },
                                         false}});
    ASSERT_EQ(buttons.size(), 2u);
    // The buttons halve the card's 335 and take its lowest 45: 200 - 45 = 155, which is also where
    // the content ends.
    EXPECT_EQ(buttons[0]->frame(), (ui::Rect{0, 155, 167.5, 45}));
    EXPECT_EQ(buttons[1]->frame(), (ui::Rect{167.5, 155, 167.5, 45}));
    EXPECT_EQ(overlay->contentBottom(), 155);

    Automation::tapText("确定撤回");
    EXPECT_TRUE(openWhenConfirmed);
    EXPECT_NE(overlay->superview(), nullptr);
    Automation::tapText("不撤回");
    EXPECT_EQ(overlay->superview(), nullptr);
    EXPECT_EQ(said, (std::vector<std::string>{"yes", "no"}));

    // The hairline over the buttons and between them.
    auto again = OverlayView::show(host(), o);
    again->setActions({{"左", 0x999999, {}}, {"右", 0xFF982C, {}}});
    auto shot = pixeltest::Shot::screen(2);
    // Grey between 200 and 250 is darker than the white card. The samples sit right at the edges:
    // 154.75 just above the buttons at 155, 167.75 just past the seam at 167.5.
    auto hair = [](const pixeltest::Px& p) { return p.r < 250 && p.r > 200; };
    const double cardTop = (812 - 200) / 2.0;
    EXPECT_TRUE(hair(shot.at(100, cardTop + 154.75)));
    EXPECT_TRUE(hair(shot.at(20 + 167.75, cardTop + 180)));
    EXPECT_TRUE(pixeltest::white(shot.at(40, cardTop + 180)));
}

namespace {
// A row as the reason sheets build it: a text and a tick picture.
std::shared_ptr<ui::View> reasonRow(std::size_t i, double y) {
    auto row = std::make_shared<ui::View>(ui::Rect{22, y, 291, 40});
    auto tick = std::make_shared<ui::ImageView>(ui::Rect{10, 12, 15, 15});
    // `markTick` and `ticked` find the picture by tag 1, so each row needs an image view with it.
    tick->setTag(1);
    row->addSubview(tick);
    auto text = std::make_shared<ui::Label>(ui::Rect{40, 0, 240, 40});
    text->setText("原因" + std::to_string(i + 1));
    row->addSubview(text);
    return row;
}
void markTick(ui::View& row, bool on) {
    static_cast<ui::ImageView&>(*row.viewWithTag(1)).setImageNamed(on ? "zrv_mob_tick2" : "zrv_mob_untick");
}
// Reads the picture the row displays, not `chosen()`, so the look of the list is checked apart
// from its state; a row without a picture counts as unticked.
bool ticked(const TickListView& list, std::size_t i) {
    auto names = list.row(i)->viewWithTag(1)->displayedImageNames();
    return !names.empty() && names.front() == "zrv_mob_tick2";
}
}  // namespace

TEST_F(OverlayViewTest, TickListTicksOneRowAndConfirmPassesItOrNothing) {
    OverlayView::Options o;
    o.cardHeight = 320;
    auto overlay = OverlayView::show(host(), o);
    // Five rows of 50 make 250 in a window of 150, so the last row starts at 200, out of sight
    // until the list scrolls.
    auto list = TickListView::create({0, 100, 335, 150}, 5, 50, reasonRow, markTick);
    overlay->card()->addSubview(list);
    std::vector<std::optional<std::size_t>> confirmed;
    overlay->setActions({{"确定撤回", 0xFF982C, [&] { confirmed.push_back(list->chosen()); }, false}});

    Automation::tapText("确定撤回");  // nothing ticked yet
    Automation::tapText("原因2");
    EXPECT_TRUE(ticked(*list, 1));
    Automation::tapText("原因1");
    Automation::tapText("原因1");  // again: stays ticked
    EXPECT_TRUE(ticked(*list, 0));
    EXPECT_FALSE(ticked(*list, 1));
    EXPECT_FALSE(ticked(*list, 2));

    // More rows than the window: the last one is reached by scrolling.
    EXPECT_FALSE(Automation::isTextShown("原因5"));
    // The list spans 346 to 496 on the screen, so the drag starts on it, and its 130 covers the
    // 100 there is to scroll. The wait lets the list come to rest before the tap.
    Automation::drag({187, 380}, {187, 250}, 0.5);
    advance(3);
    Automation::tapText("原因5");
    EXPECT_TRUE(ticked(*list, 4));

    advance(2.5);  // past the plain button's 2 s throttle
    Automation::tapText("确定撤回");
    ASSERT_EQ(confirmed.size(), 2u);
    EXPECT_EQ(confirmed[0], std::nullopt);
    EXPECT_EQ(confirmed[1], std::optional<std::size_t>(4));
}

TEST_F(OverlayViewTest, LinePickerChoosesWithOneTapAndTheMaskClosesWithoutAChoice) {
    struct Case {
        int lines;
        double maxHeight;
        double fixedHeight;
        double cardHeight;
    };
    // The title and each line take 40, so 3 lines give 160. `maxHeight` is only a cap: 10 lines
    // would need 440 and get 300, 2 lines stay at 120. `fixedHeight` gives even 2 lines the full
    // 300.
    for (Case c : {Case{3, 0, 0, 160}, Case{10, 300, 0, 300}, Case{2, 300, 0, 120}, Case{2, 0, 300, 300}}) {
        SCOPED_TRACE(c.lines);
        std::vector<std::string> names;
        for (int i = 0; i < c.lines; ++i) names.push_back("小号" + std::to_string(i + 1));
        std::vector<std::size_t> chosen;
        LinePicker::Options lo;
        lo.maxHeight = c.maxHeight;
        lo.fixedHeight = c.fixedHeight;
        bool removedBeforeChoice = false;
        // Declared ahead of the call so that the handler can name it; it is assigned by the time a
        // tap runs the handler.
        std::shared_ptr<OverlayView> picker;
        picker = LinePicker::show(host(), "请选择账号", names, [&](std::size_t i) {
            chosen.push_back(i);
            removedBeforeChoice = picker->superview() == nullptr;
        }, lo);
        EXPECT_EQ(picker->card()->frame(), (ui::Rect{20, (812 - c.cardHeight) / 2, 335, c.cardHeight}));
        EXPECT_TRUE(Automation::isTextShown("请选择账号"));
        Automation::tapText("小号2");
        EXPECT_EQ(chosen, (std::vector<std::size_t>{1}));
        EXPECT_TRUE(removedBeforeChoice);

        picker = LinePicker::show(host(), "请选择账号", names, [&](std::size_t i) { chosen.push_back(i); }, lo);
        Automation::tapAt({187, 120});
        EXPECT_EQ(picker->superview(), nullptr);
        EXPECT_EQ(chosen.size(), 1u);
        EXPECT_EQ(belowTaps, 0);
    }
}

TEST_F(OverlayViewTest, LongLinePickerScrollsToItsLastLine) {
    std::vector<std::string> banks;
    for (int i = 0; i < 12; ++i) banks.push_back("银行" + std::to_string(i + 1));
    std::optional<std::size_t> chosen;
    LinePicker::Options lo;
    lo.maxHeight = 300;
    LinePicker::show(host(), "请选择银行", banks, [&](std::size_t i) { chosen = i; }, lo);
    EXPECT_FALSE(Automation::isTextShown("银行12"));
    // Twelve lines need 480 and the card leaves 300 - 40 = 260 for them, so the last one is 220 of
    // scrolling away; the drag covers 300.
    Automation::drag({187, 500}, {187, 200}, 0.5);
    advance(3);
    Automation::tapText("银行12");
    EXPECT_EQ(chosen, std::optional<std::size_t>(11));
}
