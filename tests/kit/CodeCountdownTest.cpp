// The SMS-code button on small host screens in the launched app, against the dev server: the
// titles over the 59 s lock on the virtual clock, refusals, restyles, two screens and two buttons
// of one purpose, and closed screens that are not kept alive.
#include <gtest/gtest.h>

#include "kit/CodeCountdown.h"
#include "net/ServerController.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "shell/BaseVC.h"
#include "shell/ToolClass.h"
#include "support/AppHarness.h"
#include "support/Replies.h"

using test::AppHarness;
using ui::Automation;
using ui::Color;

namespace {

using test::ok;
using test::refused;

// A screen with code buttons ("code.0", "code.1", ...) that ask for a code for one purpose.
class CodeHostVC : public BaseVC {
public:
    CodeHostVC(CodeCountdown::Options options, std::vector<std::string> idleTitles)
        : options_(std::move(options)), titles_(std::move(idleTitles)) {}

    void viewDidLoad() override {
        BaseVC::viewDidLoad();
        for (size_t i = 0; i < titles_.size(); ++i) {
            auto b = std::make_shared<ui::Button>();
            b->setFrame({20, 120 + 60.0 * i, 120, 40});
            b->setTitle(titles_[i]);
            b->setTitleColor(Color::white());
            b->setBackgroundColor(Color::fromHex(0xFF982C));
            b->setIdentifier("code." + std::to_string(i));
            auto countdown = CodeCountdown::attach(b, options_);
            b->addAction(ui::ControlEvent::TouchUpInside,
                         [weak = std::weak_ptr<CodeCountdown>(countdown)](ui::Control&) {
                             if (auto c = weak.lock())
                                 ServerController::getMobCode("13800000000", "1", c->onReply(), {});
                         });
            view()->addSubview(b);
            countdowns.push_back(countdown);
        }
    }
    std::vector<std::shared_ptr<CodeCountdown>> countdowns;

private:
    CodeCountdown::Options options_;
    std::vector<std::string> titles_;
};

CodeCountdown::Options restyled(const std::string& purpose) {
    return CodeCountdown::Options::restyled(purpose, Color::fromHex(0xEAEAEA), Color::fromHex(0xFF982C),
                                            Color::fromHex(0xFF982C), Color::white());
}

class CodeCountdownTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.launchPastSplash();
        h.reply("get_code", ok());
    }
    std::shared_ptr<CodeHostVC> open(CodeCountdown::Options options, std::vector<std::string> titles = {"获取验证码"}) {
        auto vc = std::make_shared<CodeHostVC>(std::move(options), std::move(titles));
        ToolClass::pushVC(vc);
        h.advance(0.5);
        return vc;
    }
    void close() {
        auto top = ToolClass::getCurViewController();
        auto nav = top ? top->navigationController() : nullptr;
        ASSERT_TRUE(nav);
        nav->pop(true);
        h.advance(0.5);
    }
    static std::shared_ptr<ui::Button> button(int i = 0) {
        return std::dynamic_pointer_cast<ui::Button>(
            Automation::first(Automation::findByIdentifier("code." + std::to_string(i))));
    }
    // Taps the button; the reply arrives at once on the virtual clock.
    void ask(int i = 0) {
        auto b = button(i);
        ASSERT_TRUE(b);
        Automation::tap(b);
        h.idle();
    }
    struct Seen {
        double at;
        std::string title;
        bool enabled;
    };
    // From the moment of the "ok": the title and state at each time.
    void expectTitles(const std::vector<Seen>& table, int i = 0) {
        double t = 0;
        for (const auto& row : table) {
            h.advance(row.at - t);
            t = row.at;
            auto b = button(i);
            ASSERT_TRUE(b);
            EXPECT_EQ(b->currentTitle(), row.title) << "at " << row.at;
            EXPECT_EQ(b->isEnabled(), row.enabled) << "at " << row.at;
            EXPECT_TRUE(h.shows(row.title)) << row.title;
        }
    }
    const std::vector<Seen> lockFromIdle(const std::string& idle) {
        return {{0.5, idle, false},        {1, "重发（58）", false}, {1.5, "重发（58）", false},
                {30, "重发（29）", false}, {58, "重发（1）", false}, {58.9, "重发（1）", false},
                {59, "发送验证码", true},  {70, "发送验证码", true}};
    }

    AppHarness h;
};

