// The points header and the task row on a bare window, driven through the automation interface.
#include <gtest/gtest.h>

#include <vector>

#include "platform/foundation/MainLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "points/EveryTaskView.h"
#include "points/TaskPointView.h"

namespace {

// Checks the layout, visible controls and callbacks of two views by placing them on a real window
// and reading frames, texts and visibility back. Each test builds its view, hands it to add so
// that it joins the root controller's view, then feeds it values or taps it. Frames are expected
// relative to the screen width, so the sums hold for whatever width the profile gives. The main
// loop and the application are shared by the whole process, so setup resets them before the window
// exists.
class TaskViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::MainLoop::main().reset(true);
        ui::Application::shared().reset();
        // Chosen before the window is created, because the tests derive their frames from the
        // screen's width.
        ui::Screen::setProfile(ui::DeviceProfile::notched());
        window = ui::Window::create();
        root = std::make_shared<ui::ViewController>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    void TearDown() override { ui::Application::shared().reset(); }
    template <class V>
    std::shared_ptr<V> add(std::shared_ptr<V> v) {
        root->view()->addSubview(v);
        return v;
    }
    // Leaves the clock 2.1 s further on, so two taps in a row on one button, as on finishBtn in
    // the delegate test, both count.
    void tap(const ui::ViewPtr& v) {
        ui::Automation::tap(v);
        foundation::MainLoop::main().advance(2.1);  // past the tap throttle
    }
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> root;
};

// Gives the expected label width. The checks compare it exactly, so the label must use the same 14
// point system font.
double width14(const std::string& text) { return ui::TextLayout::measure(text, ui::Font::system(14), {1000, 65}).width; }

TEST_F(TaskViewsTest, SetPointFitsTheLabelAndTheRefreshButtonFollows) {
    const double w = ui::Screen::width();
    auto head = add(TaskPointView::create({0, 100, w, w * 827 / 1125 + 25}));
    // Read once and reused below: setPoint may change the label's width but not where it starts.
    const double x = head->pointLab->frame().x();
    // Seven digits: as wide as they need, the button 5 after.
    head->pointLab->setText("1234567");
    // setPoint sizes the label from its argument and keeps that in point, but does not write the
    // text, hence the separate setText.
    head->setPoint("1234567");
    EXPECT_DOUBLE_EQ(head->pointLab->frame().width(), width14("1234567"));
    EXPECT_DOUBLE_EQ(head->refreshBtn->frame().x(), x + width14("1234567") + 5);
    EXPECT_EQ(head->point, "1234567");
    // Too wide: cut at width - 225.
    const std::string wide(60, '8');
    head->setPoint(wide);
    EXPECT_DOUBLE_EQ(head->pointLab->frame().width(), w - 225);
    EXPECT_DOUBLE_EQ(head->refreshBtn->frame().x(), x + w - 225 + 5);
    // Empty: zero wide, the button 10 after the caption; the label's text is the host's.
    head->setPoint("");
    EXPECT_EQ(head->pointLab->frame().width(), 0);
    EXPECT_DOUBLE_EQ(head->refreshBtn->frame().x(), head->pointTitleLab->frame().maxX() + 10);
    EXPECT_EQ(head->pointLab->text(), "1234567");
    // The box sits on the bottom edge and overlaps the picture's lower 40 points.
    EXPECT_DOUBLE_EQ(head->pointView->frame().maxY(), head->frame().height());
    EXPECT_DOUBLE_EQ(head->bgImg->frame().maxY() - head->pointView->frame().y(), 40);
}

TEST_F(TaskViewsTest, HeaderCallbacksRunWhenSetAndNothingWhenNot) {
    const double w = ui::Screen::width();
    auto head = add(TaskPointView::create({0, 100, w, w * 827 / 1125 + 25}));
    // With no callback set, these taps pass simply by returning.
    tap(head->refreshBtn);  // unset: nothing
    tap(head->shopBtn);
    int refresh = 0, shop = 0;
    head->setRefreshClick([&] { ++refresh; });
    head->setShopClick([&] { ++shop; });
    // Found by identifier and by caption, not through the members, so both must stay on the
    // buttons.
    tap(ui::Automation::first(ui::Automation::findByIdentifier("TaskPointView.refresh")));
    tap(ui::Automation::first(ui::Automation::findByText("积分商城")));
    EXPECT_EQ(refresh, 1);
    EXPECT_EQ(shop, 1);
    head->setColor(ui::Color::fromHex(0x8CAFFF));
    EXPECT_EQ(head->pointView->shadow().color, ui::Color::fromHex(0x8CAFFF));
    // An exact comparison: it holds only while the opacity is kept as a double, since 0.3 as a
    // float differs.
    EXPECT_EQ(head->pointView->shadow().opacity, 0.3);
}

