// The version-update prompt: lines by position, buttons by the forced flag, the panel's size and place.
#include <gtest/gtest.h>

#include "platform/foundation/MainLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "shell/UpdateView.h"
#include "support/LayoutCheck.h"

namespace {

// Counts the reports of the update button.
class Recorder : public UpdateViewDelegate {
public:
    void updateRightNow() override { ++taps; }
    int taps = 0;
};
// Overrides nothing, so it stands for a delegate that is set but does not answer.
class Silent : public UpdateViewDelegate {};

// Works on a bare window without launching the app. The prompt is looked up by identifiers and
// visible texts, and positions are compared in screen coordinates.
class UpdateViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::MainLoop::main().reset(true);
        // The profile comes before the window, since the size of the screen depends on it.
        ui::Screen::setProfile(ui::DeviceProfile::notched());
        ui::Application::shared().reset();
        window = ui::Window::create();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        // The window is released before the application is reset, so the fixture holds none of the
        // old windows afterwards.
        window.reset();
        ui::Application::shared().reset();
        foundation::MainLoop::main().reset(true);
    }
    // Takes the raw text with its '|' separators and covers the whole screen. The window holds the
    // prompt until it closes or the test removes it.
    std::shared_ptr<UpdateView> show(const std::string& content, int force) {
        auto v = UpdateView::create(ui::Screen::bounds(), UpdateView::splitContent(content), force);
        window->addSubview(v);
        return v;
    }
    static ui::ViewPtr byId(const std::string& id) {
        return ui::Automation::first(ui::Automation::findByIdentifier(id));
    }
    static std::string textOf(const std::string& id) {
        auto l = std::dynamic_pointer_cast<ui::Label>(byId(id));
        return l ? l->text() : "<none>";
    }
    static std::vector<std::string> changeLines() {
        std::vector<std::string> out;
        // A prompt without this view counts as having no change lines. Subviews that aren't labels
        // are passed over.
        auto lines = byId("UpdateView.lines");
        if (!lines) return out;
        for (const auto& v : lines->subviews()) {
            if (auto l = std::dynamic_pointer_cast<ui::Label>(v)) out.push_back(l->text());
        }
        return out;
    }
    // Views with different parents can only be compared in common coordinates, and a null target
    // asks for those of the screen.
    static ui::Rect onScreen(const ui::ViewPtr& v) { return v->convertRectTo(v->bounds(), nullptr); }
    std::shared_ptr<ui::Window> window;
};