TEST_F(CodeCountdownTest, LocksFiftyNineSecondsAndRestyles) {
    open(restyled("RegisterVC"));
    ask();
    EXPECT_EQ(h.requests("get_code").size(), 1u);
    EXPECT_TRUE(h.toastShown("短信已发送，请注意查收!"));
    EXPECT_EQ(button()->backgroundColor(), Color::fromHex(0xEAEAEA));
    EXPECT_EQ(button()->currentTitleColor(), Color::fromHex(0xFF982C));
    expectTitles(lockFromIdle("获取验证码"));
    EXPECT_EQ(button()->backgroundColor(), Color::fromHex(0xFF982C));
    EXPECT_EQ(button()->currentTitleColor(), Color::white());

    // Locked, taps ask nothing; afterwards the button asks again and locks again.
    ask();
    EXPECT_EQ(h.requests("get_code").size(), 2u);
    expectTitles({{0.5, "发送验证码", false}, {1, "重发（58）", false}, {59, "发送验证码", true}});
}

TEST_F(CodeCountdownTest, LockedButtonIgnoresTaps) {
    open(CodeCountdown::Options::plain("ModifyLoginPsdVC"), {"发送验证码"});
    ask();
    h.advance(10);
    ask();
    EXPECT_EQ(h.requests("get_code").size(), 1u);
    // Without a restyle the look stays as the screen made it.
    EXPECT_EQ(button()->backgroundColor(), Color::fromHex(0xFF982C));
    EXPECT_EQ(button()->currentTitleColor(), Color::white());
}

TEST_F(CodeCountdownTest, RefusalToastsMsgAndLocksNothing) {
    h.reply("get_code", refused("手机号已被注册"));
    open(restyled("RegisterVC"));
    ask();
    EXPECT_TRUE(h.toastShown("手机号已被注册"));
    EXPECT_FALSE(h.toastShown("短信已发送，请注意查收!"));
    h.advance(1);
    EXPECT_TRUE(button()->isEnabled());
    EXPECT_EQ(button()->currentTitle(), "获取验证码");
    EXPECT_EQ(button()->backgroundColor(), Color::fromHex(0xFF982C));
    // A reply of another shape is a refusal too.
    h.reply("get_code", Json::array({1, 2}));
    h.advance(2.1);
    ask();
    h.advance(1);
    EXPECT_TRUE(button()->isEnabled());
    EXPECT_FALSE(h.toastShown("短信已发送，请注意查收!"));
}

TEST_F(CodeCountdownTest, ScreenOpenedDuringALockStartsEnabledAndTheClosedOneIsReleased) {
    std::weak_ptr<CodeHostVC> first = open(restyled("RegisterVC"));
    ask();
    h.advance(10);
    close();
    EXPECT_TRUE(first.expired());

    open(restyled("RegisterVC"));
    EXPECT_TRUE(button()->isEnabled());
    EXPECT_EQ(button()->currentTitle(), "获取验证码");
    h.advance(5);
    EXPECT_EQ(button()->currentTitle(), "获取验证码");
    ask();
    // The new "ok" sets a new deadline: the full 59 s from now, whatever the first screen had left.
    expectTitles(lockFromIdle("获取验证码"));
}

TEST_F(CodeCountdownTest, ButtonsOfOnePurposeShareTheNewestDeadline) {
    // Two views of one screen class (bind and unbind) and a button of another purpose.
    auto vc = open(CodeCountdown::Options::plain("BindMobVC"), {"获取验证码", "发送验证码"});
    ask(0);
    h.advance(20.5);
    EXPECT_EQ(button(0)->currentTitle(), "重发（39）");
    EXPECT_TRUE(button(1)->isEnabled());
    ask(1);
    // The first follows the second's deadline from its next whole second on.
    h.advance(1);
    EXPECT_EQ(button(0)->currentTitle(), "重发（58）");
    EXPECT_EQ(button(1)->currentTitle(), "重发（58）");
    h.advance(57);
    EXPECT_EQ(button(0)->currentTitle(), "重发（1）");
    EXPECT_FALSE(button(0)->isEnabled());
    h.advance(1);
    for (int i : {0, 1}) {
        EXPECT_EQ(button(i)->currentTitle(), "发送验证码");
        EXPECT_TRUE(button(i)->isEnabled());
    }
}

TEST_F(CodeCountdownTest, PurposesAreIndependent) {
    open(CodeCountdown::Options::plain("ForgetPsdVC"));
    ask();
    h.advance(30);
    open(CodeCountdown::Options::plain("BindBankCardVC"));
    ask();
    h.advance(29);
    close();
    // The first screen's lock ran out on time while the second counted on.
    EXPECT_EQ(button()->currentTitle(), "发送验证码");
    EXPECT_TRUE(button()->isEnabled());
}

}  // namespace
