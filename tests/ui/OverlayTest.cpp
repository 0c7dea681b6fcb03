/*
 * Puts toasts, the progress HUD, alerts, action sheets and plain view animations on the fixture's
 * window and checks them as a user would meet them. A test shows something, moves the main loop on
 * with advance(), then reads the outcome through Automation or from the view itself. Timed fades,
 * dismissals and completions run inside advance(), so the checks before and after such a call look
 * at two different moments. Views take no touches while they animate, so a fade has to be over
 * before its buttons are tapped.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Toast.h"

using namespace ui;

class OverlayTest : public UiFixture {
protected:
    void advance(double s) { foundation::MainLoop::main().advance(s); }
    // With two toasts up this stands for just one of them. Callers assert the result before using
    // it.
    ViewPtr toastBox() { return Automation::first(Automation::findByIdentifier("toast")); }
};

TEST_F(OverlayTest, ToastBoxGeometry) {
    // A text measured 300 wide gets a 320-point box, centred, at two thirds of the height.
    EXPECT_EQ(Toast::boxFrame({300, 21}, {375, 812}), (Rect{27.5, 812.0 * 2 / 3, 320, 31}));
    // The box adds 10 points on the left and right and 5 above and below: 100 x 20 becomes 120 x
    // 30. Then x is (320 - 120) / 2 = 100 and the top edge is 480 * 2 / 3 = 320.
    EXPECT_EQ(Toast::boxFrame({100, 20}, {320, 480}), (Rect{100, 320, 120, 30}));
}

TEST_F(OverlayTest, ToastShowsMeasuredTextAndFadesOutOverThreeSeconds) {
    const std::string text = "网络连接失败，请检查您的网络";
    Toast::show(text);
    auto box = toastBox();
    ASSERT_TRUE(box);
    // The box is sized with this font, at most 300 points wide, while the label inside draws in
    // bold system 15. Changing either font alone breaks one of the checks below.
    Size s = TextLayout::measure(text, Font::named("HelveticaNeue", 17), {300, 9000});
    EXPECT_EQ(box->frame(), Toast::boxFrame(s, {375, 812}));
    EXPECT_DOUBLE_EQ(box->frame().midX(), 187.5);
    EXPECT_EQ(box->backgroundColor(), Color::black());
    EXPECT_DOUBLE_EQ(box->cornerRadius(), 5);
    EXPECT_TRUE(box->clipsToBounds());
    auto label = std::dynamic_pointer_cast<Label>(box->subviews().at(0));
    ASSERT_TRUE(label);
    // The label sits at the padding offset and keeps the measured size, so box and label agree
    // only while both use 10 and 5.
    EXPECT_EQ(label->frame(), (Rect{10, 5, s.width, s.height}));
    EXPECT_EQ(label->font(), Font::boldSystem(15));
    EXPECT_EQ(label->textColor(), Color::white());
    EXPECT_EQ(label->numberOfLines(), 0);
    EXPECT_TRUE(Automation::isTextShown(text));
    // Half of the three seconds. The bounds are loose so that the check does not depend on the
    // fade's curve.
    advance(1.5);
    EXPECT_GT(box->presentationAlpha(), 0.0);
    EXPECT_LT(box->presentationAlpha(), 1.0);
    advance(1.5);
    // The local pointer keeps the box alive after the window has dropped it, which is why its
    // superview can still be read.
    EXPECT_FALSE(box->superview());
    EXPECT_FALSE(Automation::isTextShown(text));
}

TEST_F(OverlayTest, LongToastWrapsWithinThreeHundredPoints) {
    std::string text;
    // Four copies make the text too wide for one 300-point line, so the box has to grow in height;
    // its width stays within 300 + 20.
    for (int i = 0; i < 4; ++i) text += "收藏成功！可在十字键[我的游戏]处查看";
    Toast::show(text);
    auto box = toastBox();
    ASSERT_TRUE(box);
    EXPECT_LE(box->frame().width(), 320);
    EXPECT_GT(box->frame().height(), 3 * Font::named("HelveticaNeue", 17).lineHeight());
    EXPECT_DOUBLE_EQ(box->frame().midX(), 187.5);
}

TEST_F(OverlayTest, ToastsAreNotQueuedAndLetTouchesThrough) {
    Toast::show("一");
    Toast::show("二");
    // A second toast neither waits for the first nor replaces it: both boxes are up at once.
    EXPECT_EQ(Automation::findByIdentifier("toast").size(), 2u);
    auto under = std::make_shared<View>(Rect{0, 500, 375, 100});
    // Index 0 puts this view behind the toasts. They start at 812 * 2 / 3 = 541.3, so the tap at y
    // 545 lands on a toast and on this view, which spans 500 to 600.
    window->insertSubview(under, 0);
    EXPECT_EQ(Automation::tapAt({187, 545}), under);  // animating views take no touches
}

TEST_F(OverlayTest, ProgressHudShowsReplacesAndDismisses) {
    ProgressHUD::show("加载中...");
    EXPECT_TRUE(ProgressHUD::isVisible());
    EXPECT_TRUE(Automation::isTextShown("加载中..."));
    // Unlike a toast, the HUD is single: a second show swaps the status text in place.
    ProgressHUD::show("提交中");
    EXPECT_EQ(ProgressHUD::status(), "提交中");
    EXPECT_FALSE(Automation::isTextShown("加载中..."));
    ProgressHUD::dismissAfter(1);
    // The two steps bracket the delay: still up at 0.9 seconds, gone at 1.0.
    advance(0.9);
    EXPECT_TRUE(ProgressHUD::isVisible());
    advance(0.1);
    EXPECT_FALSE(ProgressHUD::isVisible());
    EXPECT_FALSE(Automation::isTextShown("提交中"));
    // No dismiss call follows, so an error has to take itself down within 1.5 seconds.
    ProgressHUD::showError("失败");
    EXPECT_TRUE(Automation::isTextShown("失败"));
    advance(1.5);
    EXPECT_FALSE(ProgressHUD::isVisible());
}

TEST_F(OverlayTest, AlertActionsByTitleInFixedOrder) {
    auto root = std::make_shared<ViewController>();
    window->setRootViewController(root);
    std::vector<std::string> chosen;
    auto alert = AlertController::create("提示", "确定要退出吗？");
    alert->messageAlignment = TextAlignment::Left;
    alert->addAction("确定", AlertAction::Style::Default, [&](const AlertAction& a) { chosen.push_back(a.title); });
    alert->addAction("取消", AlertAction::Style::Cancel, [&](const AlertAction& a) { chosen.push_back(a.title); });
    root->present(alert, true);
    advance(ViewController::fadeDuration);
    EXPECT_TRUE(root->isVisible());  // an alert does not hide the screen under it
    EXPECT_TRUE(Automation::isTextShown("确定要退出吗？"));
    auto cancel = Automation::first(Automation::findByText("取消"));
    auto ok = Automation::first(Automation::findByText("确定"));
    ASSERT_TRUE(cancel && ok);
    // Cancel was added second, so the place comes from the action's style and not from the order
    // of adding.
    EXPECT_LT(Automation::visibleRect(*cancel).x(), Automation::visibleRect(*ok).x());  // cancel on the left
    ASSERT_TRUE(Automation::tapText("确定"));
    EXPECT_TRUE(chosen.empty());  // after the alert has gone
    advance(ViewController::fadeDuration);
    EXPECT_EQ(chosen, std::vector<std::string>{"确定"});
    EXPECT_FALSE(Automation::isTextShown("提示"));
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(OverlayTest, ActionSheetCancelLastAndOnDimTap) {
    auto root = std::make_shared<ViewController>();
    window->setRootViewController(root);
    std::vector<std::string> chosen;
    // With title and message empty, the texts read below are those of the buttons alone.
    auto sheet = AlertController::create("", "", AlertController::Style::ActionSheet);
    auto pick = [&](const AlertAction& a) { chosen.push_back(a.title); };
    sheet->addAction("取消", AlertAction::Style::Cancel, pick);
    sheet->addAction("拍照", AlertAction::Style::Default, pick);
    sheet->addAction("从相册选择", AlertAction::Style::Default, pick);
    // The values are indexes in order of adding: 1 and 2 keep their order and the cancel action,
    // added first as 0, moves to the end.
    EXPECT_EQ(sheet->displayOrder(), (std::vector<std::size_t>{1, 2, 0}));
    root->present(sheet, false);
    auto t = Automation::texts();
    EXPECT_EQ(t, (std::vector<std::string>{"拍照", "从相册选择", "取消"}));
    // A tap outside the sheet counts as choosing cancel, so the cancel handler runs and not merely
    // the dismissal.
    Automation::tapAt({187, 100});  // the dimmed area
    advance(1);
    EXPECT_EQ(chosen, std::vector<std::string>{"取消"});
}

TEST_F(OverlayTest, AnimationsReachTheEndStateWhenTimeIsOver) {
    auto v = std::make_shared<View>(Rect{0, 0, 100, 100});
    window->addSubview(v);
    std::vector<std::string> done;
    // The linear curve makes the halfway values exact: x from 0 to 100 gives 50, alpha from 1 to
    // 0.5 gives 0.75, and scale from 1 to 2 gives 1.5.
    Animation::animate(1.0, AnimationOptions{0, AnimationCurve::Linear}, [&] {
        v->setFrame({100, 0, 100, 100});
        v->setAlpha(0.5);
        v->setBackgroundColor(Color::white());
        v->setTransform(Transform::scale(2, 2));
    }, [&](bool finished) {
        done.push_back(finished ? "first" : "cut");
        // Starting an animation inside a completion must work. This one begins when the first
        // ends, at 1.0 seconds, and so finishes at 1.5.
        Animation::animate(0.5, [&] { v->setAlpha(1); }, [&](bool) { done.push_back("second"); });
    });
    EXPECT_EQ(v->frame().x(), 100);  // the model value at once
    EXPECT_EQ(v->presentationFrame().x(), 0);
    advance(0.5);
    EXPECT_DOUBLE_EQ(v->presentationFrame().x(), 50);
    EXPECT_DOUBLE_EQ(v->presentationAlpha(), 0.75);
    EXPECT_DOUBLE_EQ(v->presentationTransform().a, 1.5);
    EXPECT_TRUE(v->isAnimating());
    advance(0.5);
    EXPECT_EQ(v->presentationFrame(), (Rect{100, 0, 100, 100}));
    EXPECT_DOUBLE_EQ(v->presentationAlpha(), 0.5);
    EXPECT_EQ(v->presentationBackgroundColor(), Color::white());
    EXPECT_EQ(done, std::vector<std::string>{"first"});
    advance(0.5);
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
    EXPECT_DOUBLE_EQ(v->presentationAlpha(), 1);
    EXPECT_FALSE(v->isAnimating());
}

TEST_F(OverlayTest, RemovedAnimationsCompleteUnfinished) {
    auto v = std::make_shared<View>(Rect{0, 0, 10, 10});
    std::vector<bool> done;
    Animation::animate(1.0, [&] { v->setAlpha(0); }, [&](bool f) { done.push_back(f); });
    // The completion runs during this call, with false, and the presented alpha jumps to the model
    // value 0 instead of staying part of the way.
    v->removeAllAnimations();
    EXPECT_EQ(done, std::vector<bool>{false});
    EXPECT_DOUBLE_EQ(v->presentationAlpha(), 0);
    // Goes past the animation's planned end to show that the completion does not run a second
    // time.
    advance(2);
    EXPECT_EQ(done.size(), 1u);
}