TEST_F(UpdateViewTest, LinesByPosition) {
    struct Case {
        std::string content;
        std::vector<std::string> changes;
        std::string first, second;
    };
    // The first two pieces are the closing lines, and the changes start with the third. "只有一句"
    // therefore fills only the first closing line and leaves the second empty.
    const std::vector<Case> cases = {
        {"感谢支持|祝您游戏愉快|修复闪退|新增礼包", {"修复闪退", "新增礼包"}, "感谢支持", "祝您游戏愉快"},
        {"感谢支持|祝您游戏愉快", {}, "感谢支持", "祝您游戏愉快"},
        {"只有一句", {}, "只有一句", ""},
        {"", {}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        auto v = show(c.content, 0);
        EXPECT_TRUE(ui::Automation::isTextShown("有新版本更新啦！"));
        EXPECT_EQ(changeLines(), c.changes);
        EXPECT_EQ(textOf("UpdateView.closing0"), c.first);
        EXPECT_EQ(textOf("UpdateView.closing1"), c.second);
        // Change lines above the closing lines.
        if (!c.changes.empty()) {
            auto last = ui::Automation::findByText(c.changes.back());
            ASSERT_FALSE(last.empty());
            // The order on screen is the reverse of the order in the text: the changes, which come
            // last in the content, stand above the closing lines.
            EXPECT_LT(onScreen(last[0]).maxY(), onScreen(byId("UpdateView.closing0")).y());
        }
        v->removeFromSuperview();
    }
    // An opener handing no list at all gets the same empty closing lines.
    auto v = UpdateView::create(ui::Screen::bounds(), {}, 1);
    window->addSubview(v);
    EXPECT_EQ(textOf("UpdateView.closing0"), "");
    EXPECT_EQ(textOf("UpdateView.closing1"), "");
    EXPECT_TRUE(ui::Automation::isTextShown("立即更新"));
}

TEST_F(UpdateViewTest, ButtonsFollowTheForcedFlag) {
    struct Case {
        int force;
        bool cancel;
    };
    // Only 1 forces the update. The 2 shows that another non-zero value still leaves the user a
    // cancel button.
    for (const Case c : {Case{1, false}, Case{0, true}, Case{2, true}}) {
        SCOPED_TRACE(c.force);
        auto v = show("a|b|c", c.force);
        auto recorder = std::make_shared<Recorder>();
        // The prompt doesn't keep its delegate alive, so recorder has to live as long as the taps
        // below.
        v->setDelegate(recorder);
        EXPECT_EQ(ui::Automation::isTextShown("取消"), c.cancel);
        auto panel = onScreen(byId("UpdateView.panel"));
        auto update = onScreen(ui::Automation::findByText("立即更新").at(0));
        EXPECT_DOUBLE_EQ(update.height(), 40);
        if (!c.cancel) {
            // A forced prompt has one button over the panel's width, less 30 points on each side.
            // Otherwise two buttons of equal width stand 20 points apart, cancel on the left.
            EXPECT_DOUBLE_EQ(update.x(), panel.x() + 30);
            EXPECT_DOUBLE_EQ(update.maxX(), panel.maxX() - 30);
        } else {
            auto cancel = onScreen(ui::Automation::findByText("取消").at(0));
            EXPECT_DOUBLE_EQ(cancel.width(), update.width());
            EXPECT_DOUBLE_EQ(update.x() - cancel.maxX(), 20);
            EXPECT_LT(cancel.x(), update.x());
        }
        // The update button is reported and the prompt stays.
        EXPECT_TRUE(ui::Automation::tapText("立即更新"));
        // The tap is reported once and the prompt stays open. Cancel, in contrast, closes it
        // without telling the delegate, so the count remains 1.
        EXPECT_EQ(recorder->taps, 1);
        EXPECT_EQ(ui::Automation::findByClass("UpdateView").size(), 1u);
        if (c.cancel) {
            EXPECT_TRUE(ui::Automation::tapText("取消"));
            EXPECT_TRUE(ui::Automation::findByClass("UpdateView").empty());
            EXPECT_EQ(recorder->taps, 1);
        }
        // Needed for the forced prompt, which has no button that closes it. It would otherwise
        // still be found in the next round.
        v->removeFromSuperview();
    }
}

// Three ways of having nobody to answer are tried on one prompt: no delegate yet, one that ignores
// the report, and one already destroyed.
TEST_F(UpdateViewTest, UpdateWithoutAnAnsweringDelegateDoesNothing) {
    auto v = show("a|b", 1);
    EXPECT_TRUE(ui::Automation::tapText("立即更新"));
    EXPECT_EQ(ui::Automation::findByClass("UpdateView").size(), 1u);
    auto silent = std::make_shared<Silent>();
    v->setDelegate(silent);
    foundation::MainLoop::main().advance(2.5);
    EXPECT_TRUE(ui::Automation::tapText("立即更新"));
    EXPECT_EQ(ui::Automation::findByClass("UpdateView").size(), 1u);
    // A delegate that went away is no delegate.
    {
        // The only owning pointer ends with this block. The prompt must notice that instead of
        // calling into a destroyed object.
        auto gone = std::make_shared<Recorder>();
        v->setDelegate(gone);
    }
    v->updateNow();
    EXPECT_EQ(ui::Automation::findByClass("UpdateView").size(), 1u);
}

TEST_F(UpdateViewTest, PanelGrowsWithItsLinesAndIsPlacedByTheirCount) {
    const double H = ui::Screen::height();
    auto shortOne = show("a|b|c|d", 0);
    auto lines = byId("UpdateView.lines");
    double linesH = 0;
    // Each change line takes its own height plus a gap of 10. The remaining 210 points of the
    // panel are independent of the lines.
    for (const auto& l : lines->subviews()) linesH += l->frame().height() + 10;
    auto panel = byId("UpdateView.panel")->frame();
    EXPECT_DOUBLE_EQ(panel.height(), linesH + 210);
    // The top edge comes from the number of pieces, not from the measured height. Each of the four
    // counts as 20 points, so 4 * 20 + 160 = 240 is centred: on a screen 800 points high, y would
    // be 280.
    EXPECT_DOUBLE_EQ(panel.y(), (H - (4 * 20 + 160)) / 2);
    EXPECT_DOUBLE_EQ(panel.x(), 20);
    EXPECT_DOUBLE_EQ(panel.width(), ui::Screen::width() - 40);
    const double shortH = panel.height();
    shortOne->removeFromSuperview();

    // A long change line wraps and pushes the rest down.
    std::string longLine;
    // Twelve times 13 characters make 156 in a single piece, far too many for one row of the
    // panel.
    for (int i = 0; i < 12; ++i) longLine += "优化了游戏下载与安装的速度";
    show("a|b|" + longLine + "|末行", 0);
    auto wrapped = ui::Automation::findByText(longLine).at(0);
    EXPECT_GT(wrapped->frame().height(), 40);
    // The growth comes from wrapping alone, as both prompts have four pieces.
    EXPECT_GT(byId("UpdateView.panel")->frame().height(), shortH + 20);
    EXPECT_LT(onScreen(wrapped).maxY(), onScreen(ui::Automation::findByText("末行").at(0)).y());
}

TEST_F(UpdateViewTest, TallPromptKeepsItsButtonOnScreenAndScrollsItsLines) {
    std::string content = "a|b";
    // Numbers 0 to 59, so the last line is "第59项", and the content has 62 pieces with the two
    // closing lines.
    for (int i = 0; i < 60; ++i) content += "|第" + std::to_string(i) + "项改进：修复了若干已知问题并提升稳定性";
    show(content, 1);
    const double H = ui::Screen::height();
    auto panel = onScreen(byId("UpdateView.panel"));
    // Below the status bar, above the bottom inset.
    EXPECT_GE(panel.y(), ui::Screen::statusBarHeight());
    // The panel's height is capped here: sixty lines would run past the screen, so the list
    // scrolls inside the panel instead.
    EXPECT_LE(panel.maxY(), H - ui::Screen::bottomInset());
    auto update = ui::Automation::findByText("立即更新").at(0);
    EXPECT_LE(onScreen(update).maxY(), H);
    // The last line exists as a view but lies outside the visible part of the list, so it doesn't
    // count as shown.
    EXPECT_FALSE(ui::Automation::isTextShown("第59项改进：修复了若干已知问题并提升稳定性"));

    auto lines = std::dynamic_pointer_cast<ui::ScrollView>(byId("UpdateView.lines"));
    ASSERT_TRUE(lines);
    auto at = onScreen(lines);
    // Stops as soon as the last line is visible. Thirty drags are the upper bound, so a list that
    // doesn't scroll fails the check below instead of looping forever.
    for (int i = 0; i < 30 && !ui::Automation::isTextShown("第59项改进：修复了若干已知问题并提升稳定性"); ++i) {
        // Starts and ends 10 points inside the list, so the touch belongs to it and moves the
        // content by nearly its full height.
        ui::Automation::drag({at.midX(), at.maxY() - 10}, {at.midX(), at.y() + 10}, 0.2);
        // Gives the scrolling time to come to rest before the next look.
        foundation::MainLoop::main().advance(1.0);
    }
    EXPECT_TRUE(ui::Automation::isTextShown("第59项改进：修复了若干已知问题并提升稳定性"));
    auto recorder = std::make_shared<Recorder>();
    std::static_pointer_cast<UpdateView>(ui::Automation::first(ui::Automation::findByClass("UpdateView")))
        ->setDelegate(recorder);
    // The button lies outside the scrolled part, so it is still visible and working after the list
    // has moved.
    EXPECT_TRUE(ui::Automation::tapText("立即更新"));
    EXPECT_EQ(recorder->taps, 1);
}

TEST_F(UpdateViewTest, NumberBadge) {
    auto v = show("a|b", 0);
    auto badge = v->createNum("7");
    EXPECT_EQ(badge->frame().size, (ui::Size{20, 20}));
    EXPECT_EQ(badge->text(), "7");
    EXPECT_EQ(badge->backgroundColor(), ui::Color::fromHex(0xFF982C));
}

}  // namespace

