#pragma once
// Layout checks over the view tree, for screens filled with long texts and many rows: where each
// visible text is drawn, texts drawn over each other, views outside their card or the screen, texts
// cut although their frame could grow, and what the keyboard covers. Every check answers an
// AssertionResult whose message names each fault (class, text, frame), so a table of cases can
// EXPECT_TRUE it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace test::layout {

// A visible view that shows text, and the rectangle its text takes (screen coordinates, cut by its
// clipping ancestors).
struct Text {
    ui::ViewPtr view;
    std::string text;
    ui::Rect rect;
};

// The visible texts under root (labels, buttons' titles, text fields' text or placeholder).
std::vector<Text> texts(const ui::ViewPtr& root);

// No two texts under root are drawn over each other (by more than half a point either way).
::testing::AssertionResult noTextsOverlap(const ui::ViewPtr& root);

// Every visible view under card (scrolled content cut by its scroll view) lies inside the card.
::testing::AssertionResult insideCard(const ui::ViewPtr& card);

// Every visible view under root lies inside the screen; with belowStatusBar, also below the status bar.
::testing::AssertionResult insideScreen(const ui::ViewPtr& root, bool belowStatusBar = false);

// The three above at once: no texts overlap under root, root's views lie inside the screen, and
// each card's views lie inside the card.
::testing::AssertionResult holds(const ui::ViewPtr& root, const std::vector<ui::ViewPtr>& cards = {});

// No label under root (or root itself) has its text cut: every line shown and no "…".
::testing::AssertionResult nothingCut(const ui::ViewPtr& root);
// The label's text is cut with "…" (or lines left out) and stays inside its frame.
::testing::AssertionResult cutInside(const ui::ViewPtr& label);

// The view lies wholly above the keyboard and the "完成" bar when those show.
::testing::AssertionResult aboveKeyboard(const ui::ViewPtr& view);

// The view's frame in screen coordinates.
ui::Rect onScreen(const ui::View& v);

// The phones the layouts must hold on.
inline auto phones() { return ::testing::Values("375x812", "375x667", "320x568"); }

// A screen fixture run once per phone: INSTANTIATE_TEST_SUITE_P(Phones, MyTest, test::layout::phones()).
// The phone is set before the fixture launches the app, and put back to the default after.
template <class Base>
class OnPhones : public Base, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ui::Screen::setProfile(ui::DeviceProfile::byName(this->GetParam()));
        Base::SetUp();
    }
    void TearDown() override {
        Base::TearDown();
        ui::Screen::setProfile(ui::DeviceProfile::notched());
    }
};

}  // namespace test::layout