struct Recorder : EveryTaskViewDelegate {
    std::vector<std::pair<int, int>> calls;  // tid, tag
    void EveryTaskView_getTask(std::shared_ptr<TaskModel> model, std::int32_t viewTag) override {
        // A null model is logged as -1, apart from the 0 that a model without a tid gives.
        calls.emplace_back(model ? model->tid : -1, viewTag);
    }
};

TEST_F(TaskViewsTest, RowShowsTheControlOfItsStatus) {
    const double w = ui::Screen::width();
    struct Case {
        int status;
        bool doing, finish, stamp;
    };
    // A fresh row shows all three stacked; 2 leaves them so.
    const Case cases[] = {{2, true, true, true}, {0, true, false, false}, {1, false, true, false},
                          {10, false, false, true}, {7, false, false, true}, {0, true, false, false}};
    // One row serves all cases, so each status must undo the one before. Status 2 has to come
    // first, as only an untouched row still shows all three controls.
    auto row = add(EveryTaskView::create({15, 100, w - 30, 110}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        row->setTaskModel(TaskModel::modelWithDict(
            {{"status", c.status}, {"task_name", "每日分享"}, {"finished_count", 2}, {"task_count", 5},
             {"reward_intergral", 30}, {"description", "分享一次"}, {"task_icon", "zrv_task_qian"}}));
        EXPECT_EQ(ui::Automation::isVisible(*row->doingBtn), c.doing);
        EXPECT_EQ(ui::Automation::isVisible(*row->finishBtn), c.finish);
        EXPECT_EQ(ui::Automation::isVisible(*row->finishImg), c.stamp);
    }
    EXPECT_TRUE(ui::Automation::isTextShown("每日分享"));
    EXPECT_TRUE(ui::Automation::isTextShown("(2/5)"));
    EXPECT_TRUE(ui::Automation::isTextShown("+30"));
    EXPECT_TRUE(ui::Automation::isTextShown("分享一次"));
}

TEST_F(TaskViewsTest, RowTitleIsCutAndTheProgressFollows) {
    const double w = ui::Screen::width();
    auto row = add(EveryTaskView::create({15, 100, w - 30, 110}));
    row->setTaskModel(TaskModel::modelWithDict({{"task_name", std::string(40 * 3, 'x') + "很长很长的任务名称很长很长"},
                                                {"finished_count", 1}, {"task_count", 3}}));
    // Despite its name, title holds the progress label. Its x shows where the cut name ended: 45 +
    // (w - 180) + 5 = w - 130.
    auto title = ui::Automation::first(ui::Automation::findByText("(1/3)"));
    ASSERT_TRUE(title);
    // title at 45, at most the row's width - 150 wide; the progress 5 after it.
    EXPECT_DOUBLE_EQ(title->frame().x(), 45 + (w - 30 - 150) + 5);
}

TEST_F(TaskViewsTest, BothButtonsReportToADelegateAndNothingWithout) {
    const double w = ui::Screen::width();
    auto row = add(EveryTaskView::create({15, 100, w - 30, 110}));
    row->setTag(103);
    row->setTaskModel(TaskModel::modelWithDict({{"tid", 9}, {"status", 1}}));
    tap(row->finishBtn);  // no delegate: nothing, no crash
    auto rec = std::make_shared<Recorder>();
    row->setDelegate(rec);
    tap(row->finishBtn);
    row->setTaskModel(TaskModel::modelWithDict({{"tid", 4}, {"status", 0}}));
    tap(row->doingBtn);
    // The tap made before the delegate was set is absent, and the second entry carries tid 4, so
    // the row reports the model it holds when tapped.
    EXPECT_EQ(rec->calls, (std::vector<std::pair<int, int>>{{9, 103}, {4, 103}}));
    // The delegate is weak: gone, the taps go nowhere.
    rec.reset();
    tap(row->doingBtn);
}

}  // namespace