#include "platform/render/Renderer.h"
#include "../render/Shot.h"

namespace {

TEST_F(UpdateViewTest, DrawsTheDimmedScreenThePanelAndItsButtons) {
    show("感谢您的支持|祝您游戏愉快|修复了部分机型闪退的问题|新增每日签到礼包", 0);
    // At scale 2 a probe of 10x10 points covers 20x20 = 400 pixels. More than 300 must match,
    // which leaves room for rounded corners and smoothed edges.
    auto shot = pixeltest::Shot::screen(2);
    auto panel = onScreen(byId("UpdateView.panel"));
    auto update = onScreen(ui::Automation::findByText("立即更新").at(0));
    auto cancel = onScreen(ui::Automation::findByText("取消").at(0));
    // A range around the button colour 0xFF982C, whose channels are 255, 152 and 44.
    auto orange = [](const pixeltest::Px& p) { return p.r > 240 && p.g > 140 && p.g < 165 && p.b < 60; };
    auto grey = [](const pixeltest::Px& p) { return p.r > 160 && p.r < 180 && p.r == p.g && p.g == p.b; };
    auto dim = [](const pixeltest::Px& p) { return p.r < 160 && p.g < 160 && p.b < 160; };
    EXPECT_GT(shot.count({update.x() + 2, update.y() + 2, 10, 10}, orange), 300);
    EXPECT_GT(shot.count({cancel.x() + 2, cancel.y() + 2, 10, 10}, grey), 300);
    EXPECT_GT(shot.count({panel.x() + 2, panel.maxY() - 12, 10, 10}, pixeltest::white), 300);
    // Beside and below the panel, where the prompt's dark layer must have dimmed the white
    // background.
    EXPECT_GT(shot.count({2, panel.maxY() + 10, 10, 10}, dim), 300);
}

// A thirty-line prompt on each phone: the panel stays below the status bar and above the bottom
// inset, its texts never lie over each other, and its buttons stay on the panel.
class UpdateViewPhonesTest : public UpdateViewTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The base class sets the notched profile and creates the window for it. The phone under test
    // is therefore chosen afterwards, and the window is resized to match.
    void SetUp() override {
        UpdateViewTest::SetUp();
        ui::Screen::setProfile(ui::DeviceProfile::byName(GetParam()));
        window->setFrame(ui::Screen::bounds());
    }
    // Puts the notched profile back, because the screen is shared with the tests that run later.
    void TearDown() override {
        UpdateViewTest::TearDown();
        ui::Screen::setProfile(ui::DeviceProfile::notched());
    }
};

TEST_P(UpdateViewPhonesTest, ThirtyLinesStayBelowTheStatusBar) {
    std::string content = "感谢您的支持|祝您游戏愉快";
    // Thirty numbered changes and two closing lines, more than the smaller screens can show at
    // once.
    for (int i = 1; i <= 30; ++i) content += "|" + std::to_string(i) + "、优化了游戏下载与安装的速度";
    // Both button layouts are checked, since cancel adds another text that could overlap.
    for (int force : {0, 1}) {
        SCOPED_TRACE(force);
        auto v = show(content, force);
        auto panel = byId("UpdateView.panel");
        ASSERT_TRUE(panel);
        EXPECT_TRUE(test::layout::insideScreen(panel, true));
        EXPECT_LE(onScreen(panel).maxY(), ui::Screen::height() - ui::Screen::bottomInset());
        EXPECT_TRUE(test::layout::insideCard(panel));
        EXPECT_TRUE(test::layout::noTextsOverlap(panel));
        v->removeFromSuperview();
    }
}

// Runs the test once for each phone name that the layout helper supplies.
INSTANTIATE_TEST_SUITE_P(Phones, UpdateViewPhonesTest, test::layout::phones());

}  // namespace
