// The claim gate and the two code pop-ups: their texts, the dimmed area, closing, binding and copying.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/MainLoop.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "welfare/GetSuccessView.h"
#include "welfare/MobGetGiftTipView.h"
#include "welfare/TaohaoSuccessView.h"

namespace {

// Puts each pop-up on a bare window and judges it by what a user would see and tap. The fixture
// resets the shared services and builds one window with one empty view; a test then adds a pop-up
// to that view, taps by identifier, text or point, and counts how many views of its class remain.
// No server and no signed-in user take part. The counting delegate stands in for the screen that
// would open the gift list.
class MyGiftOpener : public GetSuccessViewDelegate {
public:
    void getSuccessView_to_mygift() override { ++opened; }
    int opened = 0;
};

class CodePopupsTest : public ::testing::Test {
protected:
    // The main loop, notification centre, application and pasteboard are shared by the whole
    // process, so they are reset before the new window is made. A code left on the pasteboard by
    // an earlier test would otherwise let a copy check pass without any copying.
    void SetUp() override {
        foundation::MainLoop::main().reset(true);
        foundation::NotificationCenter::defaultCenter().reset();
        ui::Application::shared().reset();
        ui::Pasteboard::general().clear();
        window = ui::Window::create(ui::Screen::bounds());
        window->makeKeyAndVisible();
        screen = std::make_shared<ui::View>(ui::Screen::bounds());
        window->addSubview(screen);
    }
    // Taps the first match and returns false when there is none, so callers wrap it in ASSERT_TRUE
    // and stop before later checks blame the wrong thing.
    static bool tapId(const std::string& id) {
        auto v = ui::Automation::findByIdentifier(id);
        if (v.empty()) return false;
        ui::Automation::tap(v.front());
        return true;
    }
    static std::string text(const std::string& id) {
        auto v = ui::Automation::findByIdentifier(id);
        auto l = v.empty() ? nullptr : std::dynamic_pointer_cast<ui::Label>(v.front());
        return l ? l->text() : "<none>";
    }
    static std::size_t shown(const std::string& cls) { return ui::Automation::findByClass(cls).size(); }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::View> screen;
};

TEST_F(CodePopupsTest, GateShowsItsDefaultsAndTheDimmedAreaDoesNothing) {
    auto gate = MobGetGiftTipView::create(screen->bounds());
    screen->addSubview(gate);
    EXPECT_EQ(gate->titleLabel->text(), "领取提示");
    EXPECT_EQ(gate->tipLab->text(), "绑定手机后\n即可领取海量礼包福利！");
    for (const char* t : {"领取提示", "取消", "前往绑定"}) EXPECT_TRUE(ui::Automation::isTextShown(t)) << t;
    // The box is 170 high, centred on the screen, 20 in from the sides.
    EXPECT_EQ(gate->card()->frame(), (ui::Rect{20, (ui::Screen::height() - 170) / 2, ui::Screen::width() - 40, 170}));
    // Both points miss the box: it starts 20 in from the left, and its lower edge is 85 below the
    // middle of the screen, while the second tap is 20 above the bottom.
    ui::Automation::tapAt({5, 5});
    ui::Automation::tapAt({ui::Screen::width() / 2, ui::Screen::height() - 20});
    EXPECT_EQ(shown("MobGetGiftTipView"), 1u);
}

TEST_F(CodePopupsTest, GateCancelClosesAndBindClosesBeforeItsCallback) {
    int binds = 0;
    auto gate = MobGetGiftTipView::create(screen->bounds());
    gate->setBindClick([&] { ++binds; });
    screen->addSubview(gate);
    ui::Automation::tapText("取消");
    EXPECT_EQ(shown("MobGetGiftTipView"), 0u);
    EXPECT_EQ(binds, 0);

    bool goneFirst = false;
    auto second = MobGetGiftTipView::create(screen->bounds());
    // The callback is stored in the gate itself, so capturing a shared pointer would make the gate
    // own itself and never be freed.
    std::weak_ptr<MobGetGiftTipView> weak = second;
    second->setBindClick([&] {
        ++binds;
        auto g = weak.lock();
        // True only if the gate is still alive while its callback runs and has already left its
        // parent. The order matters to callers that open another screen from the callback.
        goneFirst = g && !g->superview();
    });
    // Callers may retitle the gate before it shows.
    second->titleLabel->setText("温馨提示");
    second->tipLab->setText("请先绑定手机号码哦！");
    screen->addSubview(second);
    EXPECT_TRUE(ui::Automation::isTextShown("温馨提示"));
    EXPECT_TRUE(ui::Automation::isTextShown("请先绑定手机号码哦！"));
    // From here the view tree holds the gate, not the test. Closing takes it out of that tree, so
    // the gate has to last through its own callback without help from outside.
    second.reset();
    ui::Automation::tapText("前往绑定");
    EXPECT_EQ(binds, 1);
    EXPECT_TRUE(goneFirst);
    EXPECT_EQ(shown("MobGetGiftTipView"), 0u);

    // Without a callback the gate still closes.
    screen->addSubview(MobGetGiftTipView::create(screen->bounds()));
    ui::Automation::tapText("前往绑定");
    EXPECT_EQ(shown("MobGetGiftTipView"), 0u);
}

TEST_F(CodePopupsTest, ClaimPopupCopiesAndStaysThenOpensMyGiftsAndCloses) {
    auto opener = std::make_shared<MyGiftOpener>();
    auto popup = GetSuccessView::create(screen->bounds(), "ABCD-1234");
    popup->setDelegate(opener);
    screen->addSubview(popup);
    // Only the screen keeps the pop-up now, as in normal use, so the copying and closing below
    // can't lean on a pointer held by the test.
    popup.reset();
    EXPECT_TRUE(ui::Automation::isTextShown("恭喜您领号成功！"));
    EXPECT_TRUE(ui::Automation::isTextShown("系统已为您保存至“我的礼包”"));
    EXPECT_EQ(text("GetSuccessView.code"), "兑换码：ABCD-1234");

    // A tap on the dimmed area must not close the pop-up; if it did, the copy button on the next
    // line would not be found.
    ui::Automation::tapAt({5, 5});
    ASSERT_TRUE(tapId("GetSuccessView.copy"));
    // The label carries the prefix "兑换码：", but the pasteboard gets the bare code, ready to paste
    // into a game.
    EXPECT_EQ(ui::Pasteboard::general().string(), "ABCD-1234");
    EXPECT_TRUE(ui::Automation::isTextShown("兑换码已复制到剪切板"));
    EXPECT_EQ(shown("GetSuccessView"), 1u);

    ASSERT_TRUE(tapId("GetSuccessView.myGift"));
    EXPECT_EQ(opener->opened, 1);
    EXPECT_EQ(shown("GetSuccessView"), 0u);
}

TEST_F(CodePopupsTest, ClaimPopupWithoutDelegateClosesOnMyGiftsAndOnClose) {
    // Each round needs the one before it to have closed its pop-up, because tapId takes the first
    // match and the count must come back to 0.
    for (const char* button : {"GetSuccessView.myGift", "GetSuccessView.close"}) {
        screen->addSubview(GetSuccessView::create(screen->bounds(), "X1"));
        ASSERT_TRUE(tapId(button)) << button;
        EXPECT_EQ(shown("GetSuccessView"), 0u) << button;
    }
    // A delegate that went away is not called.
    auto opener = std::make_shared<MyGiftOpener>();
    auto popup = GetSuccessView::create(screen->bounds(), "X2");
    popup->setDelegate(opener);
    screen->addSubview(popup);
    // Drops the test's pointer to the opener while the pop-up is on screen; the tap must still
    // close it.
    opener.reset();
    ASSERT_TRUE(tapId("GetSuccessView.myGift"));
    EXPECT_EQ(shown("GetSuccessView"), 0u);
}

TEST_F(CodePopupsTest, TaoPopupShowsTheCodeAndNoteCopiesAndCloses) {
    screen->addSubview(TaohaoSuccessView::create(screen->bounds(), "OLD-77"));
    EXPECT_TRUE(ui::Automation::isTextShown("淘号成功"));
    EXPECT_EQ(text("TaohaoSuccessView.code"), "礼包码：OLD-77");
    EXPECT_TRUE(ui::Automation::isTextShown("※淘号礼包均被他人领取过；很可能已经无法使用，可以多淘几次碰碰运气哦！"));
    // Unlike the claim pop-up, this one offers no way to the gift list, so that text must be
    // absent.
    EXPECT_FALSE(ui::Automation::isTextShown("我的礼包"));
    ui::Automation::tapAt({5, 5});
    ASSERT_TRUE(tapId("TaohaoSuccessView.copy"));
    // The label's prefix here is "礼包码：", and again only the code itself is copied.
    EXPECT_EQ(ui::Pasteboard::general().string(), "OLD-77");
    EXPECT_TRUE(ui::Automation::isTextShown("兑换码已复制到剪切板"));
    EXPECT_EQ(shown("TaohaoSuccessView"), 1u);
    ASSERT_TRUE(tapId("TaohaoSuccessView.close"));
    EXPECT_EQ(shown("TaohaoSuccessView"), 0u);
}

}  // namespace
