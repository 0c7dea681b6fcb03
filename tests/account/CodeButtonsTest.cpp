// The code button of every account screen on the virtual clock: its purpose's lock, titles and
// styles as one table; a screen opened again during a lock; two screens of one purpose; a closed
// screen is not kept alive by its countdown.
#include <gtest/gtest.h>

#include <functional>

#include "account/BindMobVC.h"
#include "account/ForgetPsdVC.h"
#include "account/ModifyLoginPsdVC.h"
#include "account/ModifyPayPsdVC.h"
#include "account/RegisterVC.h"
#include "ScreenFixture.h"

using screens::ok;
using screens::refused;

namespace {

struct Style {
    std::optional<ui::Color> background;
    std::optional<ui::Color> title;
};

struct Row {
    const char* name;
    std::function<std::shared_ptr<ui::ViewController>()> make;
    const char* api;
    const char* idle;
    std::optional<ui::Color> lockedBackground, lockedTitle;  // none: as before the tap
};

std::shared_ptr<ui::ViewController> bindMob(const std::string& flag) {
    auto vc = std::make_shared<BindMobVC>();
    vc->setFlag(flag);
    return vc;
}

}  // namespace

class CodeButtonsTest : public ScreenFixture {};

TEST_F(CodeButtonsTest, EachScreenLocksItsButtonForFiftyNineSeconds) {
    launch();
    signIn("alice", "tok-a", "13512345678");
    const auto grey = ToolClass::colorWithHex(0xEAEAEA), orange = ToolClass::colorWithHex(0xFF982C);
    const Row rows[] = {
        {"RegisterVC", [] { return std::make_shared<RegisterVC>(); }, "get_code", "获取验证码", grey, orange},
        {"ForgetPsdVC", [] { return std::make_shared<ForgetPsdVC>(); }, "get_code", "获取验证码", grey, orange},
        {"BindMobVC bind", [] { return bindMob("1"); }, "get_code", "获取验证码", std::nullopt, std::nullopt},
        {"BindMobVC unbind", [] { return bindMob("2"); }, "get_code_by_name", "发送验证码", std::nullopt, std::nullopt},
        {"ModifyLoginPsdVC", [] { return std::make_shared<ModifyLoginPsdVC>(); }, "get_code_by_name", "发送验证码",
         std::nullopt, std::nullopt},
        {"ModifyPayPsdVC", [] { return std::make_shared<ModifyPayPsdVC>(); }, "get_code_by_name", "发送验证码",
         std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        h.reply(row.api, ok());
        push(row.make());
        auto btn = button(row.idle);
        ASSERT_TRUE(btn);
        const auto idleBackground = btn->backgroundColor();
        const auto idleTitle = btn->currentTitleColor();
        const auto sent = h.requests(row.api).size();

        tapText(row.idle);  // the reply comes at once; 0.5 s later:
        EXPECT_EQ(h.requests(row.api).size(), sent + 1);
        EXPECT_TRUE(h.toastShown("短信已发送，请注意查收!"));
        EXPECT_EQ(btn->currentTitle(), row.idle);
        EXPECT_FALSE(btn->isEnabled());
        EXPECT_EQ(btn->backgroundColor(), row.lockedBackground.value_or(idleBackground));
        EXPECT_EQ(btn->currentTitleColor(), row.lockedTitle.value_or(idleTitle));

        h.advance(0.5);
        EXPECT_EQ(btn->currentTitle(), "重发（58）");
        h.advance(57);
        EXPECT_EQ(btn->currentTitle(), "重发（1）");
        EXPECT_FALSE(btn->isEnabled());
        h.advance(1);
        EXPECT_EQ(btn->currentTitle(), "发送验证码");
        EXPECT_TRUE(btn->isEnabled());
        // Restored (the orange buttons get their orange and white back).
        EXPECT_EQ(btn->backgroundColor(), row.lockedBackground ? orange : idleBackground);
        EXPECT_EQ(btn->currentTitleColor(), row.lockedBackground ? ui::Color::white() : idleTitle);
        goBack();
    }
}

TEST_F(CodeButtonsTest, ARefusalStartsNothing) {
    launch();
    push<RegisterVC>();
    h.reply("get_code", refused("手机号已注册"));
    tapText("获取验证码");
    EXPECT_TRUE(h.toastShown("手机号已注册"));
    EXPECT_FALSE(h.toastShown("短信已发送，请注意查收!"));
    auto btn = button("获取验证码");
    ASSERT_TRUE(btn);
    EXPECT_TRUE(btn->isEnabled());
    h.advance(1);
    EXPECT_EQ(btn->currentTitle(), "获取验证码");
}

TEST_F(CodeButtonsTest, ReopenedScreenStartsEnabledAndTheClosedOneIsReleased) {
    launch();
    h.reply("get_code", ok());
    std::weak_ptr<RegisterVC> first;
    {
        auto vc = push<RegisterVC>();
        first = vc;
        tapText("获取验证码");
        h.advance(0.5);
        EXPECT_TRUE(h.shows("重发（58）"));
        goBack();
    }
    h.advance(1);
    // The countdown does not keep the screen.
    EXPECT_TRUE(first.expired());

    // Ten seconds into the lock a new screen of the same class starts enabled.
    h.advance(8);
    push<RegisterVC>();
    auto btn = button("获取验证码");
    ASSERT_TRUE(btn);
    EXPECT_TRUE(btn->isEnabled());

    // Its own lock counts one a second.
    tapText("获取验证码");
    for (int left = 58; left >= 55; --left) {
        h.advance(left == 58 ? 0.5 : 1);
        EXPECT_EQ(btn->currentTitle(), "重发（" + std::to_string(left) + "）");
    }
}

TEST_F(CodeButtonsTest, TwoScreensOfOnePurposeCountAtTheRightSpeed) {
    launch();
    signIn("alice", "tok-a", "13512345678");
    h.reply("get_code", ok());
    h.reply("get_code_by_name", ok());
    // The bind view under the unbind view: both views of the binding screen share one lock.
    push(bindMob("1"));
    auto bindBtn = button("获取验证码");
    ASSERT_TRUE(bindBtn);
    tapText("获取验证码");
    h.advance(4.5);
    EXPECT_EQ(bindBtn->currentTitle(), "重发（54）");

    push(bindMob("2"));
    auto unbindBtn = button("发送验证码");
    ASSERT_TRUE(unbindBtn);
    EXPECT_TRUE(unbindBtn->isEnabled());
    tapText("发送验证码");
    h.advance(0.5);
    EXPECT_EQ(unbindBtn->currentTitle(), "重发（58）");
    h.advance(10);
    EXPECT_EQ(unbindBtn->currentTitle(), "重发（48）");
    // The one below follows the newer lock of its purpose, one a second too.
    EXPECT_EQ(bindBtn->currentTitle(), "重发（48）");
    h.advance(48);
    EXPECT_EQ(unbindBtn->currentTitle(), "发送验证码");
    EXPECT_EQ(bindBtn->currentTitle(), "发送验证码");
    EXPECT_TRUE(bindBtn->isEnabled());
}
